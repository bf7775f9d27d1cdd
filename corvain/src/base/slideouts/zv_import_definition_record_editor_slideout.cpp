/*
 * Edits one import definition as two working parts, the settings in _record and the field entries
 * in _fields. The constructor unfolds the payload into them and builds the form and the cards.
 * Validate and Save fold both back into one record, send it and run a chain of server calls that
 * ends in finishChain. While a chain runs, m_busy turns away further presses of these two buttons,
 * and m_createdId remembers a definition that was created but not yet completed. Changes to the
 * entries rebuild the whole card list from the event loop, not in place.
 */
#include "base/slideouts/zv_import_definition_record_editor_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"
#include <QCoreApplication>

#include "base/slideouts/first_field_keys.h"
#include "base/slideouts/widgets/zv_import_definition_body.h"
#include "base/slideouts/widgets/zv_import_definition_document.h"
#include "base/slideouts/widgets/zv_import_definition_field.h"
#include "base/slideouts/widgets/zv_import_definition_metadata.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/validation/zv_server_validation.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/fabs/zv_add_fab.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_widgets/misc/zv_delayed_builder.h>

#include <QLabel>
#include <QMenu>
#include <QVBoxLayout>

// The level is warning, so the traces and the dumps of folded records stay silent until logging
// rules switch the category on.
Q_LOGGING_CATEGORY(lcZVImportDefinitionRecordEditorSlideout, "ZVImportDefinitionRecordEditorSlideout", QtWarningMsg)

namespace {

using Document = ZVImportDefinitionDocument;

} // namespace

ZVImportDefinitionRecordEditorSlideout* ZVImportDefinitionRecordEditorSlideout::create(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVImportDefinitionRecordEditorSlideout(parameters);
}

ZVImportDefinitionRecordEditorSlideout::ZVImportDefinitionRecordEditorSlideout(
    const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVImportDefinitionRecordEditorSlideout"));
    trace("initState");
    // Only the exact text "view" opens the panel read-only; a missing or different mode leaves it
    // in edit.
    if (m_parameters && m_parameters->getString(QStringLiteral("mode")) == QLatin1String("view"))
        m_mode = ZVMetadataContainerMode::view;
    if (m_parameters) {
        const DatabaseObject source = payload();
        // Kept from the source record and not changed afterwards, as the destructor releases the
        // lock under this id. A record created in this panel does not alter it.
        m_unlockId = source.recordId();
        Document::Unfolded unfolded = Document::unfold(source, Document::Repair::full);
        _record = unfolded.record;
        _fields = unfolded.fields;
        m_readable = unfolded.readable;
    } else {
        // Opened without parameters, the panel starts on a new record that is active, just as
        // payload() does for an empty text.
        _record.put(QStringLiteral("active"), 1);
    }
    if (!m_readable) {
        // Shown as it is and never saved over.
        m_mode = ZVMetadataContainerMode::view;
        qCCritical(lcZVImportDefinitionRecordEditorSlideout).noquote() << "unreadable document of" << _record.recordId();
    }
    // Has to be read before build() shows the form. foldedRecord() compares against this list to
    // decide which untouched settings are dropped.
    m_openedKeys = _record.keys();
    const UnsavedEdits::Kind kind { QStringLiteral("Import definition"), QStringLiteral("Import definitie") };
    RecordPanels::answerRecordCaption(
        this, [this] { return id(); }, kind.english, kind.dutch, _record.name(), m_unlockId.isEmpty());
    // The form does not exist yet at this point, so the callback looks it up at each call and
    // answers nothing while there is no mounted container.
    m_unsaved = std::make_unique<UnsavedEdits>(this, _record, kind, [this]() -> std::optional<DatabaseObject> {
        ZVMetadataContainerState* container = m_settings ? m_settings->getMetadataContainer() : nullptr;
        if (!container)
            return std::nullopt;
        return container->fetchData();
    });
    build();
}

ZVImportDefinitionRecordEditorSlideout::~ZVImportDefinitionRecordEditorSlideout()
{
    // Settled before the lock is released. The menu pointer is a QPointer, so a menu that has
    // already deleted itself reads as null here.
    m_unsaved->settle();
    if (m_menu)
        m_menu->deleteLater();
    RecordPanels::unlock(QStringLiteral("ImportDefinition"), m_unlockId);
}

