/*
 * Edits one metadata definition: a form of its fields and, beside or below it, a settings page for
 * the chosen input type. _record is the working copy; typed values stay in the widgets until a
 * handler merges them into it, which has to happen before the form is rebuilt or the pages are
 * dropped. Validate and Save both rebuild the full record through _reconstructRecord() and have
 * the server check it, after which Save creates, saves or renames. m_unsaved tracks pending edits,
 * and the destructor releases the lock of a record that was launched with an id.
 */
#include "base/slideouts/zv_metadata_definition_record_editor_slideout.h"

#include "base/slideouts/first_field_keys.h"
#include "base/slideouts/zv_record_connector_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/input_types.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_shared_models.h"
#include "core/validation/zv_server_validation.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/forms/metadata_form_host.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QHBoxLayout>
#include <QStackedLayout>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataDefinitionRecordEditorSlideout, "ZVMetadataDefinitionRecordEditorSlideout")

namespace ZVMetadataDefinitionPanels {

// Filled on the first call and kept for the process, so a type's position does not change. _index
// is a position in this list, and the options of the input type field are numbered by it.
const QStringList& inputTypes()
{
    static const QStringList names = [] {
        QStringList list;
        for (const auto& type : InputTypes::instance().values())
            list << type->inputType();
        return list;
    }();
    return names;
}

// Gives -1 for an unknown or empty type, which showPage() takes as "no settings page".
int indexOf(const QString& inputType)
{
    return int(inputTypes().indexOf(inputType));
}

namespace {

// Makes a definition for a form field that is described in code. Position 4 gives the record id
// "#0:4" and the sort key "Z04": compared as text, "Z" comes after keys that start with a digit,
// and the padding keeps "Z04" before "Z10".
DatabaseObject pseudo(int position, const QString& name, const QString& inputType, const QString& english,
    const QString& dutch)
{
    DatabaseObject definition;
    definition.put(QStringLiteral("@rid"), QStringLiteral("#0:%1").arg(position));
    definition.put(QStringLiteral("sortKey"), QStringLiteral("Z%1").arg(position, 2, 10, QLatin1Char('0')));
    definition.put(QStringLiteral("name"), name);
    definition.put(QStringLiteral("inputType"), inputType);
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    return definition;
}

} // namespace

// The editor's own four fields: label, help, private and input type. The last is made first
// because its options, one for each entry of inputTypes(), have to be put into its settings before
// the list is returned.
QList<DatabaseObject> pseudoDefinitions()
{
    DatabaseObject type = pseudo(4, QStringLiteral("inputType"), QStringLiteral("ComboBox"), QStringLiteral("Input type"),
        QStringLiteral("Invoer type"));
    auto options = std::make_shared<JsonList>();
    for (qsizetype i = 0; i < inputTypes().size(); ++i) {
        const QString name = inputTypes().at(i);
        JsonObjectV2 option;
        // Three digits, so that text order is number order: "009" comes before "010", where "10"
        // would come before "9".
        option.put(QStringLiteral("sortKey"), QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
        option.put(QStringLiteral("active"), true);
        option.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(name, name)));
        option.put(QStringLiteral("value"), name);
        option.put(QStringLiteral("selected"), false);
        option.put(QStringLiteral("key"), QString());
        options->append(JsonValue(option));
    }
    JsonObjectV2 settings;
    settings.put(QStringLiteral("objects"), JsonValue(options));
    type.put(QStringLiteral("settings"), JsonValue(settings));
    return { pseudo(1, QStringLiteral("label"), QStringLiteral("LocaleTextInput"), QStringLiteral("Label"),
                 QStringLiteral("Label")),
        pseudo(2, QStringLiteral("help"), QStringLiteral("LocaleTextAreaInput"), QStringLiteral("Help"),
            QStringLiteral("Help")),
        pseudo(3, QStringLiteral("private"), QStringLiteral("CheckBox"), QStringLiteral("Private"),
            QStringLiteral("Verborgen")),
        type };
}

