#pragma once

#include "base/applications/zv_administration_app.h"

// The administration applications: the frame with each one's profile, created by the component registry under
// their tags ("zv-users-app", "zv-user-groups-app", "zv-user-settings-app", "zv-customers-app",
// "zv-metadata-definitions-app").
#define ZV_ADMINISTRATION_APP(Class)                                                                                  \
    class Class : public ZVAdministrationApp                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        explicit Class(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr)                     \
            : ZVAdministrationApp(profile(), parameters, parent)                                                       \
        { }                                                                                                            \
        [[nodiscard]] static ZVAdministrationProfile profile();                                                        \
        [[nodiscard]] static Class* create(const QString& key, const std::optional<JsonObjectV2>& parameters)         \
        {                                                                                                              \
            return fromMap(key, parameters);                                                                           \
        }                                                                                                              \
        [[nodiscard]] static Class* fromMap(const QString&, const std::optional<JsonObjectV2>& parameters)            \
        {                                                                                                              \
            return new Class(parameters);                                                                              \
        }                                                                                                              \
    };

ZV_ADMINISTRATION_APP(ZVUsersApp)
ZV_ADMINISTRATION_APP(ZVUserGroupsApp)
ZV_ADMINISTRATION_APP(ZVUserSettingsApp)
ZV_ADMINISTRATION_APP(ZVCustomersApp)
ZV_ADMINISTRATION_APP(ZVMetadataDefinitionsApp)

#undef ZV_ADMINISTRATION_APP
