#pragma once

#include "demo_login.h"
#include "store_test_support.h"

#include "core/application/application.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/providers/melvane_providers.h"

#include <pkg_rate_limit/zv_call_debouncer.h>

#include <QStandardPaths>

// The client logged in as demo of Morvelt on a test server with the demo fixtures, with the application's per-user
// settings, the providers, the record cache and the metadata definitions of the customer; every timer on a manual
// clock.
struct ListFiltersBed
{
    ManualClock clock;
    StoreFixture fixture { false };
    Application* application = nullptr;
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<MetadataDefinitionsStore> definitions;

    // False when the login or the definitions failed.
    bool start()
    {
        QStandardPaths::setTestModeEnabled(true);
        connectAsDemoUser(fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"));
        if (!fixture.eventBus->isOpen())
            return false;
        fixture.user->setUserName(QStringLiteral("demo"));
        fixture.user->setCustomerName(QStringLiteral("Morvelt"));
        fixture.user->setRealCustomerId(QStringLiteral("#21:0"));
        fixture.user->setRealCustomerName(QStringLiteral("Morvelt"));
        application = ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
        ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
        records = std::make_unique<RecordStore>();
        ServiceRegistry::registerExternal<RecordStore>(records.get());
        definitions = std::make_unique<MetadataDefinitionsStore>(records.get());
        ServiceRegistry::registerExternal<MetadataDefinitionsStore>(definitions.get());
        const QFuture<void> fetched = definitions->actions.fetch.call();
        if (!QTest::qWaitFor([&] {
                clock.flush();
                return fetched.isFinished();
            }, 5000))
            return false;
        clock.flush();
        return !definitions->fetchAll().isEmpty();
    }

    ~ListFiltersBed() { ZVCallDebouncer::instance().cancelAll(); }

    // The stored value of the session user's setting of that full name, or none.
    [[nodiscard]] std::optional<QString> stored(const QString& name)
    {
        const std::optional<JsonObjectV2> found
            = fixture.server.records().first(QStringLiteral("UserSetting"), [&name](const JsonObjectV2& record) {
                  return record.getString(QStringLiteral("name")) == name
                      && record.getString(QStringLiteral("user")) == QLatin1String("#25:0");
              });
        if (!found)
            return std::nullopt;
        return found->getString(QStringLiteral("value"));
    }

    // Stores a setting of the user at the server, as an earlier session would have left it.
    void store(const QString& name, const QString& value)
    {
        JsonObjectV2 setting;
        setting.put(QStringLiteral("name"), name);
        setting.put(QStringLiteral("value"), value);
        setting.put(QStringLiteral("user"), QStringLiteral("#25:0"));
        setting.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
        setting.put(QStringLiteral("active"), 1);
        (void)fixture.server.records().create(QStringLiteral("UserSetting"), setting);
    }
};
