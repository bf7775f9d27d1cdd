#pragma once

#include "core/application/application.h"
#include "core/io/local_event_bus.h"
#include "main/start_up.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "testserver/test_server.h"

#include <QList>
#include <QStringList>
#include <QTest>

#include <memory>

// The program's services as start-up registers them, against a loopback server with the demo fixtures.
struct SessionFixture
{
    std::unique_ptr<TestServer> server = std::make_unique<TestServer>();
    Application* application = nullptr;
    // Fixture files a test adds to the demo data, loaded after it.
    QStringList extraFixtures;

    // False when the server or the registry could not be set up.
    bool start()
    {
        if (!server->loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES)))
            return false;
        for (const QString& path : std::as_const(extraFixtures)) {
            QString error;
            if (!server->loadFixtureFile(path, &error)) {
                qWarning("%s", qPrintable(error));
                return false;
            }
        }
        if (!server->listen())
            return false;
        ServiceRegistry::reset();
        StartUp::CommandLine commandLine;
        commandLine.rest = server->restUrl();
        commandLine.socket = server->socketUrl();
        StartUp::initDependencies(commandLine);
        application = dynamic_cast<Application*>(ServiceRegistry::find<IApplication>());
        return application != nullptr;
    }

    ~SessionFixture()
    {
        Melvane::_singleton().disconnect();
        ServiceRegistry::reset();
    }

    [[nodiscard]] QList<TestRequest> requestsTo(const QString& address) const
    {
        QList<TestRequest> found;
        for (const TestRequest& request : server->receivedRequests()) {
            if (request.address == address)
                found << request;
        }
        return found;
    }

    [[nodiscard]] QStringList addresses() const
    {
        QStringList list;
        for (const TestRequest& request : server->receivedRequests())
            list << request.address;
        return list;
    }
};