void ZVImportDefinitionRecordEditorSlideout::trace(const char* method) const
{
    qCInfo(lcZVImportDefinitionRecordEditorSlideout).noquote()
        << QStringLiteral("ZVImportDefinitionRecordEditorSlideout.") + QLatin1String(method);
}

bool ZVImportDefinitionRecordEditorSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// The component id names this panel to the frame and in the stop event that closes it. It is empty
// when the panel was opened without parameters.
QString ZVImportDefinitionRecordEditorSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVImportDefinitionRecordEditorSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVImportDefinitionRecordEditorSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

// Reads the payload in one of three forms. A record id is looked up in the RecordStore, and an id
// that is not found there gives a blank active record. Other text is parsed as a record, and an
// empty payload gives a blank active record too. Each result then gets the base definitions
// attached.
DatabaseObject ZVImportDefinitionRecordEditorSlideout::payload() const
{
    DatabaseObject record;
    const QString text = m_parameters ? m_parameters->getString(QStringLiteral("payload")) : QString();
    if (DatabaseObject::isRecordId(text)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        // Cloned, so that editing in the panel does not write into the record the store holds.
        if (const std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt)
            record = DatabaseObject(*cached).clone();
        else
            record.put(QStringLiteral("active"), 1);
    } else if (!text.isEmpty()) {
        record = RecordReads::fromText(text);
    } else {
        record.put(QStringLiteral("active"), 1);
    }
    return _doTransformRecord(record);
}

DatabaseObject ZVImportDefinitionRecordEditorSlideout::_doTransformRecord(DatabaseObject record) const
{
    Document::attachDefinitions(record, Document::baseDefinitions());
    return record;
}

// Creates the widgets once, from the constructor. The order matters at the end: setBusy() uses the
// buttons and the frame, and renderFields() puts its list into m_fieldSlot, so both come after
// these exist.
void ZVImportDefinitionRecordEditorSlideout::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("documentMessage"));
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setStyleSheet(QStringLiteral("color: #B00020; font-weight: bold;"));
    m_message->setText(isDutch()
            ? QStringLiteral("De inhoud van deze import definitie is geen geldige JSON; ze wordt alleen getoond en "
                             "kan hier niet worden opgeslagen.")
            : QStringLiteral("The content of this import definition is not valid JSON; it is only shown and cannot "
                             "be saved here."));
    m_message->setVisible(!m_readable);
    column->addWidget(m_message);

    // The two callbacks do different work: onValueChanged rebuilds the cards, while onEdited only
    // reports the component to the unsaved edits.
    m_settings = new ZVImportDefinitionMetadata({ .mode = m_mode,
        .record = _record,
        .validationReport = _validationReport,
        .onValueChanged = [this](IMetadataEditorComponent* c, IMetadataEditorState* s) { _ON_ValueChanged(c, s); },
        .onEdited = [this](IMetadataEditorComponent* c, IMetadataEditorState*) { m_unsaved->fieldChanged(c); },
        .locked = !m_readable });
    m_fieldSlot = new QWidget;
    auto* slotLayout = new QVBoxLayout(m_fieldSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ZVImportDefinitionBody(m_settings, m_fieldSlot));
    column->addStretch(1);

    m_validate = new ZVValidateButton({ .onPressed = [this] { _ON_ValidateClick(); }, .showLabel = true });
    m_validate->setObjectName(QStringLiteral("validateButton"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    auto* gap = new QWidget;
    // The expanding gap takes the spare width of the footer, which keeps Validate at one end and
    // Cancel and Save together at the other.
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* fixedGap = new QWidget;
    fixedGap->setFixedWidth(20);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = fullWidth(),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = m_body,
        .footer = { m_validate, gap, m_cancel, fixedGap, m_save } });
    layout->addWidget(m_frame);
    FirstFieldKeys::install(m_frame);
    // Nothing is running yet, but this call also sets the first state of the buttons: they stay
    // disabled in view mode and for an unreadable document.
    setBusy(false);
    renderFields();
}

