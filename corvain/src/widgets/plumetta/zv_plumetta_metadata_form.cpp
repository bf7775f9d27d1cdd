/*
 * Shows and edits the metadata of the record held by the ZVDatabaseObjectModel above it, and keeps
 * sort key, formulas, field visibility and validation marks in step with what is typed. attach
 * finds the models once the form has its parents, and build then makes the container or gives the
 * existing one new parameters. An edit enters at _ON_ValueChanged, which runs the checks, merges
 * the form's values into the record and tells the canvas. Validation answers arrive later and pass
 * through keepReport, which stores the report so that a later build can hand it over again.
 */
#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "pkg_core/extensions/guarded_future.h"

#include "core/application/application.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/metadata/metadata_contract.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/customer_rule_bases.h"
#include "core/providers/melvane_providers.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_input.h"
#include "widgets/metadata/zv_late_formula_results.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_user_groups_field.h"

#include "core/mixins/zv_error_handling_mixin.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QProgressBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

Q_LOGGING_CATEGORY(lcZVPlumettaMetadataForm, "ZVPlumettaMetadataForm")

namespace {

const QString regioField = QStringLiteral("regio");

// Compared without regard to case, so "dna" and "MEDIA" count as well. An empty name, as before
// the root folder is known, does not.
bool isRuleRoot(const QString& rootFolder)
{
    return rootFolder.compare(QLatin1String("DNA"), Qt::CaseInsensitive) == 0
        || rootFolder.compare(QLatin1String("Media"), Qt::CaseInsensitive) == 0;
}

// Falls back to "nl_NL" when no locale model is registered.
QString localeCode()
{
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    return locale ? locale->locale() : QStringLiteral("nl_NL");
}

} // namespace

ZVPlumettaMetadataForm::ZVPlumettaMetadataForm(bool disabled, QWidget* parent)
    : QWidget(parent)
    , m_disabled(disabled)
    , m_userGroupsModel(new ZVUserGroupsChangedModel(this))
    , _parent(DatabaseObject())
{
    setObjectName(QStringLiteral("plumettaMetadataForm"));
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(0xFFFAFAFA));
    setPalette(palette);
    m_stack = new QStackedLayout(this);
    m_progress = new QProgressBar(this);
    // A range of 0 to 0 makes Qt show a busy indicator without a percentage, which suits a wait of
    // unknown length.
    static_cast<QProgressBar*>(m_progress)->setRange(0, 0);
    m_progress->setMaximumWidth(48);
    // The progress bar must be the first page of the stack: build shows the form as index 1.
    m_stack->addWidget(m_progress);
    // Both callbacks look things up when they are called, since neither the container nor the
    // record model is available yet at this point.
    m_lateFormulas = std::make_unique<ZVLateFormulaResults>([this] { return containerState(); },
        [this] {
            auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
            return model ? withFormValues(model->record()) : DatabaseObject();
        });
    // Providers above are reached through the parent chain, in place once the host has put this form there.
    QTimer::singleShot(0, this, [this] { attach(); });
}

ZVPlumettaMetadataForm::~ZVPlumettaMetadataForm()
{
    m_userGroupsModel->dispose();
}

// Null until build has made the container, so callers have to check the result.
ZVMetadataContainerState* ZVPlumettaMetadataForm::containerState() const
{
    return m_container ? m_container->state() : nullptr;
}

// False when no application service is registered, or when it is not an Application, because the
// cast then gives null. The answer decides whether attach waits for the root folder and whether
// the name and regio checks do anything.
bool ZVPlumettaMetadataForm::hasDnaTree() const
{
    const auto* application = dynamic_cast<const Application*>(ServiceRegistry::find<IApplication>());
    return application && application->dnaLabels().isNotEmpty();
}

