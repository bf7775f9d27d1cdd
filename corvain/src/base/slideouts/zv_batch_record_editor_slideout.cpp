/*
 * Changes one metadata field on many records at once, either to one shared value (UNIFORM) or
 * through an editor per record (UNIQUE). initState loads the records and keeps the metadata
 * definitions they share; picking one fills a dummy record that feeds the shared form. Handlers
 * change the state members, then call setState, which redraws from them. Validate, Save and paste
 * go through _doValidateEntities, which snapshots the changed records, has the server check them
 * and hands the snapshot to a callback. _isBusy and m_running keep two runs from overlapping.
 */
#include "base/slideouts/zv_batch_record_editor_slideout.h"

#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/input_types.h"
#include "core/metadata/metadata_contract.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/mixins/zv_filter_mixin.h"
#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "core/validation/zv_server_validation.h"
#include "core/vo/batch_record_parameters.h"
#include "core/vo/plumetta_formatter_dialog_payload.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_input_error.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_core_vantle/utils/zv_clipboard.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/api/validation_report.h"
#include "pkg_widgets/animations/zv_spinner.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/input/zv_check_box.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

Q_LOGGING_CATEGORY(lcZVBatchRecordEditorSlideout, "ZVBatchRecordEditorSlideout")

namespace {

// Registers the panel's tag with the factory during static initialization; the bool only gives the
// lambda a place to run. The factory then builds the panel through create, with its settings
// passed as one JSON object.
const bool zvBatchRecordEditorSlideoutRegistered = [] {
    ZVWidgetFactory::registerCreators({ { QString::fromLatin1(ZVBatchRecordEditorSlideout::tag),
        &ZVBatchRecordEditorSlideout::create } });
    return true;
}();

// The input types for which _renderPasteButton offers a paste button. Pasted cells reach an editor
// as plain text through setValue, so a type added here needs an editor that can take text.
const QStringList& pastableTypes()
{
    static const QStringList types { QStringLiteral("CheckBox"), QStringLiteral("ComboBox"),
        QStringLiteral("FloatInput"), QStringLiteral("IntegerInput"), QStringLiteral("TextArea"),
        QStringLiteral("TextInput") };
    return types;
}

// The keys a validation copy keeps besides the "@" keys and the chosen field.
const QStringList& keptValidationKeys()
{
    // Matched by exact name when the validation copy is made. A key missing from this list is cut
    // from what the server checks, but not from what is saved.
    static const QStringList keys { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("customer"),
        QStringLiteral("folder"), QStringLiteral("card"), QStringLiteral("shopCart"),
        QStringLiteral("metadataDefinitions") };
    return keys;
}

const QColor errorRed(0xFFDC3545);
const QColor formBackground(0xFFE8F5E9);

RecordStore* recordStore()
{
    return ServiceRegistry::find<RecordStore>();
}

// Gives nothing both when the store does not hold the record and when no store is registered.
// Callers treat either case as not loaded and leave the record out.
std::optional<DatabaseObject> cachedRecord(const QString& id)
{
    RecordStore* records = recordStore();
    return records ? records->fetch(id) : std::nullopt;
}

// The rows of a rebuild leave the screen at once; they are deleted on a later turn, as the handler of one of them may
// still be running.
void takeOffScreen(QLayout* layout)
{
    // takeAt hands over each layout item, so the layout ends up empty and the items have to be
    // deleted here. Deleting an item leaves its widget alone, which is why the widget gets its own
    // deleteLater.
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

// The new rows show at once where they belong, not a turn later, so the control under the pointer is the live one.
void showInPlace(QLayout* layout)
{
    for (int i = 0; i < layout->count(); ++i) {
        if (QWidget* widget = layout->itemAt(i)->widget())
            widget->show();
    }
    // activate works out the geometry now; without it the new widgets would keep their starting
    // positions until the event loop handles the layout request.
    layout->activate();
}

// Both texts are read as UTF-8, so accented letters such as the ï in the Dutch message for an
// unsupported class come through whole.
QString say(bool dutch, const char* nl, const char* en)
{
    return dutch ? QString::fromUtf8(nl) : QString::fromUtf8(en);
}

// Drops the persister's own result type, so that calls to different persisters fit in one list of
// void futures. The continuation runs only on success; a failed Validate skips it and its
// exception travels on in the returned future, where awaitAll picks it up.
template <typename P, typename Api> QFuture<void> validateWith(Api& api, const JsonObjectV2& parameters)
{
    return api.Validate(P(parameters)).then(QtFuture::Launch::Sync, [](const auto&) { });
}

// The persister's Validate of a record class; nothing for a class this panel cannot validate.
std::optional<QFuture<void>> validationCall(const QString& klass, const JsonObjectV2& parameters)
{
    // The classes tested here must stay the same as those in isValidatable. _doValidateEntities
    // asks isValidatable first and then dereferences this result without a test, so a class listed
    // there but missing here would read an empty optional.
    Melvane& api = Melvane::_singleton();
    if (klass == QLatin1String("Customer"))
        return validateWith<CustomerPersisterValidateParameters>(api.CustomerPersister(), parameters);
    if (klass == QLatin1String("User"))
        return validateWith<UserPersisterValidateParameters>(api.UserPersister(), parameters);
    if (klass == QLatin1String("UserGroup"))
        return validateWith<UserGroupPersisterValidateParameters>(api.UserGroupPersister(), parameters);
    if (klass == QLatin1String("MetadataDefinition"))
        return validateWith<MetadataDefinitionPersisterValidateParameters>(api.MetadataDefinitionPersister(), parameters);
    if (klass == QLatin1String("ImportDefinition"))
        return validateWith<ImportDefinitionPersisterValidateParameters>(api.ImportDefinitionPersister(), parameters);
    if (klass == QLatin1String("Folder"))
        return validateWith<FolderPersisterValidateParameters>(api.FolderPersister(), parameters);
    if (klass == QLatin1String("File"))
        return validateWith<FilePersisterValidateParameters>(api.FilePersister(), parameters);
    return std::nullopt;
}

// Answers without sending anything, unlike validationCall, so a whole batch can be turned down
// before its first request goes out.
bool isValidatable(const QString& klass)
{
    static const QSet<QString> classes { QStringLiteral("Customer"), QStringLiteral("User"),
        QStringLiteral("UserGroup"), QStringLiteral("MetadataDefinition"), QStringLiteral("ImportDefinition"),
        QStringLiteral("Folder"), QStringLiteral("File") };
    return classes.contains(klass);
}

// Waits for every future; done gets the failure that arrived first, or none.
void awaitAll(QObject* context, const QList<QFuture<void>>& futures,
    std::function<void(const std::exception_ptr& first, const QList<bool>& succeeded)> done)
{
    // Held through a shared_ptr by the callbacks of one awaitAll call, because they can run after
    // that call has returned.
    struct Outcome
    {
        qsizetype pending = 0;
        std::exception_ptr first;
        QList<bool> succeeded;
    };
    auto outcome = std::make_shared<Outcome>();
    // A countdown over the futures: with three of them, done runs on the third answer, in whatever
    // order they come. With an empty list no callback is attached and done would not run at all,
    // so callers handle an empty batch themselves.
    outcome->pending = futures.size();
    outcome->succeeded = QList<bool>(futures.size(), false);
    for (qsizetype i = 0; i < futures.size(); ++i) {
        onSettled(futures.at(i), context, [outcome, i, done](QFuture<void> finished) {
            try {
                // The future has already settled, so this does not wait; it is called to rethrow a
                // stored exception. The flag is set after it and therefore stays false for a
                // failed call. Flags follow the order of the futures, not the order of the
                // answers.
                finished.waitForFinished();
                outcome->succeeded[i] = true;
            } catch (...) {
                if (!outcome->first)
                    outcome->first = std::current_exception();
            }
            if (--outcome->pending == 0)
                done(outcome->first, outcome->succeeded);
        });
    }
}

// Gives null a visible word, so that _doHandlePaste can compare and print an editor's value before
// and after as text.
QString textFormOf(const JsonValue& value)
{
    return value.isNull() ? QStringLiteral("null") : value.textForm();
}

} // namespace

// These words are also what _doSaveCookieSettings stores and _ON_CookieSettings compares with.
// Renaming one would send a stored setting into the other branch, as any mode text but UNIFORM is
// read as UNIQUE.
QString nameOf(ZVBatchRecordEditorMode mode)
{
    return mode == ZVBatchRecordEditorMode::UNIFORM ? QStringLiteral("UNIFORM") : QStringLiteral("UNIQUE");
}

// Stored as the fields setting. On reading, anything but ALL means SELECTED, provided that there
// are selected columns.
QString nameOf(ZVBatchRecordEditorFields fields)
{
    return fields == ZVBatchRecordEditorFields::ALL ? QStringLiteral("ALL") : QStringLiteral("SELECTED");
}

QString toString(ZVBatchRecordEditorMode mode)
{
    return QStringLiteral("ZVBatchRecordEditorMode.") + nameOf(mode);
}

QString toString(ZVBatchRecordEditorFields fields)
{
    return QStringLiteral("ZVBatchRecordEditorFields.") + nameOf(fields);
}

// The first argument is ignored, as the component id comes from the parameters. The panel is
// returned without a parent, so the caller has to give it one or delete it.
QWidget* ZVBatchRecordEditorSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVBatchRecordEditorSlideout(parameters);
}

ZVBatchRecordEditorSlideout::ZVBatchRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
    , _uniformValue(new ZVValueModel(JsonValue(false), this))
{
    setObjectName(QStringLiteral("ZVBatchRecordEditorSlideout"));
    _dummyRecord.put(QStringLiteral("active"), qint64(1));
    _selectedDefinition = placeholderDefinition();
    // A change of the shared value repaints only the new value cells and does not go through
    // setState, so typing in the form leaves the form itself alone.
    connect(_uniformValue, &ZVChangeNotifier::changed, this, [this] { renderNewValues(); });
    RecordPanels::answerCaption(this, [this] { return id(); }, [this] { return caption(); });
    // Its frame's caption names it.
    m_unsaved = std::make_unique<UnsavedEdits>(this, DatabaseObject(), UnsavedEdits::Kind {}, UnsavedEdits::Values());
    // buildFrame ends with a first setState, so what that reads has to exist by now: the
    // placeholder definition, the dummy record and m_unsaved, which is dereferenced without a
    // test. initState comes last, so that answers arriving later find widgets to draw into.
    buildFrame();
    initState();
}

