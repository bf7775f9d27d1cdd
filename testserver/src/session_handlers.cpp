/*
 * Sets up the timed status pushes of the test server and its handlers for session, time, title and
 * SSH test calls. Each handler reads the request through a Call where it needs the body or the
 * user, and returns an ok, error, missing or denied reply. Pushes and handlers reach the server
 * through a plain pointer, so neither may outlive it.
 */
#include "handlers.h"
#include "operations_feeds.h"
#include "record_calls.h"
#include "status_feeds.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QTimer>

namespace TestServerHandlers {

namespace {

QString stamp(const QDateTime& time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd - HH:mm:ss"));
}

} // namespace

void startStatusPushes(TestServer& server)
{
    auto* timer = new QTimer(&server);
    // The lambda cannot change a captured int, as its call operator is const, so the count lives
    // behind a shared pointer for as long as the connection does.
    auto tick = std::make_shared<int>(0);
    // With the server as context object the connection ends when the server is destroyed, and the
    // timer, its child, goes with it.
    QObject::connect(timer, &QTimer::timeout, &server, [s = &server, tick] {
        JsonObjectV2 time;
        time.put(QStringLiteral("time"), stamp(QDateTime::currentDateTime()));
        s->push(QStringLiteral("zv.server.time.time"), time.toUtf8());
        // The count is raised before the test, so the four heavier feeds go out on ticks 5, 10, 15
        // and so on, the time on each tick.
        if (++*tick % 5 != 0)
            return;
        s->push(QStringLiteral("zv.server.diskspace.diskspace"), TestServerStatus::diskspaceReport(*s).toUtf8());
        s->push(QStringLiteral("zv.mailer.mail.queue"), TestServerStatus::mailQueueReport(*s).toUtf8());
        s->push(QStringLiteral("zv.machine.metrics.metrics"), TestServerOperations::machineSample(*s).toUtf8());
        s->push(QStringLiteral("zv.vertx.metrics.metrics"), TestServerOperations::vertxSample(*s).toUtf8());
    });
    // The first push comes a second after the start. A second call of this function would add
    // another timer and double the pushes.
    timer->start(1000);
}

void installSessionHandlers(TestServer& server)
{
    TestServer* s = &server;
    // Only the session's own id ends it.
    server.setHandler(QStringLiteral("zv.authentication.logout"), [s](const TestRequest& request) {
        const Call call(*s, request);
        if (call.text(QStringLiteral("sessionId")) != request.sessionId)
            return error(QStringLiteral("Not this session"));
        s->closeSession(request.sessionId);
        return ok();
    });
    server.setHandler(QStringLiteral("zv.authentication.keep.alive"), [s](const TestRequest& request) {
        const Call call(*s, request);
        // Only compares the ids; nothing about the session is changed here.
        return call.text(QStringLiteral("sessionId")) == request.sessionId ? ok()
                                                                           : error(QStringLiteral("Not this session"));
    });
    server.setHandler(QStringLiteral("zv.authentication.generate.password"), [s](const TestRequest& request) {
        const Call call(*s, request);
        const qint64 length = call.body.getInteger(QStringLiteral("maximumLength"));
        // The bound keeps the loop below short, and the password gets exactly this many
        // characters, not fewer.
        if (length < 4 || length > 256)
            return error(QStringLiteral("maximumLength must be 4 to 256"));
        // Leaves out l, o, I, O, 0 and 1, which are easily mistaken for one another.
        static const QString alphabet = QStringLiteral("abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789");
        QString password;
        // bounded() excludes its upper limit, so the index runs from 0 to 55 for these 56
        // characters. Each is drawn on its own, so repeats can occur.
        for (qint64 i = 0; i < length; ++i)
            password += alphabet.at(QRandomGenerator::global()->bounded(int(alphabet.size())));
        JsonObjectV2 result;
        result.put(QStringLiteral("password"), password);
        return ok(result);
    });
    server.setHandler(QStringLiteral("zv.server.time.get.server.time"), [](const TestRequest&) {
        JsonObjectV2 result;
        result.put(QStringLiteral("time"), stamp(QDateTime::currentDateTime()));
        return ok(result);
    });
    server.setHandler(QStringLiteral("zv.application.information.get.title"), [](const TestRequest&) {
        JsonObjectV2 result;
        result.put(QStringLiteral("title"), QStringLiteral("[TEST] Melvane"));
        return ok(result);
    });
    server.setHandler(QStringLiteral("zv.test.ssh.upload.download.test"), [s](const TestRequest& request) {
        const Call call(*s, request);
        // The test writes files on the server's host: testers and the maker's (root) users only.
        if (!call.isMaker() && !holdsGroup(call, QStringLiteral("tester")))
            return RecordCalls::denied(QStringLiteral("Only testers may run the SSH test"));
        // The name is looked at after the rights, so a user without them is denied whatever the
        // body holds.
        const QString name = call.text(QStringLiteral("name"));
        if (name.isEmpty())
            return missing(QStringLiteral("name"));
        JsonObjectV2 result;
        result.put(QStringLiteral("name"), name);
        // No transfer takes place in this handler: both flags are fixed, and bytes is the UTF-8
        // length of the name, 6 for "é.txt".
        result.put(QStringLiteral("uploaded"), true);
        result.put(QStringLiteral("downloaded"), true);
        result.put(QStringLiteral("bytes"), qint64(name.toUtf8().size()));
        return ok(result);
    });
}

} // namespace TestServerHandlers
