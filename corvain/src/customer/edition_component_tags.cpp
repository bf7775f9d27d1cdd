/*
 * Fills the widget factory's table, so that the rest of the program can ask for an edition's parts
 * by tag without including their classes. Each entry pairs a tag with a static create method that
 * takes a key and optional parameters. The default edition has a scaffold and a container here but
 * no desktop background.
 */
#include "customer/edition_component_tags.h"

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

void registerEditionComponentTags()
{
    // The element type fixes the signature: a new component needs a static create that converts to
    // ZVWidgetFactory::Creator. The tags are string literals, which live as long as the program.
    const QList<std::pair<const char*, ZVWidgetFactory::Creator>> entries {
        { "zv-torvin-scaffold", &ZVTorvinScaffold::create },
        { "zv-vissel-scaffold", &ZVVisselScaffold::create },
        { "zv-drumm-scaffold", &ZVDrummScaffold::create },
        { "zv-morvelt-scaffold", &ZVMorveltScaffold::create },
        { "zv-default-scaffold", &ZVDefaultScaffold::create },
        { "zv-torvin-tabbed-application-container", &ZVTorvinTabbedApplicationContainer::create },
        { "zv-vissel-tabbed-application-container", &ZVVisselTabbedApplicationContainer::create },
        { "zv-drumm-tabbed-application-container", &ZVDrummTabbedApplicationContainer::create },
        { "zv-morvelt-tabbed-application-container", &ZVMorveltTabbedApplicationContainer::create },
        { "zv-default-tabbed-application-container", &ZVDefaultTabbedApplicationContainer::create },
        { "zv-torvin-desktop-background", &ZVTorvinDesktopBackground::create },
        { "zv-vissel-desktop-background", &ZVVisselDesktopBackground::create },
        { "zv-drumm-desktop-background", &ZVDrummDesktopBackground::create },
        { "zv-morvelt-desktop-background", &ZVMorveltDesktopBackground::create },
    };
    for (const auto& [tag, creator] : entries) {
        // The check comes before the registration so that a creator put there earlier under the
        // same tag is kept, and a second run changes nothing.
        if (!ZVWidgetFactory()._contains(QString::fromLatin1(tag)))
            ZVWidgetFactory::registerCreator(QString::fromLatin1(tag), creator);
    }
}