// _close does not unlock anything. The records are released here, when the panel is destroyed, so
// this holds however the panel came to its end. Ids whose record was not loaded are included.
ZVBatchRecordEditorSlideout::~ZVBatchRecordEditorSlideout()
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("dispose"));
    m_unsaved->settle();
    for (const QString& rid : std::as_const(_ids))
        _doUnlockEntity(rid);
}

QString ZVBatchRecordEditorSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

bool ZVBatchRecordEditorSlideout::modal() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("modal"));
}

bool ZVBatchRecordEditorSlideout::fullWidth() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
}

// The payload is JSON text inside the parameters and so has to be parsed a second time. Missing
// parameters and unreadable text both give an empty object instead of an exception.
JsonObjectV2 ZVBatchRecordEditorSlideout::payload() const
{
    if (!m_parameters)
        return JsonObjectV2();
    try {
        return JsonObjectV2::fromJsonString(m_parameters->getString(QStringLiteral("payload")));
    } catch (const std::exception&) {
        return JsonObjectV2();
    }
}

QString ZVBatchRecordEditorSlideout::caption() const
{
    return say(isDutch(), "Meervoudig bewerken", "Batch edit");
}

bool ZVBatchRecordEditorSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// Stands for no field chosen. It gets no record id or name, and the dropdown tells it from a real
// definition by the missing id; its label is the text shown while nothing is picked.
DatabaseObject ZVBatchRecordEditorSlideout::placeholderDefinition()
{
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), qint64(1));
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(QStringLiteral("--"), QStringLiteral("--"))));
    return definition;
}

// ---- loading

void ZVBatchRecordEditorSlideout::initState()
{
    // Starts two independent loads, the cookie settings and the records. They may finish in either
    // order, so each handler sets its own members and ends in setState.
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("initState"));
    _rootFolder = QString();
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    _cookieSettingsName = QString::fromLatin1(settingsPrefix) + (user ? user->customerName() : QString());
    if (m_parameters) {
        const ZVBatchRecordEditorParameters parameters = ZVBatchRecordEditorParameters::fromMap(payload());
        _ids << parameters.ids();
        const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
        // A requested column is kept once, and only if its definition is known and offered. If
        // none is left, the row for selected columns is not shown and the field mode is forced to
        // ALL.
        for (const QString& name : parameters.fields()) {
            const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(name) : std::nullopt;
            if (definition && isOffered(*definition) && !_fieldNames.contains(name))
                _fieldNames << name;
        }
        // The whole batch takes its root folder from the first record, wherever the others are
        // stored.
        _updateRootFolder(_ids.isEmpty() ? QString() : _ids.constFirst());
    }
    QList<QFuture<QString>> requests;
    if (RecordStore* records = recordStore()) {
        for (const QString& rid : std::as_const(_ids)) {
            const SilentString request(rid);
            // Only the arrival of the answer counts here. The text it carries is not used; the
            // record itself is read from the cache once all requests have settled.
            requests << request.future();
            static_cast<void>(records->actions.fetchSilent.call(request));
        }
    }
    guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2& settings) { _ON_CookieSettings(settings); });
    // Runs once, after the last fetch has settled, whether the fetches succeeded or not. It reads
    // the cache and leaves out records that are not there, so one failed fetch does not hold up
    // the rest.
    const auto loaded = [this, count = requests.size()] {
        qCInfo(lcZVBatchRecordEditorSlideout).noquote() << QString::number(count) + QStringLiteral(" GenericPersister CALLS READY");
        if (!_ids.isEmpty()) {
            if (const std::optional<DatabaseObject> first = cachedRecord(_ids.constFirst())) {
                _dummyRecord = _doUpdateDummyRecordKlass(first->klass());
                // A file that was not cached at opening was looked up by its own id, which names no folder.
                if (_rootFolder.isEmpty() && first->klass() == QLatin1String("File"))
                    _updateRootFolder(_ids.constFirst());
            }
        }
        QList<DatabaseObject> records;
        for (const QString& rid : std::as_const(_ids)) {
            if (const std::optional<DatabaseObject> record = cachedRecord(rid))
                records << *record;
        }
        _doCollectCommonMetadataDefinitions(records);
    };
    if (requests.isEmpty()) {
        // With no ids there is no answer to wait for. The call is queued, not made directly, so
        // that it runs after the constructor has finished; it then finds no records and puts up
        // the message that nothing is batch editable.
        QMetaObject::invokeMethod(this, loaded, Qt::QueuedConnection);
        return;
    }
    auto pending = std::make_shared<qsizetype>(requests.size());
    for (const QFuture<QString>& request : std::as_const(requests)) {
        onSettled(request, this, [pending, loaded](QFuture<QString>) {
            if (--*pending == 0)
                loaded();
        });
    }
}

void ZVBatchRecordEditorSlideout::_ON_CookieSettings(const JsonObjectV2& settings)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_CookieSettings"));
    // SELECTED needs selected columns to pick from. Without them the field list would be empty and
    // the check box to leave that mode is not shown, so ALL is used whatever was stored.
    _fieldMode = _fieldNames.isEmpty() || settings.getString(QStringLiteral("fields"), QStringLiteral("ALL")) == QLatin1String("ALL")
        ? ZVBatchRecordEditorFields::ALL
        : ZVBatchRecordEditorFields::SELECTED;
    _editorMode = settings.getString(QStringLiteral("mode"), QStringLiteral("UNIFORM")) == QLatin1String("UNIFORM")
        ? ZVBatchRecordEditorMode::UNIFORM
        : ZVBatchRecordEditorMode::UNIQUE;
    setState();
}

void ZVBatchRecordEditorSlideout::_doSaveCookieSettings()
{
    // Before the stored settings are in, a save would overwrite them with the defaults.
    if (!isCookieSettingsDone())
        return;
    cookieSettings().put(QStringLiteral("fields"), nameOf(_fieldMode));
    cookieSettings().put(QStringLiteral("mode"), nameOf(_editorMode));
    static_cast<void>(doSaveCookieSettings());
}

void ZVBatchRecordEditorSlideout::_updateRootFolder(const QString& rid)
{
    QString folder = rid;
    // lookUpRoot is given a folder, so a cached file is replaced by its parent: a file in folder F
    // is looked up as F. Other records, and ids that are not record ids, are passed on as they
    // are.
    if (DatabaseObject::isRecordId(rid)) {
        const std::optional<DatabaseObject> record = cachedRecord(rid);
        if (record && record->klass() == QLatin1String("File"))
            folder = record->parent().value_or(QString());
    }
    // A file without a folder has no root to look up.
    if (folder.isEmpty())
        return;
    // A root without a name is stored as two hyphens, so an empty _rootFolder means that no root
    // has been found so far. The load handler relies on that to decide whether to try again.
    RecordPanels::lookUpRoot(this, folder, [this](const std::optional<DatabaseObject>& root) {
        _rootFolder = root ? root->getString(QStringLiteral("name"), QStringLiteral("--")) : QString();
        setState();
    });
}

QStringList ZVBatchRecordEditorSlideout::_getMetadataDefinitionIds(const DatabaseObject& record)
{
    return record.metadataDefinitions();
}

// Keeps the order of ids, so applying it record after record leaves the order of the first one:
// [A, B, C] against [C, B] gives [B, C].
QStringList ZVBatchRecordEditorSlideout::_doReduceIntersectingIds(const QStringList& ids, const QStringList& other)
{
    QStringList kept;
    for (const QString& rid : ids) {
        if (other.contains(rid))
            kept << rid;
    }
    return kept;
}

std::optional<DatabaseObject> ZVBatchRecordEditorSlideout::_getMetadataDefinitionById(const QString& rid)
{
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    return definitions ? definitions->fetch(rid) : std::nullopt;
}

// active can be a boolean or a number, where 1 and up count as on. Both forms are accepted.
bool ZVBatchRecordEditorSlideout::_isActive(DatabaseObject definition)
{
    const JsonValue active = definition[QStringLiteral("active")];
    return active.isBool() ? active.toBool() : active.toInteger() > 0;
}

bool ZVBatchRecordEditorSlideout::_hasSettings(DatabaseObject definition)
{
    return definition.settings().isNotEmpty();
}

// Only a real boolean true counts. The number 1 or the text true does not, so a definition has to
// be marked explicitly to be offered here.
bool ZVBatchRecordEditorSlideout::_isBatchEditable(DatabaseObject definition)
{
    const JsonValue editable = definition.settings()[QStringLiteral("batchEditable")];
    return editable.isBool() && editable.toBool();
}

bool ZVBatchRecordEditorSlideout::_isValidForUser(const DatabaseObject& definition)
{
    return !ZVFilterMixin::filterIsValidForUserGroups({ definition }).isEmpty();
}

// The one test for whether a field may appear in this panel. It is applied to the requested column
// names and to the common definitions alike, so both lists follow the same rule.
bool ZVBatchRecordEditorSlideout::isOffered(const DatabaseObject& definition)
{
    return _isActive(definition) && _hasSettings(definition) && _isBatchEditable(definition)
        && _isValidForUser(definition);
}