// Replaces the whole card list with one built from the current _fields. The mode and the active
// state are read once here and captured by value, because the list may call the builders after
// this method has returned. A later change of the active state therefore shows only after another
// call.
void ZVImportDefinitionRecordEditorSlideout::renderFields()
{
    ++m_fieldListBuilds;
    // Deleted later and not at once, since events of the old list may still be on their way.
    if (m_fieldList)
        m_fieldList->deleteLater();
    const bool edit = m_mode == ZVMetadataContainerMode::edit;
    const bool disabled = _record.isNotActive();
    auto* list = ZVImportDefinitionField::delayedList(
        _fields,
        [this, edit, disabled](const JsonObjectV2& field) {
            ZVImportDefinitionField::Parameters p;
            p.mode = m_mode;
            p.field = field;
            p.disabled = disabled;
            // In view mode the callbacks stay unset and the list gets no add button, so the cards
            // offer no way to change the entries through this panel.
            if (edit) {
                p.onRemove = [this, field] { removeField(field); };
                p.onDuplicate = [this, field] { duplicateField(field); };
                p.onTransform = [this, field](QPoint position) { _showTransformPopupMenu(field, position); };
                p.onChanged = [this] { fieldsChanged(); };
            }
            auto* card = new ZVImportDefinitionField(std::move(p));
            card->setObjectName(QStringLiteral("card-") + field.getString(QStringLiteral("id")));
            return card;
        },
        [this, edit]() -> QWidget* {
            if (!edit)
                return nullptr;
            auto* add = new ZVAddFab([this] { addField(); });
            add->setObjectName(QStringLiteral("addFieldButton"));
            return add;
        });
    list->setObjectName(QStringLiteral("fieldList"));
    m_fieldList = list;
    m_fieldSlot->layout()->addWidget(list);
}

QList<ZVImportDefinitionField*> ZVImportDefinitionRecordEditorSlideout::cards() const
{
    return ZVImportDefinitionField::cardsOf(m_fieldList);
}

// Finds the first entry whose held map equals that of the given field, or -1. The callers need the
// -1 case: a card stays on screen until the queued rebuild runs, so a second press on it can name
// an entry that is already gone.
qsizetype ZVImportDefinitionRecordEditorSlideout::indexOf(const JsonObjectV2& field) const
{
    for (qsizetype i = 0; i < _fields.size(); ++i) {
        if (_fields.at(i).heldMap() == field.heldMap())
            return i;
    }
    return -1;
}

void ZVImportDefinitionRecordEditorSlideout::addField()
{
    trace("_ON_AddClick");
    JsonObjectV2 entry;
    Document::_addUuid(entry);
    _fields << entry;
    fieldsChanged();
    // Queued: the pressed button is part of the list that is built anew.
    QMetaObject::invokeMethod(this, [this] { renderFields(); }, Qt::QueuedConnection);
}

void ZVImportDefinitionRecordEditorSlideout::removeField(const JsonObjectV2& field)
{
    trace("_ON_RemoveClick");
    const qsizetype index = indexOf(field);
    if (index < 0)
        return;
    _fields.removeAt(index);
    // Marked as changed at once, while the new list waits for the event loop, because the pressed
    // button belongs to a card that the rebuild deletes.
    fieldsChanged();
    QMetaObject::invokeMethod(this, [this] { renderFields(); }, Qt::QueuedConnection);
}

void ZVImportDefinitionRecordEditorSlideout::duplicateField(const JsonObjectV2& field)
{
    trace("_ON_DuplicateClick");
    const qsizetype index = indexOf(field);
    if (index < 0)
        return;
    // The trip through JSON text makes a separate object, so later edits of the copy do not reach
    // the original. The copy then gets an id of its own.
    JsonObjectV2 copy = JsonObjectV2::fromJsonString(field.toString());
    Document::_addUuid(copy);
    // The copy lands in front of its original: duplicating B, at index 1 in A, B, C, gives A, copy
    // of B, B, C.
    _fields.insert(index, copy);
    fieldsChanged();
    QMetaObject::invokeMethod(this, [this] { renderFields(); }, Qt::QueuedConnection);
}