void ZVPlumettaMetadataForm::attach()
{
    if (auto* reports = ZVProvider<ZVValidationReportModel>::maybeOf(this)) {
        m_reportModel = reports;
        // Dropping an earlier connection first keeps one change of the report from being handled
        // twice.
        disconnect(reports, &ZVChangeNotifier::changed, this, nullptr);
        connect(reports, &ZVChangeNotifier::changed, this, [this] { _ON_ValidationReportUpdate(); });
    }
    // Without a record model there is nothing to edit: no container is made and the progress bar
    // stays.
    auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    if (!model)
        return;
    // From here on a change notice of the record model leads to a build, also when the change
    // comes from this form's own setRecord.
    connect(model, &ZVChangeNotifier::changed, this, [this] { build(); });
    // A form that waits for its root folder shows no field before it: fields shown and hidden again would take
    // away the keys, and the selection, that the panel put in the first of them.
    m_loading = hasDnaTree() && ServiceRegistry::find<FoldersStore>();
    // Put off to the next turn of the event loop, so that the build at the end of attach has
    // already made the container when the record is completed and set.
    QTimer::singleShot(0, this, [this, model] {
        model->setRecord(_ON_InitializeEntity(model->record()));
        if (!m_loading)
            return;
        auto* folders = ServiceRegistry::find<FoldersStore>();
        if (!folders) {
            m_loading = false;
            build();
            return;
        }
        guarded(this, folders->fetchRoot(model->record().parent().value_or(QString())))
            .then([this](const std::optional<DatabaseObject>& root) {
                // A root that is not found leaves m_rootFolderName as it was. The form is shown
                // all the same, without the rules that go by that name.
                if (root)
                    m_rootFolderName = root->getString(QStringLiteral("name"), QStringLiteral("--"));
                m_loading = false;
                build();
            })
            .onFailed([this] {
                // A failed lookup must also end the loading state, or the form would stay behind
                // the progress bar.
                m_loading = false;
                build();
            });
    });
    // Has to come before build, whose context row reads _parent.
    findParent();
    // A rename on the way down to the folder, here or in another session, shows in the row in place: the rest of
    // the form, and what the user typed in it, stays.
    m_parentPath.start([this] {
        findParent();
        if (m_contextRow)
            static_cast<void>(contextRow());
    });
    m_parentPath.note(model->record().parent().value_or(QString()));
    build();
}

// Works out the folder shown in the context row from the record's parent id. An empty id, an
// absent store and a folder the store does not have all lead to a folder with an empty name.
void ZVPlumettaMetadataForm::findParent()
{
    const auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    const QString parentId = model ? model->record().parent().value_or(QString()) : QString();
    std::optional<DatabaseObject> folder;
    if (auto* folders = ServiceRegistry::find<FoldersStore>(); folders && !parentId.isEmpty())
        folder = folders->fetch(parentId);
    if (folder) {
        // Cloned because the "context" text added below is for display and does not belong on the
        // store's folder.
        _parent = folder->clone();
    } else {
        _parent = DatabaseObject();
        _parent.put(QStringLiteral("name"), QString());
    }
    // A folder that itself has a parent is shown with a shortened path: a folder "Flyers" inside
    // another gives ".../Flyers", while the same folder at the top gives "/Flyers".
    _parent.put(QStringLiteral("context"),
        _parent.parent().has_value() && !_parent.parent()->isEmpty()
            ? QStringLiteral(".../") + _parent.getString(QStringLiteral("name"), QStringLiteral("--"))
            : QStringLiteral("/") + _parent.getString(QStringLiteral("name"), QStringLiteral("--")));
}

// Works on a clone, and without providers returns that clone unaltered. The definitions are added
// first, so the formulas are calculated on a record that already has them. When the metadata
// provider gives no record, the clone goes on to the formulas as it is.
DatabaseObject ZVPlumettaMetadataForm::_ON_InitializeEntity(DatabaseObject record) const
{
    DatabaseObject result = record.clone();
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    if (!providers)
        return result;
    if (providers->metadataProvider) {
        if (auto appended = providers->metadataProvider->appendMetadataDefinitions(result, m_rootFolderName))
            result = *appended;
    }
    if (providers->formulaProvider)
        result = providers->formulaProvider->doCalculateFormulasAfterLoad(result, m_rootFolderName);
    return result;
}

// An unchanged state returns early, which spares a rebuild of the whole form.
void ZVPlumettaMetadataForm::setDisabled(bool disabled)
{
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    build();
}