// Intersects the definitions of the loaded records: [A, B, C], [B, C] and [C] leave [C]. Only then
// are definitions that may not be offered dropped and the rest sorted by name. No records, or
// nothing in common, leaves the list empty, which disables the field choice and shows the message.
void ZVBatchRecordEditorSlideout::_doCollectCommonMetadataDefinitions(const QList<DatabaseObject>& records)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_doCollectCommonMetadataDefinitions"));
    QList<DatabaseObject> common;
    if (!records.isEmpty()) {
        QStringList ids = _getMetadataDefinitionIds(records.constFirst());
        for (qsizetype i = 1; i < records.size(); ++i)
            ids = _doReduceIntersectingIds(ids, _getMetadataDefinitionIds(records.at(i)));
        for (const QString& rid : std::as_const(ids)) {
            const std::optional<DatabaseObject> definition = _getMetadataDefinitionById(rid);
            if (definition && isOffered(*definition))
                common << *definition;
        }
        std::stable_sort(common.begin(), common.end(),
            [](const DatabaseObject& a, const DatabaseObject& b) { return a.name() < b.name(); });
    }
    const QString message = common.isEmpty()
        ? say(isDutch(), "Er zijn geen metadata definities gemarkeerd als 'meervoudig bewerkbaar'.",
              "There are no metadata definitions marked as 'batch editable'.")
        : QString();
    _selectedDefinition = placeholderDefinition();
    _commonDefinitions = common;
    _dummyRecord = _doUpdateDummyRecord(QString());
    _inputError = message;
    m_ready = true;
    setState();
}

