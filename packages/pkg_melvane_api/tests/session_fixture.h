#pragma once

#include "client_fixture.h"

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/result.h"

#include <QFuture>
#include <QTest>

#include <memory>
#include <optional>

// What a call ended with: its result or its error (neither when it did not finish).
template <typename R> struct Outcome
{
    std::optional<R> result;
    std::optional<ErrorResult> error;
    [[nodiscard]] QString status() const { return error ? error->status() : QStringLiteral("ok"); }
};

template <typename R> Outcome<R> outcome(QFuture<R> future)
{
    Outcome<R> done;
    if (!settle(future))
        return done;
    try {
        done.result = future.result();
    } catch (const ErrorResult& error) {
        done.error = error;
    }
    return done;
}

// The client connected over the bus to a test server that holds the demo fixture records, logged in as one of the
// fixture users: "ann.dewit" (#25:10 of customer #21:1) unless told otherwise.
class SessionFixture
{
public:
    explicit SessionFixture(const QString& userName = QStringLiteral("ann.dewit"))
        : client(std::make_unique<ClientFixture>())
    {
        QString why;
        loaded = client->server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &why);
        if (!loaded)
            qWarning("fixtures: %s", qPrintable(why));
        sessionId = client->server.openSession(userName);
        const TestUser* user = client->server.sessionUser(sessionId);
        if (user) {
            client->user->setSessionId(sessionId);
            client->user->setUserId(user->userId);
            client->user->setCustomerId(user->customerId);
            client->user->setCustomerName(user->customerName);
        }
        Melvane::_singleton().connect(sessionId);
    }

    [[nodiscard]] bool isOpen() const
    {
        return loaded && QTest::qWaitFor([this] { return client->eventBus->isOpen(); }, 5000);
    }
    [[nodiscard]] RecordDatabase& records() const { return client->server.records(); }
    [[nodiscard]] QString userId() const { return client->user->userId(); }
    [[nodiscard]] QString customerId() const { return client->user->customerId(); }

    std::unique_ptr<ClientFixture> client;
    QString sessionId;
    bool loaded = false;
};
