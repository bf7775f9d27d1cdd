/*
 * Drives the editor slideouts for users, user groups, user settings and customers with one shared
 * class; a profile per kind supplies the store, the base definitions, the server calls and a few
 * switches. The constructor loads the record and builds the form around it. Validate and Save read
 * the form, look up the stored record, merge the two in recordToSend and have the server check the
 * result. Save then saves a stored record, or creates a new one and completes it with defaults.
 * Meanwhile _record feeds the form, m_createdId remembers a created record whose defaults are
 * unfinished, and m_busy keeps a second chain from starting.
 */
#include "base/slideouts/zv_administration_record_editor_slideout.h"

#include "base/slideouts/first_field_keys.h"
#include "base/slideouts/zv_customer_defaults_run.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/user_settings_store.h"
#include "core/flux/users_store.h"
#include "core/intl/intl.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/util/zv_password_encoding.h"
#include "core/validation/zv_server_validation.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/api/user_setting_persister.h"
#include "pkg_widgets/display/zv_disabled.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

namespace {

// The form row that the container put the widget in.
ZVFormField* formFieldAround(QWidget* widget)
{
    // The search starts at the parent, so the nearest enclosing row wins and a row passed in
    // itself is not its own answer. A null widget, or one not yet placed in a row, gives null.
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto* row = qobject_cast<ZVFormField*>(up))
            return row;
    }
    return nullptr;
}

// Drops the result, so that the validate and save calls of the four kinds fit one signature. A
// failed call skips the continuation and its exception passes on to the returned future, where the
// caller's onFailed finds it.
template <typename R> QFuture<void> asVoid(QFuture<R> call)
{
    return call.then(QtFuture::Launch::Sync, [](const R&) { });
}

// A customer's record is announced on that customer's own address, which this client does not follow: what the
// administrator saved or created is read back into the cache, so that the list shows it and the next edit starts
// from it.
void readBackCustomer(const ZVAdministrationEditorProfile& profile, const QString& id)
{
    // Only the customer profile sets customerDefaults; for the other kinds this does nothing.
    if (!profile.customerDefaults)
        return;
    // The refresh is started but not waited for: the editor may close before it ends, and its
    // outcome does not change the result of the save.
    if (auto* records = ServiceRegistry::find<RecordStore>())
        (void)records->actions.update.call(id);
}

} // namespace


ZVAdministrationEditorProfile ZVUserRecordEditorSlideout::profile()
{
    ZVAdministrationEditorProfile p;
    p.componentClass = QStringLiteral("ZVUserRecordEditorSlideout");
    p.klass = QStringLiteral("User");
    p.kind = { QStringLiteral("User"), QStringLiteral("Gebruiker") };
    p.store = storeOf<UsersStore>();
    p.baseDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("email") };
    // Turns on the password field, the user groups field and the two models behind them. The
    // password model also ties the Save button to the presence of a password.
    p.userExtras = true;
    p.persister.validate = [](const JsonObjectV2& q) {
        return asVoid(Melvane::_singleton().UserPersister().Validate(UserPersisterValidateParameters(q)));
    };
    p.persister.save = [](const JsonObjectV2& r) {
        return asVoid(Melvane::_singleton().UserPersister().Save(UserPersisterSaveParameters::fromJson(r)));
    };
    // The create call yields just the id of the new record. Save keeps it in m_createdId and
    // writes it into _record, so a kind whose create returned anything else would break the step
    // that adds the defaults.
    p.persister.create = [](const JsonObjectV2& r) {
        return Melvane::_singleton().UserPersister().Create(UserPersisterCreateParameters::fromJson(r)).then(
            QtFuture::Launch::Sync, [](const UserPersisterCreateResult& answer) { return answer.user(); });
    };
    // Hands back the answer's JSON as it is; the callers turn it into a DatabaseObject themselves
    // with fromMap.
    p.persister.getById = [](const QString& id) {
        UserPersisterGetUserByIdParameters q;
        q.user(id);
        return Melvane::_singleton().UserPersister().GetUserById(q).then(
            QtFuture::Launch::Sync, [](const UserPersisterGetUserByIdResult& answer) { return answer.json(); });
    };
    return p;
}

ZVAdministrationEditorProfile ZVUserGroupRecordEditorSlideout::profile()
{
    ZVAdministrationEditorProfile p;
    p.componentClass = QStringLiteral("ZVUserGroupRecordEditorSlideout");
    p.klass = QStringLiteral("UserGroup");
    p.kind = { QStringLiteral("User-group"), QStringLiteral("Gebruikersgroep") };
    p.store = storeOf<UserGroupsStore>();
    p.baseDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("value") };
    p.persister.validate = [](const JsonObjectV2& q) {
        return asVoid(Melvane::_singleton().UserGroupPersister().Validate(UserGroupPersisterValidateParameters(q)));
    };
    p.persister.save = [](const JsonObjectV2& r) {
        return asVoid(Melvane::_singleton().UserGroupPersister().Save(UserGroupPersisterSaveParameters::fromJson(r)));
    };
    p.persister.create = [](const JsonObjectV2& r) {
        return Melvane::_singleton().UserGroupPersister().Create(UserGroupPersisterCreateParameters::fromJson(r)).then(
            QtFuture::Launch::Sync, [](const UserGroupPersisterCreateResult& answer) { return answer.userGroup(); });
    };
    p.persister.getById = [](const QString& id) {
        UserGroupPersisterGetUserGroupByIdParameters q;
        q.userGroup(id);
        return Melvane::_singleton().UserGroupPersister().GetUserGroupById(q).then(
            QtFuture::Launch::Sync, [](const UserGroupPersisterGetUserGroupByIdResult& answer) { return answer.json(); });
    };
    return p;
}