// Builds the record behind the shared form: the chosen definition, the most common value in the
// batch and the class of the first record. It works on a clone and returns that, so the form
// changes only when the caller stores the result. An unknown name clears the definitions, which
// leaves the form no field to edit.
DatabaseObject ZVBatchRecordEditorSlideout::_doUpdateDummyRecord(const QString& name) const
{
    DatabaseObject dummy = DatabaseObject(_dummyRecord).clone();
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(name) : std::nullopt;
    if (definition) {
        dummy.setMetadataDefinitions({ definition->recordId() });
        // The value met most often; the first one met wins a tie.
        QList<QPair<JsonValue, qsizetype>> counts;
        for (const QString& rid : _ids) {
            const std::optional<DatabaseObject> record = cachedRecord(rid);
            if (!record)
                continue;
            // Loaded values 5, 7, 7 and 5 give the pairs (5, 2) and (7, 2). The sort below is
            // stable, so 5 stays in front because it was met first. The search is linear: the cost
            // grows with the number of records times the number of distinct values.
            const JsonValue value = (*record)[name];
            const auto found = std::find_if(
                counts.begin(), counts.end(), [&value](const auto& entry) { return entry.first == value; });
            if (found == counts.end())
                counts.append({ value, 1 });
            else
                ++found->second;
        }
        std::stable_sort(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
        dummy.put(name, counts.isEmpty() ? JsonValue() : counts.constFirst().first);
    } else {
        dummy.setMetadataDefinitions({});
    }
    if (!_ids.isEmpty()) {
        if (const std::optional<DatabaseObject> first = cachedRecord(_ids.constFirst()))
            dummy.put(QStringLiteral("@class"), first->klass());
    }
    return dummy;
}

DatabaseObject ZVBatchRecordEditorSlideout::_doUpdateDummyRecordKlass(const QString& klass) const
{
    DatabaseObject dummy = DatabaseObject(_dummyRecord).clone();
    dummy.put(QStringLiteral("@class"), klass);
    return dummy;
}

bool ZVBatchRecordEditorSlideout::_hasMultipleTabs(const QString& text) const
{
    return _multipleTabsPattern.match(text).hasMatch();
}

// ---- the screen

bool ZVBatchRecordEditorSlideout::_isDisabled() const
{
    return _isBusy || _commonDefinitions.isEmpty();
}

bool ZVBatchRecordEditorSlideout::definitionChosen() const
{
    return _selectedDefinition.isRecord();
}

QString ZVBatchRecordEditorSlideout::fieldName() const
{
    return _selectedDefinition.name();
}

// The table is also drawn while no field is chosen; the fallback then gives viewerFor a definition
// to look up. Matching goes by field name, the same name under which values are read from and
// written to the records.
DatabaseObject ZVBatchRecordEditorSlideout::rowDefinition() const
{
    const QString name = fieldName();
    for (const DatabaseObject& definition : _commonDefinitions) {
        if (definition.name() == name)
            return definition;
    }
    DatabaseObject fallback;
    fallback.put(QStringLiteral("active"), qint64(1));
    fallback.put(QStringLiteral("inputType"), QStringLiteral("Dummy"));
    return fallback;
}

// Field and record together make the key, such as price_D_R for the field price with definition id
// D and record id R. Another field therefore does not find the editors of this one, and going back
// to a field finds its editors again with what was typed.
QString ZVBatchRecordEditorSlideout::editorKey(const QString& recordId) const
{
    const DatabaseObject definition = rowDefinition();
    return definition.name() + u'_' + definition.recordId() + u'_' + recordId;
}

ZVLabelledButton* ZVBatchRecordEditorSlideout::pasteButton() const
{
    return m_paste.data();
}

// dynamic_cast passes a null pointer through, so callers need one test for both a record without
// an editor and a widget that is not an editor state.
IMetadataEditorState* ZVBatchRecordEditorSlideout::editorOf(const QString& recordId) const
{
    return dynamic_cast<IMetadataEditorState*>(editorWidgetOf(recordId));
}

QWidget* ZVBatchRecordEditorSlideout::editorWidgetOf(const QString& recordId) const
{
    return _editorKeys.value(editorKey(recordId)).data();
}

// Uses the same steps in the same order as the field row in renderRows: the column selection, then
// the search filter, then the placeholder in front. The two have to change together.
QStringList ZVBatchRecordEditorSlideout::fieldChoices() const
{
    QList<DatabaseObject> offered;
    for (const DatabaseObject& definition : _commonDefinitions) {
        if (_fieldMode == ZVBatchRecordEditorFields::ALL || _fieldNames.contains(definition.name()))
            offered << definition;
    }
    offered = listFilter(offered);
    QStringList names { QStringLiteral("--") };
    for (const DatabaseObject& definition : std::as_const(offered))
        names << definition.name();
    return names;
}

// Builds the fixed parts once: the search box, the empty hosts and the footer buttons. setState
// later fills the hosts but does not touch the search box, so a redraw while the user types there
// keeps focus and text.
void ZVBatchRecordEditorSlideout::buildFrame()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("batchContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* searchValue = new QWidget;
    auto* searchLayout = new QHBoxLayout(searchValue);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    searchLayout->addStretch();
    ZVListFilterSimple::Parameters search;
    search.width = 200;
    search.showLabel = false;
    search.labelProvider = &ZVListFilterSimple::_labelProvider;
    search.onChange = [this](const ZVListFilteringMixin::RecordFilter& filter) { _ON_ListFilterSimple(filter); };
    search.onSearch = [this](const QString& text) { _ON_ListFilterSimpleEnter(text); };
    auto* box = new ZVListFilterSimple(std::move(search));
    box->setObjectName(QStringLiteral("searchField"));
    m_search = box;
    searchLayout->addWidget(box);
    auto* searchRow = new ZVFormField([this] { return say(isDutch(), "Zoeken", "Search"); }, searchValue);
    searchRow->setObjectName(QStringLiteral("searchRow"));
    column->addWidget(searchRow);

    m_rowsHost = new QWidget;
    m_rowsHost->setObjectName(QStringLiteral("batchRows"));
    m_rows = new QVBoxLayout(m_rowsHost);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    column->addWidget(m_rowsHost);

    m_formHost = new QWidget;
    m_formHost->setObjectName(QStringLiteral("uniformFormHost"));
    m_formLayout = new QVBoxLayout(m_formHost);
    m_formLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_formHost);

    m_statusHost = new QWidget;
    m_statusHost->setObjectName(QStringLiteral("batchStatus"));
    auto* status = new QVBoxLayout(m_statusHost);
    status->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_statusHost);

    m_tableHost = new QWidget;
    m_tableHost->setObjectName(QStringLiteral("batchTableHost"));
    auto* tableLayout = new QVBoxLayout(m_tableHost);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_tableHost);
    column->addStretch();

    m_validate = new ZVValidateButton({ .onPressed = [this] { _ON_ValidateClick(); }, .showLabel = true });
    m_validate->setObjectName(QStringLiteral("validateButton"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    // This widget takes the spare width and pushes Cancel and Save to the right, away from
    // Validate.
    auto* flexible = new QWidget;
    flexible->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* gap = new QWidget;
    gap->setFixedWidth(20);

    ZVSlideoutScaffold::Config config;
    config.componentId = id();
    config.modal = modal();
    config.fullWidth = fullWidth();
    config.scrollable = true;
    config.padded = true;
    config.animated = true;
    config.content = content;
    config.footer = { m_validate, flexible, m_cancel, gap, m_save };
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new ZVSlideoutScaffold(config, this);
    layout->addWidget(m_scaffold);
    setState();
}

// Redraws from the members, so a handler sets its members first and calls this last. The rows are
// made anew each time, while the form and the table compare a key and stay when nothing behind
// that key has changed. Before buildFrame has made m_rows it does nothing.
void ZVBatchRecordEditorSlideout::setState()
{
    if (!m_rows)
        return;
    renderRows();
    _renderEditorForm();
    _renderTable();
    const bool chosen = definitionChosen();
    const bool offered = !_commonDefinitions.isEmpty();
    m_validate->setDisabledState(_isBusy || !offered || !chosen);
    m_cancel->setDisabledState(_isBusy);
    // Save needs a Validate click since the last change of field, mode or paste, and no report
    // standing. The Save click checks the values once more, so this line decides about the button
    // alone.
    m_save->setDisabledState(!_isValidated || _isBusy || _validationReport.isNotEmpty() || !offered || !chosen);
    // Turns while the server checks or stores the records, so a slow answer does not look like a hung panel.
    m_scaffold->setBusy(_isBusy);
    // With a field chosen, Save would give every record the values shown.
    m_unsaved->setChanged(QStringLiteral("field"), chosen);
    Q_EMIT stateChanged();
}

void ZVBatchRecordEditorSlideout::renderRows()
{
    takeOffScreen(m_rows);
    const bool dutch = isDutch();
    const bool disabled = _isDisabled();
    const bool offered = !_commonDefinitions.isEmpty();
    const bool chosen = definitionChosen();
    MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    const auto labelOf = [providers](const DatabaseObject& definition) {
        return providers && providers->labelProvider ? providers->labelProvider(definition) : definition.name();
    };

    // The field row.
    QList<DatabaseObject> offeredDefinitions;
    for (const DatabaseObject& definition : std::as_const(_commonDefinitions)) {
        if (_fieldMode == ZVBatchRecordEditorFields::ALL || _fieldNames.contains(definition.name()))
            offeredDefinitions << definition;
    }
    offeredDefinitions = listFilter(offeredDefinitions);
    offeredDefinitions.prepend(placeholderDefinition());
    // Options are marked by comparing record ids. The placeholder has none, so it is the marked
    // option while nothing is chosen.
    const QString chosenRid = _selectedDefinition.recordId();
    QList<ZVDropdownOption<QString>> options;
    for (const DatabaseObject& definition : std::as_const(offeredDefinitions)) {
        // Worked out now and captured by value, because the dropdown may ask for the label after
        // this function and its list of definitions are gone.
        const QString label = labelOf(definition);
        options << ZVDropdownOption<QString> { .label = [label] { return label; },
            .value = definition.name(),
            .onSelected = [this](const QString& name) { _ON_FieldItem(name); },
            .selected = definition.recordId() == chosenRid };
    }
    const QString shown = labelOf(_selectedDefinition);
    auto* face = new ZVDropdownSelectedItem([shown] { return shown; }, 406.0, disabled);
    auto* dropdown = new ZVDropdown<QString>(
        options, ZVIcons::dropDown, ZVDropdownMode::label, { .child = face, .disabled = disabled });
    dropdown->setObjectName(QStringLiteral("fieldDropdown"));
    auto* fieldRow = new ZVFormField([dutch] { return say(dutch, "Veld", "Field"); }, dropdown);
    fieldRow->setObjectName(QStringLiteral("fieldRow"));
    m_rows->addWidget(fieldRow);

    if (!_fieldNames.isEmpty()) {
        auto* box = new ZVCheckBox(_fieldMode == ZVBatchRecordEditorFields::SELECTED,
            { .disabled = disabled, .onChanged = [this](bool value) { _ON_FieldMode(value); } });
        box->setObjectName(QStringLiteral("fieldModeCheckBox"));
        auto* row = new ZVFormField([dutch] { return say(dutch, "Selecteer veld uit kolommen", "Field from selected columns"); },
            box, { .disabled = disabled });
        row->setObjectName(QStringLiteral("fieldModeRow"));
        m_rows->addWidget(row);
    }

    // The mode applies to a chosen field. Until there is one the box is disabled, though it still
    // shows the current mode.
    const bool modeDisabled = _isBusy || !offered || !chosen;
    auto* modeValue = new QWidget;
    auto* modeLayout = new QHBoxLayout(modeValue);
    modeLayout->setContentsMargins(0, 0, 0, 0);
    auto* modeBox = new ZVCheckBox(_editorMode == ZVBatchRecordEditorMode::UNIFORM,
        { .disabled = modeDisabled, .onChanged = [this](bool value) { _ON_EditorMode(value); } });
    modeBox->setObjectName(QStringLiteral("editorModeCheckBox"));
    modeLayout->addWidget(modeBox);
    modeLayout->addStretch();
    if (QWidget* paste = _renderPasteButton())
        modeLayout->addWidget(paste);
    auto* modeRow = new ZVFormField([dutch] { return say(dutch, "Gelijke waardes", "Uniform values"); }, modeValue,
        { .disabled = modeDisabled });
    modeRow->setObjectName(QStringLiteral("editorModeRow"));
    m_rows->addWidget(modeRow);

    // The processing animation and the error bar.
    QLayout* status = m_statusHost->layout();
    takeOffScreen(status);
    if (_isBusy) {
        auto* animation = new ZVProcessingAnimation(1.0);
        animation->setObjectName(QStringLiteral("processingAnimation"));
        auto* holder = new QWidget;
        auto* holderLayout = new QHBoxLayout(holder);
        holderLayout->setContentsMargins(0, 10, 0, 10);
        holderLayout->addWidget(animation, 0, Qt::AlignCenter);
        status->addWidget(holder);
    }
    if (!_inputError.isEmpty()) {
        auto* error = new ZVInputError(600, _inputError);
        error->setObjectName(QStringLiteral("inputError"));
        status->addWidget(error);
    }
    // Both layouts are shown last, when they are completely filled, so their geometry is worked
    // out once and not for each added row.
    showInPlace(m_rows);
    showInPlace(status);
}

QWidget* ZVBatchRecordEditorSlideout::_renderPasteButton()
{
    // A paste needs editors to write into, and those are shown per record only in UNIQUE mode with
    // a field chosen. Null tells the caller to add no button.
    if (_editorMode != ZVBatchRecordEditorMode::UNIQUE || !definitionChosen()
        || !pastableTypes().contains(_selectedDefinition.inputType()))
        return nullptr;
    const bool dutch = isDutch();
    auto* button = new ZVPasteButton({ .onPressed = [this] { _ON_PasteClick(); }, .showLabel = true }, [dutch]() -> QString {
        // Double hyphens in the help text mark line breaks and become newlines here.
        // _doHandlePaste does the same for its message.
        QString help = pasteHelpText(dutch);
        help.replace(QStringLiteral("--"), QStringLiteral("\n"));
        return say(dutch, "Spreadsheet data plakken", "Paste spreadsheet data") + QStringLiteral("\n\n") + help;
    });
    button->setObjectName(QStringLiteral("pasteButton"));
    m_paste = button;
    return button;
}

void ZVBatchRecordEditorSlideout::_renderEditorForm()
{
    const bool hidden = !definitionChosen() || _editorMode == ZVBatchRecordEditorMode::UNIQUE;
    // The dummy record as text is the form's key. Typing moves _uniformValue and leaves
    // _dummyRecord alone, so the form is not rebuilt while the user is in it. Another field, or a
    // mode switch that writes a different value into the dummy record, does change the key.
    const QString key = DatabaseObject(_dummyRecord).toString();
    if (!m_form || key != m_formKey) {
        // A new dummy record makes a new form: the old editor's text belongs to another field or value.
        delete m_form;
        m_formKey = key;
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = DatabaseObject(_dummyRecord).clone();
        parameters.metadataDefinitionsStore = ServiceRegistry::find<MetadataDefinitionsStore>();
        parameters.rootFolder = _rootFolder;
        parameters.mode = ZVMetadataContainerMode::edit;
        parameters.viewtype = ViewType::form;
        parameters.withTabs = false;
        parameters.showSystemFields = false;
        parameters.hideFileType = true;
        parameters.excludedFields = { QStringLiteral("_fileType") };
        parameters.onValueChanged
            = [this](IMetadataEditorComponent* component, IMetadataEditorState* state) { _ON_ValueChanged(component, state); };
        // In UNIFORM mode the form is asked to report its starting value, so that the most common
        // value reaches _uniformValue through _ON_ValueChanged without any typing. In UNIQUE mode
        // that handler ignores what the form reports.
        parameters.reportInitialValue = _editorMode == ZVBatchRecordEditorMode::UNIFORM;
        parameters.validationReport = _validationReport;
        auto* form = new ZVMetadataContainer(std::move(parameters));
        form->setObjectName(QStringLiteral("uniformForm"));
        form->setAutoFillBackground(true);
        QPalette palette = form->palette();
        palette.setColor(QPalette::Window, formBackground);
        form->setPalette(palette);
        m_form = form;
        m_formLayout->addWidget(form);
    } else if (ZVMetadataContainerState* state = m_form->state()) {
        state->doUpdateValidationReport(_validationReport);
    }
    // Busy and hidden change the form without a new one, so what the user typed stays.
    m_form->setEnabled(!_isDisabled());
    m_form->setVisible(!hidden);
}

void ZVBatchRecordEditorSlideout::detachEditors()
{
    // The editors outlive the table they are shown in.
    for (const QPointer<QWidget>& editor : std::as_const(_editorKeys)) {
        // Deleting the table deletes its child widgets, so editors still inside it move to the
        // panel first. Their typed values survive the rebuild that way, and _renderEditor puts
        // them into the new table. Editors already parked on the panel are skipped.
        if (editor && editor->parentWidget() != this) {
            editor->hide();
            editor->setParent(this);
        }
    }
}

void ZVBatchRecordEditorSlideout::_renderTable()
{
    // What the rows are drawn from; a busy flag or a form change leaves the table as it is.
    qsizetype cached = 0;
    for (const QString& rid : std::as_const(_ids))
        cached += cachedRecord(rid) ? 1 : 0;
    // Whatever a row draws from, apart from the pasted weight and the shared new value, has to be
    // part of this key; left out, a change would not show. The cached count makes records that
    // arrive late appear, and the last letter redraws the headers after a change of language.
    const QString key = nameOf(_editorMode) + u'|' + editorKey(QString()) + u'|'
        + JsonObjectV2(_validationReport).toString() + u'|' + QString::number(cached) + u'|'
        + (definitionChosen() ? QStringLiteral("chosen") : QString()) + u'|' + (isDutch() ? u'n' : u'e');
    if (m_table && key == m_tableKey) {
        // A paste changes only the weight of names. The labels take the new weight in place: a new widget in a
        // shown grid would lay out the whole grid again when it shows, once per row.
        if (m_tablePasted != _pastedIds) {
            // Only labels whose state differs are touched. If A and B were pasted before and B and
            // C are now, A loses the pasted weight, C gets it and B is left alone.
            const QSet<QString> before(m_tablePasted.cbegin(), m_tablePasted.cend());
            const QSet<QString> after(_pastedIds.cbegin(), _pastedIds.cend());
            for (const auto& [rid, cell] : std::as_const(m_nameCells)) {
                const bool pasted = after.contains(rid);
                if (cell && before.contains(rid) != pasted)
                    setNameWeight(cell.data(), pasted);
            }
            m_tablePasted = _pastedIds;
        }
        return;
    }
    m_tableKey = key;
    m_tablePasted = _pastedIds;
    m_nameCells.clear();
    detachEditors();
    delete m_table;
    m_newValueCells.clear();
    // m_newValuesLeft holds indexes into m_newValueCells, which has just been emptied. Raising the
    // pass makes a timer still waiting for the old table give up, where it would otherwise apply
    // old indexes to the new cells.
    ++m_newValuesPass;
    m_newValuesLeft.clear();
    const bool dutch = isDutch();
    const bool uniform = _editorMode == ZVBatchRecordEditorMode::UNIFORM;
    auto* table = new QFrame;
    table->setObjectName(QStringLiteral("batchTable"));
    // Never below its rows' height: the scroll area would otherwise squeeze a long list into the panel.
    table->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    if (uniform && definitionChosen())
        table->setFrameShape(QFrame::NoFrame);
    auto* outer = new QVBoxLayout(table);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (uniform && definitionChosen()) {
        auto* border = new QFrame;
        border->setObjectName(QStringLiteral("tableTopBorder"));
        border->setFrameShape(QFrame::HLine);
        outer->addWidget(border);
    }
    // Rows go in blocks of their own grids: a cell that changes lays out its block, not a grid of every row.
    auto* blocks = new QVBoxLayout;
    blocks->setContentsMargins(0, 0, 0, 0);
    blocks->setSpacing(rowSpacing);
    outer->addLayout(blocks);
    QList<QGridLayout*> grids;
    QGridLayout* grid = nullptr;
    int row = 0;
    // Opens a new block when the current one is full and returns the row to use in it. The cells
    // go into whatever block grid points at, so this has to be called before the cells of a row
    // are placed. The header uses up one row, so the first block holds one record less than a full
    // block after it.
    const auto nextRow = [&] {
        if (!grid || row == rowsPerBlock) {
            auto* block = new QWidget;
            block->setObjectName(QStringLiteral("batchRows"));
            grid = new QGridLayout(block);
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setHorizontalSpacing(12);
            grid->setVerticalSpacing(rowSpacing);
            grid->setColumnStretch(2, 1);
            blocks->addWidget(block);
            grids.append(grid);
            row = 0;
        }
        return row++;
    };
    // The first two columns take one width in every block, so that the blocks read as one table.
    std::array<int, 2> widths { 0, 0 };
    // Widths of 80, 140 and 120 in one column give 140, or maximumColumnWidth if that is less. The
    // third column is not measured, as it stretches over the space that is left.
    const auto place = [&](QWidget* cell, int at, int column) {
        grid->addWidget(cell, at, column);
        if (column < 2)
            widths[column] = std::max(widths[column], std::min(cell->sizeHint().width(), maximumColumnWidth));
    };
    const QStringList headers { say(dutch, "Naam", "Name"), say(dutch, "Huidige waarde", "Current value"),
        say(dutch, "Nieuwe waarde", "New value") };
    const int headerRow = nextRow();
    for (qsizetype c = 0; c < headers.size(); ++c) {
        auto* header = new ZVText(headers.at(c), { .style = { .weight = 500 } });
        header->setMinimumHeight(42);
        place(header, headerRow, int(c));
    }
    // A record that is not in the cache gets no row, so the table can be shorter than _ids. In
    // UNIQUE mode no editor is made for it here either.
    for (const QString& rid : std::as_const(_ids)) {
        const std::optional<DatabaseObject> record = cachedRecord(rid);
        if (!record)
            continue;
        QWidget* name = renderNameCell(*record);
        QWidget* newValue = nullptr;
        // In UNIFORM mode the cell is a viewer of the shared value and is noted down so that
        // renderNewValues can replace it. In UNIQUE mode it is a live editor that holds its own
        // value and needs no repainting.
        if (uniform) {
            newValue = _renderNewValueViewer(*record);
            m_newValueCells.append({ rid, newValue });
        } else {
            newValue = _renderEditor(*record);
        }
        m_nameCells.append({ rid, name });
        const int at = nextRow();
        place(name, at, 0);
        place(_renderViewer(*record), at, 1);
        place(newValue, at, 2);
    }
    // Done after the last row, since a wide name at the bottom of the list must widen the first
    // block too.
    for (QGridLayout* each : std::as_const(grids)) {
        each->setColumnMinimumWidth(0, widths[0]);
        each->setColumnMinimumWidth(1, widths[1]);
    }
    auto* bottom = new QFrame;
    bottom->setFrameShape(QFrame::HLine);
    outer->addWidget(bottom);
    m_table = table;
    m_tableHost->layout()->addWidget(table);
    // The scroll area learns of a taller table only when asked; unasked it squeezes the rows to fit the panel.
    for (QWidget* up = m_tableHost->parentWidget(); up; up = up->parentWidget()) {
        if (auto* area = qobject_cast<QScrollArea*>(up)) {
            // After the rows' own show events, which are queued too.
            QTimer::singleShot(0, area, [area] {
                QEvent request(QEvent::LayoutRequest);
                QCoreApplication::sendEvent(area, &request);
            });
            // The nearest scroll area is the one that sizes the table, so the walk upwards ends
            // there.
            break;
        }
    }
}

void ZVBatchRecordEditorSlideout::renderNewValues()
{
    // The shared value can change on each keystroke. A higher pass number cancels the catch-up of
    // the change before: after three quick changes only the timer of the third gets past the check
    // in renderNewValuesLeft. Outside UNIFORM mode no cell shows the shared value, so nothing more
    // is done.
    const quint64 pass = ++m_newValuesPass;
    m_newValuesLeft.clear();
    if (_editorMode != ZVBatchRecordEditorMode::UNIFORM || !m_table)
        return;
    for (qsizetype i = 0; i < m_newValueCells.size(); ++i) {
        const QPointer<QWidget>& cell = m_newValueCells.at(i).second;
        // visibleRegion is empty for hidden cells and for cells scrolled out of view, so only what
        // the user can see is repainted at once. The cost of a keystroke then depends on the
        // height of the window and not on the length of the list.
        if (cell && !cell->visibleRegion().isEmpty())
            renderNewValueCell(i);
        else
            m_newValuesLeft.append(i);
    }
    Q_EMIT stateChanged();
    // The pause lets a burst of typing end before the cells out of sight are brought up to date.
    if (!m_newValuesLeft.isEmpty())
        QTimer::singleShot(newValuesPause, this, [this, pass] { renderNewValuesLeft(pass); });
}

void ZVBatchRecordEditorSlideout::renderNewValuesLeft(quint64 pass)
{
    if (pass != m_newValuesPass)
        return;
    // In slices, so that the window keeps answering while a long list catches up.
    const qsizetype slice = std::min<qsizetype>(newValuesSlice, m_newValuesLeft.size());
    // With a slice of 20, for example, 45 waiting cells would go in turns of 20, 20 and 5, and the
    // event loop runs in between. A new value raises the pass and ends the series at the next
    // turn.
    for (qsizetype i = 0; i < slice; ++i)
        renderNewValueCell(m_newValuesLeft.at(i));
    m_newValuesLeft.remove(0, slice);
    if (!m_newValuesLeft.isEmpty())
        QTimer::singleShot(0, this, [this, pass] { renderNewValuesLeft(pass); });
}

void ZVBatchRecordEditorSlideout::renderNewValueCell(qsizetype index)
{
    // cell is a reference into m_newValueCells, so the assignment at the end makes the list point
    // at the new widget. Without it the next pass would find the deleted one and skip this row.
    auto& [rid, cell] = m_newValueCells[index];
    const std::optional<DatabaseObject> record = cachedRecord(rid);
    QLayout* block = cell && cell->parentWidget() ? cell->parentWidget()->layout() : nullptr;
    if (!record || !block)
        return;
    QWidget* next = _renderNewValueViewer(*record);
    // replaceWidget swaps the widget in the layout and returns the old layout item, which then
    // belongs to the caller, hence the delete. The old widget is still a child of the block and
    // has to be deleted separately.
    delete block->replaceWidget(cell.data(), next);
    delete cell.data();
    cell = next;
}

// In UNIQUE mode the report is asked for a message on the chosen field and this record's id. If
// there is one, the name turns red and carries the message as its tooltip, so the user sees which
// rows to correct.
QWidget* ZVBatchRecordEditorSlideout::renderNameCell(const DatabaseObject& record) const
{
    // Viewer rows consult no report.
    const QString message = _editorMode == ZVBatchRecordEditorMode::UNIQUE
        ? ZVValidationErrorMessageMixin::fetchErrorMessage(_validationReport, _selectedDefinition, record.recordId())
        : QString();
    QWidget* name = _renderLabel(record, !message.isEmpty());
    if (!message.isEmpty())
        ZVTooltip::install(name, [message] { return message; });
    name->setProperty("recordId", record.recordId());
    return name;
}

void ZVBatchRecordEditorSlideout::setNameWeight(QWidget* label, bool pasted)
{
    // Works on the label's present font and changes nothing but the weight, so family and size
    // stay as they are.
    QFont font = label->font();
    font.setWeight(QFont::Weight(nameWeight(pasted)));
    label->setFont(font);
}

QWidget* ZVBatchRecordEditorSlideout::_renderLabel(const DatabaseObject& record, bool error) const
{
    ZVText::Options options;
    options.style.weight = nameWeight(_pastedIds.contains(record.recordId()));
    if (error)
        options.style.color = errorRed;
    auto* label = new ZVText(record.name(), options);
    // Record names are data. As plain text, a name that contains HTML is shown letter for letter
    // instead of being read as markup.
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(error ? QStringLiteral("errorLabel") : QStringLiteral("nameLabel"));
    return label;
}

QWidget* ZVBatchRecordEditorSlideout::viewerFor(const DatabaseObject& entity) const
{
    // The input type of the field names a viewer tag, and the factory turns that tag into a
    // widget. An unknown type, a tag without a creator and a creator that returns null all end in
    // a label with two hyphens, so the caller gets a widget to place in each case.
    const DatabaseObject definition = rowDefinition();
    const IMetadataType* type = InputTypes::instance().find(definition.inputType());
    const auto* widgets = ServiceRegistry::find<ZVWidgetFactory>();
    // Stands in when no factory is registered as a service.
    const ZVWidgetFactory fallback;
    const std::optional<ZVWidgetFactory::Creator> creator
        = type ? (widgets ? widgets : &fallback)->factory(type->viewerTagName()) : std::nullopt;
    if (!creator)
        return new ZVText(QStringLiteral("--"));
    MetadataViewerParameters parameters;
    parameters.setEntity(entity);
    parameters.setMetadataDefinition(definition);
    QWidget* viewer = (*creator)(QString(), MetadataComponents::asParameters(parameters.toMap()));
    return viewer ? viewer : new ZVText(QStringLiteral("--"));
}

QWidget* ZVBatchRecordEditorSlideout::_renderViewer(const DatabaseObject& record) const
{
    return viewerFor(record);
}

QWidget* ZVBatchRecordEditorSlideout::_renderNewValueViewer(const DatabaseObject& record) const
{
    // The proposed value goes into a clone, so the cached record keeps the value it was loaded
    // with. _setRecordFieldValue compares against that loaded value later on.
    DatabaseObject copy = DatabaseObject(record).clone();
    copy.put(fieldName(), _uniformValue->value());
    QWidget* viewer = viewerFor(copy);
    viewer->setObjectName(QStringLiteral("newValueViewer"));
    return viewer;
}

QWidget* ZVBatchRecordEditorSlideout::_renderEditor(const DatabaseObject& record)
{
    const QString key = editorKey(record.recordId());
    // Editors are kept per field and record. A new table gets the same widget back with what the
    // user typed still in it; it has to be shown again because detachEditors hid it.
    if (QWidget* kept = _editorKeys.value(key)) {
        kept->show();
        return kept;
    }
    const DatabaseObject definition = rowDefinition();
    const IMetadataType* type = InputTypes::instance().find(definition.inputType());
    const auto* widgets = ServiceRegistry::find<ZVWidgetFactory>();
    const ZVWidgetFactory fallback;
    const std::optional<ZVWidgetFactory::Creator> creator
        = type ? (widgets ? widgets : &fallback)->factory(type->inputTagName()) : std::nullopt;
    if (!creator)
        return new ZVText(QStringLiteral("--"));
    MetadataEditorParameters parameters;
    parameters.setId(definition.name());
    parameters.setKey(key);
    // Its own copy: an editor that writes its choice into its record leaves the cache as it was.
    parameters.setEntity(DatabaseObject(record).clone());
    parameters.setMetadataDefinition(definition);
    // Single edits are not listened to. newValueFor reads the editors when a validation run
    // starts.
    parameters.setOnValueChanged([](IMetadataEditorComponent*, IMetadataEditorState*) { });
    QWidget* editor = nullptr;
    try {
        editor = (*creator)(key, MetadataComponents::asParameters(parameters.toMap()));
    } catch (const std::exception& error) {
        // An editor that throws while it is built costs only its own cell: the row shows two
        // hyphens there and the other rows go on. As it is not kept under its key, the record
        // counts as having no new value.
        qCWarning(lcZVBatchRecordEditorSlideout).noquote() << error.what();
    }
    if (!editor)
        return new ZVText(QStringLiteral("--"));
    editor->setObjectName(QStringLiteral("recordEditor"));
    editor->setProperty("recordId", record.recordId());
    _editorKeys.insert(key, editor);
    // What the editor shows before anyone touches it, which may differ from the value in the
    // record. _setRecordFieldValue needs it to tell a default from a choice.
    if (const auto* state = dynamic_cast<IMetadataEditorState*>(editor))
        m_editorStart.insert(key, state->getValue());
    return editor;
}

// ---- screen handlers

void ZVBatchRecordEditorSlideout::_ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_ListFilterSimple"));
    first = filter;
    DatabaseObject none;
    none.put(QStringLiteral("active"), qint64(1));
    // A new filter takes the chosen field away, as the filtered list may not contain it. The form
    // is then hidden, and Validate and Save are off, until a field is picked again.
    _selectedDefinition = none;
    setState();
}