QWidget* settingsPage(const QString& inputType, const JsonObjectV2& settings, ZVMetadataContainerMode mode,
    double dataWidth, const MetadataFormValueChanged& onValueChanged)
{
    MetadataFormParameters parameters;
    const QString key = QStringLiteral("settings-") + inputType;
    parameters.setKey(key);
    if (mode == ZVMetadataContainerMode::edit)
        parameters.setDebug(false);
    else
        parameters.setMode(mode);
    parameters.setSettings(settings);
    parameters.setFormLabelWidth(190.0);
    parameters.setFormDataWidth(dataWidth);
    if (onValueChanged)
        parameters.setOnValueChanged(onValueChanged);
    QWidget* page = MetadataFormHost::create(inputType, key, parameters);
    // The label width of 190 and the data width of 408 that showPage() passes make 598, so this
    // width has to grow if either of them does.
    page->setFixedWidth(600);
    return page;
}

// Null for a null page, so a caller can pass a page that was not made yet and has to check the
// result.
IMetadataFormState* formOf(QWidget* page)
{
    return page ? MetadataFormHost::stateOf(page) : nullptr;
}

} // namespace ZVMetadataDefinitionPanels

namespace {

// Accepts settings held as an object or as JSON text and answers an empty object for the rest. The
// text " {"a":1} " is trimmed and parsed; "[1]", a number, null and text that fails to parse all
// end at the last return.
JsonObjectV2 objectOf(const JsonValue& value)
{
    if (value.isMapLike())
        return JsonObjectV2(value).clone();
    const QString text = value.isString() ? value.toText().trimmed() : QString();
    if (text.startsWith(QLatin1Char('{'))) {
        try {
            return JsonObjectV2::fromJsonString(text);
        } catch (const std::exception&) {
        }
    }
    return {};
}

} // namespace

