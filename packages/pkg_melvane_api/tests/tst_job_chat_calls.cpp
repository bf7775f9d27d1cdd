/*
 * Calls the typed job, chat and edition services through the Melvane singleton and checks both
 * their answers and the pushes that the calls set off. init() builds a new SessionFixture for a
 * test function or data row and cleanup() destroys it, so edited records and a changed user id do
 * not reach the next test. Push tests register handlers of a Received, wait until the server
 * counts a subscription, make the call and then compare the collected lines in order. The waits
 * are needed because subscribing is asynchronous, and a push sent too early would reach nobody.
 */
#include "session_fixture.h"

#include "pkg_melvane_api/api/batch_info.h"
#include "pkg_melvane_api/api/batch_processor.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/drumm_finders.h"
#include "pkg_melvane_api/api/drumm_validators.h"
#include "pkg_melvane_api/api/stock_item_viewer_data_fetcher.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/api/workflow_job_persister.h"

#include <QTest>

namespace {

// Every payload a handler got, written down as "<class>: <compact JSON>".
struct Received
{
    // Handlers with different tags append to this one list, so comparing it checks the order of
    // arrival across addresses as well as the contents.
    QStringList payloads;

    // Builds a handler that appends to this object through a captured this pointer. The Received
    // must therefore stay at its address and be alive whenever a push is delivered.
    template <typename Payload> VertxHandler handler(const QString& tag)
    {
        // The tag is captured by value because the handler runs long after this function has
        // returned.
        return makeVertxHandler([this, tag](const VertxPayload& payload, const VertxReply&) {
            // payloadOf gives null when the push did not arrive as a Payload. Writing "untyped"
            // then makes the comparison fail with readable text instead of dereferencing null. A
            // typed print push becomes, for example, print: {"message":"x"}.
            const Payload* typed = payloadOf<Payload>(payload);
            payloads << tag + QStringLiteral(": ") + (typed ? typed->json().toString() : QStringLiteral("untyped"));
        });
    }
};

} // namespace