// The context row is not backed by a stored definition, so one is put together here in the shape
// the text viewer takes. The entity is _parent, whose "context" field findParent fills.
MetadataViewerParameters ZVPlumettaMetadataForm::contextParameters() const
{
    const auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    const bool active = model && model->record().isActive();
    DatabaseObject definition;
    definition.put(QStringLiteral("@rid"), QStringLiteral("#0:0"));
    definition.put(QStringLiteral("name"), QStringLiteral("context"));
    definition.put(QStringLiteral("label"),
        JsonValue(JsonObjectV2::fromJsonString(QStringLiteral("{\"nl_NL\":\"Context\",\"en_US\":\"Context\"}"))));
    // The row counts as active only for an active record whose root folder is no longer awaited:
    // an active record gives 0 while loading and 1 afterwards.
    definition.put(QStringLiteral("active"), !m_loading && active ? 1 : 0);
    MetadataViewerParameters parameters;
    parameters.setEntity(_parent);
    parameters.setMetadataDefinition(definition);
    parameters.setDisabled(!active || m_disabled);
    return parameters;
}

// Makes the row once and afterwards updates it in place. Build calls this each time, and so does
// the handler for a renamed folder, which relies on the update reaching the row already on screen.
QWidget* ZVPlumettaMetadataForm::contextRow()
{
    const MetadataViewerParameters parameters = contextParameters();
    ZVFormField::Options options;
    options.metadataDefinition = parameters.metadataDefinition();
    options.disabled = parameters.disabled();
    if (auto* row = qobject_cast<ZVFormField*>(m_contextRow.data())) {
        // The viewer takes the new folder text and the row takes the new options; updating one
        // without the other would leave the label's state and the value out of step.
        if (auto* viewer = qobject_cast<ZVMetadataViewer*>(row->child()))
            viewer->takeParameters(JsonObjectV2(JsonValue(parameters.toMap())));
        row->setOptions(options);
        return row;
    }
    auto* viewer
        = new ZVMetadataViewerTextInput(QStringLiteral("context"), JsonObjectV2(JsonValue(parameters.toMap())));
    auto* row = new ZVFormField([] { return QStringLiteral("Context"); }, viewer, options);
    row->setObjectName(QStringLiteral("contextRow"));
    m_contextRow = row;
    return row;
}

QWidget* ZVPlumettaMetadataForm::userGroupsRow()
{
    if (m_userGroupsHost) {
        // The field stays while its picker is open, which answers to it, or while it shows the record's groups.
        const auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
        const DatabaseObject record = model ? model->record() : DatabaseObject();
        auto* field = qobject_cast<ZVUserGroupsField*>(m_userGroupsField.data());
        // The lists are compared in order, so the same groups in another order also count as a
        // difference. With the picker closed, a field showing one group is replaced once the
        // record has two; with it open, only the disabled state is brought up to date.
        if (field && (field->openDialog() || field->record().userGroups() == record.userGroups()))
            field->setDisabledState(!record.isActive() || m_disabled);
        else
            rebuildUserGroupsRow();
        return m_userGroupsHost;
    }
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("userGroupsRow"));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    // The host widget is what the container holds, so the field inside can be replaced without the
    // container noticing.
    m_userGroupsHost = host;
    // The field that reports a change is still in its own callback when the model notifies: it is made anew once
    // that has returned.
    connect(
        m_userGroupsModel, &ZVChangeNotifier::changed, host, [this] { rebuildUserGroupsRow(); }, Qt::QueuedConnection);
    rebuildUserGroupsRow();
    return host;
}

void ZVPlumettaMetadataForm::rebuildUserGroupsRow()
{
    if (!m_userGroupsHost)
        return;
    // The pointer reads null when there is no field yet or it was already destroyed, and deleting
    // null does nothing. Because the field is deleted at once, this must not run from inside one
    // of the field's own callbacks.
    delete m_userGroupsField;
    const auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    DatabaseObject record = model ? model->record() : DatabaseObject();
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    ZVUserGroupsField::Options options;
    options.disabled = !record.isActive() || m_disabled;
    // Without a user model the groups can be seen but not edited.
    options.editable = user
        && user->isValidForUserGroups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") });
    options.onChanged = [this](const DatabaseObject& changed) { _ON_UserGroupsChanged(changed); };
    // The field gets a clone, so a choice in it reaches the form only through onChanged.
    auto* field = new ZVUserGroupsField(record.clone(), options, m_userGroupsHost);
    m_userGroupsField = field;
    m_userGroupsHost->layout()->addWidget(field);
}

