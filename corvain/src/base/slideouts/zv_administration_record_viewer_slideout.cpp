#include "base/slideouts/zv_administration_record_viewer_slideout.h"

#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/user_settings_store.h"
#include "core/flux/users_store.h"
#include "core/intl/intl.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_viewer_parameters.h"
#include "core/vo/record_reads.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_area.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QVBoxLayout>

namespace {

template <typename Store> std::function<EntityStore*()> administrationRecordViewerSlideoutStoreOf()
{
    return [] { return static_cast<EntityStore*>(ServiceRegistry::find<Store>()); };
}

const QString valueDefinitionId = QStringLiteral("#0:0");

} // namespace

ZVAdministrationViewerProfile ZVUserRecordViewerSlideout::profile()
{
    return { QStringLiteral("ZVUserRecordViewerSlideout"), administrationRecordViewerSlideoutStoreOf<UsersStore>(),
        { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("email") }, true, false, false };
}

ZVAdministrationViewerProfile ZVUserGroupRecordViewerSlideout::profile()
{
    return { QStringLiteral("ZVUserGroupRecordViewerSlideout"),
        administrationRecordViewerSlideoutStoreOf<UserGroupsStore>(),
        { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("value") }, false, false, false };
}

ZVAdministrationViewerProfile ZVUserSettingRecordViewerSlideout::profile()
{
    return { QStringLiteral("ZVUserSettingRecordViewerSlideout"),
        administrationRecordViewerSlideoutStoreOf<UserSettingsStore>(),
        { QStringLiteral("active"), QStringLiteral("name") }, false, true, false };
}

ZVAdministrationViewerProfile ZVCustomerRecordViewerSlideout::profile()
{
    return { QStringLiteral("ZVCustomerRecordViewerSlideout"),
        administrationRecordViewerSlideoutStoreOf<CustomersStore>(),
        { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("orderPrefix") }, false, false, true };
}

ZVAdministrationRecordViewerSlideout::ZVAdministrationRecordViewerSlideout(
    ZVAdministrationViewerProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_parameters(parameters)
    , m_loggerName(m_profile.componentClass.toUtf8())
{
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_profile.componentClass);
    trace("initState");
    _record = payload();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (m_profile.valueViewer && definitions) {
        if (const std::optional<DatabaseObject> value = definitions->fetchByName(QStringLiteral("value")))
            m_valueFlag = _record.metadataDefinitions().contains(value->recordId());
    }
    _datastore = m_profile.store ? m_profile.store() : nullptr;
    if (_datastore) {
        m_storeWatch = _datastore->listen([this](ZVStore*) { build(); });
        if (RecordStore* records = _datastore->recordStore())
            _messageSubscription = records->actions.store.listen(
                this, [this](const DatabaseObject& record) { _ON_RecordUpdated(record); });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    close->setObjectName(QStringLiteral("closeButton"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = fullWidth(),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = m_body,
        .footer = { gap, close } });
    layout->addWidget(m_frame);
    build();
}

ZVAdministrationRecordViewerSlideout::~ZVAdministrationRecordViewerSlideout()
{
    m_storeWatch.cancel();
    _messageSubscription.cancel();
}

void ZVAdministrationRecordViewerSlideout::trace(const char* method) const
{
    qCInfo(*m_logger).noquote() << m_profile.componentClass + QLatin1Char('.') + QLatin1String(method);
}

QString ZVAdministrationRecordViewerSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVAdministrationRecordViewerSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVAdministrationRecordViewerSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

DatabaseObject ZVAdministrationRecordViewerSlideout::payload() const
{
    DatabaseObject record;
    const QString text = m_parameters ? m_parameters->getString(QStringLiteral("payload")) : QString();
    if (DatabaseObject::isRecordId(text)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        if (const std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt)
            record = DatabaseObject(*cached).clone();
    } else {
        record = RecordReads::fromText(text);
    }
    QStringList ids = record.metadataDefinitions();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    for (const QString& name : m_profile.baseDefinitions) {
        const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(name) : std::nullopt;
        if (definition && !ids.contains(definition->recordId()))
            ids << definition->recordId();
    }
    if (m_profile.valueViewer && !ids.contains(valueDefinitionId))
        ids << valueDefinitionId;
    record.setMetadataDefinitions(ids);
    return record;
}

DatabaseObject ZVAdministrationRecordViewerSlideout::valueDefinition(bool active)
{
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), active);
    definition.put(QStringLiteral("@rid"), valueDefinitionId);
    definition.put(QStringLiteral("name"), QStringLiteral("value"));
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(QStringLiteral("Value"), QStringLiteral("Waarde"))));
    return definition;
}

void ZVAdministrationRecordViewerSlideout::build()
{
    if (m_container)
        m_container->deleteLater();
    const bool disabled = _record.isNotActive();
    QList<QPointer<QWidget>> extras;
    m_userGroupsField = nullptr;
    m_valueViewer = nullptr;
    if (m_profile.userGroupsField) {
        auto* groups = new ZVUserGroupsField(_record, { .disabled = disabled, .editable = false });
        groups->setObjectName(QStringLiteral("userGroupsField"));
        m_userGroupsField = groups;
        extras << groups;
    }
    if (m_profile.valueViewer && !m_valueFlag) {
        MetadataViewerParameters parameters;
        parameters.setViewtype(ViewType::form);
        parameters.setId(QStringLiteral("value"));
        parameters.setKey(valueDefinitionId);
        parameters.setEntity(_record);
        parameters.setDisabled(disabled);
        parameters.setMetadataDefinition(valueDefinition(_record.isActive()));
        auto* viewer = new ZVMetadataViewerTextArea(valueDefinitionId, JsonObjectV2(JsonValue(parameters.toMap())));
        viewer->setObjectName(QStringLiteral("valueViewer"));
        m_valueViewer = viewer;
        extras << viewer;
    }
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = _record;
    parameters.metadataDefinitionsStore = definitions;
    parameters.mode = ZVMetadataContainerMode::view;
    parameters.viewtype = ViewType::form;
    parameters.disabled = disabled;
    parameters.excludedFields = definitions ? definitions->fetchExcludedViewerFieldsForViewType(ViewType::form) : QStringList();
    parameters.showInactive = true;
    parameters.showSystemFields = true;
    parameters.suffixItems = extras;
    parameters.useCustomerDefinitions = m_profile.useCustomerDefinitions;
    m_container = new ZVMetadataContainer(std::move(parameters));
    m_container->setObjectName(QStringLiteral("metadataContainer"));
    m_body->layout()->addWidget(m_container);
}

void ZVAdministrationRecordViewerSlideout::_ON_RecordUpdated(const DatabaseObject& record)
{
    trace("_ON_RecordUpdated");
    if (record.recordId() != _record.recordId() || !_datastore)
        return;
    if (const std::optional<DatabaseObject> cached = _datastore->fetch(record.recordId())) {
        _record = DatabaseObject(*cached).clone();
        build();
    }
}

void ZVAdministrationRecordViewerSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