// Batch jobs and workflows with their pushes, the chat room, and the edition services, against the loopback server.
class TestJobChatCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, before the first init(). Warnings and errors are still printed.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    // A failed check here makes Qt Test skip the test function, so the tests can rely on an open
    // fixture.
    void init()
    {
        // make_unique builds the new fixture before the assignment would destroy an old one. Two
        // fixtures would overlap if cleanup() had not emptied the pointer first.
        m = std::make_unique<SessionFixture>();
        QVERIFY(m->isOpen());
    }

    // Qt Test calls this after a failed test function too, so an early return from QVERIFY still
    // tears the fixture down.
    void cleanup() { m.reset(); }

    // The job list: the count, the instance ids from 0, one job execution per id.
    void jobList()
    {
        // One reference serves the whole test; the parameter objects below are reused too, so a
        // later call keeps each field that is not set again.
        _BatchInfo& api = Melvane::_singleton().BatchInfo();
        BatchInfoGetJobInstanceCountParameters count;
        count.jobName(QStringLiteral("importJob"));
        const auto counted = outcome(api.GetJobInstanceCount(count));
        QVERIFY(counted.result);
        QCOMPARE(counted.result->instanceCount(), 2);
        BatchInfoGetJobInstancesParameters instances;
        instances.jobName(QStringLiteral("importJob"));
        instances.start(0);
        // The explicit qint64 gives both arguments of std::min one type. With two instances this
        // asks for min(2, 10) = 2 ids.
        instances.count(std::min<qint64>(counted.result->instanceCount(), 10));
        const auto listed = outcome(api.GetJobInstances(instances));
        QVERIFY(listed.result);
        QCOMPARE(listed.result->instanceIds(), QList<qint64>({ 7, 9 }));
        BatchInfoGetJobInfoParameters info;
        // An id from the instance list is passed on as an execution id: 7 is the first of 7 and 9,
        // and the answer must name execution 7.
        info.executionId(listed.result->instanceIds().constFirst());
        const auto execution = outcome(api.GetJobInfo(info));
        QVERIFY(execution.result);
        QCOMPARE(execution.result->executionId(), 7);
        // The parameters are a JSON text inside the JSON answer, so they have to be parsed a
        // second time before a field can be read.
        const JsonObjectV2 parameters = JsonObjectV2::fromJsonString(execution.result->json()
                                                                         .getJsonObject(QStringLiteral("jobInfo"))
                                                                         .getJsonObject(QStringLiteral("jobParameters"))
                                                                         .getString(QStringLiteral("parameters")));
        QCOMPARE(parameters.getString(QStringLiteral("customer")), QStringLiteral("#21:1"));
        // An unknown execution is a failed call with status "unavailable", unlike an unknown job
        // name below.
        info.executionId(99);
        QVERIFY(outcome(api.GetJobInfo(info)).error->isUnavailable());
        instances.jobName(QStringLiteral("noSuchJob"));
        // A job name that does not exist gives a successful, empty list, so result is expected to
        // be present here. Start and count are still 0 and 2 from the earlier call.
        QCOMPARE(outcome(api.GetJobInstances(instances)).result->instanceIds(), QList<qint64>());
        const auto names = outcome(api.GetWorkflowNames(BatchInfoGetWorkflowNamesParameters()));
        QCOMPARE(
            names.result->workflowNames(), QStringList({ QStringLiteral("Drukproef"), QStringLiteral("Publiceren") }));
    }

    // Running a workflow: Create, then ProcessByWorkflowJobId; the progress arrives as typed pushes.
    void workflowRunIsPushed_data()
    {
        // belongsTo is the record the job works on, owner the user it is created for, and expected
        // the full list of pushes in order.
        QTest::addColumn<QString>("belongsTo");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QStringList>("expected");
        // The %1 stays in this template, because arg() returns a new string; the rows can fill it
        // several times.
        const QString job = QStringLiteral("{\"user\":\"%1\",\"jobName\":\"Drukproef\"}");
        QTest::newRow("own job") << QStringLiteral("#31:0") << QStringLiteral("#25:10")
                                 << QStringList { QStringLiteral("created: ") + job.arg(QStringLiteral("#25:10")),
                                        QStringLiteral("started: ") + job.arg(QStringLiteral("#25:10")),
                                        QStringLiteral("step started: {\"jobName\":\"Drukproef\"}"),
                                        QStringLiteral("print: {\"message\":\"Processed logo.png\"}"),
                                        QStringLiteral("step ended: {\"jobName\":\"Drukproef\"}"),
                                        QStringLiteral("ended: ") + job.arg(QStringLiteral("#25:10")) };
        // The null belongsTo leaves the job without a record. It is still created and started,
        // then gives an alert and a failed step, and the ended push comes even so.
        QTest::newRow("a failing job") << QString() << QStringLiteral("#25:10")
                                       << QStringList { QStringLiteral("created: ") + job.arg(QStringLiteral("#25:10")),
                                              QStringLiteral("started: ") + job.arg(QStringLiteral("#25:10")),
                                              QStringLiteral("step started: {\"jobName\":\"Drukproef\"}"),
                                              QStringLiteral(
                                                  "alert: {\"message\":\"The job has no record to work on\"}"),
                                              QStringLiteral("step failed: {\"jobName\":\"Drukproef\"}"),
                                              QStringLiteral("ended: ") + job.arg(QStringLiteral("#25:10")) };
    }

    // Handlers are registered before the job is created, since the first expected push already
    // belongs to Create and not to the run.
    void workflowRunIsPushed()
    {
        QFETCH(QString, belongsTo);
        QFETCH(QString, owner);
        QFETCH(QStringList, expected);
        _BatchProcessor& processor = Melvane::_singleton().BatchProcessor();
        Received received;
        processor.OnJobCreated(received.handler<BatchProcessorJobCreatedMessagePayload>(QStringLiteral("created")));
        processor.OnJobStarted(received.handler<BatchProcessorJobStartedMessagePayload>(QStringLiteral("started")));
        processor.OnJobEnded(received.handler<BatchProcessorJobEndedMessagePayload>(QStringLiteral("ended")));
        processor.OnStepStarted(
            received.handler<BatchProcessorStepStartedMessagePayload>(QStringLiteral("step started")));
        processor.OnStepEnded(received.handler<BatchProcessorStepEndedMessagePayload>(QStringLiteral("step ended")));
        processor.OnStepFailed(received.handler<BatchProcessorStepFailedMessagePayload>(QStringLiteral("step failed")));
        processor.OnAlert(received.handler<BatchProcessorAlertMessagePayload>(QStringLiteral("alert")));
        // This handler is kept because unregistering at the end needs the same handler that was
        // registered.
        const VertxHandler print
            = processor.OnPrint(received.handler<BatchProcessorPrintMessagePayload>(QStringLiteral("print")));
        // Waits for the address registered last and takes the earlier registrations as done by
        // then.
        QTRY_COMPARE(m->client->server.subscriptionCount(QStringLiteral("zv.batch.processor.print.#21:1")), 1);

        WorkflowJobPersisterCreateParameters job(QStringLiteral("logo.png"), m->customerId(), owner, belongsTo,
            QStringLiteral("File"), { QStringLiteral("#33:0") }, QStringLiteral("workflow"));
        // The job's form holds the workflow under the job field, as the executor's form does.
        JsonObjectV2 form = job.json().clone();
        // The field is set on a clone of the parameters' JSON, and fromJson() below turns the
        // changed form back into typed parameters.
        form.put(QStringLiteral("workflow"), QStringLiteral("Drukproef"));
        const auto created = outcome(
            Melvane::_singleton().WorkflowJobPersister().Create(WorkflowJobPersisterCreateParameters::fromJson(form)));
        QVERIFY(created.result);
        BatchProcessorProcessByWorkflowJobIdParameters run;
        run.workflowJob(created.result->workflowJob());
        // The same parameters are sent again further down, so run must keep the job's id.
        QCOMPARE(outcome(processor.ProcessByWorkflowJobId(run)).status(), QStringLiteral("ok"));
        // Pushes and the call's answer arrive separately, so the list is awaited. The match is
        // exact: one push too many or in another order fails as well.
        QTRY_COMPARE(received.payloads, expected);
        // Reads the record from the server's own store instead of asking through the API.
        QCOMPARE(m->records().record(created.result->workflowJob())->getString(QStringLiteral("context")),
            QStringLiteral("user"));
        // A job can be run once. The second request for the same id is answered with "error", also
        // when the first run had a failing step.
        QCOMPARE(outcome(processor.ProcessByWorkflowJobId(run)).status(), QStringLiteral("error"));

        processor.UnregisterOnPrint(print);
        // hasHandlers() asks the client's own bus, so no wait for the server is needed after
        // unregistering.
        QVERIFY(!m->client->eventBus->hasHandlers(QStringLiteral("zv.batch.processor.print.#21:1")));
    }

    // A job names the session's own user: one for another user of the customer is refused and not stored.
    void jobForAnotherUserIsRefused()
    {
        // The count is taken first, so the test does not depend on how many jobs the fixture
        // starts with.
        const qsizetype before = m->records().records(QStringLiteral("WorkflowJob")).size();
        WorkflowJobPersisterCreateParameters job(QStringLiteral("logo.png"), m->customerId(), QStringLiteral("#25:11"),
            QStringLiteral("#31:0"), QStringLiteral("File"), { QStringLiteral("#33:0") }, QStringLiteral("workflow"));
        // The call differs from the accepted one above mainly in the user, #25:11 where the
        // session belongs to #25:10. Customer and file are within reach, so the refusal is about
        // the user.
        QCOMPARE(outcome(Melvane::_singleton().WorkflowJobPersister().Create(job)).status(), QStringLiteral("denied"));
        QCOMPARE(m->records().records(QStringLiteral("WorkflowJob")).size(), before);
    }

    // Per-customer pushes exist only while the customer id is known; the service-wide ones need only the bus.
    void pushesWithoutCustomer()
    {
        // Two spaces make the id blank without being empty, which a plain isEmpty() test would let
        // through. The addresses checked below end in the same two spaces for that reason.
        m->client->user->setCustomerId(QStringLiteral("  "));
        Received received;
        // The handlers are named so that each return value can be compared with what was passed
        // in.
        const VertxHandler alert = received.handler<BatchProcessorAlertMessagePayload>(QStringLiteral("alert"));
        const VertxHandler chat = received.handler<ChatRoomChatMessagePayload>(QStringLiteral("chat"));
        const VertxHandler job = received.handler<BatchProcessorJobCreatedMessagePayload>(QStringLiteral("job"));
        // The caller gets its handler back even when nothing was registered, so a returned handler
        // is no proof of a subscription.
        QCOMPARE(Melvane::_singleton().BatchProcessor().OnAlert(alert), alert);
        QCOMPARE(Melvane::_singleton().ChatRoom().OnChat(chat), chat);
        QCOMPARE(Melvane::_singleton().BatchProcessor().OnJobCreated(job), job);
        QVERIFY(!m->client->eventBus->hasHandlers(QStringLiteral("zv.batch.processor.alert.  ")));
        QVERIFY(!m->client->eventBus->hasHandlers(QStringLiteral("zv.chat.room.chat.message.  ")));
        // This address carries no customer id, and the registration goes through with the blank
        // one.
        QVERIFY(m->client->eventBus->hasHandlers(QStringLiteral("zv.batch.processor.job.created")));

        // Unregistering with a blank customer leaves the handler of the real customer alone.
        m->client->user->setCustomerId(QStringLiteral("#21:1"));
        // Registers under the real customer first, so that there is a handler which the blank
        // unregistration could wrongly remove.
        Melvane::_singleton().ChatRoom().OnChat(chat);
        // This time the id is a null string, where the first half of the test used spaces.
        m->client->user->setCustomerId(QString());
        Melvane::_singleton().ChatRoom().UnregisterOnChat(chat);
        QVERIFY(m->client->eventBus->hasHandlers(QStringLiteral("zv.chat.room.chat.message.#21:1")));
    }

    // Registering on a closed bus returns the handler but leaves nothing behind on the address, so
    // callers have to register once the bus is open.
    void pushesBeforeTheBusIsOpen()
    {
        Melvane::_singleton().disconnect();
        // Closing takes effect later. Registering while the bus still counts as open would test
        // the ordinary case instead.
        QTRY_VERIFY(!m->client->eventBus->isOpen());
        Received received;
        const VertxHandler chat = received.handler<ChatRoomChatMessagePayload>(QStringLiteral("chat"));
        QCOMPARE(Melvane::_singleton().ChatRoom().OnChat(chat), chat);
        QVERIFY(!m->client->eventBus->hasHandlers(QStringLiteral("zv.chat.room.chat.message.#21:1")));
    }

    // Entering, saying and leaving: the room's pushes arrive as typed payloads; the room keeps what was said.
    void chatRoom()
    {
        _ChatRoom& room = Melvane::_singleton().ChatRoom();
        Received received;
        room.OnChat(received.handler<ChatRoomChatMessagePayload>(QStringLiteral("chat")));
        room.OnUserEntered(received.handler<ChatRoomUserEnteredMessagePayload>(QStringLiteral("entered")));
        room.OnUserLeft(received.handler<ChatRoomUserLeftMessagePayload>(QStringLiteral("left")));
        // The user-left address is registered last, so its subscription is the one to wait for
        // before entering.
        QTRY_COMPARE(
            m->client->server.subscriptionCount(QStringLiteral("zv.chat.room.chat.user.left.message.#21:1")), 1);

        ChatRoomEnterParameters enter;
        enter.customer(m->customerId());
        enter.user(m->userId());
        const auto first = outcome(room.Enter(enter));
        QVERIFY(first.result);
        // Enter answers with what was said earlier, and in a new fixture that is nothing.
        QCOMPARE(first.result->objects().size(), 0);
        ChatRoomSayParameters say;
        say.customer(m->customerId());
        say.user(m->userId());
        say.time(QStringLiteral("09:05:07"));
        say.message(QStringLiteral("Goedemorgen"));
        QCOMPARE(outcome(room.Say(say)).status(), QStringLiteral("ok"));
        // Only the message is replaced; customer, user and time stay. A blank message is refused,
        // and the list compared below has no chat push for it.
        say.message(QStringLiteral("   "));
        QCOMPARE(outcome(room.Say(say)).status(), QStringLiteral("error"));
        ChatRoomWhoIsHereParameters who;
        who.customer(m->customerId());
        // WhoIsHere answers "ok" and the people present come as pushes: it causes the second
        // "entered" line in the expected list.
        QCOMPARE(outcome(room.WhoIsHere(who)).status(), QStringLiteral("ok"));
        // The three are entered from Enter, chat from Say and entered from WhoIsHere. Leaving
        // before they arrive could put "left" ahead of one of them.
        QTRY_COMPARE(received.payloads.size(), 3);
        ChatRoomLeaveParameters leave;
        leave.customer(m->customerId());
        leave.user(m->userId());
        QCOMPARE(outcome(room.Leave(leave)).status(), QStringLiteral("ok"));

        const QString ann = QStringLiteral("{\"user\":\"#25:10\",\"username\":\"Ann de Wit\"}");
        QTRY_COMPARE(received.payloads,
            QStringList({ QStringLiteral("entered: ") + ann,
                QStringLiteral("chat: {\"username\":\"Ann de Wit\",\"message\":\"Goedemorgen\",\"time\":\"09:05:07\"}"),
                QStringLiteral("entered: ") + ann, QStringLiteral("left: ") + ann }));
        // Entering again after leaving returns the one accepted message; the refused blank one was
        // not kept.
        const auto again = outcome(room.Enter(enter));
        QVERIFY(again.result);
        QCOMPARE(again.result->objects().size(), 1);
        QCOMPARE(
            again.result->objects().constFirst().getString(QStringLiteral("message")), QStringLiteral("Goedemorgen"));
    }

    // Two refusals, each with a single wrong field: another user within the session's own
    // customer, then the session's own user in another customer.
    void chatOnlyAsOneself()
    {
        ChatRoomSayParameters say;
        say.customer(m->customerId());
        say.user(QStringLiteral("#25:11"));
        say.time(QStringLiteral("10:00:00"));
        say.message(QStringLiteral("Ik ben Bram"));
        QCOMPARE(outcome(Melvane::_singleton().ChatRoom().Say(say)).status(), QStringLiteral("denied"));
        ChatRoomEnterParameters enter;
        enter.customer(QStringLiteral("#21:2"));
        enter.user(m->userId());
        QCOMPARE(outcome(Melvane::_singleton().ChatRoom().Enter(enter)).status(), QStringLiteral("denied"));
    }

    // The order processor's answer comes on the session's ready address, its messages as print pushes.
    void simpleOrderProcessorAnswersOnItsReadyAddress()
    {
        Received received;
        // The address is built from the session id, so the answer reaches the session that sent
        // the order. It must match the sessionId given in the request below.
        const QString ready = _Vissel::SimpleOrderProcessorReadyAddress(m->sessionId);
        QVERIFY(ready.startsWith(QStringLiteral("global.vissel.simple.order.processor.ready.")));
        Melvane::_singleton().GenericSendPublish().OnMessage(
            ready, received.handler<GenericResult>(QStringLiteral("ready")));
        Melvane::_singleton().BatchProcessor().OnPrint(
            received.handler<BatchProcessorPrintMessagePayload>(QStringLiteral("print")));
        QTRY_COMPARE(m->client->server.subscriptionCount(ready), 1);
        VisselSimpleOrderProcessorParameters order;
        order.user(m->userId());
        order.customer(m->customerId());
        order.sessionId(m->sessionId);
        order.folder(QStringLiteral("#30:1"));
        order.file(QStringLiteral("#31:1"));
        order.ordernummer(QStringLiteral("2026-17"));
        order.dryRun(true);
        QCOMPARE(outcome(Melvane::_singleton().Vissel().SimpleOrderProcessor(order)).status(), QStringLiteral("ok"));
        // The "ok" answer of the call is not the end of the work. The print message comes first
        // and the ready message closes the run, in that order.
        QTRY_COMPARE(received.payloads,
            QStringList({ QStringLiteral("print: {\"message\":\"Order 2026-17 checked\"}"),
                QStringLiteral("ready: {\"ok\":true}") }));

        const auto names = outcome(Melvane::_singleton().Vissel().GetSimpleOrderProcessorImpositionTemplateNames({}));
        QCOMPARE(names.result->names(), QStringList({ QStringLiteral("A3 2-up"), QStringLiteral("A2 4-up") }));
        const auto layouts = outcome(Melvane::_singleton().Vissel().GetSimpleOrderProcessorImpositionTemplateSlots({}));
        // The slots are compared as text, so the key order matters too: "A3 2-up" before "A2
        // 4-up", as in the list of names.
        QCOMPARE(layouts.result->templateSlots().toString(),
            QStringLiteral("{\"A3 2-up\":{\"count\":2,\"size\":\"A4\"},\"A2 4-up\":{\"count\":4,\"size\":\"A4\"}}"));
    }

    // Maps an uploaded sheet, then repeats the request with one field changed to show that the
    // session id is checked.
    void briefingMapper()
    {
        // The sheet reaches the server as a temporary file, as an upload leaves it.
        const TestTempFile sheet = m->client->server.addTempFile(
            QByteArrayLiteral("Filiaal;Titel\n12;Lente\n14;Zomer\n"), QStringLiteral("csv"), QStringLiteral("briefing.csv"));
        VisselBriefingMapperParameters briefing;
        briefing.tempfileId(sheet.id);
        briefing.tempfileExtension(QStringLiteral("csv"));
        briefing.sessionId(m->sessionId);
        briefing.performClusterCheck();
        // The sheet has three lines. Skipping one leaves two, which is what the report's "2 rows
        // mapped, 1 header rows skipped" counts.
        briefing.skipRows(1);
        briefing.customer(m->customerId());
        briefing.user(m->userId());
        const auto mapped = outcome(Melvane::_singleton().Vissel().BriefingMapper(briefing));
        QVERIFY(mapped.result);
        QCOMPARE(mapped.result->objectValue().getString(QStringLiteral("enclosingfolder")),
            QStringLiteral("briefing-briefing"));
        QCOMPARE(mapped.result->objectValue().getString(QStringLiteral("archive")), QStringLiteral("zip"));
        QVERIFY(!mapped.result->objectValue().getString(QStringLiteral("tempfileId")).isEmpty());
        // Only the beginning of the report is fixed here, so text after it may change freely.
        QVERIFY(mapped.result->report().startsWith(QStringLiteral("Briefing briefing.csv: 2 rows mapped, 1 header rows skipped")));
        // The temporary file and the other fields are as before, so "denied" comes from the
        // session id alone.
        briefing.sessionId(QStringLiteral("someone-else"));
        QCOMPARE(outcome(Melvane::_singleton().Vissel().BriefingMapper(briefing)).status(), QStringLiteral("denied"));
    }

    // A file-name check: the record itself among the ids means no duplicate; another file of that name is one.
    void findFile_data()
    {
        // The name is also what findFile() uses to decide how it prepares the two records, so a
        // new row may need a change there.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("ids");
        QTest::newRow("only the record itself")
            << QStringLiteral("poster.pdf") << QStringList { QStringLiteral("#31:0") };
        QTest::newRow("a second file") << QStringLiteral("flyer.pdf")
                                       << QStringList { QStringLiteral("#31:0"), QStringLiteral("#31:1") };
        QTest::newRow("no file") << QStringLiteral("none.pdf") << QStringList();
    }

    // Rewrites files #31:0 and #31:1 to suit the row and then searches one week. For poster.pdf
    // only the first file matches, for flyer.pdf both do, and for none.pdf neither.
    void findFile()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, ids);
        const JsonObjectV2 week = JsonObjectV2::fromJsonString(
            QStringLiteral("{\"customer\":\"#21:2\",\"year\":\"2026\",\"week\":\"17\"}"));
        // Each record gets its own clone, so setting a name or week on one does not show up in the
        // other.
        JsonObjectV2 first = week.clone();
        // In the none.pdf row the record is called other.pdf, which leaves the search without a
        // match.
        first.put(QStringLiteral("name"), name == QLatin1String("none.pdf") ? QStringLiteral("other.pdf") : name);
        m->records().update(QStringLiteral("#31:0"), first);
        JsonObjectV2 second = week.clone();
        second.put(QStringLiteral("name"), name == QLatin1String("flyer.pdf") ? name : QStringLiteral("other.pdf"));
        // Outside the flyer.pdf row the second file differs in both name and week (18 instead of
        // 17), so it cannot be found by accident.
        second.put(
            QStringLiteral("week"), name == QLatin1String("flyer.pdf") ? QStringLiteral("17") : QStringLiteral("18"));
        m->records().update(QStringLiteral("#31:1"), second);

        DrummFindersFindFileParameters find;
        find.customer(QStringLiteral("#21:2"));
        find.name(name);
        find.year(QStringLiteral("2026"));
        find.week(QStringLiteral("17"));
        const auto found = outcome(Melvane::_singleton().DrummFinders().FindFile(find));
        // Finding no file is a success with an empty id list, so this must hold in the none.pdf
        // row too.
        QVERIFY(found.result);
        QCOMPARE(found.result->ids(), ids);
    }

    // matched and validated are separate answers: a file can be on record and still break a rule.
    void beanRules_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<bool>("matched");
        QTest::addColumn<bool>("validated");
        QTest::addColumn<int>("findings");
        QTest::newRow("complete and on file")
            << QStringLiteral("{\"name\":\"logo.png\",\"year\":\"2026\",\"week\":\"17\"}") << true << true << 0;
        // The file is found, but the missing week gives one finding and keeps validated false.
        QTest::newRow("no week") << QStringLiteral("{\"name\":\"logo.png\",\"year\":\"2026\"}") << true << false << 1;
        // An unknown file is not validated and has no findings either, so an empty report alone
        // does not mean that the record is valid.
        QTest::newRow("unknown file") << QStringLiteral("{\"name\":\"x.png\",\"year\":\"2026\",\"week\":\"1\"}")
                                      << false << false << 0;
    }

    void beanRules()
    {
        QFETCH(QString, record);
        QFETCH(bool, matched);
        QFETCH(bool, validated);
        QFETCH(int, findings);
        DrummValidatorsValidateBeanRulesParameters rules;
        rules.customer(QStringLiteral("#21:1"));
        rules.locale(QStringLiteral("nl_NL"));
        rules.verbose();
        rules.object(JsonObjectV2::fromJsonString(record));
        const auto checked = outcome(Melvane::_singleton().DrummValidators().ValidateBeanRules(rules));
        QVERIFY(checked.result);
        // The flags and the report come back on the object itself.
        const JsonObjectV2 object = checked.result->object();
        QCOMPARE(object.getBoolean(QStringLiteral("fileMatched")), matched);
        QCOMPARE(object.getBoolean(QStringLiteral("validated")), validated);
        QCOMPARE(object.getJsonObject(QStringLiteral("validationReport")).getObjects(QStringLiteral("objects")).size(),
            findings);
    }

    void stockItem_data()
    {
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        QTest::addColumn<qint64>("value");
        QTest::newRow("summed amounts") << QStringLiteral("#25:10") << QStringLiteral("voorraad")
                                        << QStringLiteral("ok") << qint64(42);
        // A name without amounts gives "ok" with value 0, not an error.
        QTest::newRow("nothing of that name")
            << QStringLiteral("#25:10") << QStringLiteral("gereserveerd") << QStringLiteral("ok") << qint64(0);
        // The value column is filler in this row: a refused call has no result to compare it with.
        QTest::newRow("stamped with another user")
            << QStringLiteral("#25:11") << QStringLiteral("voorraad") << QStringLiteral("denied") << qint64(0);
    }

    // The parameters are created while the user service holds actingUser, and that id is put back
    // to #25:10 before the call. The order matters: restoring it before the parameters exist would
    // make the third row an ordinary, accepted request.
    void stockItem()
    {
        QFETCH(QString, actingUser);
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(qint64, value);
        m->client->user->setUserId(actingUser);
        StockItemViewerDataFetcherFetchParameters fetch;
        m->client->user->setUserId(QStringLiteral("#25:10"));
        fetch.customer(m->customerId());
        fetch.name(name);
        fetch.file(QStringLiteral("#31:0"));
        const auto fetched = outcome(Melvane::_singleton().StockItemViewerDataFetcher().Fetch(fetch));
        // Checked first, so that a call that fails unexpectedly is reported by its status before
        // the result is looked at.
        QCOMPARE(fetched.status(), status);
        if (fetched.result) {
            QCOMPARE(fetched.result->objectValue(), value);
            QCOMPARE(fetched.result->label(), name + QStringLiteral(" in stock"));
        }
    }

private:
    // Owns the client side and the server of the running test; empty between tests.
    std::unique_ptr<SessionFixture> m;
};

// The waits and the network need an event loop, which the core application made here provides
// without a GUI.
QTEST_GUILESS_MAIN(TestJobChatCalls)
#include "tst_job_chat_calls.moc"
