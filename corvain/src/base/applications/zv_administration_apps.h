/*
 * Declares six widget classes that add nothing of their own but a static profile(). Each names
 * itself as the first template argument of ZVProfiledComponent and the shared frame as the second,
 * and inherits the constructors, so a further application needs only a class of this shape, a
 * profile and a registered tag.
 */
#pragma once

#include "base/applications/zv_administration_app.h"
#include "base/applications/zv_profiled_component.h"

// The administration applications: the frame with each one's profile, created by the component registry under
// their tags ("zv-users-app", "zv-user-groups-app", "zv-user-settings-app", "zv-customers-app",
// "zv-metadata-definitions-app", "zv-import-definitions-app").
class ZVUsersApp : public ZVProfiledComponent<ZVUsersApp, ZVAdministrationApp>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    // Static, so the profile can be had without an object, which lets it be built before the frame
    // is constructed. The base template can reach it through the class named as its first
    // argument.
    [[nodiscard]] static ZVAdministrationProfile profile();
};

class ZVUserGroupsApp : public ZVProfiledComponent<ZVUserGroupsApp, ZVAdministrationApp>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationProfile profile();
};

class ZVUserSettingsApp : public ZVProfiledComponent<ZVUserSettingsApp, ZVAdministrationApp>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationProfile profile();
};

class ZVCustomersApp : public ZVProfiledComponent<ZVCustomersApp, ZVAdministrationApp>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationProfile profile();
};

class ZVMetadataDefinitionsApp : public ZVProfiledComponent<ZVMetadataDefinitionsApp, ZVAdministrationApp>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationProfile profile();
};

class ZVImportDefinitionsApp : public ZVProfiledComponent<ZVImportDefinitionsApp, ZVAdministrationApp>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationProfile profile();
};