ZVAdministrationEditorProfile ZVUserSettingRecordEditorSlideout::profile()
{
    ZVAdministrationEditorProfile p;
    p.componentClass = QStringLiteral("ZVUserSettingRecordEditorSlideout");
    p.klass = QStringLiteral("UserSetting");
    p.kind = { QStringLiteral("User setting"), QStringLiteral("Gebruikers instelling") };
    p.store = storeOf<UserSettingsStore>();
    p.baseDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("value") };
    // A new setting takes over the "user" of the record the editor was opened with, see
    // recordToSend. The switch also picks the method name that _addDefaultsToRecord traces.
    p.stampUser = true;
    p.persister.validate = [](const JsonObjectV2& q) {
        return asVoid(Melvane::_singleton().UserSettingPersister().Validate(UserSettingPersisterValidateParameters(q)));
    };
    p.persister.save = [](const JsonObjectV2& r) {
        return asVoid(Melvane::_singleton().UserSettingPersister().Save(UserSettingPersisterSaveParameters::fromJson(r)));
    };
    p.persister.create = [](const JsonObjectV2& r) {
        return Melvane::_singleton()
            .UserSettingPersister()
            .Create(UserSettingPersisterCreateParameters::fromJson(r))
            .then(QtFuture::Launch::Sync,
                [](const UserSettingPersisterCreateResult& answer) { return answer.userSetting(); });
    };
    p.persister.getById = [](const QString& id) {
        UserSettingPersisterGetUserSettingByIdParameters q;
        q.userSetting(id);
        return Melvane::_singleton().UserSettingPersister().GetUserSettingById(q).then(QtFuture::Launch::Sync,
            [](const UserSettingPersisterGetUserSettingByIdResult& answer) { return answer.json(); });
    };
    return p;
}

ZVAdministrationEditorProfile ZVCustomerRecordEditorSlideout::profile()
{
    ZVAdministrationEditorProfile p;
    p.componentClass = QStringLiteral("ZVCustomerRecordEditorSlideout");
    p.klass = QStringLiteral("Customer");
    p.kind = { QStringLiteral("Customer"), QStringLiteral("Klant") };
    p.store = storeOf<CustomersStore>();
    p.baseDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("orderPrefix") };
    // A customer owns its definitions itself, so _doUnTransformRecord compares their customer with
    // the record's own id instead of its "customer" field.
    p.ownerIsRecord = true;
    // Keeps recordToSend from writing the current user's customer into a new customer record.
    p.stampCustomer = false;
    // Has two effects: saved and created records are read back into the cache, and a created one
    // gets its defaults from a ZVCustomerDefaultsRun instead of _addDefaultsToRecord.
    p.customerDefaults = true;
    p.useCustomerDefinitions = true;
    p.persister.validate = [](const JsonObjectV2& q) {
        return asVoid(Melvane::_singleton().CustomerPersister().Validate(CustomerPersisterValidateParameters(q)));
    };
    p.persister.save = [](const JsonObjectV2& r) {
        return asVoid(Melvane::_singleton().CustomerPersister().Save(CustomerPersisterSaveParameters::fromJson(r)));
    };
    p.persister.create = [](const JsonObjectV2& r) {
        return Melvane::_singleton().CustomerPersister().Create(CustomerPersisterCreateParameters::fromJson(r)).then(
            QtFuture::Launch::Sync, [](const CustomerPersisterCreateResult& answer) { return answer.customer(); });
    };
    p.persister.getById = [](const QString& id) {
        CustomerPersisterGetCustomerByIdParameters q;
        q.customer(id);
        return Melvane::_singleton().CustomerPersister().GetCustomerById(q).then(
            QtFuture::Launch::Sync, [](const CustomerPersisterGetCustomerByIdResult& answer) { return answer.json(); });
    };
    return p;
}

