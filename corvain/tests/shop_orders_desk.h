/*
 * Drives the orders application on a logged-in desk. logInAsDemoAtTorvin() comes first, as it sets
 * the customer; open() then starts the application over the local bus and returns it once the
 * traffic and throttles it caused have come to rest.
 */
#pragma once

#include "administration_desk.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "application/zv_tabbed_application_container.h"
#include "base/applications/zv_shop_orders_app/zv_shop_orders_app.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/shop_carts_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/pickers/zv_customer_picker.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QTest>
#include <QVBoxLayout>

#include <memory>

inline const QString torvinCustomer = QStringLiteral("#21:1");

// The desk of the administration tests with the orders application in it.
struct OrdersDesk : Desk
{
    // demo, switched to the customer Torvin as the customer picker does it.
    bool logInAsDemoAtTorvin()
    {
        if (!logIn(QStringLiteral("demo")))
            return false;
        ZVCustomerPicker picker(window.get());
        if (!QTest::qWaitFor([&picker] { return picker.dropdown() != nullptr; }, 5000))
            return false;
        // The click handler is called directly, without a mouse. The switch ends later, so the
        // local picker stays alive until the user model shows the new customer.
        picker._ON_CustomerClick(torvinCustomer);
        return QTest::qWaitFor(
            [] { return ServiceRegistry::get<ZVApiUserModel>().customerId() == torvinCustomer; }, 10000);
    }

    // The orders application, once its settings and the orders are in.
    ZVShopOrdersApp* open()
    {
        // The counter makes the id new on each call, so the container is asked for the component
        // of this start and not for an earlier one.
        const QString id = QStringLiteral("orders-app-%1").arg(++opened);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo { .componentId = id, .componentTag = QString::fromLatin1(ZVShopOrdersApp::tag),
                .componentUnique = id });
        ZVShopOrdersApp* app = nullptr;
        // The first wait sets app, and the second runs only if that worked, so app is not null
        // there.
        if (!QTest::qWaitFor([&] { return (app = qobject_cast<ZVShopOrdersApp*>(container->component(id))); }, 5000)
            || !QTest::qWaitFor([app] { return app->isSettingsLoaded() && app->recordList(); }, 10000))
            return nullptr;
        (void)QTest::qWaitFor([] { return !ServiceRegistry::get<ShopCartsStore>().fetchAllIds().isEmpty(); }, 5000);
        // The wait for cart ids above may lapse without failing, so a customer with no orders
        // still opens after 5000 ms. The round trip comes before the throttles because handling
        // its answers can open new throttle windows.
        if (!serverRoundTrip() || !throttlesEnded())
            return nullptr;
        return app;
    }
};