// Offers the transformation kinds the field does not use yet. An earlier menu is removed first,
// also when no kind is left and no new menu opens.
void ZVImportDefinitionRecordEditorSlideout::_showTransformPopupMenu(const JsonObjectV2& field, const QPoint& position)
{
    trace("_showTransformPopupMenu");
    if (m_menu)
        m_menu->deleteLater();
    const QStringList kinds = Document::unusedKinds(field.getObjects(QStringLiteral("transformations")));
    if (kinds.isEmpty())
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("transformMenu"));
    // The menu deletes itself on closing, and m_menu then turns null by itself.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setStyleSheet(QStringLiteral("QMenu::item { min-height: 48px; padding: 0 24px; }"));
    for (const QString& kind : kinds) {
        QAction* action = menu->addAction(kind);
        // Field and kind are captured by value: popup() returns at once, so the choice comes after
        // this method and its locals are gone.
        connect(action, &QAction::triggered, this, [this, field, kind] { addTransformation(field, kind); });
    }
    m_menu = menu;
    menu->popup(position);
}

void ZVImportDefinitionRecordEditorSlideout::addTransformation(const JsonObjectV2& field, const QString& kind)
{
    // Nothing is written back to _fields here, so the new step reaches the list only because a
    // copy of a JsonObjectV2 is expected to share its content with the entry it was copied from.
    JsonObjectV2 target = field;
    QList<JsonObjectV2> steps = target.getObjects(QStringLiteral("transformations"));
    steps << Document::newTransformation(kind);
    target.put(QStringLiteral("transformations"), Document::objectList(steps));
    fieldsChanged();
    QMetaObject::invokeMethod(this, [this] { renderFields(); }, Qt::QueuedConnection);
}

void ZVImportDefinitionRecordEditorSlideout::fieldsChanged()
{
    // The entries carry ids of this opening only: any change of them counts, also one undone by hand.
    m_unsaved->setChanged(QStringLiteral("fields"), true);
}

void ZVImportDefinitionRecordEditorSlideout::_ON_ValueChanged(IMetadataEditorComponent*, IMetadataEditorState*)
{
    trace("_ON_ValueChanged");
    // The cards follow the record's active state.
    QMetaObject::invokeMethod(this, [this] { renderFields(); }, Qt::QueuedConnection);
}

std::optional<DatabaseObject> ZVImportDefinitionRecordEditorSlideout::foldedRecord()
{
    ZVMetadataContainerState* container = m_settings ? m_settings->getMetadataContainer() : nullptr;
    // An unreadable document yields nothing, and Validate and Save then stop before any server
    // call.
    if (!container || !m_readable)
        return std::nullopt;
    // The repair works on the entries in _fields themselves, so it stays in the working state
    // after folding.
    for (JsonObjectV2& field : _fields)
        Document::_repairType(field);
    DatabaseObject values = container->fetchData();
    values.put(QStringLiteral("fields"), Document::objectList(_fields));
    qCDebug(lcZVImportDefinitionRecordEditorSlideout).noquote() << values.toString(2);
    // Folding works on a clone, and _record keeps its content until takeOver() is called.
    DatabaseObject copy = DatabaseObject(_record).clone();
    // Removing each key first makes the form's value replace the old one as a whole.
    for (const QString& key : values.keys())
        copy.remove(key);
    copy.addAll(DatabaseObject(values).clone().toMap());
    QStringList intoDocument { QStringLiteral("fields") };
    QStringList dropped;
    // Sorts each setting by what happened to it. One the user changed goes into the document. One
    // left alone that was not among the opening keys is only a form default and is dropped. One
    // left alone that was there at the opening goes into neither list.
    for (const QString& setting : Document::settingNames()) {
        if (m_settings->changedFields().contains(setting))
            intoDocument << setting;
        else if (!m_openedKeys.contains(setting))
            dropped << setting;
    }
    const DatabaseObject folded = Document::fold(copy, intoDocument, dropped);
    qCDebug(lcZVImportDefinitionRecordEditorSlideout).noquote() << DatabaseObject(folded).toString(2);
    return folded;
}

// Puts the folded values into _record, and keys that folded lacks keep their value: a record with
// a = 1 and b = 2 that takes over b = 3 ends with a = 1 and b = 3. The clone keeps later edits of
// _record out of the folded record.
void ZVImportDefinitionRecordEditorSlideout::takeOver(const DatabaseObject& folded)
{
    for (const QString& key : folded.keys())
        _record.remove(key);
    _record.addAll(DatabaseObject(folded).clone().toMap());
}

