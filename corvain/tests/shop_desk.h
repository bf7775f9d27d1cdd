#pragma once

#include "metadata_session.h"

#include "application/zv_tabbed_application_container.h"
#include "core/factories/zv_widget_factory.h"
#include "core/io/local_event_bus.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QTest>
#include <QVBoxLayout>

// One logged-in client with a window that hosts the shop's applications and their side panels, and the alerts and
// error messages it has shown.
struct ShopDesk
{
    MetadataSession session;
    std::unique_ptr<QWidget> window;
    ZVTabbedApplicationContainer* container = nullptr;
    QStringList alerts;
    QStringList errors;
    // The details each error came with, empty for none.
    QStringList errorDetails;
    QStringList fatalErrors;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();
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
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.AlertEventHandling.OnAlert(context.get(), "alerts", [this](const AlertEvent& event) { alerts << event.message; });
        bus.ErrorEventHandling.OnError(context.get(), "errors", [this](const SimpleErrorEvent& event) {
            errors << event.message;
            errorDetails << event.details.value_or(QString());
        });
        bus.ErrorEventHandling.OnFatalError(
            context.get(), "fatal", [this](const FatalErrorEvent& event) { fatalErrors << event.message; });
        return true;
    }

    // The component the container made for a start of the tag, with the payload.
    template <typename App> App* open(const QString& tag, const QString& payload = {})
    {
        const QString id = QStringLiteral("app-%1").arg(++opened);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo { .componentId = id, .componentTag = tag, .componentUnique = id, .payload = payload });
        App* app = nullptr;
        if (!QTest::qWaitFor([&] { return (app = qobject_cast<App*>(container->component(id))); }, 5000))
            return nullptr;
        return app;
    }

    // The side panel of the class that the container shows now, if any.
    template <typename Panel> Panel* panel() const { return window->findChild<Panel*>(); }

    [[nodiscard]] TestServer& server() const { return session.server(); }
    [[nodiscard]] QList<TestRequest> requests(const QString& address) const { return session.session->requestsTo(address); }
};