void ZVPlumettaMetadataForm::_ON_UserGroupsChanged(const DatabaseObject& changed)
{
    auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    if (!model)
        return;
    DatabaseObject record = model->record();
    record.put(QStringLiteral("userGroups"), textListValue(changed.userGroups()));
    // Remembered apart from the record because _ON_ValueChanged merges the container's data into
    // the record and then puts this selection over it.
    m_userGroupSelection = changed.userGroups();
    record.put(QStringLiteral("userGroups"), textListValue(m_userGroupSelection.value_or(QStringList())));
    // The listener is connected as queued, so the field that reported the change is replaced only
    // after this call has returned to it.
    m_userGroupsModel->notifyListeners();
    // The groups field is no component of the container, hence the null: receivers of edited must
    // allow for it.
    emit edited(nullptr);
}

// Safe to call repeatedly in the sense that it makes one container and later only renews its
// parameters. It needs the record model and returns without one.
void ZVPlumettaMetadataForm::build()
{
    auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    if (!model)
        return;
    ZVMetadataContainer::Parameters parameters;
    DatabaseObject record = model->record();
    parameters.entity = record.clone();
    parameters.metadataDefinitionsStore = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (parameters.metadataDefinitionsStore)
        parameters.excludedFields = parameters.metadataDefinitionsStore->fetchExcludedEditorFieldsForViewType(ViewType::form);
    parameters.disabled = m_disabled;
    parameters.rootFolder = m_rootFolderName;
    // A container gets the last kept report with its parameters, which is how a report that
    // arrived before the container existed still shows.
    parameters.validationReport = _validationReport;
    parameters.onValueChanged
        = [this](IMetadataEditorComponent* component, IMetadataEditorState* state) { _ON_ValueChanged(component, state); };
    // The same rows each time: the container keeps them, and what the user opened from them, over a new form.
    parameters.suffixItems = { contextRow(), userGroupsRow() };
    // True only when the root folder's name differs from that of the previous build. After a build
    // with an empty name, one with "DNA" gives true, and the next with "DNA" gives false.
    const bool newRoot = std::exchange(m_builtRootFolderName, m_rootFolderName) != m_rootFolderName;
    if (!m_container) {
        m_container = new ZVMetadataContainer(std::move(parameters), this);
        m_container->setObjectName(QStringLiteral("plumettaMetadataContainer"));
        auto* frame = new QWidget(this);
        auto* layout = new QVBoxLayout(frame);
        layout->setContentsMargins(frameMargins());
        layout->addWidget(m_container);
        layout->addStretch();
        m_stack->addWidget(frame);
    } else {
        m_container->setParameters(std::move(parameters));
        // The rules of the edition mark and hide fields by the root folder.
        if (newRoot && containerState())
            containerState()->rebuildNow();
    }
    // Made but not shown while the root folder is looked for: Save and Validate have the form to read, and the
    // fields show once, as they stay.
    if (m_loading) {
        m_stack->setCurrentWidget(m_progress);
        return;
    }
    // Index 1 is the frame added above, after the progress bar. The built signal is sent only from
    // here, not while loading, so listeners such as the slideout's first field keys act on fields
    // that are shown.
    m_stack->setCurrentIndex(1);
    emit built();
}

// Lays the form's current values over a clone of the record, so the record passed in stays as it
// was. With a record of name "A" and regio "x" and a form that holds only name "B", the result has
// name "B" and regio "x". Without a container it is the plain clone.
DatabaseObject ZVPlumettaMetadataForm::withFormValues(DatabaseObject record) const
{
    DatabaseObject result = record.clone();
    if (const auto* state = containerState())
        result.addAll(state->fetchData().toMap());
    return result;
}