// Sets the state of Validate and Save for both the start and the end of a chain. The end of a
// chain does not enable them in view mode or for an unreadable document. Cancel is not disabled
// here.
void ZVImportDefinitionRecordEditorSlideout::setBusy(bool busy)
{
    m_busy = busy;
    const bool blocked = busy || !m_readable || m_mode != ZVMetadataContainerMode::edit;
    m_validate->setDisabledState(blocked);
    m_save->setDisabledState(blocked);
    m_validate->refresh();
    m_save->refresh();
    if (m_frame)
        m_frame->setBusy(busy);
}

void ZVImportDefinitionRecordEditorSlideout::showReport(const JsonObjectV2& report)
{
    _validationReport = report.clone();
    if (m_settings)
        m_settings->setValidationReport(_validationReport);
}

// Reports a failed server call and ends the chain. The callers pass std::current_exception(),
// which holds the error only while their failure handler is running.
void ZVImportDefinitionRecordEditorSlideout::fail(const std::exception_ptr& error)
{
    ZVServerValidation::reportFailedSave(error);
    finishChain();
}

void ZVImportDefinitionRecordEditorSlideout::finishChain()
{
    // Comes before the signal, so that a listener to chainFinished already finds the panel free
    // for another press.
    setBusy(false);
    emit chainFinished();
}

void ZVImportDefinitionRecordEditorSlideout::_ON_ValidateClick()
{
    trace("_ON_ValidateClick");
    if (m_busy)
        return;
    const std::optional<DatabaseObject> folded = foldedRecord();
    if (!folded)
        return;
    // The working record takes the folded values before the server answers, so they stay in it
    // whatever the validation says.
    takeOver(*folded);
    setBusy(true);
    ImportDefinitionPersisterValidateParameters parameters(ZVServerValidation::parametersFor(DatabaseObject(*folded).toJson()));
    // An accepted record, a rejected one and a failed call all end the chain; otherwise the panel
    // would stay busy.
    guarded(this,
        ZVServerValidation::check(this, Melvane::_singleton().ImportDefinitionPersister().Validate(parameters),
            [this] { return isDutch(); }, [this](const JsonObjectV2& report) { showReport(report); }))
        .then([this](bool) { finishChain(); })
        .onFailed([this] { finishChain(); });
}

// Takes one of three paths: completing a definition that an earlier press created, saving an
// existing one, or creating a new one and then completing it. The last two validate first and go
// on only when the server accepts the record.
void ZVImportDefinitionRecordEditorSlideout::_ON_SaveClick()
{
    trace("_ON_SaveClick");
    if (m_busy)
        return;
    if (!m_createdId.isEmpty()) {
        // Created by an earlier press: only its completion is left.
        setBusy(true);
        _addDefaultsToImportDefinition();
        return;
    }
    const std::optional<DatabaseObject> folded = foldedRecord();
    if (!folded)
        return;
    auto* store = ServiceRegistry::find<ImportDefinitionsStore>();
    const QString rid = _record.recordId();
    // A record counts as existing only when its id has the right form and the
    // ImportDefinitionsStore knows it. With no store registered, each record takes the create
    // path.
    const bool existing = DatabaseObject::isRecordId(rid) && store && store->fetch(rid).has_value();
    // A new record is taken over only after Create has answered, so a rejection or a failed call
    // leaves _record as it was.
    if (existing)
        takeOver(*folded);
    // Read at the press, because the completion needs these values several answers later. The
    // container is there, since foldedRecord() has just returned a record.
    m_formValues = m_settings->getMetadataContainer()->fetchData();
    setBusy(true);
    const DatabaseObject sent = *folded;
    ImportDefinitionPersisterValidateParameters parameters(ZVServerValidation::parametersFor(DatabaseObject(sent).toJson()));
    // Only a rejection is said: the panel closes once the record is stored.
    guarded(this,
        ZVServerValidation::check(this, Melvane::_singleton().ImportDefinitionPersister().Validate(parameters),
            [this] { return isDutch(); }, [this](const JsonObjectV2& report) { showReport(report); }, false))
        .then([this, sent, existing](bool valid) {
            // The callback above has the report, so all that is left is to end the chain.
            if (!valid) {
                finishChain();
                return;
            }
            auto& api = Melvane::_singleton().ImportDefinitionPersister();
            if (existing) {
                guarded(this, api.Save(ImportDefinitionPersisterSaveParameters::fromJson(DatabaseObject(sent).toJson())))
                    .then([this](const ImportDefinitionPersisterSaveResult&) { _close(); })
                    .onFailed([this] { fail(std::current_exception()); });
                return;
            }
            guarded(this, api.Create(ImportDefinitionPersisterCreateParameters::fromJson(DatabaseObject(sent).toJson())))
                .then([this, sent](const ImportDefinitionPersisterCreateResult& answer) {
                    // The definition exists from now on: a later Save completes it and never creates it again.
                    takeOver(sent);
                    // Set before the completion starts: if one of its calls fails, the id remains
                    // and the next press goes straight to the completion. The record id is set
                    // after takeOver(), which could otherwise write over it.
                    m_createdId = answer.importDefinition();
                    _record.setRecordId(m_createdId);
                    _addDefaultsToImportDefinition();
                })
                .onFailed([this] { fail(std::current_exception()); });
        })
        .onFailed([this] { finishChain(); });
}

