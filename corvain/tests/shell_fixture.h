/*
 * Puts a window with a root view on top of the services and stores a test shares through the
 * registry. The constructor leaves the shell logged out with the bus not connected; login() must
 * succeed before a test can count on fetched data. It connects, fills the user model, runs the
 * fetches one after another and then fires the event on the local bus. Teardown runs the other
 * way: view, window, queued work, stores, and the registry last.
 */
#pragma once

#include "demo_login.h"

#include "application/zv_application_events.h"
#include "base/desktop/desktop_component_tags.h"
#include "base/desktop/zv_desktop_configuration_model.h"
#include "base/root/zv_root_view.h"
#include "core/factories/zv_edition_components.h"
#include "core/flux/applications_store.h"
#include "core/flux/customers_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "core/intl/intl_helper.h"
#include "core/providers/melvane_providers.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <QWidget>

#include <memory>

// The shell as start-up builds it, against the test server: the services and stores of the registry, the window's
// providers and a root view. login() does what the login road leaves behind: the session user of a demo account,
// the customers, its customer's definitions and root folders fetched and the basic-data-ready event fired.
struct ShellFixture
{
    // Being the first member, it is made before the others and destroyed after them. Its
    // constructor resets the registry before anything below registers, and its destructor resets
    // it again once the stores are gone. The false skips connectBus(), so login() opens the
    // connection.
    StoreFixture fixture { false };
    IntlHelper intl;
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<FoldersStore> folders;
    std::unique_ptr<MetadataDefinitionsStore> definitions;
    std::unique_ptr<CustomersStore> customers;
    std::unique_ptr<ApplicationsStore> applications;
    std::unique_ptr<ShopCartItemsStore> cartItems;
    std::unique_ptr<ShopCartStore> cart;
    std::unique_ptr<QWidget> window;
    ZVRootView* root = nullptr;
    // Application starts heard on the local bus, in order of arrival.
    QList<ZVApplicationStartEvent> started;

    ShellFixture()
    {
        registerDesktopComponentTags();
        ZVEditionComponents::registerAll();
        ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
        ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(&intl));
        // The record store is made first because the folders, definitions, customers and cart
        // items stores take its pointer. The registry gets plain pointers to these stores; the
        // unique_ptr members own them.
        records = std::make_unique<RecordStore>();
        ServiceRegistry::registerExternal<RecordStore>(records.get());
        folders = std::make_unique<FoldersStore>(records.get());
        ServiceRegistry::registerExternal<FoldersStore>(folders.get());
        definitions = std::make_unique<MetadataDefinitionsStore>(records.get());
        ServiceRegistry::registerExternal<MetadataDefinitionsStore>(definitions.get());
        customers = std::make_unique<CustomersStore>(records.get());
        ServiceRegistry::registerExternal<CustomersStore>(customers.get());
        applications = std::make_unique<ApplicationsStore>();
        ServiceRegistry::registerExternal<ApplicationsStore>(applications.get());
        cartItems = std::make_unique<ShopCartItemsStore>(records.get());
        ServiceRegistry::registerExternal<ShopCartItemsStore>(cartItems.get());
        cart = std::make_unique<ShopCartStore>();
        ServiceRegistry::registerExternal<ShopCartStore>(cart.get());
        fixture.localBus->ApplicationEventHandling.OnApplicationStart(
            &fixture, "start", [this](const ZVApplicationStartEvent& event) { started << event; });

        window = std::make_unique<QWidget>();
        window->resize(1260, 768);
        // The providers are on the window before the root view is made under it, so they are in
        // place when its constructor runs. The two entries with false hand out objects the
        // registry already holds; the other two make new ones.
        ZVMultiProvider::install(window.get(),
            { ZVMultiProvider::of<ZVScaffoldModel>([](QObject*) { return new ZVScaffoldModel; }),
                ZVMultiProvider::of<ZVLocaleModel>(
                    [](QObject*) { return &ServiceRegistry::get<ZVLocaleModel>(); }, false),
                ZVMultiProvider::of<ZVUserModel>([this](QObject*) { return fixture.user; }, false),
                ZVMultiProvider::of<ZVDesktopConfigurationModel>(
                    [](QObject*) { return new ZVDesktopConfigurationModel; }) });
        // The test's own user model starts logged out, as the program does.
        fixture.user->clear();
        root = new ZVRootView(window.get());
        // No layout is set on the window, so the root view is given the window's 1260 by 768 by
        // hand.
        root->resize(window->size());
        window->show();
    }

    ~ShellFixture()
    {
        // Deleting a child widget takes it out of its parent, so the window does not delete the
        // view a second time.
        delete root;
        window.reset();
        // Work queued up to here runs while the stores still exist.
        Microtasks::drain();
        // The stores go in the reverse order of their making, which leaves the record store until
        // those holding its pointer are gone.
        cart.reset();
        cartItems.reset();
        applications.reset();
        customers.reset();
        definitions.reset();
        folders.reset();
        records.reset();
    }

    // Logs the demo account in; groups are the user-group values the login road leaves in force.
    bool login(const QString& userName, const QString& userId, const QString& customerId, const QString& customerName,
        const QSet<QString>& groups)
    {
        // Success is read from the state of the bus afterwards; nothing is fetched over a closed
        // one.
        connectAsDemoUser(fixture, userName, userId, customerId);
        if (!fixture.eventBus->isOpen())
            return false;
        // The groups the customer defines, as the login road reads them from the customer record.
        QSet<QString> defined;
        for (const JsonObjectV2& customer : fixture.server.records().records(QStringLiteral("Customer"))) {
            if (customer.getString(QStringLiteral("@rid")) != customerId)
                continue;
            // A customer without a list of groups, like an id that matches no record, leaves the
            // set empty and the login goes on.
            const JsonValue list = customer[QStringLiteral("userGroups")];
            if (list.isList()) {
                for (const JsonValue& group : *list.toList())
                    defined.insert(group.toText());
            }
        }
        fixture.user->setCustomerUserGroups(defined);
        fixture.user->setUserGroups(groups);
        fixture.user->setEffectiveUserGroups(groups);
        fixture.user->setRealCustomerName(customerName);
        fixture.user->setCustomerName(customerName);
        // The || starts a fetch only when the one before has finished. Each may take the 5000 ms
        // settle() allows, so 15 seconds at most; settle() looks at whether a fetch finished, not
        // at what it brought.
        if (!settle(customers->actions.fetch.call()) || !settle(definitions->actions.fetch.call())
            || !settle(folders->actions.fetch.call(DatabaseObject())))
            return false;
        fixture.localBus->BasicDataEventHandling.FireBasicDataReady();
        return true;
    }
};