// The logger name is read from m_profile and not from the profile argument, which has been moved
// from by then.
ZVAdministrationRecordEditorSlideout::ZVAdministrationRecordEditorSlideout(
    ZVAdministrationEditorProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_parameters(parameters)
    , m_loggerName(m_profile.componentClass.toUtf8())
{
    // QLoggingCategory keeps the pointer and does not copy the name, so m_loggerName has to live,
    // unchanged, as long as the logger. With the level at warning, the info lines of trace stay
    // silent until a logging rule enables them.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_profile.componentClass);
    if (m_profile.userExtras) {
        m_hasPassword = new ZVHasPasswordModel(true, this);
        m_userGroupsChanged = new ZVUserGroupsChangedModel(this);
    }
    trace("initState");
    _record = m_parameters ? payload() : DatabaseObject();
    // What the server keeps of a password (a duplicated user's too) is no password: the field starts empty, and it
    // never goes back.
    if (m_profile.userExtras)
        _record.remove(QStringLiteral("password"));
    // Taken once, at opening: _record gets a new id after a Create, while the destructor has to
    // unlock the record that was opened. For a new record it is empty.
    m_unlockId = _record.recordId();
    RecordPanels::answerRecordCaption(
        this, [this] { return id(); }, m_profile.kind.english, m_profile.kind.dutch, _record.name(),
        m_unlockId.isEmpty());
    // A user that already is a record counts as having a password, so Save is available at once. A
    // new user starts without one, and _updateButtonsForNewRecord changes that when a password is
    // typed.
    if (m_hasPassword)
        m_hasPassword->setAvailable(m_parameters && _record.isRecord());
    // The callback looks up m_container at the time of the call, because buildContainer replaces
    // the form during the editor's life. Without a form there are no values to compare, which
    // nullopt tells.
    m_unsaved
        = std::make_unique<UnsavedEdits>(this, _record, m_profile.kind, [this]() -> std::optional<DatabaseObject> {
              if (!m_container || !m_container->state())
                  return std::nullopt;
              return m_container->state()->fetchData();
          });
    build();
}

ZVAdministrationRecordEditorSlideout::~ZVAdministrationRecordEditorSlideout()
{
    // Covers an editor that is removed without Cancel or a completed save. After either of those
    // this is a repeated call.
    m_unsaved->settle();
    RecordPanels::unlock(m_profile.klass, m_unlockId);
}

void ZVAdministrationRecordEditorSlideout::trace(const char* method) const
{
    qCInfo(*m_logger).noquote() << m_profile.componentClass + QLatin1Char('.') + QLatin1String(method);
}

bool ZVAdministrationRecordEditorSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// The id under which the slideout is known: the frame gets it, and _close and _ON_CancelClick name
// it in the event that stops the slideout. It is empty without parameters.
QString ZVAdministrationRecordEditorSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVAdministrationRecordEditorSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVAdministrationRecordEditorSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

// The payload parameter is either a record id or a whole record as text. An id is looked up in the
// cache first; an empty payload gives a new record. In each case the base definitions are added
// before the record is returned.
DatabaseObject ZVAdministrationRecordEditorSlideout::payload() const
{
    DatabaseObject record;
    const QString text = m_parameters ? m_parameters->getString(QStringLiteral("payload")) : QString();
    if (DatabaseObject::isRecordId(text)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        // Cloned, so that edits made here do not reach the cached record before they are saved.
        if (std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt)
            record = cached->clone();
        else
            // Fetched from the server when it is saved; never created anew.
            record.setRecordId(text);
    } else if (!text.isEmpty()) {
        record = RecordReads::fromText(text);
    }
    return _doTransformRecord(record);
}

// Appends the ids of the base definitions that the record lacks, so that the form has those
// fields. With ids [A] and base definitions A, B and C the result is [A, B, C]. Names that the
// store does not know are skipped, and ids already present are not added twice.
DatabaseObject ZVAdministrationRecordEditorSlideout::_doTransformRecord(DatabaseObject record) const
{
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    QStringList ids = record.metadataDefinitions();
    bool changed = false;
    for (const QString& name : m_profile.baseDefinitions) {
        const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(name) : std::nullopt;
        if (definition && !ids.contains(definition->recordId())) {
            ids << definition->recordId();
            changed = true;
        }
    }
    // Written only after an addition, so a record that needs nothing keeps its list untouched, or
    // keeps having none.
    if (changed)
        record.setMetadataDefinitions(ids);
    return record;
}

// Takes out base definitions that belong to another owner than the record; other definitions stay,
// whoever owns them. It works on a clone. Where recordToSend runs _doTransformRecord afterwards,
// the base definitions that the store knows are appended again: [A, B, C] with B foreign becomes
// [A, C] here and [A, C, B] there.
DatabaseObject ZVAdministrationRecordEditorSlideout::_doUnTransformRecord(DatabaseObject record) const
{
    DatabaseObject copy = record.clone();
    const QString owner = m_profile.ownerIsRecord ? copy.recordId() : copy.customer();
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    QStringList ids = copy.metadataDefinitions();
    bool changed = false;
    for (const QString& name : m_profile.baseDefinitions) {
        const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(name) : std::nullopt;
        if (definition && ids.contains(definition->recordId()) && definition->customer() != owner) {
            ids.removeAll(definition->recordId());
            changed = true;
        }
    }
    if (changed)
        copy.setMetadataDefinitions(ids);
    return copy;
}

// The password is no field of the record's own definitions, so its editor gets one made by hand.
// The name is the key under which buildContainer puts a typed password in the entity, and the id
// is the same "#0:0" that makePasswordEditor gives the editor.
DatabaseObject ZVAdministrationRecordEditorSlideout::passwordDefinition()
{
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), 1);
    definition.put(QStringLiteral("@rid"), QStringLiteral("#0:0"));
    definition.put(QStringLiteral("name"), QStringLiteral("password"));
    definition.put(QStringLiteral("label"),
        JsonValue(Intl::getLabelObject(QStringLiteral("Password"), QStringLiteral("Wachtwoord"))));
    return definition;
}

