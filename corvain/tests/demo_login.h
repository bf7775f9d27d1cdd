#pragma once

#include "store_fixture.h"

// Connects the fixture as a user of the test server's demo fixtures, whose records the server then holds.
inline void connectAsDemoUser(
    StoreFixture& fixture, const QString& userName, const QString& userId, const QString& customerId)
{
    QVERIFY(fixture.server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES)));
    fixture.sessionId = fixture.server.openSession(userName);
    fixture.user->setSessionId(fixture.sessionId);
    fixture.user->setUserId(userId);
    fixture.user->setCustomerId(customerId);
    fixture.connectBus();
}
