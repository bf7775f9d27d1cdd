#pragma once

#include "server_waits.h"
#include "session_fixture.h"

#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core_vantle/utils/service_registry.h"

#include <QObject>
#include <QTest>

#include <memory>
#include <optional>

// A session of the program's services logged in through the HTTP login against the loopback server with the demo
// fixtures, for the screens that show records field by field.
struct MetadataSession
{
    std::unique_ptr<SessionFixture> session = std::make_unique<SessionFixture>();
    int basicDataReady = 0;
    std::unique_ptr<QObject> context = std::make_unique<QObject>();

    // False, with a warning that names the step, when start-up, the login or the basic data failed.
    bool logIn(const QString& userName, const QString& password)
    {
        if (!session->start()) {
            qWarning("The server or the session's services did not start");
            return false;
        }
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus.BasicDataEventHandling.OnBasicDataReady(context.get(), "ready", [this](const auto&) { ++basicDataReady; });
        QFuture<LoginAnswer> login = session->application->login(userName, password);
        if (!QTest::qWaitFor([&] { return login.isFinished(); }, ServerWaits::loginMs)) {
            qWarning("The login of %s had no answer in %d ms", qPrintable(userName), ServerWaits::loginMs);
            return false;
        }
        if (login.resultCount() != 1) {
            QString reason = QStringLiteral("no answer");
            try {
                login.waitForFinished();
            } catch (const MessageException& error) {
                reason = error.message();
            } catch (const std::exception& error) {
                reason = QString::fromUtf8(error.what());
            }
            qWarning("The login of %s failed: %s", qPrintable(userName), qPrintable(reason));
            return false;
        }
        if (!QTest::qWaitFor([this] { return basicDataReady > 0; }, ServerWaits::loginMs)) {
            qWarning("The basic data after the login of %s did not come in %d ms", qPrintable(userName),
                ServerWaits::loginMs);
            return false;
        }
        return true;
    }

    // The application's label tree as the desktop loads it after the login; false when the loading did not end.
    bool loadLabels()
    {
        ZVDesktopConfigurationModel configuration;
        QFuture<void> labels = configuration._doLoadLabels();
        return QTest::qWaitFor([&] { return labels.isFinished(); }, 10000);
    }

    // The record from the server, with its cached parent folders, as a screen holds it.
    std::optional<DatabaseObject> record(const QString& id)
    {
        auto& records = ServiceRegistry::get<RecordStore>();
        std::optional<QString> next = id;
        std::optional<DatabaseObject> first;
        while (next && !next->isEmpty()) {
            if (!records.fetch(*next)) {
                QFuture<void> done = records.actions.fetch.call(*next);
                if (!QTest::qWaitFor([&] { return done.isFinished(); }, 10000))
                    return std::nullopt;
            }
            const std::optional<DatabaseObject> found = records.fetch(*next);
            if (!found)
                return first;
            if (!first)
                first = found;
            next = found->parent();
        }
        return first;
    }

    // The record, or an empty one with a warning when the server has none.
    DatabaseObject recordOrEmpty(const QString& id)
    {
        const std::optional<DatabaseObject> found = record(id);
        if (!found)
            qWarning("record %s not found", qPrintable(id));
        return found.value_or(DatabaseObject());
    }

    // The record's panel as a file's side panel shows it (no file type), on screen; null without the record.
    std::unique_ptr<ZVMetadataContainer> panel(const QString& id, ZVMetadataContainerMode mode, QSize size = {})
    {
        const std::optional<DatabaseObject> found = record(id);
        if (!found)
            return nullptr;
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = *found;
        parameters.mode = mode;
        parameters.hideFileType = true;
        auto container = std::make_unique<ZVMetadataContainer>(std::move(parameters));
        if (size.isValid())
            container->resize(size);
        container->show();
        return container;
    }

    [[nodiscard]] TestServer& server() const { return *session->server; }
};