// The filter is already applied on each change, so Enter has nothing left to do.
void ZVBatchRecordEditorSlideout::_ON_ListFilterSimpleEnter(const QString&)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_ListFilterSimpleEnter"));
}

void ZVBatchRecordEditorSlideout::_ON_FieldItem(const QString& name)
{
    // The placeholder entry, like a name that is not in the list, ends up as no choice.
    DatabaseObject chosen = placeholderDefinition();
    for (const DatabaseObject& definition : std::as_const(_commonDefinitions)) {
        if (definition.name() == name) {
            chosen = definition;
            break;
        }
    }
    // Cleared before the new field is set, so that a value typed for the old field is not offered
    // for the new one. The setState below then builds a form for the new dummy record, which in
    // UNIFORM mode is asked to report its own starting value.
    _uniformValue->setValue(JsonValue());
    _selectedDefinition = chosen;
    _isValidated = false;
    _dummyRecord = _doUpdateDummyRecord(chosen.name());
    setState();
}

void ZVBatchRecordEditorSlideout::_ON_FieldMode(std::optional<bool> value)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_FieldMode"));
    // The value only has to be present; it does not say which mode to take. The handler flips the
    // current mode instead.
    if (!value)
        return;
    _uniformValue->setValue(JsonValue());
    _validationReport = JsonObjectV2();
    _selectedDefinition = placeholderDefinition();
    _isValidated = false;
    // A fresh record drops the old field's value and definition. The class goes with them, and
    // _doUpdateDummyRecord puts it back when the next field is chosen.
    _dummyRecord = DatabaseObject();
    _dummyRecord.put(QStringLiteral("active"), qint64(1));
    _fieldMode = _fieldMode == ZVBatchRecordEditorFields::ALL ? ZVBatchRecordEditorFields::SELECTED
                                                               : ZVBatchRecordEditorFields::ALL;
    setState();
    _doSaveCookieSettings();
}