ZVMetadataDefinitionRecordEditorSlideout::ZVMetadataDefinitionRecordEditorSlideout(
    const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout"));
    trace("initState");
    m_groupsChanged = new ZVUserGroupsChangedModel(this);
    // Each known type starts with empty settings; only the launched record's own type gets stored
    // ones, a few lines down.
    for (const QString& type : ZVMetadataDefinitionPanels::inputTypes())
        m_settingsByType.insert(type, JsonObjectV2());
    _record = RecordPanels::payloadRecord(m_parameters);
    // Kept apart from _record, which is rewritten during editing: the destructor has to release
    // the id the panel was launched with. Empty means a new record.
    m_unlockId = _record.recordId();
    _index = ZVMetadataDefinitionPanels::indexOf(_record.inputType());
    if (_index >= 0)
        m_settingsByType.insert(_record.inputType(), objectOf(_record[QStringLiteral("settings")]));
    // The name before any edit; Save compares with it to choose between saving and renaming.
    _originalName = _record.name();
    const UnsavedEdits::Kind kind { QStringLiteral("Metadata-definition"), QStringLiteral("Metadata-definitie") };
    RecordPanels::answerRecordCaption(
        this, [this] { return id(); }, kind.english, kind.dutch, _originalName, m_unlockId.isEmpty());
    // The callback can be asked before buildContainer() has run, and then answers that there is no
    // form data yet.
    m_unsaved = std::make_unique<UnsavedEdits>(this, _record, kind, [this]() -> std::optional<DatabaseObject> {
        if (!m_container || !m_container->state())
            return std::nullopt;
        return _getDataFromMetadataContainer();
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* row = new QHBoxLayout(body);
    m_row = row;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    m_left = new QWidget;
    auto* leftColumn = new QVBoxLayout(m_left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    // Never squeezed below what the fields need: the body scrolls instead.
    m_left->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    row->addWidget(m_left, 1, Qt::AlignTop);
    m_right = new QWidget;
    m_right->setObjectName(QStringLiteral("settingsPages"));
    m_pageStack = new QStackedLayout(m_right);
    row->addWidget(m_right, 0, Qt::AlignTop);

    m_validate = new ZVValidateButton({ .onPressed = [this] { _ON_ValidateClick(); }, .showLabel = true });
    m_validate->setObjectName(QStringLiteral("validateButton"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* fixedGap = new QWidget;
    fixedGap->setFixedWidth(20);
    // The launch's width is not used here; showEvent() sets it.
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = false,
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = body,
        .footer = { m_validate, gap, m_cancel, fixedGap, m_save } });
    layout->addWidget(m_frame);
    // Installed before the first buildContainer(), which tells it that the form has changed.
    m_firstField = FirstFieldKeys::install(m_frame);
    // The groups handler reaches buildContainer() only through this signal, after it has updated
    // _record.
    connect(m_groupsChanged, &ZVChangeNotifier::changed, this, [this] { buildContainer(); });
    buildContainer();
    showPage();
}

ZVMetadataDefinitionRecordEditorSlideout::~ZVMetadataDefinitionRecordEditorSlideout()
{
    trace("dispose");
    // _close() may have settled the edits already, so settle() has to bear a second call. It also
    // runs here because the panel can be destroyed without _close().
    m_unsaved->settle();
    // Add and Duplicate took no lock.
    if (!m_unlockId.isEmpty())
        RecordPanels::unlock(QStringLiteral("MetadataDefinition"), m_unlockId);
}

ZVMetadataDefinitionRecordEditorSlideout* ZVMetadataDefinitionRecordEditorSlideout::create(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataDefinitionRecordEditorSlideout(parameters);
}

void ZVMetadataDefinitionRecordEditorSlideout::trace(const char* method) const
{
    qCInfo(lcZVMetadataDefinitionRecordEditorSlideout).noquote()
        << QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout.") + QLatin1String(method);
}

bool ZVMetadataDefinitionRecordEditorSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVMetadataDefinitionRecordEditorSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

bool ZVMetadataDefinitionRecordEditorSlideout::modal() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("modal"));
}

bool ZVMetadataDefinitionRecordEditorSlideout::fullWidth() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
}

// Makes the left form anew from _record and the last validation report. Values typed but not yet
// merged into _record are lost with the old form, so a caller has to merge them first, as
// _ON_UserGroupsChanged() does.
void ZVMetadataDefinitionRecordEditorSlideout::buildContainer()
{
    // The deletion is deferred because this can run inside a callback of the groups field, which
    // is an item of the container being replaced.
    if (m_container)
        m_container->deleteLater();
    // The field works on a clone, so a new choice reaches _record only through onChanged.
    m_groupsField = new ZVUserGroupsField(_record.clone(),
        { .disabled = _record.isNotActive(),
            .editable = true,
            .onChanged = [this](const DatabaseObject& copy) { _ON_UserGroupsChanged(copy); } });
    m_groupsField->setObjectName(QStringLiteral("userGroupsField"));
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = _record;
    parameters.metadataDefinitionsStore = definitions;
    parameters.mode = ZVMetadataContainerMode::edit;
    parameters.viewtype = ViewType::form;
    parameters.validationReport = _validationReport;
    parameters.excludedFields
        = definitions ? definitions->fetchExcludedEditorFieldsForViewType(ViewType::form) : QStringList();
    parameters.fakeMetadataDefinitions = ZVMetadataDefinitionPanels::pseudoDefinitions();
    parameters.suffixItems = { m_groupsField.data() };
    parameters.onValueChanged = [this](IMetadataEditorComponent* component, IMetadataEditorState* state) {
        _ON_ValueChanged(component, state);
    };
    m_container = new ZVMetadataContainer(std::move(parameters));
    m_container->setObjectName(QStringLiteral("metadataContainer"));
    m_left->layout()->addWidget(m_container);
    if (m_firstField)
        m_firstField->formChanged();
}

