#pragma once

#include "base/applications/zv_profiled_component.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class EntityStore;
class ZVSlideoutScaffold;

// What differs between the administration record viewers.
struct ZVAdministrationViewerProfile
{
    QString componentClass;
    std::function<EntityStore*()> store;
    // Added to the record's "metadataDefinitions" when the definitions store knows them, in this order.
    QStringList baseDefinitions;
    bool userGroupsField = false;
    // User settings: the value through a viewer of its own when the record lists no "value" definition.
    bool valueViewer = false;
    bool useCustomerDefinitions = false;
};

// A read-only side panel of one administration record: the record in a metadata container in view mode, following
// the record cache's new versions of it, closed by its Close button. It locks and saves nothing.
class ZVAdministrationRecordViewerSlideout : public QWidget
{
    Q_OBJECT

public:
    ZVAdministrationRecordViewerSlideout(
        ZVAdministrationViewerProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVAdministrationRecordViewerSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    // The record to show, read from the "payload" parameter.
    [[nodiscard]] DatabaseObject payload() const;

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] bool valueFlag() const { return m_valueFlag; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    // The extra value viewer, null when not shown.
    [[nodiscard]] QWidget* valueViewer() const { return m_valueViewer; }
    [[nodiscard]] QWidget* userGroupsField() const { return m_userGroupsField; }

    void _ON_RecordUpdated(const DatabaseObject& record);
    void _ON_CloseClick();

    // The client-side definition of a setting's value ("#0:0").
    [[nodiscard]] static DatabaseObject valueDefinition(bool active);

private:
    void build();
    void trace(const char* method) const;

    ZVAdministrationViewerProfile m_profile;
    std::optional<JsonObjectV2> m_parameters;
    QByteArray m_loggerName;
    std::unique_ptr<QLoggingCategory> m_logger;
    DatabaseObject _record;
    QPointer<EntityStore> _datastore;
    ZVActionSubscription _messageSubscription;
    ZVStreamSubscription m_storeWatch;
    bool m_valueFlag = false;
    ZVSlideoutScaffold* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    QPointer<QWidget> m_valueViewer;
    QPointer<QWidget> m_userGroupsField;
};

class ZVUserRecordViewerSlideout : public ZVProfiledComponent<ZVUserRecordViewerSlideout, ZVAdministrationRecordViewerSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationViewerProfile profile();
};

class ZVUserGroupRecordViewerSlideout : public ZVProfiledComponent<ZVUserGroupRecordViewerSlideout, ZVAdministrationRecordViewerSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationViewerProfile profile();
};

class ZVUserSettingRecordViewerSlideout : public ZVProfiledComponent<ZVUserSettingRecordViewerSlideout, ZVAdministrationRecordViewerSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationViewerProfile profile();
};

class ZVCustomerRecordViewerSlideout : public ZVProfiledComponent<ZVCustomerRecordViewerSlideout, ZVAdministrationRecordViewerSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationViewerProfile profile();
};
