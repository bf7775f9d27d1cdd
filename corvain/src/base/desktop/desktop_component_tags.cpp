/*
 * Fills the widget factory with the tags of the desktop's own components, then has the footer and
 * Plumetta groups add theirs, so one call covers all three.
 */
#include "base/desktop/desktop_component_tags.h"

#include "base/desktop/body/zv_desktop_background.h"
#include "base/desktop/body/zv_morvelt_homepage.h"
#include "base/desktop/body/zv_morvelt_linkedin.h"
#include "base/desktop/body/zv_selectable_desktop_background.h"
#include "base/desktop/footer/zv_error_handler.h"
#include "base/desktop/footer/zv_notifications.h"
#include "base/desktop/footer/footer_component_tags.h"
#include "base/desktop/header/zv_network_configuration.h"
#include "base/desktop/header/zv_selectable_customer_logo.h"
#include "core/factories/zv_widget_factory.h"
#include "widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h"

void registerDesktopComponentTags()
{
    // The rows hold addresses of static create functions, so no widget is built here. A component
    // fits the table when its create takes a key and optional JSON parameters and returns a
    // QWidget pointer.
    ZVWidgetFactory::registerCreators({
        { QStringLiteral("zv-desktop-background"), &ZVDesktopBackground::create },
        { QStringLiteral("zv-morvelt-homepage"), &ZVMorveltHomepage::create },
        { QStringLiteral("zv-morvelt-linkedin"), &ZVMorveltLinkedin::create },
        { QStringLiteral("zv-selectable-desktop-background"), &ZVSelectableDesktopBackground::create },
        { QStringLiteral("zv-network-configuration"), &ZVNetworkConfiguration::create },
        { QStringLiteral("zv-selectable-customer-logo"), &ZVSelectableCustomerLogo::create },
        { QStringLiteral("zv-error-handler"), &ZVErrorHandler::create },
        { QStringLiteral("zv-notifications"), &ZVNotifications::create },
    });
    // Footer components have their own table behind this call; a new one belongs there, not in the
    // list above.
    registerFooterComponentTags();
    registerPlumettaComponentTags();
}