// Null when the type is unknown or its page has not been made yet.
QWidget* ZVMetadataDefinitionRecordEditorSlideout::settingsPage() const
{
    if (_index < 0)
        return nullptr;
    return m_pages.value(ZVMetadataDefinitionPanels::inputTypes().at(_index));
}

void ZVMetadataDefinitionRecordEditorSlideout::showPage()
{
    m_right->setVisible(_index >= 0);
    if (_index < 0)
        return;
    const QString type = ZVMetadataDefinitionPanels::inputTypes().at(_index);
    QPointer<QWidget> page = m_pages.value(type);
    if (!page) {
        // Made on first use and kept: a page keeps what was typed while another type is shown.
        const JsonObjectV2 settings
            = _record.inputType() == type ? objectOf(_record[QStringLiteral("settings")]) : JsonObjectV2();
        // A new page starts from the settings in _record only if the record is of this type, else
        // empty. Launched as one type and switched to another, the panel opens an empty page;
        // switched back, it finds the first page in m_pages and shows it as it was left.
        page = ZVMetadataDefinitionPanels::settingsPage(
            type, settings, ZVMetadataContainerMode::edit, 408.0, [this](IMetadataFormComponent*, IMetadataFormState*) {
                // Only marks the settings as changed; the values stay in the page until
                // _getDataFromMetadataContainer() reads them.
                trace("_ON_FormChanged");
                m_unsaved->fieldChanged(QStringLiteral("settings"));
            });
        page->setObjectName(QStringLiteral("settingsPage"));
        m_pages.insert(type, page);
        m_pageStack->addWidget(page);
    }
    m_pageStack->setCurrentWidget(page);
}

// What was typed in a page goes with it, so _reconstructRecord() has to read the current page
// first. The map is emptied as well, since showPage() makes a page only where it finds none.
void ZVMetadataDefinitionRecordEditorSlideout::dropPages()
{
    for (const QPointer<QWidget>& page : std::as_const(m_pages)) {
        if (page) {
            m_pageStack->removeWidget(page);
            page->deleteLater();
        }
    }
    m_pages.clear();
}

// Every change is reported to m_unsaved, but only two fields do more: "active" switches the groups
// field, and "inputType" changes the settings page.
void ZVMetadataDefinitionRecordEditorSlideout::_ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    trace("_ON_ValueChanged");
    if (!component || !state || !m_container || !m_container->state())
        return;
    m_unsaved->fieldChanged(component);
    const QString field = component->metadataDefinition().getString(QStringLiteral("name"), QStringLiteral("--"));
    try {
        if (field == QLatin1String("active")) {
            const JsonValue value = state->getValue();
            // The value may be a boolean or a number: true and 1 count as active, 0 and any text
            // do not.
            const bool active = value.isBool() ? value.toBool() : (value.isInteger() && value.toInteger() > 0);
            // Compared before the merge, since the merge carries the form's new state into
            // _record.
            if (active != _record.isActive()) {
                RecordPanels::mergeInto(_record, m_container->state()->fetchData());
                // The groups field follows the active state at once.
                if (m_groupsField)
                    m_groupsField->setEnabled(active);
            }
        }
    } catch (const std::exception& error) {
        // A failure in the active check is only logged, and the input type is still handled below.
        qCDebug(lcZVMetadataDefinitionRecordEditorSlideout) << "active check:" << error.what();
    }
    if (field != QLatin1String("inputType"))
        return;
    const JsonValue value = state->getValue();
    const QString type = value.isString() ? value.toText() : QString();
    // Merged before the puts below, because the form data can bring its own type and settings and
    // the puts have to win.
    RecordPanels::mergeInto(_record, _getDataFromMetadataContainer());
    _index = ZVMetadataDefinitionPanels::indexOf(type);
    _record.put(QStringLiteral("inputType"), type);
    // These are the launched record's settings if it had this type, else an empty object. They
    // seed a page that showPage() has to make; a page that exists is shown unchanged, and its
    // form, not this value, is read on Validate and Save.
    _record.put(QStringLiteral("settings"), JsonValue(m_settingsByType.value(type).clone()));
    showPage();
}