// The editor is returned without a parent; the caller has to place it. buildContainer does so by
// passing it to the form as a suffix item.
ZVMetadataEditorTextInput* ZVAdministrationRecordEditorSlideout::makePasswordEditor(
    const DatabaseObject& entity, bool disabled, const MetadataEditorValueChanged& onValueChanged)
{
    MetadataEditorParameters parameters;
    parameters.setEntity(entity);
    // The mode is an enum value, wrapped in a QVariant because the parameters travel to the editor
    // as a JSON map.
    parameters.setMode(JsonValue::custom(QVariant::fromValue(ZVMetadataInputtypesEditorsTextInputMode::password)));
    parameters.setMetadataDefinition(passwordDefinition());
    parameters.setViewtype(ViewType::form);
    parameters.setDisabled(disabled);
    parameters.setOnValueChanged(onValueChanged);
    return new ZVMetadataEditorTextInput(QStringLiteral("#0:0"), JsonObjectV2(JsonValue(parameters.toMap())));
}

// The order matters: buildContainer adds the form to m_body's layout and reports it to
// m_firstField, so both have to exist before it runs, and updateSaveButton needs m_save.
void ZVAdministrationRecordEditorSlideout::build()
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);

    m_validate = new ZVValidateButton({ .onPressed = [this] { _ON_ValidateClick(); }, .showLabel = true });
    m_validate->setObjectName(QStringLiteral("validateButton"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    // Stays empty for kinds without a password. As a function it can answer differently later: the
    // text depends on the current language and on whether the user has a password by then.
    ZVLabelledButton::TextFn saveTooltip;
    if (m_hasPassword) {
        saveTooltip = [this] {
            if (!m_hasPassword || m_hasPassword->available())
                return isDutch() ? QStringLiteral("Aanpassingen opslaan") : QStringLiteral("Save changes");
            return isDutch() ? QStringLiteral("De gebruiker heeft geen wachtwoord") : QStringLiteral("User has no password");
        };
        connect(m_hasPassword, &ZVChangeNotifier::changed, this, [this] { updateSaveButton(); });
    }
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true }, saveTooltip);
    m_save->setObjectName(QStringLiteral("saveButton"));
    auto* gap = new QWidget;
    // Takes the spare width of the footer, which puts Validate at one end and Cancel and Save at
    // the other.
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
    m_firstField = FirstFieldKeys::install(m_frame);
    // Another choice of groups draws the whole form anew. _ON_UserGroupsChanged has copied the
    // form's values into _record before it sends this signal.
    if (m_userGroupsChanged)
        connect(m_userGroupsChanged, &ZVChangeNotifier::changed, this, [this] { buildContainer(); });
    buildContainer();
    updateSaveButton();
}

// Makes a form from _record and puts it in place of the current one: once from build, and again
// after a change of the user groups. Apart from the typed password nothing is read from the old
// form, so a caller has to copy its values into _record first.
void ZVAdministrationRecordEditorSlideout::buildContainer()
{
    // What was typed stays: a rebuild shows the record, which holds the form's values by then.
    // The record never holds the typed password, so the new field gets it from the old one: what Save sends is
    // what the field shows.
    const QString typedPassword
        = m_passwordEditor && m_passwordEditor->passwordInput() ? m_passwordEditor->passwordInput()->text() : QString();
    // Not deleted at once: the rebuild can start in a callback of the groups field, which sits
    // inside this very container and is still on the call stack.
    if (m_container)
        m_container->deleteLater();
    const bool disabled = _record.isNotActive();
    QList<QPointer<QWidget>> extras;
    if (m_profile.userExtras) {
        DatabaseObject passwordEntity = _record;
        if (!typedPassword.isEmpty() && !disabled) {
            // Cloned before the password is put in, so that it does not land in _record.
            passwordEntity = _record.clone();
            passwordEntity.put(QStringLiteral("password"), typedPassword);
        } else if (!typedPassword.isEmpty()) {
            // A dimmed field shows no password; none is kept either.
            m_pendingPassword.reset();
            // With the pending password dropped, its mark as an unsaved edit goes too, and a new
            // user cannot be saved until a password is typed again.
            m_unsaved->setChanged(QStringLiteral("password"), false);
            _updateButtonsForNewRecord();
        }
        // Not disabled by parameter: the record's active state decides, and a redraw follows it once it changes.
        m_passwordEditor = makePasswordEditor(
            passwordEntity, false, [this](IMetadataEditorComponent* component, IMetadataEditorState* state) {
                _ON_PasswordChanged(component, state);
            });
        m_passwordEditor->setObjectName(QStringLiteral("passwordEditor"));
        extras << m_passwordEditor.data();
        const auto* user = ServiceRegistry::find<ZVUserModel>();
        // Changing the groups takes one of these three groups; without a user model the field is
        // not editable.
        const bool editable = user
            && user->isValidForUserGroups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") });
        // The field gets its own copy of the record. A choice comes back through onChanged, and
        // _ON_UserGroupsChanged takes it over into _record.
        m_groupsField = new ZVUserGroupsField(_record.clone(),
            { .disabled = disabled,
                .editable = editable,
                .onChanged = [this](const DatabaseObject& copy) { _ON_UserGroupsChanged(copy); } });
        m_groupsField->setObjectName(QStringLiteral("userGroupsField"));
        extras << m_groupsField.data();
    }
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = _record;
    parameters.metadataDefinitionsStore = definitions;
    parameters.mode = ZVMetadataContainerMode::edit;
    parameters.viewtype = ViewType::form;
    // The last report goes along, so that a redraw does not lose the errors already shown.
    parameters.validationReport = _validationReport;
    parameters.onValueChanged = [this](IMetadataEditorComponent* component, IMetadataEditorState* state) {
        _ON_ValueChanged(component, state);
    };
    parameters.excludedFields
        = definitions ? definitions->fetchExcludedEditorFieldsForViewType(ViewType::form) : QStringList();
    parameters.suffixItems = extras;
    parameters.useCustomerDefinitions = m_profile.useCustomerDefinitions;
    m_container = new ZVMetadataContainer(std::move(parameters));
    m_container->setObjectName(QStringLiteral("metadataContainer"));
    m_body->layout()->addWidget(m_container);
    // Told after the new form is in the layout, since the fields it knew belong to the old one.
    if (m_firstField)
        m_firstField->formChanged();
}

