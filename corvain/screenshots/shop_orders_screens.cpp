/*
 * Takes one order through the shop orders app: the filtered list, the drawer, the editor and the
 * viewer, with a picture of each. Apart from the filter's check box, the app's handlers are called
 * directly in place of clicks. Drawer and editor are closed before the next stage opens, so they
 * do not cover it. Without a login, an app or a viewer the function returns early, and the
 * pictures taken until then remain.
 */
#include "shop_orders_screens.h"

#include "../tests/shop_orders_desk.h"
#include "screen_file.h"

#include "application/zv_application_scaffold.h"
#include "base/slideouts/zv_shop_order_record_editor_slideout.h"
#include "base/slideouts/zv_shop_order_record_viewer_slideout.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>
#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/vantle/zv_expansion_panel_list.h>

#include <QLoggingCategory>

#include <cstdio>

void writeShopOrdersScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    // Silences debug and info messages of all categories, while warnings still come through. The
    // rules hold for the whole process and stay in force after this function.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    OrdersDesk desk;
    if (!desk.logInAsDemoAtTorvin()) {
        std::fprintf(stderr, "the shop orders could not log in\n");
        return;
    }
    desk.window->resize(1366, 768);
    ZVShopOrdersApp* app = desk.open();
    if (!app || !app->finalizedBox())
        return;
    // The finalized orders that wait to be processed.
    app->finalizedBox()->checkBox()->button()->click();
    (void)QTest::qWaitFor([app] { return app->finalizedBox() && !app->finalizedBox()->isChecked(); }, 3000);
    // The first click is expected to clear the box, which the wait above checks; this one sets it
    // again, so that the list is filtered by a change of the box.
    app->finalizedBox()->checkBox()->button()->click();
    (void)QTest::qWaitFor([app] { return app->recordList()->getFilteredIds().size() >= 3; }, 3000);
    saveScreen(*desk.window, folder, QStringLiteral("shop-orders-list"), language, 800);

    const QString order = QStringLiteral("#35:3700");
    // The list and the app are each told of the selection, as both handlers are called by hand
    // here; the drawer and the editor come after it.
    app->recordList()->_ON_SelectChanged(order, true);
    app->_ON_SelectionChanged({ order });
    app->openDrawer();
    saveScreen(*desk.window, folder, QStringLiteral("shop-orders-drawer"), language, 600);
    app->scaffold()->doCloseDrawerOrSlideout();
    QTest::qWait(300);

    app->_ON_EditClick();
    (void)QTest::qWaitFor([&desk] { return desk.window->findChild<ZVShopOrderRecordEditorSlideout*>() != nullptr; }, 5000);
    saveScreen(*desk.window, folder, QStringLiteral("shop-orders-editor"), language, 1000);
    if (auto* editor = desk.window->findChild<ZVShopOrderRecordEditorSlideout*>())
        editor->_ON_CancelClick();
    (void)QTest::qWaitFor([&desk] { return !desk.window->findChild<ZVShopOrderRecordEditorSlideout*>(); }, 5000);

    app->_ON_ItemInfo(order);
    // Set by the condition of the wait below, which looks the viewer up again at each poll and
    // ends once its logs have arrived. After a time-out it can be non-null without logs, and the
    // picture is then still taken.
    ZVShopOrderRecordViewerSlideout* viewer = nullptr;
    (void)QTest::qWaitFor(
        [&] { return (viewer = desk.window->findChild<ZVShopOrderRecordViewerSlideout*>()) && viewer->logsArrived(); }, 5000);
    if (!viewer)
        return;
    // Taps each log entry of this name by its position in the list; without such an entry the
    // viewer is saved as it opened.
    for (int i = 0; i < viewer->logEntries().size(); ++i) {
        if (viewer->logEntries().at(i).getString(QStringLiteral("name")) == QLatin1String("Drukproef"))
            viewer->_ON_LogTapped(i);
    }
    saveScreen(*desk.window, folder, QStringLiteral("shop-orders-viewer"), language, 1000);
}