// The form is merged into _record first, because the notification at the end rebuilds it from
// there and typed values would otherwise be lost.
void ZVMetadataDefinitionRecordEditorSlideout::_ON_UserGroupsChanged(const DatabaseObject& copy)
{
    trace("_ON_UserGroupsChanged");
    if (m_container && m_container->state())
        RecordPanels::mergeInto(_record, m_container->state()->fetchData());
    const QStringList groups = copy.userGroups();
    _record.setUserGroups(groups);
    // Remembered apart from _record, as _reconstructRecord() may start from the cached record and
    // would bring its old groups back.
    m_pickedGroups = groups;
    // Measured against the original, so going back to the same list clears the mark. Lists are
    // compared in order: a, b differs from b, a.
    m_unsaved->setChanged(QStringLiteral("userGroups"), groups != m_unsaved->original().userGroups());
    m_groupsChanged->notifyListeners();
}

// Reads what the widgets hold now and adds what follows from the input type. Without a form the
// result is empty. It changes nothing in the panel, so merging the result into _record is left to
// the caller.
DatabaseObject ZVMetadataDefinitionRecordEditorSlideout::_getDataFromMetadataContainer() const
{
    DatabaseObject data;
    if (!m_container || !m_container->state())
        return data;
    data = m_container->state()->fetchData();
    const QString type = data.getString(QStringLiteral("inputType"));
    const IMetadataType* descriptor = InputTypes::instance().find(type);
    // An unknown input type gives an empty value type.
    data.put(QStringLiteral("valueType"), descriptor ? descriptor->valueType() : QString());
    // Always text; a sort key the form does not show is the record's own, never dropped.
    const DatabaseObject& sortSource = data.containsKey(QStringLiteral("sortKey")) ? data : _record;
    data.put(QStringLiteral("sortKey"), sortSource.getString(QStringLiteral("sortKey")));
    // The page is looked up by the type in the form data. If none was made, the settings and
    // validation keys stay out of the data, and _reconstructRecord() then keeps the cached
    // record's own.
    QWidget* page = m_pages.value(type);
    if (IMetadataFormState* form = ZVMetadataDefinitionPanels::formOf(page)) {
        data.put(QStringLiteral("settings"), JsonValue(form->getSettings()));
        data.put(QStringLiteral("inputValidation"), JsonValue(form->getInputValidation()));
    }
    return data;
}

