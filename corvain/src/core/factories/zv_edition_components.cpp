/*
 * Ties the tags of the edition components to the static create functions of their classes and
 * hands the pairs to ZVWidgetFactory. One table feeds both registerAll and tags, so a component
 * added there is registered and listed without further changes. The create functions differ in
 * their parameters; keyOnly wraps each in the one signature that the factory stores. The
 * components can be made by tag through the factory only after registerAll has run.
 */
#include "core/factories/zv_edition_components.h"

#include "base/dialogs/zv_login_dialog.h"
#include "core/factories/zv_widget_factory.h"
#include "customer/default/zv_default_scaffold.h"
#include "customer/default/zv_default_tabbed_application_container.h"
#include "customer/drumm/zv_drumm_desktop_background.h"
#include "customer/drumm/zv_drumm_scaffold.h"
#include "customer/drumm/zv_drumm_tabbed_application_container.h"
#include "customer/morvelt/zv_morvelt_desktop_background.h"
#include "customer/morvelt/zv_morvelt_scaffold.h"
#include "customer/morvelt/zv_morvelt_tabbed_application_container.h"
#include "customer/torvin/zv_torvin_desktop_background.h"
#include "customer/torvin/zv_torvin_scaffold.h"
#include "customer/torvin/zv_torvin_tabbed_application_container.h"
#include "customer/vissel/zv_vissel_desktop_background.h"
#include "customer/vissel/zv_vissel_scaffold.h"
#include "customer/vissel/zv_vissel_tabbed_application_container.h"

#include <QList>

#include <type_traits>
#include <utility>

namespace {

// The registry's creator for a class's create: it passes the key on and drops the parameter map.
template <auto create> ZVWidgetFactory::Creator keyOnly()
{
    return [](const QString& key, const std::optional<JsonObjectV2>&) -> QWidget* {
        // The choice is made at compile time for each create function. A default argument is not
        // part of a function pointer's type, so a create(key, parameters = std::nullopt) is not
        // invocable with the key alone and takes the second branch, which passes the empty map
        // itself.
        if constexpr (std::is_invocable_v<decltype(create), const QString&>)
            return create(key);
        else
            return create(key, std::nullopt);
    };
}

// The order here is the order of registration and of tags(). The default edition has a scaffold
// and a container but no desktop background entry, so "zv-default-desktop-background" is not a tag
// of this table.
const QList<std::pair<QString, ZVWidgetFactory::Creator>>& editionComponentEntries()
{
    static const QList<std::pair<QString, ZVWidgetFactory::Creator>> table {
        { QStringLiteral("zv-torvin-scaffold"), keyOnly<&ZVTorvinScaffold::create>() },
        { QStringLiteral("zv-vissel-scaffold"), keyOnly<&ZVVisselScaffold::create>() },
        { QStringLiteral("zv-drumm-scaffold"), keyOnly<&ZVDrummScaffold::create>() },
        { QStringLiteral("zv-morvelt-scaffold"), keyOnly<&ZVMorveltScaffold::create>() },
        { QStringLiteral("zv-default-scaffold"), keyOnly<&ZVDefaultScaffold::create>() },
        { QStringLiteral("zv-torvin-tabbed-application-container"),
            keyOnly<&ZVTorvinTabbedApplicationContainer::create>() },
        { QStringLiteral("zv-vissel-tabbed-application-container"),
            keyOnly<&ZVVisselTabbedApplicationContainer::create>() },
        { QStringLiteral("zv-drumm-tabbed-application-container"),
            keyOnly<&ZVDrummTabbedApplicationContainer::create>() },
        { QStringLiteral("zv-morvelt-tabbed-application-container"),
            keyOnly<&ZVMorveltTabbedApplicationContainer::create>() },
        { QStringLiteral("zv-default-tabbed-application-container"),
            keyOnly<&ZVDefaultTabbedApplicationContainer::create>() },
        { QStringLiteral("zv-torvin-desktop-background"), keyOnly<&ZVTorvinDesktopBackground::create>() },
        { QStringLiteral("zv-vissel-desktop-background"), keyOnly<&ZVVisselDesktopBackground::create>() },
        { QStringLiteral("zv-drumm-desktop-background"), keyOnly<&ZVDrummDesktopBackground::create>() },
        { QStringLiteral("zv-morvelt-desktop-background"), keyOnly<&ZVMorveltDesktopBackground::create>() },
        { QStringLiteral("zv-login-dialog"), keyOnly<&ZVLoginDialog::create>() },
    };
    return table;
}

} // namespace

namespace ZVEditionComponents {

// A tag that is already taken keeps the creator it has; the entry here does not replace it.
void registerAll()
{
    ZVWidgetFactory::registerCreators(editionComponentEntries());
}

// Read from the table here and not from the factory, so the result is the same before and after
// registerAll.
QStringList tags()
{
    QStringList result;
    for (const auto& entry : editionComponentEntries())
        result << entry.first;
    return result;
}

} // namespace ZVEditionComponents
