/*
 * Logs a client in, shows a window with an application container and starts applications in it
 * over the local event bus. A start event carries an id and a tag, the container's callback makes
 * the widget for the tag, and open polls the container for that id. logIn has to succeed before
 * open, since it creates the container.
 */
#pragma once

#include "metadata_session.h"

#include "application/zv_tabbed_application_container.h"
#include "base/applications/zv_administration_app.h"
#include "core/factories/zv_widget_factory.h"
#include "core/io/local_event_bus.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QTest>
#include <QVBoxLayout>

// One logged-in client with a window that hosts applications and their slide-outs.
struct Desk
{
    // Declared first, so destroyed last: the window and its widgets go while the session still
    // exists.
    MetadataSession session;
    std::unique_ptr<QWidget> window;
    // Null until logIn succeeds, then owned by the window.
    ZVTabbedApplicationContainer* container = nullptr;
    QStringList errors;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
    // Numbers the ids and is not reset here. ConnectorDesk::launch counts on with it, so app-1 may
    // be followed by panel-2.
    int opened = 0;

    // A demo user's password is its user name unless given.
    bool logIn(const QString& user, const QString& password = {})
    {
        if (!session.logIn(user, password.isEmpty() ? user : password))
            return false;
        window = std::make_unique<QWidget>();
        window->resize(1300, 800);
        new ZVProvider<ZVScaffoldModel>(window.get(), [](QObject*) { return new ZVScaffoldModel; });
        auto* layout = new QVBoxLayout(window.get());
        container = new ZVTabbedApplicationContainer(
            { .create = [](const QString& tag, const JsonMapPtr& parameters) -> QWidget* {
                 const auto creator = ZVWidgetFactory().factory(tag);
                 return creator ? (*creator)(QString(), JsonObjectV2(JsonValue(parameters))) : nullptr;
             } },
            window.get());
        layout->addWidget(container);
        window->show();
        // Registered last, so errors holds nothing that was fired during the login or while the
        // window was built.
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnError(
            context.get(), "errors", [this](const SimpleErrorEvent& event) { errors << event.message; });
        return true;
    }

    // The application of the tag, once its settings and records are in.
    ZVAdministrationApp* open(const QString& tag)
    {
        const QString id = QStringLiteral("app-%1").arg(++opened);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(
            id, ZVApplicationInfo { .componentId = id, .componentTag = tag, .componentUnique = id });
        ZVAdministrationApp* app = nullptr;
        // The cast gives null both while the component is absent and when it is of another class,
        // so either case ends in the time-out. The second wait runs only once app is set.
        if (!QTest::qWaitFor([&] { return (app = qobject_cast<ZVAdministrationApp*>(container->component(id))); }, 5000)
            || !QTest::qWaitFor([app] { return app->isSettingsLoaded() && app->recordList(); }, ServerWaits::screenMs))
            return nullptr;
        (void)QTest::qWaitFor([app] { return app->recordList()->filteredCount() > 0; }, 5000);
        // A list without records is no failure: the wait above then lasts its full five seconds
        // and the application is returned all the same.
        return app;
    }

    // A stored view setting of the logged-in user.
    void storeSetting(const QString& name, const QString& value)
    {
        JsonObjectV2 setting;
        setting.put(QStringLiteral("name"), name + QStringLiteral("-vantle"));
        setting.put(QStringLiteral("value"), value);
        setting.put(QStringLiteral("user"), ServiceRegistry::get<ZVApiUserModel>().userId());
        setting.put(QStringLiteral("customer"), ServiceRegistry::get<ZVApiUserModel>().customerId());
        setting.put(QStringLiteral("active"), 1);
        (void)session.server().records().create(QStringLiteral("UserSetting"), setting);
    }

    // Selects the records in the list, as clicks on their rows do.
    static void select(ZVAdministrationApp* app, const QStringList& ids)
    {
        // Cleared first, so that the ids alone end up selected, whatever was selected before.
        app->recordList()->doSelectNone();
        for (const QString& id : ids)
            app->recordList()->_ON_SelectChanged(id, true);
        app->_ON_SelectionChanged(ids);
    }

    [[nodiscard]] QList<TestRequest> requests(const QString& address) const { return session.session->requestsTo(address); }
};