// Builds the record to be sent and brings _record in line with it. A cached record is the base
// where there is one, so keys the form does not know survive: cached name "a" and x = 1 with the
// form's name "b" give name "b" and x = 1. Otherwise the form data becomes a new record with its
// class and customer set.
DatabaseObject ZVMetadataDefinitionRecordEditorSlideout::_reconstructRecord()
{
    const DatabaseObject data = _getDataFromMetadataContainer();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const std::optional<DatabaseObject> cached
        = definitions && !_record.recordId().isEmpty() ? definitions->fetch(_record.recordId()) : std::nullopt;
    DatabaseObject rebuilt;
    if (cached) {
        rebuilt = DatabaseObject(*cached).clone();
        // Only the keys the form holds give way: a top-level key that shares its name with a settings key stays.
        for (const QString& key : data.keys())
            rebuilt.remove(key);
        rebuilt.addAll(DatabaseObject(data).clone().toMap());
        // The trip through text leaves freshly parsed values that share no nested map with the
        // form data or the cache.
        rebuilt = DatabaseObject::fromJsonString(rebuilt.toString());
        QStringList ids = rebuilt.metadataDefinitions();
        bool changed = false;
        // The "active" and "name" definitions are taken off the record's list if they belong to
        // another customer than the record. With a record of customer c1, a listed "name"
        // definition of c0 goes and one of c1 stays.
        for (const QString& name : { QStringLiteral("active"), QStringLiteral("name") }) {
            const std::optional<DatabaseObject> system = definitions->fetchByName(name);
            if (system && ids.contains(system->recordId()) && system->customer() != rebuilt.customer()) {
                ids.removeAll(system->recordId());
                changed = true;
            }
        }
        // Written back only after a removal, so an untouched list keeps its stored form.
        if (changed)
            rebuilt.setMetadataDefinitions(ids);
    } else {
        rebuilt = DatabaseObject(data).clone();
        rebuilt.setKlass(QStringLiteral("MetadataDefinition"));
        const auto* user = ServiceRegistry::find<ZVApiUserModel>();
        rebuilt.setCustomer(user ? user->customerId() : QString());
        // The groups field shows the working record's groups, a duplicate's those of what it copies: they go along.
        if (!_record.isNullOrEmpty(QStringLiteral("userGroups")))
            rebuilt.setUserGroups(_record.userGroups());
    }
    // Applied last, so it wins over cached and copied groups alike. An empty choice counts too:
    // the optional then holds an empty list and clears the groups.
    if (m_pickedGroups)
        rebuilt.setUserGroups(*m_pickedGroups);
    // The keys of both records are removed first, so that no old value of theirs is left for the
    // merge to meet. Keys that neither holds stay in _record.
    for (const QString& key : rebuilt.keys())
        _record.remove(key);
    for (const QString& key : data.keys())
        _record.remove(key);
    // Merges a clone, so later edits of _record do not reach the record that is returned.
    RecordPanels::mergeInto(_record, rebuilt.clone());
    return rebuilt;
}

// Validate and Save are switched off while a request runs, and their handlers check m_busy as
// well; Cancel stays usable.
void ZVMetadataDefinitionRecordEditorSlideout::setBusy(bool busy)
{
    m_busy = busy;
    m_validate->setDisabledState(busy);
    m_save->setDisabledState(busy);
    if (m_frame)
        m_frame->setBusy(busy);
}

// Each validate or save request that comes to an answer ends here, whether it succeeded, was
// rejected or failed.
void ZVMetadataDefinitionRecordEditorSlideout::finish()
{
    setBusy(false);
    emit requestFinished();
}

// Has to be called from a failure handler: std::current_exception() is null when no exception is
// being handled.
void ZVMetadataDefinitionRecordEditorSlideout::fail()
{
    ZVServerValidation::reportFailedSave(std::current_exception());
    finish();
}

// The report is kept as well as shown, because buildContainer() gives it to the next form.
void ZVMetadataDefinitionRecordEditorSlideout::showReport(const JsonObjectV2& report)
{
    _validationReport = report.clone();
    if (m_container && m_container->state())
        m_container->state()->doUpdateValidationReport(_validationReport);
    RecordPanels::revealFirstInError(m_container, _validationReport);
}

// The result tells Save whether it may store the record. announceValid is true only for the
// Validate button, where a good result is the answer the user asked for.
QFuture<bool> ZVMetadataDefinitionRecordEditorSlideout::validate(const DatabaseObject& record, bool announceValid)
{
    const JsonObjectV2 parameters = ZVServerValidation::parametersFor(DatabaseObject(record).clone().toJson());
    return ZVServerValidation::check(this,
        Melvane::_singleton().MetadataDefinitionPersister().Validate(MetadataDefinitionPersisterValidateParameters(parameters)),
        [this] { return isDutch(); }, [this](const JsonObjectV2& report) { showReport(report); }, announceValid);
}