// m_busy is set first because updateSaveButton reads it. The end of a chain therefore does not
// enable Save for a user who still has no password.
void ZVAdministrationRecordEditorSlideout::setBusy(bool busy)
{
    m_busy = busy;
    m_validate->setDisabledState(busy);
    updateSaveButton();
    if (m_frame)
        m_frame->setBusy(busy);
}

// Kinds without a password model count as available, so for them only m_busy matters. The refresh
// comes last, so that the tooltip matches the new state.
void ZVAdministrationRecordEditorSlideout::updateSaveButton()
{
    const bool available = !m_hasPassword || m_hasPassword->available();
    m_save->setDisabledState(m_busy || !available);
    m_save->refresh();
}

// The report is kept as a clone because buildContainer hands it to the next form. The present form
// gets it before the first field in error is revealed.
void ZVAdministrationRecordEditorSlideout::showReport(const JsonObjectV2& report)
{
    _validationReport = report.clone();
    if (m_container && m_container->state())
        m_container->state()->doUpdateValidationReport(_validationReport);
    RecordPanels::revealFirstInError(m_container, _validationReport);
}

void ZVAdministrationRecordEditorSlideout::_ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    trace("_ON_ValueChanged");
    // A failure in the active check is logged and dropped: the edit still has to be counted as
    // unsaved and the buttons still have to follow it.
    try {
        _CB_CheckActiveChanged(component, state);
    } catch (const std::exception& error) {
        qCDebug(*m_logger) << "active check:" << error.what();
    }
    m_unsaved->fieldChanged(component);
    _updateButtonsForNewRecord();
}

// Acts only when the "active" field really switches between on and off. It does not rebuild the
// form: the password and groups fields are adjusted in place.
void ZVAdministrationRecordEditorSlideout::_CB_CheckActiveChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    if (!m_container || !m_container->state() || !component || !state)
        return;
    if (component->metadataDefinition().getString(QStringLiteral("name"), QStringLiteral("--")) != QLatin1String("active"))
        return;
    const JsonValue value = state->getValue();
    // The field may deliver a boolean or a number: true and 1 are active, false and 0 are not, and
    // any other kind of value counts as inactive.
    const bool active = value.isBool() ? value.toBool() : (value.isInteger() && value.toInteger() > 0);
    if (active == _record.isActive())
        return;
    const DatabaseObject values = m_container->state()->fetchData();
    // This also stores the new active value, so the next change is compared with the new state and
    // a later buildContainer draws its fields to match.
    for (const QString& key : values.keys())
        _record.put(key, values[key]);
    // The password and groups fields follow the active state at once, each as a whole row, label and all.
    if (m_profile.userExtras) {
        if (m_passwordEditor) {
            if (auto* row = formFieldAround(m_passwordEditor)) {
                ZVFormFieldOptions options = row->options();
                options.disabled = !active;
                row->setOptions(options);
            }
            // An editor opened for an inactive user shows the dimmed value, not an input: it draws one now.
            if (active && !m_passwordEditor->passwordInput())
                m_passwordEditor->redraw();
            m_passwordEditor->setEnabled(active);
            ZVDisabled::apply(m_passwordEditor, !active);
        }
        if (m_groupsField)
            m_groupsField->setDisabledState(!active);
    }
}

