/*
 * Plays a customer's visit to the shop in one shell window and saves a picture at each stop. After
 * the login it opens the shop, enters a folder, starts the trunk form and moves on to the cart,
 * calling the widgets' own handlers instead of sending mouse events. A login, scaffold, shop or
 * cart that does not come ends the run with the pictures saved so far, while a missing trunk form
 * or order panel costs only its own picture.
 */
#include "shop_screens.h"

#include "../tests/shell_fixture.h"
#include "screen_file.h"

#include "application/zv_application_scaffold.h"
#include "base/applications/zv_shop_app/zv_shop_app.h"
#include "base/applications/zv_shop_cart_app.h"
#include "base/slideouts/zv_shop_cart_finalize_slideout.h"
#include "base/slideouts/zv_shop_order_trunk_form_slideout.h"
#include "core/flux/files_store.h"
#include "customer/zv_edition_scaffold.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QTest>

#include <cstdio>

namespace {

// Polls for a T that is visible. After a timeout it returns what the last search found, so the
// result may be null or a widget that is still hidden.
template <typename T> T* waitFor(ShellFixture& shell, int ms = 5000)
{
    T* found = nullptr;
    (void)QTest::qWaitFor([&] { return (found = shell.window->findChild<T*>()) && found->isVisible(); }, ms);
    return found;
}

} // namespace

void writeShopScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    ShellFixture shell;
    // Built on the shell's records, so it is declared after shell and destroyed before it.
    FilesStore files(shell.records.get());
    ServiceRegistry::registerExternal<FilesStore>(&files);
    ServiceRegistry::get<ZVLocaleModel>().setLocale(
        language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
    shell.window->resize(1366, 768);
    if (!shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"), QStringLiteral("Torvin"),
            { QStringLiteral("shop"), QStringLiteral("dna"), QStringLiteral("beeldbank") })) {
        std::fprintf(stderr, "login of torvin failed\n");
        return;
    }
    shell.fixture.user->setUserName(QStringLiteral("torvin"));
    auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
    if (!scaffold)
        return;
    // The drawer may open by itself after the login. When it stays closed, the full three seconds
    // pass and nothing needs closing.
    if (QTest::qWaitFor([scaffold] { return scaffold->isDrawerOpen(); }, 3000))
        scaffold->closeDrawer();

    scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-shop-app") });
    auto* shop = waitFor<ZVShopApp>(shell);
    if (!shop || !QTest::qWaitFor([shop] { return shop->scaffold() && shop->scaffold()->isDrawerOpen(); }, 8000))
        return;
    saveScreen(*shell.window, folder, QStringLiteral("shop-catalogue"), language, 1200);
    // The picture waits for the folder's two records, but is taken after five seconds even without
    // them.
    shop->_ON_NavigateTo(QStringLiteral("#30:3601"));
    (void)QTest::qWaitFor([shop] { return shop->recordList()->filteredCount() == 2; }, 5000);
    saveScreen(*shell.window, folder, QStringLiteral("shop-tiles"), language, 1500);

    (void)shell.records->actions.fetch.call(QStringLiteral("#31:3600"));
    // The result of the fetch is dropped, so a fixed pause gives the record time to arrive before
    // the form is started with its id.
    QTest::qWait(300);
    ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(shop->id(),
        ZVApplicationInfo { .parentId = shop->id(),
            .componentId = QStringLiteral("trunk-form-screen"),
            .componentTag = QStringLiteral("zv-shop-order-trunk-form-slideout"),
            .payload = QStringLiteral("#31:3600") });
    if (auto* trunk = waitFor<ZVShopOrderTrunkFormSlideout>(shell)) {
        (void)QTest::qWaitFor([trunk] { return trunk->folderGroups().size() == 2; }, 5000);
        QTest::qWait(200);
        // Header 0 is clicked only after the wait for both folder groups.
        trunk->_ON_HeaderClick(0);
        saveScreen(*shell.window, folder, QStringLiteral("shop-trunk-form"), language, 1000);
        trunk->_ON_CancelClick();
    }

    scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-shop-cart-app") });
    auto* cart = waitFor<ZVShopCartApp>(shell);
    if (!cart)
        return;
    saveScreen(*shell.window, folder, QStringLiteral("shop-cart"), language, 1500);
    // Brings up the finalize panel. A reference is filled in there, and nothing below confirms the
    // order.
    cart->_ON_PlaceOrderButtonClick();
    if (auto* panel = waitFor<ZVShopCartFinalizeSlideout>(shell)) {
        panel->_ON_ReferentieNummerChanged(QStringLiteral("Week 51"));
        saveScreen(*shell.window, folder, QStringLiteral("shop-cart-finalize"), language, 1000);
    }
}