void ZVBatchRecordEditorSlideout::_ON_EditorMode(std::optional<bool> value)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_EditorMode"));
    if (!value)
        return;
    // A report and a passed check belong to the values of the mode being left, so neither may
    // count for the other mode.
    _validationReport = JsonObjectV2();
    _isValidated = false;
    _editorMode = _editorMode == ZVBatchRecordEditorMode::UNIFORM ? ZVBatchRecordEditorMode::UNIQUE
                                                                    : ZVBatchRecordEditorMode::UNIFORM;
    const QString name = fieldName();
    DatabaseObject dummy = DatabaseObject(_dummyRecord).clone();
    // Say the form started at 5 and the user typed 7. Going to UNIQUE leaves 5 in the dummy
    // record, so the form's key is unchanged and the form is merely hidden. Coming back to UNIFORM
    // writes 7 into the dummy record, the key changes and a new form starts at 7, so the typed
    // value is not lost.
    dummy.put(name, _editorMode == ZVBatchRecordEditorMode::UNIFORM ? _uniformValue->value() : dummy[name]);
    _dummyRecord = dummy;
    setState();
    _doSaveCookieSettings();
}

void ZVBatchRecordEditorSlideout::_ON_ValueChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_ValueChanged"));
    // The form is hidden in UNIQUE mode but still exists, and what it reports then must not
    // overwrite the shared value. In UNIFORM mode a new value fires the changed signal, which
    // repaints the new value cells.
    if (_editorMode != ZVBatchRecordEditorMode::UNIQUE && state)
        _uniformValue->setValue(state->getValue());
}

// ---- paste

QString ZVBatchRecordEditorSlideout::pasteHelpText(bool dutch)
{
    // Describes what parsePastedRows and the matching by name in _doHandlePaste do, so the text
    // has to change along with them.
    return dutch ? QStringLiteral(
               "De te plakken data moet bestaan uit (tenminste) twee kolommen, waarbij --de eerste kolom gelijk moet "
               "zijn aan de record naam, en de tweede kolom --een veld-waarde moet bevatten. --Wanneer er meer dan twee "
               "kolommen geplakt worden, zullen alleen de eerste --en laatste kolom verwerkt worden. De overige kolommen "
               "worden overgeslagen. --Geplakte data welke niet aan een record gekoppeld kan worden (d.m.v. de --naam) "
               "wordt overgeslagen.")
                 : QStringLiteral(
                     "Pasted data must consist of (at least) two columns, where the first column --must match the record "
                     "name, and the second column contains a field-value. --When pasting more than two columns, only the "
                     "first and last column will --be handled, the others are discarded. --Data that can't be matched by "
                     "name will be skipped.");
}

QList<QPair<QString, QString>> ZVBatchRecordEditorSlideout::parsePastedRows(const QString& text) const
{
    QString cleaned = text;
    cleaned.replace(_spacesBeforeTabPattern, QStringLiteral("\t"));
    cleaned.replace(_spacesAfterTabPattern, QStringLiteral("\t"));
    QList<QPair<QString, QString>> rows;
    for (const QString& line : cleaned.split(u'\n')) {
        // trimmed removes the carriage return left by Windows line ends. It removes a trailing tab
        // too, so a name followed by an empty cell has one column left and is skipped. Of the
        // three columns Lamp, red and 12 the pair (Lamp, 12) is kept.
        const QStringList columns = line.trimmed().split(u'\t');
        if (columns.size() < 2)
            continue;
        rows.append({ columns.constFirst(), columns.constLast() });
    }
    return rows;
}

void ZVBatchRecordEditorSlideout::_ON_PasteClick()
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_PasteClick"));
    // The editors' values belong to the run under way until it has answered.
    if (_isBusy || m_running) {
        if (auto* events = ServiceRegistry::find<LocalEventBus>())
            events->ErrorEventHandling.FireError(say(isDutch(), "Er loopt nog een controle; plak opnieuw als die klaar is",
                "A validation is still running; paste again once it has answered"));
        return;
    }
    // Busy goes on before the clipboard is read, because the text arrives later and no other run
    // may start in between. An earlier check does not cover the pasted values, so Save waits for a
    // new Validate.
    _isBusy = true;
    _isValidated = false;
    setState();
    _doHandlePasteStart();
}

