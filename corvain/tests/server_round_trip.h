#pragma once

#include "server_waits.h"

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/server_time.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QCoreApplication>
#include <QTest>

// Asks the server for its time twice, one after the other, and waits for the answers. The client's requests share
// one connection and the test server answers them and sends its pushes in the order they came (a handler a test made
// to answer late aside). So once the first answer is in, every answer and push sent before it has been handled, and
// once the second is in, the server has had every request that handling made: what has not followed by then does not.
[[nodiscard]] inline bool serverRoundTrip()
{
    for (int trip = 0; trip < 2; ++trip) {
        // Requests that queued work is about to send go first.
        QCoreApplication::sendPostedEvents();
        Microtasks::drain();
        QFuture<ServerTimeGetServerTimeResult> answer
            = Melvane::_singleton().ServerTime().GetServerTime(ServerTimeGetServerTimeParameters());
        if (!QTest::qWaitFor([&] { return answer.isFinished(); }, ServerWaits::screenMs))
            return false;
    }
    QCoreApplication::sendPostedEvents();
    Microtasks::drain();
    return true;
}