void ZVAdministrationRecordEditorSlideout::_ON_PasswordChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    trace("_ON_PasswordChanged");
    const JsonValue value = state ? state->getValue() : JsonValue();
    // A missing state or a value that is not text is encoded as an empty text. The encoded form is
    // what Save sends. It has to be set before _ON_ValueChanged, which reads it to decide whether
    // a new user can be saved.
    m_pendingPassword = ZVPasswordEncoding::encode(value.isString() ? value.toText() : QString());
    // Left empty, the stored password stays.
    m_unsaved->setChanged(QStringLiteral("password"), value.isString() && !value.toText().isEmpty());
    _ON_ValueChanged(component, state);
}

// Concerns new users only: an existing one keeps the availability set in the constructor, whether
// or not a new password is typed. The model's changed signal, connected in build, updates the Save
// button.
void ZVAdministrationRecordEditorSlideout::_updateButtonsForNewRecord()
{
    if (!m_hasPassword || _record.isRecord())
        return;
    m_hasPassword->setAvailable(m_pendingPassword.has_value());
}

// The order counts: the form's values are copied first, so that an older list of groups among them
// cannot overwrite the new choice, and the listeners are told last, because they rebuild the form
// from _record.
void ZVAdministrationRecordEditorSlideout::_ON_UserGroupsChanged(const DatabaseObject& copy)
{
    trace("_ON_UserGroupsChanged");
    const QStringList groups = copy.userGroups();
    // The form's values so far stay when the fields are drawn again.
    if (m_container && m_container->state())
        copyIntoRecord(m_container->state()->fetchData());
    _record.setUserGroups(groups);
    // Kept apart from _record as well: recordToSend applies it last, over the groups of the stored
    // record and of the form.
    m_chosenUserGroups = groups;
    // Compared with the original, so choosing the first groups again clears the mark. The order
    // counts too: [a, b] against [b, a] is a change.
    m_unsaved->setChanged(QStringLiteral("userGroups"), groups != m_unsaved->original().userGroups());
    if (m_userGroupsChanged)
        m_userGroupsChanged->notifyListeners();
}

// Finds the record that the form's values are merged into. No valid id gives an empty result,
// which makes Save create a record; otherwise the cached record is used, or the one on the server.
// A failed fetch reaches the caller's onFailed, so it is not mistaken for a new record.
QFuture<std::optional<DatabaseObject>> ZVAdministrationRecordEditorSlideout::storedRecord()
{
    const QString rid = _record.recordId();
    if (!DatabaseObject::isRecordId(rid))
        return QtFuture::makeReadyFuture(std::optional<DatabaseObject>());
    EntityStore* store = m_profile.store ? m_profile.store() : nullptr;
    // A clone, because recordToSend's result must not change what the store holds.
    if (std::optional<DatabaseObject> cached = store ? store->fetch(rid) : std::nullopt)
        return QtFuture::makeReadyFuture(std::optional<DatabaseObject>(cached->clone()));
    return m_profile.persister.getById(rid).then(QtFuture::Launch::Sync,
        [](const JsonObjectV2& answer) { return std::optional<DatabaseObject>(DatabaseObject::fromMap(answer)); });
}

// Builds the record for the server. With a stored record the form's values replace the values
// under the same keys and the rest is kept: stored {name: A, email: x} with values {name: B} gives
// {email: x, name: B}. Without one, Validate starts from the form's values alone and Save from
// _record with those values on top. forSave makes no difference for a stored record.
DatabaseObject ZVAdministrationRecordEditorSlideout::recordToSend(
    const std::optional<DatabaseObject>& stored, const DatabaseObject& values, bool forSave) const
{
    DatabaseObject record;
    if (stored) {
        record = DatabaseObject(*stored).clone();
        // What the server keeps of the password never goes back; a new one is among the values when typed.
        record.remove(QStringLiteral("password"));
        // Removed before they are added, so that nothing of a stored value remains under a key
        // that the form supplies.
        for (const QString& key : values.keys())
            record.remove(key);
        record.addAll(DatabaseObject(values).clone().toMap());
        record = _doTransformRecord(_doUnTransformRecord(record));
        if (m_chosenUserGroups)
            record.setUserGroups(*m_chosenUserGroups);
        return record;
    }
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    const QString customer = user ? user->customerId() : QString();
    if (!forSave) {
        record = DatabaseObject(values).clone();
    } else {
        // Starts from _record because a new record, a duplicate for instance, can carry values for
        // which the form has no field.
        record = DatabaseObject(_record).clone();
        record.remove(QStringLiteral("password"));
        record.addAll(DatabaseObject(values).clone().toMap());
        record = _doUnTransformRecord(record);
    }
    if (m_profile.stampCustomer)
        record.setCustomer(customer);
    // Read from _record, since on Validate the record was built from the form's values alone.
    if (m_profile.stampUser)
        record.setUser(_record.getString(QStringLiteral("user")));
    if (forSave)
        record = _doTransformRecord(record);
    if (m_chosenUserGroups)
        record.setUserGroups(*m_chosenUserGroups);
    return record;
}