void ZVBatchRecordEditorSlideout::_doHandlePasteStart()
{
    // The lambda takes the future and not the text, so that a failed read arrives here as well.
    // endRun then lifts the busy state; without it the panel would stay disabled.
    guarded(this, ZVClipboard::getText()).then([this](QFuture<QString> read) {
        QString text;
        try {
            text = read.result();
        } catch (...) {
            static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
            endRun(say(isDutch(), "Het klembord kon niet gelezen worden", "The clipboard could not be read"));
            return;
        }
        _doHandlePaste(text);
    });
}

// Matches pasted rows to records by name, writes the last column into each record's editor,
// reports the outcome in one message and then validates. A record that cannot be served is noted
// and passed over while the rest go on. Nothing is saved here.
void ZVBatchRecordEditorSlideout::_doHandlePaste(const QString& text)
{
    const bool dutch = isDutch();
    const QList<QPair<QString, QString>> rows = parsePastedRows(text);
    // Only adds a notice to the message, as the middle columns have already been left out of rows.
    const bool multiple = _hasMultipleTabs(text);
    QStringList listed;
    for (const auto& [name, value] : rows)
        listed << u'(' + name + QStringLiteral(", ") + value + u')';
    ZVTracerMixin::finest(lcZVBatchRecordEditorSlideout(), QString(53, u'-'));
    ZVTracerMixin::finest(lcZVBatchRecordEditorSlideout(),
        QStringLiteral("Has multiple columns: ") + (multiple ? QStringLiteral("true") : QStringLiteral("false")));
    ZVTracerMixin::finest(lcZVBatchRecordEditorSlideout(), listed.join(QStringLiteral(", ")));
    QStringList errors;
    QStringList messages;
    QStringList pasted;
    QSet<QString> pastedSet;
    if (multiple)
        messages << say(dutch,
            "De geplakte data bevat meerdere kolommen. Alleen de eerste en laatste kolom worden bij het plakken verwerkt.",
            "Pasted data contains multiple columns. Only the first and last column will be considered for pasting");
    bool validating = false;
    if (rows.isEmpty()) {
        errors << say(dutch, "Er is niets uit te voeren", "Nothing to do") + QStringLiteral(".\n") + pasteHelpText(dutch);
    } else {
        // The first row of each name, trimmed and in lower case.
        QHash<QString, qsizetype> firstRow;
        // With the rows (Lamp, 5) and (LAMP, 9) both names become lamp and the first row wins, so
        // the record Lamp gets 5. Two records with the same name both take that row.
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString name = rows.at(i).first.trimmed().toLower();
            if (!firstRow.contains(name))
                firstRow.insert(name, i);
        }
        for (const QString& rid : std::as_const(_ids)) {
            // editorOf looks among the editors of the chosen field, so a record without a row in
            // the table ends here.
            IMetadataEditorState* editor = editorOf(rid);
            if (!editor) {
                errors << (dutch ? QString(QStringLiteral("Editor voor ") + rid + QStringLiteral(" niet gevonden"))
                                 : QString(QStringLiteral("No target editor found for ") + rid));
                continue;
            }
            const std::optional<DatabaseObject> record = cachedRecord(rid);
            if (!record) {
                errors << (dutch ? QString(QStringLiteral("Record ") + rid + QStringLiteral(" niet gevonden"))
                                 : QString(QStringLiteral("No target record found for ") + rid));
                continue;
            }
            const QString name = record->name();
            const auto found = firstRow.constFind(name.trimmed().toLower());
            if (found == firstRow.cend()) {
                errors << (dutch ? QString(QStringLiteral("Geen koppeling gevonden voor geplakte data van item ") + name)
                                 : QString(QStringLiteral("Pasted data for ") + name + QStringLiteral(" has no target match")));
                continue;
            }
            const auto row = rows.cbegin() + *found;
            // An editor may convert or refuse the text, so its own value is read before and after
            // and the two are compared as text. If it showed 5 and the pasted cell says 5, the
            // record does not count as pasted and its name does not get the pasted weight.
            const QString before = textFormOf(editor->getValue());
            editor->setValue(JsonValue(row->second));
            const QString after = textFormOf(editor->getValue());
            const QString value = row->second.trimmed();
            if (before == after) {
                ZVTracerMixin::finest(lcZVBatchRecordEditorSlideout(),
                    QStringLiteral("No change for ") + name + QStringLiteral(", value '") + before
                        + QStringLiteral("', pasted '") + row->second + u'\'');
                messages << name
                        + (dutch ? QString(QStringLiteral(": Waarde onveranderd '") + before + QStringLiteral("', geplakte waarde '"))
                                 : QString(QStringLiteral(": No change for value '") + before + QStringLiteral("', pasted '")))
                        + value + u'\'';
                continue;
            }
            ZVTracerMixin::finest(lcZVBatchRecordEditorSlideout(),
                QStringLiteral("Change ") + name + QStringLiteral(" from ") + before + QStringLiteral(" to ") + after
                    + QStringLiteral(" for ") + row->second);
            messages << name
                    + (dutch ? QString(QStringLiteral(": Waarde aangepast van '") + before + QStringLiteral("' naar '") + after
                            + QStringLiteral("' voor waarde '"))
                             : QString(QStringLiteral(": Value changed from '") + before + QStringLiteral("' to '") + after
                            + QStringLiteral("' for value '")))
                    + value + u'\'';
            if (pastedSet.contains(rid))
                messages << (dutch ? QString(QStringLiteral("De geplakte data bevat meerdere items voor ") + name)
                                   : QString(QStringLiteral("Pasted data contains multiple entries for ") + name));
            else {
                pasted << rid;
                pastedSet.insert(rid);
            }
        }
        // Set whenever there were rows, even if no editor changed, so edits typed before the paste
        // are checked along with it.
        validating = true;
    }
    // Counts changed editors against pasted rows. With three rows, of which one repeats the value
    // already there and one matches no record, the message says 1 out of 3.
    messages << (dutch ? QString(QString::number(pasted.size()) + QStringLiteral(" van ") + QString::number(rows.size())
                        + QStringLiteral(" items geplakt"))
                       : QString(QStringLiteral("Pasted ") + QString::number(pasted.size()) + QStringLiteral(" out of ")
                        + QString::number(rows.size()) + QStringLiteral(" items")));
    // Replaces the list of the previous paste and is stored before the next setState, which
    // compares it with m_tablePasted to change the weight of the names.
    _pastedIds = pasted;
    QString details = (errors + messages).join(u'\n');
    details.replace(QStringLiteral("--"), QStringLiteral("\n"));
    if (auto* events = ServiceRegistry::find<LocalEventBus>()) {
        // If one record was left out, the message is shown as an error, even when others were
        // pasted; the details list both groups.
        if (!pasted.isEmpty())
            errors.isEmpty() ? events->ErrorEventHandling.FireInfo(say(dutch, "Data geplakt", "Data pasted"), details)
                             : events->ErrorEventHandling.FireError(say(dutch, "Data geplakt", "Data pasted"), details);
        else if (!errors.isEmpty())
            events->ErrorEventHandling.FireError(say(dutch, "Geplakte data is leeg", "Pasted data is empty"), details);
        else
            events->ErrorEventHandling.FireInfo(say(dutch, "Geplakte data is leeg, of bevat geen nieuwe data",
                                                    "Pasted data is empty, or contains only data we already have"),
                details);
    }
    if (!validating) {
        setBusy(false);
        return;
    }
    // The panel stays busy until the paste's validation has answered.
    setState();
    // Success only ends the busy state. _isValidated stays false, so Save still waits for a
    // Validate click.
    _doValidateEntities([this](const Changes&) { setBusy(false); },
        [this](const std::exception_ptr& error) { _doReportValidationErrors(error); });
}

// ---- validation and saving

QString ZVBatchRecordEditorSlideout::validationMessage(qsizetype invalidFields, bool dutch)
{
    return ZVServerValidation::message(invalidFields, dutch);
}

void ZVBatchRecordEditorSlideout::setBusy(bool busy)
{
    _isBusy = busy;
    setState();
}

// For a run that stops before the server has answered. Both flags have to fall: while either one
// is set, the Validate, Save and paste handlers turn a click away.
void ZVBatchRecordEditorSlideout::endRun(const QString& message)
{
    m_running = false;
    if (auto* events = ServiceRegistry::find<LocalEventBus>())
        events->ErrorEventHandling.FireError(message);
    setBusy(false);
}

// Null is returned for a record without an editor, but null can also be a real value.
// _setRecordFieldValue therefore tests for the editor before it asks.
JsonValue ZVBatchRecordEditorSlideout::newValueFor(const QString& recordId) const
{
    if (_editorMode == ZVBatchRecordEditorMode::UNIFORM)
        return _uniformValue->value();
    const IMetadataEditorState* editor = editorOf(recordId);
    return editor ? editor->getValue() : JsonValue();
}

// Returns the record to send, or nothing if its value is unchanged. The check and the save both
// work from this result, so a record left out here is neither checked nor stored.
std::optional<DatabaseObject> ZVBatchRecordEditorSlideout::_setRecordFieldValue(const DatabaseObject& record) const
{
    const QString name = fieldName();
    // A record without its editor has no new value.
    if (_editorMode == ZVBatchRecordEditorMode::UNIQUE && !editorOf(record.recordId()))
        return std::nullopt;
    // In UNIQUE mode three values decide. A check box may start at false on a record that loads
    // null: untouched, it differs from null but equals its start, so the record is left out.
    // Ticked, it differs from both and is sent.
    const JsonValue loaded = record[name];
    const JsonValue value = newValueFor(record.recordId());
    // In UNIFORM mode this passes over records that already hold the shared value: setting 5 on
    // records with 5, 7 and 5 sends one record.
    if (value == loaded)
        return std::nullopt;
    // An editor that shows its default for a missing value has not been changed by the user.
    if (_editorMode == ZVBatchRecordEditorMode::UNIQUE && value == m_editorStart.value(editorKey(record.recordId())))
        return std::nullopt;
    DatabaseObject copy = DatabaseObject(record).clone();
    copy.remove(QStringLiteral("locked"));
    copy.put(name, value);
    // Formulas are worked out on the copy after the new value is in it, so fields that depend on
    // that value are sent with it.
    if (auto* providers = ServiceRegistry::find<MelvaneProviders>(); providers && providers->formulaProvider)
        copy = providers->formulaProvider->doCalculateFormulasAfterLoad(copy, _rootFolder);
    return copy;
}