// Completes the definition named by m_createdId in three calls, each started by the answer to the
// one before: fetch the stored record, fetch the metadata definitions of its customer, then save
// the record with both added. A failure at any point goes to fail(), which leaves m_createdId set
// for another try.
void ZVImportDefinitionRecordEditorSlideout::_addDefaultsToImportDefinition()
{
    trace("_addDefaultsToImportDefinition");
    ImportDefinitionPersisterGetImportDefinitionByIdParameters byId;
    byId.importDefinition(m_createdId);
    guarded(this, Melvane::_singleton().ImportDefinitionPersister().GetImportDefinitionById(byId))
        .then([this](const ImportDefinitionPersisterGetImportDefinitionByIdResult& answer) {
            // Held by a shared pointer because the nested handlers run after this one has returned
            // and still change and send the same record.
            auto stored = std::make_shared<DatabaseObject>(DatabaseObject::fromMap(answer.json()));
            MetadataDefinitionPersisterGetMetadataDefinitionsParameters query;
            query.customer(stored->customer());
            guarded(this, Melvane::_singleton().MetadataDefinitionPersister().GetMetadataDefinitions(query))
                .then([this, stored](const MetadataDefinitionPersisterGetMetadataDefinitionsResult& definitions) {
                    QStringList ids;
                    for (const JsonObjectV2& definition : definitions.objects()) {
                        // Only definitions with a name from the base list are linked; others of
                        // the same customer are passed over.
                        if (Document::baseDefinitions().contains(definition.getString(QStringLiteral("name"))))
                            ids << definition.getString(QStringLiteral("@rid"));
                    }
                    stored->put(QStringLiteral("metadataDefinitions"), textListValue(ids));
                    // Settings the document does not hold are form defaults and stay off the record.
                    const std::optional<JsonObjectV2> document = Document::parse(stored->value());
                    // Record keys are always copied, other keys only when the document has them.
                    // If the stored value does not parse, the record keys alone are copied.
                    for (const QString& key : m_formValues.keys()) {
                        if (Document::isRecordKey(key) || (document && document->containsKey(key)))
                            stored->put(key, m_formValues[key]);
                    }
                    guarded(this,
                        Melvane::_singleton().ImportDefinitionPersister().Save(
                            ImportDefinitionPersisterSaveParameters::fromJson(stored->toJson())))
                        .then([this](const ImportDefinitionPersisterSaveResult&) { _close(); })
                        .onFailed([this] { fail(std::current_exception()); });
                })
                .onFailed([this] { fail(std::current_exception()); });
        })
        .onFailed([this] { fail(std::current_exception()); });
}

// Ends a successful save. The chain is finished even when Cancel has already closed the panel, but
// the stop event is then not fired a second time.
void ZVImportDefinitionRecordEditorSlideout::_close()
{
    trace("_close");
    // The definition is complete now, so no completion is left for a later press.
    m_createdId.clear();
    finishChain();
    if (m_closed)
        return;
    m_closed = true;
    m_unsaved->settle();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}

// Works while a chain is running too, and does not stop it: server calls already started go on.
// Setting m_closed here keeps _close() from firing the stop event again if such a chain still
// succeeds.
void ZVImportDefinitionRecordEditorSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    if (m_closed)
        return;
    m_closed = true;
    // Settled before the stop event, which asks for this panel to be closed.
    m_unsaved->settle();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