// Overwrites the keys that were sent and leaves the other keys of _record alone; nothing is
// removed. A redraw then shows what was sent.
void ZVAdministrationRecordEditorSlideout::copyIntoRecord(const DatabaseObject& sent)
{
    for (const QString& key : sent.keys()) {
        // The encoded password is sent, never kept. The form finds its fields by the definitions it was made with,
        // which for another customer's record are not those the record to send was given.
        if (key != QLatin1String("password") && key != QLatin1String("metadataDefinitions"))
            _record.put(key, sent[key]);
    }
}

// Callers pass std::current_exception() from inside their onFailed handler, where the exception is
// still the current one. The editor stays open with its values, so that the user can try again.
void ZVAdministrationRecordEditorSlideout::fail(const std::exception_ptr& error)
{
    ZVServerValidation::reportFailedSave(error);
    finishChain();
}

// The buttons are released before the signal goes out, so a listener finds the editor ready for
// use.
void ZVAdministrationRecordEditorSlideout::finishChain()
{
    setBusy(false);
    emit chainFinished();
}

void ZVAdministrationRecordEditorSlideout::_ON_ValidateClick()
{
    trace("_ON_ValidateClick");
    if (m_busy || !m_container || !m_container->state())
        return;
    DatabaseObject values = m_container->state()->fetchData();
    // Validate leaves the password out altogether; even a newly typed one is not part of the
    // check.
    values.remove(QStringLiteral("password"));
    setBusy(true);
    // The inner chain is not returned to the outer one. The last onFailed therefore covers
    // storedRecord and the direct code of this lambda, and the check needs handlers of its own, or
    // the editor would stay busy.
    guarded(this, storedRecord())
        .then([this, values](const std::optional<DatabaseObject>& stored) {
            const DatabaseObject record = recordToSend(stored, values, false);
            copyIntoRecord(record);
            guarded(this,
                ZVServerValidation::check(this, m_profile.persister.validate(ZVServerValidation::parametersFor(DatabaseObject(record).toJson())),
                    [this] { return isDutch(); }, [this](const JsonObjectV2& report) { showReport(report); }))
                .then([this](bool) { finishChain(); })
                .onFailed([this] { finishChain(); });
        })
        .onFailed([this] { fail(std::current_exception()); });
}

void ZVAdministrationRecordEditorSlideout::_ON_SaveClick()
{
    trace("_ON_SaveClick");
    if (m_busy || !m_container || !m_container->state())
        return;
    // A filled m_createdId means that an earlier Save created the record but did not get through
    // the defaults. Going on from there avoids a second record.
    if (!m_createdId.isEmpty()) {
        // The record exists since the last Create: only its defaults are left.
        m_formValues = m_container->state()->fetchData();
        setBusy(true);
        _addDefaultsAndClose();
        return;
    }
    DatabaseObject values = m_container->state()->fetchData();
    values.remove(QStringLiteral("password"));
    // Cloned before the encoded password is added, so that the values used for the defaults are
    // free of it.
    m_formValues = values.clone();
    // Without a typed password the key stays out, and recordToSend has removed what the server
    // keeps of it, so the save carries no password at all.
    if (m_pendingPassword)
        values.put(QStringLiteral("password"), *m_pendingPassword);
    setBusy(true);
    guarded(this, storedRecord())
        .then([this, values](const std::optional<DatabaseObject>& stored) {
            const DatabaseObject record = recordToSend(stored, values, true);
            // For a new record this waits until Create has succeeded, further down.
            if (stored)
                copyIntoRecord(record);
            // The choice between save and create rests on whether a stored record was found.
            const bool existing = stored.has_value();
            guarded(this,
                ZVServerValidation::check(
                    this,
                    m_profile.persister.validate(ZVServerValidation::parametersFor(DatabaseObject(record).toJson())),
                    [this] { return isDutch(); }, [this](const JsonObjectV2& report) { showReport(report); }, false))
                .then([this, record, existing](bool valid) {
                    // An invalid record ends the chain here without a save: the buttons are
                    // released and the user can correct the fields.
                    if (!valid) {
                        finishChain();
                        return;
                    }
                    DatabaseObject sent = record;
                    if (existing) {
                        guarded(this, m_profile.persister.save(sent.toJson()))
                            .then([this, id = sent.recordId()] {
                                readBackCustomer(m_profile, id);
                                _close();
                            })
                            .onFailed([this] { fail(std::current_exception()); });
                        return;
                    }
                    guarded(this, m_profile.persister.create(sent.toJson()))
                        .then([this, sent](const QString& created) {
                            // The record exists from now on: the next Save completes it and never creates it again.
                            copyIntoRecord(sent);
                            // From here until _close clears it, another Save takes the short way
                            // at the top of this method. If the defaults fail, pressing Save again
                            // resumes them.
                            m_createdId = created;
                            _record.setRecordId(created);
                            readBackCustomer(m_profile, created);
                            _addDefaultsAndClose();
                        })
                        .onFailed([this] { fail(std::current_exception()); });
                })
                .onFailed([this] { finishChain(); });
        })
        .onFailed([this] { fail(std::current_exception()); });
}

