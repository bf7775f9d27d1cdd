#include "base/desktop/desktop_component_tags.h"

#include "base/desktop/body/zv_desktop_background.h"
#include "base/desktop/body/zv_morvelt_homepage.h"
#include "base/desktop/body/zv_morvelt_linkedin.h"
#include "base/desktop/body/zv_selectable_desktop_background.h"
#include "base/desktop/header/zv_network_configuration.h"
#include "base/desktop/header/zv_selectable_customer_logo.h"
#include "core/factories/zv_widget_factory.h"

void registerDesktopComponentTags()
{
    const QList<std::pair<const char*, ZVWidgetFactory::Creator>> entries {
        { "zv-desktop-background", &ZVDesktopBackground::create },
        { "zv-morvelt-homepage", &ZVMorveltHomepage::create },
        { "zv-morvelt-linkedin", &ZVMorveltLinkedin::create },
        { "zv-selectable-desktop-background", &ZVSelectableDesktopBackground::create },
        { "zv-network-configuration", &ZVNetworkConfiguration::create },
        { "zv-selectable-customer-logo", &ZVSelectableCustomerLogo::create },
    };
    for (const auto& [tag, creator] : entries) {
        if (!ZVWidgetFactory()._contains(QString::fromLatin1(tag)))
            ZVWidgetFactory::registerCreator(QString::fromLatin1(tag), creator);
    }
}
