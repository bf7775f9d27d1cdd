/*
 * Checks which server pushes become alerts or popups for the logged-in user, and how the chat
 * listener enters and leaves the room. The user "ann" lives in the fixture, while "anna" acts
 * through otherCall() over REST, so her calls reach the components as pushes from the server.
 * Handlers set up in init() collect alerts and popups in two lists. Tests first wait until the
 * server has the subscription, since a push sent earlier would be lost, and then act. Where
 * nothing may happen, a server round trip comes before the check.
 */
#include "base/desktop/footer/zv_batch_job_notifier.h"
#include "base/desktop/footer/zv_chat_listener.h"
#include "server_round_trip.h"
#include "store_test_support.h"

#include "pkg_melvane_api/io/vertx_rest_exchange.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include <algorithm>
#include <memory>

// The footer's batch-job notifier and chat listener against the loopback server; a second user of the same
// customer acts through a connection of its own (the REST endpoint, under its own session).
class TstFooterNotifiers : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // Session of the second user, which otherCall() uses when it is given none. It is opened anew
    // for each test, as the server is new too.
    QString m_otherSession;
    // Both lists are cleared in init(), because one test object serves all the test functions.
    QStringList m_alerts;
    QList<PopupNotificationEvent> m_popups;

    TestServer& server() const { return m_fixture->server; }

    // A call of the other user (or of another session), answered before this returns.
    JsonObjectV2 otherCall(const QString& address, const JsonObjectV2& parameters, const QString& session = {})
    {
        QNetworkAccessManager network;
        // The session id is part of the path, so the server knows the caller by it; the address
        // and parameters travel in the form body.
        QNetworkRequest request(
            QUrl(server().restUrl() + QStringLiteral("/rest/") + (session.isEmpty() ? m_otherSession : session)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        QNetworkReply* reply = network.post(request, VertxRestExchange::formBody(address, parameters));
        // The wait runs the event loop, which the loopback server needs to answer. After five
        // seconds an empty object is returned, and a caller's check of the status then fails
        // instead of the test hanging.
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
            return {};
        const JsonObjectV2 answer = JsonObjectV2::fromJsonUtf8(reply->readAll());
        reply->deleteLater();
        return answer;
    }

    static JsonObjectV2 object(std::initializer_list<std::pair<const char*, QString>> entries)
    {
        JsonObjectV2 object;
        for (const auto& [key, value] : entries)
            object.put(QString::fromLatin1(key), value);
        return object;
    }

    // A workflow job of the user, made and run by a connection of that user's other than the notifier's: a job is
    // always its own user's.
    void runJob(const QString& userName, const QString& jobName)
    {
        // A new session for the job's owner, apart from the fixture's, so even a job of "ann"
        // reaches the notifier as a push and not as an answer to its own call.
        const QString session = server().openSession(userName);
        // Short steps let the job finish well within the time the QTRY checks wait.
        server().setProperty("workflowRunStepMs", 5);
        // The job's field holds the workflow, which the server's pushes name.
        const JsonObjectV2 created = otherCall(QStringLiteral("zv.workflow.job.persister.create"),
            object({ { "name", jobName }, { "jobField", "workflow" }, { "workflow", jobName },
                { "user", server().findUserByName(userName)->userId }, { "customer", "#3:1" }, { "status", "NEW" },
                { "belongsTo", "#3:1" } }),
            session);
        // The new job's id comes out of the create answer and is needed to start it. If it is
        // missing, the whole answer is printed with the failure.
        const QString job = created.getJsonObject(QStringLiteral("result")).getString(QStringLiteral("workflowJob"));
        QVERIFY2(!job.isEmpty(), qPrintable(created.toString()));
        const JsonObjectV2 run = otherCall(
            QStringLiteral("zv.batch.processor.process.by.workflowjobid"), object({ { "workflowJob", job } }), session);
        QCOMPARE(run.getString(QStringLiteral("status")), QStringLiteral("ok"));
    }

    // Lists the room calls of the fixture's own session in order, without their common prefix, so
    // an address ending in "room.enter" becomes "enter". Calls made by the other user are filtered
    // out by session.
    QStringList chatRequests() const
    {
        QStringList sent;
        for (const TestRequest& request : server().receivedRequests()) {
            if (request.sessionId == m_fixture->sessionId
                && request.address.startsWith(QLatin1String("zv.chat.room.chat.room.")))
                sent << request.address.mid(QStringLiteral("zv.chat.room.chat.room.").size());
        }
        return sent;
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>();
        // "ann" is the beginning of "anna" on purpose: the mention and job tests need two names
        // that a plain prefix comparison would mix up.
        m_fixture->user->setUserName(QStringLiteral("ann"));
        server().addUser({ QStringLiteral("anna"), QStringLiteral("secret"), QStringLiteral("anna@example.com"),
            QStringLiteral("#5:2"), QStringLiteral("#3:1"), QStringLiteral("Morvelt") });
        m_otherSession = server().openSession(QStringLiteral("anna"));
        m_alerts.clear();
        m_popups.clear();
        // The bus belongs to the fixture, so these handlers are set up again for each test and go
        // away with it.
        m_fixture->localBus->AlertEventHandling.OnAlert(
            this, "alert", [this](const AlertEvent& event) { m_alerts << event.message; });
        m_fixture->localBus->PopupNotificationEventHandling.OnNotification(
            this, "popup", [this](const PopupNotificationEvent& event) { m_popups << event; });
    }

    void cleanup() { m_fixture.reset(); }

    void alertsForTheUsersOwnJobsOnly()
    {
        ZVBatchJobNotifier notifier;
        QTRY_COMPARE(server().subscriptionCount(QStringLiteral("zv.batch.processor.job.ended")), 1);
        runJob(QStringLiteral("anna"), QStringLiteral("Export of anna"));
        // Step pushes reach the notifier too, and raise nothing.
        QTRY_VERIFY(server().subscriptionCount(QStringLiteral("zv.batch.processor.step.ended.#3:1")) == 1);
        // The server pushes the job's end right after it marks the job done.
        QTRY_VERIFY(
            std::ranges::any_of(server().records().records(QStringLiteral("WorkflowJob")), [](const JsonObjectV2& job) {
                // A job that has left NEW and SUBMITTED has been run, so its pushes are due; the
                // round trip that follows gives them time to arrive.
                const QString status = job.getString(QStringLiteral("status"));
                return job.getString(QStringLiteral("name")) == QLatin1String("Export of anna")
                    && status != QLatin1String("NEW") && status != QLatin1String("SUBMITTED");
            }));
        QVERIFY(serverRoundTrip());
        QVERIFY(m_alerts.isEmpty());
        runJob(QStringLiteral("ann"), QStringLiteral("Export"));
        // The whole list is compared, so a late alert for the other user's job would fail here as
        // well.
        QTRY_COMPARE(m_alerts,
            (QStringList {
                "Batch job 'Export' received", "Batch job 'Export' started", "Batch job 'Export' processed" }));
    }

    void alertsInDutch()
    {
        ZVBatchJobNotifier notifier;
        notifier.setLocale(QLocale(QStringLiteral("nl_NL")));
        QTRY_COMPARE(server().subscriptionCount(QStringLiteral("zv.batch.processor.job.ended")), 1);
        runJob(QStringLiteral("ann"), QStringLiteral("Export"));
        QTRY_COMPARE(m_alerts.size(), 3);
        QCOMPARE(m_alerts.last(), QStringLiteral("Batch job 'Export' uitgevoerd"));
    }

    void aReconnectRegistersTheJobPushesOnce()
    {
        ZVBatchJobNotifier notifier;
        QTRY_COMPARE(server().subscriptionCount(QStringLiteral("zv.batch.processor.job.created")), 1);
        // The disconnect event is fired on the local bus alone, and the test waits for the count
        // to fall to 0. Otherwise the later 1 could be the old registration.
        m_fixture->localBus->WebSocketEventHandling.FireWebSocketDisconnected();
        QTRY_COMPARE(server().subscriptionCount(QStringLiteral("zv.batch.processor.job.created")), 0);
        m_fixture->localBus->WebSocketEventHandling.FireWebSocketConnected();
        // Two connection events in a row must still leave one registration; two would raise each
        // alert twice. The round trip below lets a surplus one show up before the last count.
        m_fixture->localBus->WebSocketEventHandling.FireWebSocketConnected();
        QTRY_COMPARE(server().subscriptionCount(QStringLiteral("zv.batch.processor.job.created")), 1);
        QVERIFY(serverRoundTrip());
        QCOMPARE(server().subscriptionCount(QStringLiteral("zv.batch.processor.job.created")), 1);
    }

    void mentions_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("popsUp");
        // A mention is "@" and the user's name, followed by a blank or the end of the message.
        // "@anna" holds "@ann" but goes on with a letter, so it raises no popup.
        QTest::newRow("the name and a blank") << "@ann can you look?" << true;
        QTest::newRow("the name at the end") << "thanks @ann" << true;
        QTest::newRow("a longer name beginning with it") << "@anna can you look?" << false;
        QTest::newRow("a longer name at the end") << "thanks @anna" << false;
        QTest::newRow("the name without @") << "ann is away" << false;
    }
    void mentions()
    {
        QFETCH(QString, message);
        QFETCH(bool, popsUp);
        ZVChatListener listener;
        QTRY_COMPARE(chatRequests(), (QStringList { "leave", "enter" }));
        // The message is sent once the server has the subscription; sent earlier, its push could
        // not reach the listener.
        QTRY_COMPARE(server().subscriptionCount(QStringLiteral("zv.chat.room.chat.message.#3:1")), 1);
        const JsonObjectV2 said = otherCall(QStringLiteral("zv.chat.room.chat.say"),
            object({ { "customer", "#3:1" }, { "user", "#5:2" }, { "time", "10:00:00" }, { "message", message } }));
        QCOMPARE(said.getString(QStringLiteral("status")), QStringLiteral("ok"));
        if (popsUp) {
            QTRY_COMPARE(m_popups.size(), 1);
            // The title carries the sender's name although the call gave just the user id "#5:2".
            QCOMPARE(m_popups.first().message, QStringLiteral("anna says:"));
            QCOMPARE(m_popups.first().detail, message);
        } else {
            QVERIFY(serverRoundTrip());
            QVERIFY(m_popups.isEmpty());
        }
    }

    void connectedLeavesReregistersAndEnters()
    {
        ZVChatListener listener;
        QTRY_COMPARE(chatRequests(), (QStringList { "leave", "enter" }));
        m_fixture->localBus->WebSocketEventHandling.FireWebSocketConnected();
        // A connection event makes the listener leave before it enters, as it does at the start,
        // and the subscription count stays at 1 because the old registration is replaced.
        QTRY_COMPARE(chatRequests(), (QStringList { "leave", "enter", "leave", "enter" }));
        QCOMPARE(server().subscriptionCount(QStringLiteral("zv.chat.room.chat.message.#3:1")), 1);
        // The server asks who is there: the listener enters again.
        server().push(QStringLiteral("zv.chat.room.chat.are.you.there.message.#3:1"), "{}");
        // The fifth request is a bare "enter": the answer to the question does not leave the room
        // first.
        QTRY_COMPARE(chatRequests().size(), 5);
        QCOMPARE(chatRequests().last(), QStringLiteral("enter"));
        QVERIFY(listener.isListening());
    }

    void disposalLeavesTwice()
    {
        auto listener = std::make_unique<ZVChatListener>();
        QTRY_COMPARE(chatRequests(), (QStringList { "leave", "enter" }));
        // Destroying the listener sends two leave calls with no enter between them and drops its
        // subscription, so the server keeps no registration for an object that is gone.
        listener.reset();
        QTRY_COMPARE(chatRequests(), (QStringList { "leave", "enter", "leave", "leave" }));
        QTRY_COMPARE(server().subscriptionCount(QStringLiteral("zv.chat.room.chat.message.#3:1")), 0);
    }
};

QTEST_MAIN(TstFooterNotifiers)
#include "tst_footer_notifiers.moc"