// The edit concerns one field, so problems in other fields of the record should not block it. The
// server gets a copy with the chosen definition alone and without the values of other fields. The
// full record stays in the Change and is what gets saved.
DatabaseObject ZVBatchRecordEditorSlideout::_getRecordWithOnlyTheSelectedMetadataDefinitionForValidation(
    const DatabaseObject& record) const
{
    DatabaseObject copy = DatabaseObject(record).clone();
    const QString rid = rowDefinition().recordId();
    QStringList kept;
    for (const QString& definition : copy.metadataDefinitions()) {
        if (definition == rid)
            kept << definition;
    }
    copy.setMetadataDefinitions(kept);
    const QString name = fieldName();
    for (const QString& key : copy.keys()) {
        if (!key.contains(u'@') && !keptValidationKeys().contains(key) && key != name)
            copy.remove(key);
    }
    return copy;
}

// Ends in one of three ways: endRun if the batch cannot be checked, onFailure with the first
// error, or onSuccess with the snapshot of changed records. The callers set _isBusy beforehand, so
// the callbacks have to lift it or close the panel.
void ZVBatchRecordEditorSlideout::_doValidateEntities(ValidationSuccess onSuccess, ValidationFailure onFailure)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_doValidateEntities"));
    const bool dutch = isDutch();
    RecordStore* records = recordStore();
    if (_ids.isEmpty() || !records || !records->fetchKlass(_ids.constFirst())) {
        endRun(say(dutch, "De records zijn nog niet geladen", "The records are not loaded"));
        return;
    }
    // Every value is taken now: what is typed while the run is under way waits for the next one.
    Changes changes;
    for (const QString& rid : std::as_const(_ids)) {
        const std::optional<DatabaseObject> record = records->fetch(rid);
        if (!record)
            continue;
        std::optional<DatabaseObject> changed = _setRecordFieldValue(*record);
        if (!changed)
            continue;
        const QString klass = record->klass();
        // One record of an unsupported class stops the whole batch. No request has gone out at
        // this point, as sending starts after the loop.
        if (!isValidatable(klass)) {
            endRun(say(dutch, "Niet geïmplementeerd: ", "not implemented: ") + klass);
            return;
        }
        changes.append({ rid, klass, *changed });
    }
    // No changes counts as success and is answered at once, inside this call; awaitAll would not
    // answer for an empty list. On Save the empty snapshot simply closes the panel.
    if (changes.isEmpty()) {
        m_running = false;
        onSuccess(changes);
        return;
    }
    m_running = true;
    QList<QFuture<void>> requests;
    for (const Change& change : std::as_const(changes)) {
        const JsonObjectV2 parameters = ZVServerValidation::parametersFor(
            _getRecordWithOnlyTheSelectedMetadataDefinitionForValidation(change.record).toJson());
        requests << *validationCall(change.klass, parameters);
    }
    // One refused record fails the whole run. All answers are still awaited, so m_running does not
    // fall while requests are open, and then only the first error is handed on.
    awaitAll(this, requests,
        [this, changes, onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
            const std::exception_ptr& failure, const QList<bool>&) {
            m_running = false;
            if (failure)
                onFailure(failure);
            else
                onSuccess(changes);
        });
}

void ZVBatchRecordEditorSlideout::_doReportValidationErrors(const std::exception_ptr& error)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_doReportValidationErrors"));
    JsonObjectV2 report;
    try {
        // Rethrown to find out its type. An ErrorResult is turned into a report; any other
        // exception leaves the report empty and is told in words further down.
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        report = ValidationReport::fromError(result).json();
    } catch (...) {
    }
    // Stored before setBusy, because the redraw in there hands the report to the form and makes it
    // part of the table's key, so the red names appear at once.
    _validationReport = report;
    setBusy(false);
    auto* events = ServiceRegistry::find<LocalEventBus>();
    if (!events)
        return;
    // A failure that carries no report (a dropped connection, a refusal in words) is no count of fields.
    if (!report.containsKey(QStringLiteral("objects"))) {
        ZVFailureReport::tellWithin(say(isDutch(), "De controle is mislukt", "The check failed"), error, isDutch());
        return;
    }
    events->ErrorEventHandling.FireError(ZVServerValidation::reportMessage(report, isDutch()));
}

void ZVBatchRecordEditorSlideout::_ON_ValidateClick()
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_ValidateClick"));
    if (_isBusy || m_running)
        return;
    if (m_scaffold)
        m_scaffold->doScrollToTop();
    _isBusy = true;
    // Set before the answer is in. The busy flag keeps Save off during the run, and a report that
    // comes back keeps it off afterwards.
    _isValidated = true;
    setState();
    _doValidateEntities(
        [this](const Changes&) {
            _isBusy = false;
            _validationReport = JsonObjectV2();
            setState();
            if (auto* events = ServiceRegistry::find<LocalEventBus>())
                events->ErrorEventHandling.FireOk(say(isDutch(), "Gevalideerd", "Validated"));
        },
        [this](const std::exception_ptr& error) { _doReportValidationErrors(error); });
}

void ZVBatchRecordEditorSlideout::_ON_SaveClick()
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_SaveClick"));
    if (_isBusy || m_running)
        return;
    if (m_scaffold)
        m_scaffold->doScrollToTop();
    _isBusy = true;
    setState();
    // Save does not lean on an earlier Validate, since values may have been edited after it. What
    // gets stored is the very snapshot that this run has checked.
    _doValidateEntities([this](const Changes& changes) { _doSaveValidatedEntities(changes); },
        [this](const std::exception_ptr& error) { _doReportValidationErrors(error); });
}

void ZVBatchRecordEditorSlideout::_doSaveValidatedEntities(const Changes& changes)
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_doSaveValidatedEntities"));
    // Picked out now, because the dialog for them opens after the panel has been closed.
    QList<DatabaseObject> templates;
    for (const Change& change : changes) {
        if (change.klass == QLatin1String("File") && change.record.fileType() == QLatin1String("pdf-template"))
            templates << change.record;
    }
    if (changes.isEmpty()) {
        _close();
        return;
    }
    m_running = true;
    QList<QFuture<void>> saves;
    // saves is filled in the order of changes, which is what lets succeeded.at(i) below speak for
    // changes.at(i). Each record is its own request, so some can be stored while others fail.
    for (const Change& change : changes) {
        DatabaseObject record = DatabaseObject(change.record).clone();
        record.remove(QStringLiteral("locked"));
        GenericPersisterSaveParameters parameters = GenericPersisterSaveParameters::fromJson(record.toJson());
        parameters.signal(true);
        parameters.trigger(false);
        saves << Melvane::_singleton().GenericPersister().Save(parameters).then(QtFuture::Launch::Sync, [](const auto&) { });
    }
    awaitAll(this, saves, [this, changes, templates](const std::exception_ptr& failure, const QList<bool>& succeeded) {
        m_running = false;
        // The cache takes what the server stored; a failed record keeps its loaded value and is sent again.
        if (RecordStore* records = recordStore()) {
            for (qsizetype i = 0; i < changes.size(); ++i) {
                if (!succeeded.at(i))
                    continue;
                // A stored record now holds the new value as its loaded one. After a partial
                // failure the next Save finds it unchanged in _setRecordFieldValue and leaves it
                // out.
                if (std::optional<DatabaseObject> cached = records->fetchMutable(changes.at(i).id))
                    cached->addAll(DatabaseObject(changes.at(i).record).clone().toMap());
            }
        }
        if (failure) {
            // One message says how many failed and why; a report besides it would tell the same twice.
            const auto failed = std::count(succeeded.cbegin(), succeeded.cend(), false);
            // If 2 of 12 records failed, the text reads 2 of 12 records not saved, and the first
            // failure is passed along as the cause. The panel stays open, so the user can correct
            // the values and save again.
            ZVFailureReport::tellWithin(QString::number(failed)
                    + (isDutch() ? QStringLiteral(" van ") : QStringLiteral(" of ")) + QString::number(changes.size())
                    + (isDutch() ? QStringLiteral(" records niet opgeslagen") : QStringLiteral(" records not saved")),
                failure, isDutch());
            setBusy(false);
            return;
        }
        // Window and id are read before _close, since the panel may go away as a result of it. The
        // dialog is attached to the window for the same reason, and the QPointer covers the case
        // that the window has gone too.
        QPointer<QWidget> host = window();
        const QString caller = id();
        _close();
        if (!templates.isEmpty() && host)
            static_cast<void>(ZVPlumettaFormatterDialog::show(host, PlumettaFormatterDialogPayload(caller, templates)));
    });
}

void ZVBatchRecordEditorSlideout::_ON_CancelClick()
{
    ZVTracerMixin::trace(lcZVBatchRecordEditorSlideout(), QStringLiteral("_ON_CancelClick"));
    _close();
}

void ZVBatchRecordEditorSlideout::_close()
{
    // A second call is ignored, so the stop event goes out once. The panel does not delete itself:
    // it asks to be stopped over the event bus, and the unlocking follows in the destructor.
    if (m_closed)
        return;
    m_closed = true;
    m_unsaved->settle();
    if (auto* events = ServiceRegistry::find<LocalEventBus>())
        events->ApplicationEventHandling.FireApplicationStop(id());
}

void ZVBatchRecordEditorSlideout::_doUnlockEntity(const QString& rid)
{
    RecordStore* records = recordStore();
    // The destructor calls this while _ids is still intact, so another record of the batch can
    // lend its class: if A was not cached and B is a File, A is unlocked as a File. If no class is
    // known at all, an empty one goes along with the id.
    std::optional<QString> klass = records ? records->fetchKlass(rid) : std::nullopt;
    if (!klass && records) {
        // Never cached: the batch's class is the best guess the server needs.
        for (const QString& other : std::as_const(_ids)) {
            if ((klass = records->fetchKlass(other)))
                break;
        }
    }
    RecordPanels::unlock(klass.value_or(QString()), rid);
}