void ZVPlumettaMetadataForm::_ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    qCInfo(lcZVPlumettaMetadataForm) << "_ON_ValueChanged";
    // Each check runs on its own: one that fails is logged and keeps none of the others from running.
    const auto guardedCheck = [](const char* name, const std::function<void()>& check) {
        try {
            check();
        } catch (const std::exception& error) {
            qCWarning(lcZVPlumettaMetadataForm).noquote() << name << QString::fromUtf8(error.what());
        } catch (...) {
            qCWarning(lcZVPlumettaMetadataForm).noquote() << name << "failed";
        }
    };
    // The order matters. The regio check needs the regio the record had before this edit, so it
    // comes before the merge below. Formulas may put new values in other fields, so validation
    // comes last and reads the form as the other checks left it.
    guardedCheck("_CB_CheckNameChanged", [&] { _CB_CheckNameChanged(component, state); });
    guardedCheck("_CB_CheckRegioChanged", [&] { _CB_CheckRegioChanged(component, state); });
    guardedCheck("_CB_CalculateMetadataFormulas", [&] { _CB_CalculateMetadataFormulas(component); });
    guardedCheck("_CB_CalculateMetadataVisibility", [&] { _CB_CalculateMetadataVisibility(component); });
    guardedCheck("_CB_ValidateData", [&] { _CB_ValidateData(component); });

    auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    if (model && containerState()) {
        DatabaseObject record = model->record();
        record.addAll(containerState()->fetchData().toMap());
        // Groups never picked here stay as the record has them.
        if (m_userGroupSelection)
            record.put(QStringLiteral("userGroups"), textListValue(*m_userGroupSelection));
    }
    afterValueChanged();
    emit edited(component);
}

// Asks the canvas to lay out its text again, as that may quote the edited fields. Without an event
// bus above the form nothing is sent.
void ZVPlumettaMetadataForm::afterValueChanged()
{
    if (auto* bus = ZVProvider<PlumettaEventBus>::maybeOf(this))
        bus->fire(ReformatAction([] { }));
}

// Only the name is put in capitals and no separator is added: "Winkel" and "noord" give
// "WINKELnoord".
QString ZVPlumettaMetadataForm::sortKeyOf(const QString& name, const QString& regio) const
{
    return name.toUpper() + regio;
}

void ZVPlumettaMetadataForm::_CB_CheckNameChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    auto* container = containerState();
    if (!container || !hasDnaTree() || editorFieldName(component) != QLatin1String("name") || !state)
        return;
    // A value equal to the name in the component's entity is no change, and the sort key is left
    // alone.
    if (state->getValue().toText() == component->entity().name())
        return;
    IMetadataEditorState* name = container->getEditor(QStringLiteral("name"));
    IMetadataEditorState* regio = container->getEditor(regioField);
    IMetadataEditorState* sortKey = container->getEditor(QStringLiteral("sortKey"));
    // Needs all three editors; when the form lacks one of them, the sort key is not touched. The
    // new key goes into the editor, from which it is read with the other form values.
    if (name && regio && sortKey)
        sortKey->setValue(sortKeyOf(name->getValue().toText(), regio->getValue().toText()));
}

// A change of regio exchanges the record's metadata definitions, which are tied to a regio by the
// start of their name. Going from "noord" to "zuid" removes the ids of definitions named
// "noord_..." and adds those named "zuid_...". Setting the record at the end notifies the model's
// listeners, so the form follows.
void ZVPlumettaMetadataForm::_CB_CheckRegioChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    auto* container = containerState();
    auto* model = ZVProvider<ZVDatabaseObjectModel>::maybeOf(this);
    if (!container || !model || !hasDnaTree() || editorFieldName(component) != regioField || !state)
        return;
    const QString current = model->record().getString(regioField);
    const QString wanted = state->getValue().toText();
    if (wanted == current)
        return;
    // Includes everything typed so far, so that setting this record does not lose unsaved edits
    // and the sort key below is made from the new name and regio.
    DatabaseObject record = withFormValues(model->record());
    QStringList oldIds;
    QStringList newIds;
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const DatabaseObject& definition : definitions->fetchAll()) {
            const QString name = definition.getString(QStringLiteral("name"), QStringLiteral("--"));
            // With an empty old regio the prefix would be a bare "_", which would pick out
            // definitions that belong to no regio; nothing is removed then.
            if (!current.isEmpty() && name.startsWith(current + u'_'))
                oldIds << definition.recordId();
            if (name.startsWith(wanted + u'_'))
                newIds << definition.recordId();
        }
    }
    QStringList ids = record.metadataDefinitions();
    for (const QString& id : std::as_const(oldIds))
        ids.removeAll(id);
    ids << newIds;
    record.put(QStringLiteral("metadataDefinitions"), textListValue(ids));
    record.put(QStringLiteral("sortKey"), sortKeyOf(record.name(), record.getString(regioField)));
    model->setRecord(record);
}