// Puts the form's values over the record that the server returned; keys the form did not hold keep
// the server's values.
void ZVAdministrationRecordEditorSlideout::writeEditorValues(DatabaseObject& record) const
{
    // The values the form held when Save was pressed: the form may be drawn anew while the defaults run.
    for (const QString& field : m_formValues.keys()) {
        if (field != QLatin1String("password"))
            record.put(field, m_formValues[field]);
    }
}

// Needs m_createdId and m_formValues, which _ON_SaveClick sets before both of its calls.
void ZVAdministrationRecordEditorSlideout::_addDefaultsAndClose()
{
    trace("_addDefaultsAndClose");
    if (m_profile.customerDefaults)
        _addDefaultsToCustomer();
    else
        _addDefaultsToRecord();
}

// Second half of a Create for users, groups and settings: reads the new record back, looks up the
// definitions of its customer, gives the record those with a base name and saves it again. After a
// failure m_createdId is still set, so the next Save repeats these steps from the start.
void ZVAdministrationRecordEditorSlideout::_addDefaultsToRecord()
{
    trace(m_profile.userExtras ? "_addDefaultsToUser"
                               : (m_profile.stampUser ? "_addDefaultsToUserSetting" : "_addDefaultsToUserGroup"));
    const QStringList base = m_profile.baseDefinitions;
    guarded(this, m_profile.persister.getById(m_createdId))
        .then([this, base](const JsonObjectV2& answer) {
            // Shared, because the continuation that changes and saves the record runs after this
            // lambda has returned.
            auto stored = std::make_shared<DatabaseObject>(DatabaseObject::fromMap(answer));
            MetadataDefinitionPersisterGetMetadataDefinitionsParameters query;
            query.customer(stored->customer());
            guarded(this, Melvane::_singleton().MetadataDefinitionPersister().GetMetadataDefinitions(query))
                .then([this, stored, base](const MetadataDefinitionPersisterGetMetadataDefinitionsResult& definitions) {
                    QStringList ids;
                    for (const JsonObjectV2& definition : definitions.objects()) {
                        // Matched by name, because the ids differ per customer. For a user group,
                        // definitions active #21:1, color #21:2 and name #21:3 give the list
                        // [#21:1, #21:3].
                        if (base.contains(definition.getString(QStringLiteral("name"))))
                            ids << definition.getString(QStringLiteral("@rid"));
                    }
                    // Replaces the list that the record was created with instead of adding to it.
                    stored->put(QStringLiteral("metadataDefinitions"), textListValue(ids));
                    writeEditorValues(*stored);
                    guarded(this, m_profile.persister.save(stored->toJson()))
                        .then([this] { _close(); })
                        .onFailed([this] { fail(std::current_exception()); });
                })
                .onFailed([this] { fail(std::current_exception()); });
        })
        .onFailed([this] { fail(std::current_exception()); });
}

// Hands the run what an earlier attempt already created, so that a repeated Save continues instead
// of starting over. The run gets no parent, so it is not deleted along with the editor.
void ZVAdministrationRecordEditorSlideout::_addDefaultsToCustomer()
{
    trace("_addDefaultsToCustomer");
    // The run goes on when the editor is closed meanwhile; an editor still open closes with its end, or stays open
    // with its failure, so that the next Save finishes what is left.
    auto* run = new ZVCustomerDefaultsRun({ .customerId = m_createdId,
        .formValues = m_formValues.clone(),
        .persister = m_profile.persister,
        .createdDefinitions = m_createdDefinitions,
        .createdGroups = m_createdGroups });
    // With this editor as the receiver, both connections end when it is destroyed and the run has
    // nobody left to call.
    connect(run, &ZVCustomerDefaultsRun::finished, this, [this] { _close(); });
    connect(run, &ZVCustomerDefaultsRun::failed, this, [this, run](const std::exception_ptr& error) {
        // Taken over before fail releases the buttons, so that the next Save passes on what exists
        // by now.
        m_createdDefinitions = run->createdDefinitions();
        m_createdGroups = run->createdGroups();
        fail(error);
    });
    // Started after the connections are made, so that a run that ends at once is not missed.
    run->run();
}

// The end of a successful save. The chain is finished even when the user has cancelled meanwhile,
// so that whoever waits for chainFinished hears of it.
void ZVAdministrationRecordEditorSlideout::_close()
{
    trace("_close");
    m_createdId.clear();
    finishChain();
    // m_closed is shared with _ON_CancelClick, so the slideout is asked to stop once, whichever
    // comes first.
    if (m_closed)
        return;
    m_closed = true;
    // Settled before the stop event, so that the edits no longer count as unsaved when the
    // slideout is told to go.
    m_unsaved->settle();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}

// Does not look at m_busy: a chain already under way is not called off, and if it reaches _close
// it finds m_closed set and sends no second stop event.
void ZVAdministrationRecordEditorSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    if (m_closed)
        return;
    m_closed = true;
    m_unsaved->settle();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