void ZVMetadataDefinitionRecordEditorSlideout::_ON_ValidateClick()
{
    trace("_ON_ValidateClick");
    if (m_busy || !m_container || !m_container->state())
        return;
    // Has to come before dropPages(): it reads the settings from the current page and puts them
    // into _record, from which showPage() then makes the new page.
    const DatabaseObject record = _reconstructRecord();
    // Every settings form is made anew from the record.
    dropPages();
    showPage();
    setBusy(true);
    guarded(this, validate(record, true)).then([this](bool) { finish(); }).onFailed([this] { finish(); });
}

void ZVMetadataDefinitionRecordEditorSlideout::_ON_SaveClick()
{
    trace("_ON_SaveClick");
    if (m_busy || !m_container || !m_container->state())
        return;
    DatabaseObject record = _reconstructRecord();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    // Decided before the request is sent. An id alone is not enough: the record also has to be in
    // the definitions store, else it is created.
    const bool existing = definitions && !record.recordId().isEmpty() && definitions->fetch(record.recordId());
    setBusy(true);
    // Only a rejection is said: the panel closes once the record is stored.
    guarded(this, validate(record, false))
        .then([this, record, existing](bool valid) mutable {
            if (!valid) {
                finish();
                return;
            }
            auto& persister = Melvane::_singleton().MetadataDefinitionPersister();
            const JsonObjectV2 json = record.toJson();
            QFuture<void> stored;
            // Three ways to store: not existing creates, an unchanged name saves, a changed one
            // renames. An existing record launched as "title" is saved if it is still "title" and
            // renamed if it is now "heading". Each call has its own result type, which an empty
            // continuation drops so that all fit one QFuture<void>.
            if (!existing) {
                trace("create");
                stored = persister.Create(MetadataDefinitionPersisterCreateParameters::fromJson(json))
                             .then(QtFuture::Launch::Sync, [](const MetadataDefinitionPersisterCreateResult&) { });
            } else if (record.name() == _originalName) {
                trace("save");
                stored = persister.Save(MetadataDefinitionPersisterSaveParameters::fromJson(json))
                             .then(QtFuture::Launch::Sync, [](const MetadataDefinitionPersisterSaveResult&) { });
            } else {
                trace("rename");
                stored = persister.Rename(MetadataDefinitionPersisterRenameParameters::fromJson(json))
                             .then(QtFuture::Launch::Sync, [](const MetadataDefinitionPersisterRenameResult&) { });
            }
            // The panel closes only after the store call has succeeded; on failure the error is
            // reported and the panel stays open with its edits.
            guarded(this, stored)
                .then([this] {
                    finish();
                    _close();
                })
                .onFailed([this] { fail(); });
        })
        .onFailed([this] { finish(); });
}

void ZVMetadataDefinitionRecordEditorSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    _close();
}

// Reached from Cancel and from a finished save. Cancel can be clicked while a save is running, so
// both may happen; m_closed is passed along to let the close go out once.
void ZVMetadataDefinitionRecordEditorSlideout::_close()
{
    m_unsaved->settle();
    ZVRecordConnectors::closeOnce(m_closed, id());
}

void ZVMetadataDefinitionRecordEditorSlideout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The frame learns the window's width only once it is in the window.
    m_frame->setFullWidth(fullWidth());
}

void ZVMetadataDefinitionRecordEditorSlideout::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // At 1240 the form and the settings page stand side by side, at 1239 the page goes below. Side
    // by side, the page's 600 and the spacing of 20 leave at most 620 of those 1240 for the
    // fields.
    m_row->setDirection(width() >= 1240 ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

namespace {

// The lambda returns true only to give the constant a value; its work is the registration, done as
// the program loads.
const bool zvMetadataDefinitionRecordEditorSlideoutRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { QStringLiteral("zv-metadata-definition-record-editor-slideout"),
            ZVRecordConnectors::creatorOf<ZVMetadataDefinitionRecordEditorSlideout>() },
    });
    return true;
}();

} // namespace