// Gives the provider the changed field's name and the component's entity with the form's values
// over it. Only when it returns results are they merged in and handed to the container, which
// updates the fields that formulas fill.
void ZVPlumettaMetadataForm::_CB_CalculateMetadataFormulas(IMetadataEditorComponent* component)
{
    auto* container = containerState();
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    if (!container || !component || !providers || !providers->formulaProvider)
        return;
    DatabaseObject record = withFormValues(component->entity());
    if (const auto computed = providers->formulaProvider->doCalculateFormulasAfterFieldChange(
            editorFieldName(component), record, m_rootFolderName)) {
        record.addAll(computed->toMap());
        container->doUpdateFormulaTargets(record);
    }
}

// Visibility is recalculated only under the two rule roots, and only when the changed field is one
// that visibility depends on, so most typing does not touch the other fields.
void ZVPlumettaMetadataForm::_CB_CalculateMetadataVisibility(IMetadataEditorComponent* component)
{
    auto* container = containerState();
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    if (!container || !providers || !providers->visibilityProvider || !isRuleRoot(m_rootFolderName))
        return;
    if (providers->visibilityProvider->isVisibilitySource(editorFieldName(component), m_rootFolderName))
        container->doUpdateVisibilityTargets();
}

void ZVPlumettaMetadataForm::_CB_ValidateData(IMetadataEditorComponent* component)
{
    if (!containerState() || !component)
        return;
    DatabaseObject record = withFormValues(component->entity());
    FilePersisterValidateParameters parameters;
    parameters.object(record.toJson());
    parameters.locale(localeCode());
    parameters.withSource(false);
    // Numbers the requests so that only the newest answer counts. If edit 1 and edit 2 are both
    // under way and the answer to 1 comes last, its serial 1 no longer equals 2 and it is dropped.
    const quint64 serial = ++m_validationSerial;
    // Runs after a passed and after a failed server check alike. It holds the record as it was
    // when the request was sent, not as it is when the answer comes. A failure of the provider is
    // reported and turned into an empty result.
    const auto afterEither = [record] {
        if (auto* providers = ServiceRegistry::find<MelvaneProviders>(); providers && providers->validationProvider)
            providers->validationProvider->doValidate(record).onFailed([](const std::exception&) {
                static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
                return std::optional<DatabaseObject>();
            });
    };
    guarded(this, Melvane::_singleton().FilePersister().Validate(parameters))
        .then([this, serial, afterEither](const FilePersisterValidateResult&) {
            if (serial != m_validationSerial)
                return;
            // A passed validation carries no findings, so an empty report replaces the old one and
            // clears its marks.
            _validationReport = JsonObjectV2();
            giveReport();
            afterEither();
        })
        .onFailed([this, serial, afterEither](const ErrorResult& error) {
            if (serial != m_validationSerial)
                return;
            // An ErrorResult brings the findings under "result" in its JSON. Other failures end in
            // the empty handler below and leave the report already shown in place.
            keepReport(JsonObjectV2::fromJsonString(JsonObjectV2(error.json()[QStringLiteral("result")]).toString()));
            afterEither();
        })
        .onFailed([] {});
}

// The report is stored in the form shownReport gives it, so what build passes on later is the same
// as what is shown now.
void ZVPlumettaMetadataForm::keepReport(const JsonObjectV2& report)
{
    _validationReport = shownReport(report);
    giveReport();
}

void ZVPlumettaMetadataForm::giveReport()
{
    // Before the first build there is no container; the stored report then reaches it through
    // build's parameters.
    if (auto* state = containerState())
        state->doUpdateValidationReport(_validationReport);
}

// Kept, not only handed on: the form made anew, as when the screen is no longer busy, gives its container the report
// it holds, and would clear the marks of one it did not.
void ZVPlumettaMetadataForm::takeValidationReport(const JsonObjectV2& report)
{
    keepReport(report.clone());
}

// Without a report model, or with one that holds no report, an empty report is kept, which takes
// the marks away. The clone keeps the form's copy apart from the model's.
void ZVPlumettaMetadataForm::_ON_ValidationReportUpdate()
{
    keepReport(m_reportModel && m_reportModel->report() ? m_reportModel->report()->clone() : JsonObjectV2());
}
