/*
 * Registers handlers on a TestServer that answer requests about log entries, job executions,
 * workflow jobs and a chat room. installJobs runs the four install functions, each of which builds
 * its addresses from a prefix and gives the server closures to call. Log, batch and workflow
 * requests are answered from the server's record store, while chat rooms live in one hash that the
 * chat closures share. A chat handler answers its caller through the return value and reaches the
 * rest of the room through pushes on addresses ending in the customer id. The closures hold the
 * server by reference, so it has to outlive them.
 */
#include "handlers.h"
#include "record_calls.h"

#include <QTimer>

#include <functional>
#include <memory>

// Log entries, batch jobs and workflows, the chat room, and the services of the
// customer editions.
namespace TestServerHandlers {

namespace {

const QString logPrefix = QStringLiteral("zv.logging.persister.get.log.entry.");
const QString batchInfoPrefix = QStringLiteral("zv.batch.info.get.");
const QString processorPrefix = QStringLiteral("zv.batch.processor.");
const QString chatPrefix = QStringLiteral("zv.chat.room.chat.");

void pushJson(TestServer& server, const QString& address, const JsonObjectV2& body)
{
    server.push(address, body.toUtf8());
}

// The closures take klass and byCustomer by value because these locals are gone by the time a
// request arrives; only the server is held by reference.
void installLogging(TestServer& server)
{
    const QString klass = QStringLiteral("LogEntry");
    const QStringList byCustomer { QStringLiteral("customer") };
    server.setHandler(logPrefix + QStringLiteral("count"), [&server, klass, byCustomer](const TestRequest& request) {
        if (const auto refusal = refuseCustomer(Call(server, request)))
            return *refusal;
        // Counted by their ids: a customer's log holds tens of thousands of entries, each of which a copy would
        // build again.
        const QStringList entries = server.records().ids(klass, RecordCalls::keyEquals(body(request), byCustomer));
        return ok(RecordCalls::object({ { QStringLiteral("count"), qint64(entries.size()) } }));
    });
    server.setHandler(logPrefix + QStringLiteral("ids"), [&server, klass, byCustomer](const TestRequest& request) {
        if (const auto refusal = refuseCustomer(Call(server, request)))
            return *refusal;
        const JsonObjectV2 query = body(request);
        const QStringList ids = server.records().ids(klass, RecordCalls::keyEquals(query, byCustomer));
        // Both values are clamped because QList::mid reads a negative length as "all the rest" and
        // lets a negative start eat into the length. With 5 ids, start 3 and count 10 give the
        // last two, and count -1 becomes 0 and gives none. The explicit qint64 is needed since the
        // literal 0 is an int and std::max wants one type.
        const qint64 start = std::max<qint64>(0, query.getInteger(QStringLiteral("start")));
        const qint64 count = std::max<qint64>(0, query.getInteger(QStringLiteral("count")));
        return ok(RecordCalls::object({ { QStringLiteral("ids"), textList(ids.mid(start, count)) } }));
    });
    server.setHandler(
        logPrefix + QStringLiteral("by.id"), RecordCalls::byId(server, klass, QStringLiteral("logentry")));
}

// Job executions are records of class "JobExecution" with an integer
// "executionId"; workflows are "Workflow".
void installBatchInfo(TestServer& server)
{
    const QString klass = QStringLiteral("JobExecution");
    const QStringList byJob { QStringLiteral("jobName") };
    server.setHandler(
        batchInfoPrefix + QStringLiteral("job.instance.count"), [&server, klass, byJob](const TestRequest& request) {
            // Uses the same filter as job.instances, so this is the total that a caller can page
            // through there.
            const auto runs = server.records().records(klass, RecordCalls::keyEquals(body(request), byJob));
            return ok(RecordCalls::object({ { QStringLiteral("instanceCount"), qint64(runs.size()) } }));
        });
    server.setHandler(
        batchInfoPrefix + QStringLiteral("job.instances"), [&server, klass, byJob](const TestRequest& request) {
            const JsonObjectV2 query = body(request);
            const auto runs = server.records().records(klass, RecordCalls::keyEquals(query, byJob));
            const qint64 start = std::max<qint64>(0, query.getInteger(QStringLiteral("start")));
            const qint64 count = std::max<qint64>(0, query.getInteger(QStringLiteral("count")));
            // Built by hand because execution ids go out as JSON integers, not as the strings that
            // textList takes.
            auto ids = std::make_shared<JsonList>();
            for (const JsonObjectV2& run : runs.mid(start, count))
                ids->append(JsonValue(run.getInteger(QStringLiteral("executionId"))));
            return ok(RecordCalls::object({ { QStringLiteral("instanceIds"), JsonValue(ids) } }));
        });
    server.setHandler(batchInfoPrefix + QStringLiteral("job.info"), [&server, klass](const TestRequest& request) {
        const qint64 id = body(request).getInteger(QStringLiteral("executionId"));
        // The id is a field of the record, not its record id, so the run is found by a predicate
        // instead of a direct lookup.
        const auto run = server.records().first(
            klass, [id](const JsonObjectV2& record) { return record.getInteger(QStringLiteral("executionId")) == id; });
        return run ? ok(*run) : unavailable(QStringLiteral("No job execution %1").arg(id));
    });
    server.setHandler(batchInfoPrefix + QStringLiteral("workflow.names"), [&server](const TestRequest&) {
        QStringList names;
        // No filter is applied: the names of workflows are listed for whoever asks, and two
        // workflows of one name give two entries.
        for (const JsonObjectV2& workflow : server.records().records(QStringLiteral("Workflow")))
            names.append(workflow.getString(QStringLiteral("name")));
        return ok(RecordCalls::object({ { QStringLiteral("workflowNames"), textList(names) } }));
    });
}

void installWorkflows(TestServer& server)
{
    const QString klass = QStringLiteral("WorkflowJob");
    server.setHandler(QStringLiteral("zv.workflow.job.persister.create"),
        RecordCalls::create(server, klass, QStringLiteral("workflowJob")));
    server.setHandler(
        processorPrefix + QStringLiteral("process.by.workflowjobid"), [&server, klass](const TestRequest& request) {
            const QString rid = body(request).getString(QStringLiteral("workflowJob"));
            // The store looks up a record of whatever class the id belongs to, so the class is
            // compared too. An id of, say, a log entry is answered like an unknown one.
            const auto job = server.records().record(rid);
            if (!job || job->getString(QStringLiteral("@class")) != klass)
                return unavailable(QStringLiteral("No workflow job ") + rid);
            const Call call(server, request);
            // The customer is checked before the user, so a session that may not use the job's
            // customer is refused on that ground and learns nothing of the job's user or status.
            if (!call.mayUse(ownerOf(*job)))
                return denied(ownerOf(*job));
            // Only the user who made the job runs it.
            if (job->getString(QStringLiteral("user")) != call.user.userId)
                return RecordCalls::denied(QStringLiteral("A workflow job is run by its own user"));
            // Works as a latch: the update below sets SUBMITTED before the reply is returned, so a
            // second request for the same job finds a status other than NEW and ends here.
            if (job->getString(QStringLiteral("status")) != QLatin1String("NEW"))
                return error(QStringLiteral("The workflow job ran already"));
            // It runs once the reply is out (installBatchJobRuns).
            server.records().update(
                rid, RecordCalls::object({ { QStringLiteral("status"), QStringLiteral("SUBMITTED") } }));
            return ok();
        });
}

// One room per customer: its messages so far and who is in it.
struct ChatRoomState
{
    // Kept in the order they were said and not trimmed, since room.enter replies with the whole
    // list.
    QList<JsonObjectV2> messages;
    // Holds a user at most once, because room.enter looks for the id before it appends. The name
    // is the one found on entering; it is kept so that a departure can be announced when a
    // connection ends and there is no request to take a name from.
    QList<std::pair<QString, QString>> present; // user id, display name
};

// A session speaks only in its own customer's room, and only as its own user.
std::optional<QByteArray> refusedOutsideRoom(TestServer& server, const TestRequest& request, bool withUser = true)
{
    const JsonObjectV2 query = body(request);
    const TestUser self = user(server, request);
    // A returned value is the finished refusal to send, and nullopt lets the call go on. withUser
    // is false for who.is.here, which acts on the room as a whole and reads no user from the body.
    if (query.getString(QStringLiteral("customer")) != self.customerId
        || (withUser && query.getString(QStringLiteral("user")) != self.userId))
        return RecordCalls::denied(QStringLiteral("Not a member of that chat room"));
    return std::nullopt;
}

// Prefers the name in the user's record and falls back to the session's user name when the record
// is missing or its name is empty.
QString displayName(TestServer& server, const TestRequest& request, const QString& userId)
{
    const auto record = server.records().record(userId);
    if (record && !record->getString(QStringLiteral("name")).isEmpty())
        return record->getString(QStringLiteral("name"));
    return user(server, request).userName;
}

using ChatRooms = std::shared_ptr<QHash<QString, ChatRoomState>>;
using MemberAct = std::function<QByteArray(
    const TestRequest&, const JsonObjectV2& query, const QString& customer, const QString& userId, ChatRoomState&)>;

// A request of a room member: the sender checked first, then the act on the room of the member's customer.
TestServer::Handler memberCall(TestServer& server, const ChatRooms& rooms, MemberAct act)
{
    // Copying the shared pointer into the closure keeps the rooms alive after installChat returns
    // and lets the handlers work on the same hash.
    return [&server, rooms, act](const TestRequest& request) {
        if (const auto refusal = refusedOutsideRoom(server, request))
            return *refusal;
        const JsonObjectV2 query = body(request);
        const QString customer = query.getString(QStringLiteral("customer"));
        // The index operator creates an empty room on a customer's first call. The act gets a
        // reference into the hash, which an insertion of another customer's room may invalidate,
        // so an act must not add rooms or keep the reference.
        return act(request, query, customer, query.getString(QStringLiteral("user")), (*rooms)[customer]);
    };
}

// For kind "user.entered" and customer "c1" the address is
// "zv.chat.room.chat.user.entered.message.c1".
void pushPresence(
    TestServer& server, const QString& kind, const QString& customer, const QString& userId, const QString& name)
{
    pushJson(server, chatPrefix + kind + QStringLiteral(".message.") + customer,
        RecordCalls::object({ { QStringLiteral("user"), userId }, { QStringLiteral("username"), name } }));
}

void installChat(TestServer& server)
{
    auto rooms = std::make_shared<QHash<QString, ChatRoomState>>();
    server.setHandler(chatPrefix + QStringLiteral("room.enter"),
        memberCall(server, rooms,
            [&server](const TestRequest& request, const JsonObjectV2&, const QString& customer, const QString& userId,
                ChatRoomState& room) {
                // Entering again, for instance from a second connection, adds no entry and pushes
                // nothing, but still gets the messages in the reply.
                const bool inside = std::any_of(room.present.cbegin(), room.present.cend(),
                    [&](const auto& entry) { return entry.first == userId; });
                if (!inside) {
                    const QString name = displayName(server, request, userId);
                    room.present.append({ userId, name });
                    pushPresence(server, QStringLiteral("user.entered"), customer, userId, name);
                }
                return ok(RecordCalls::object({ { QStringLiteral("objects"), objectList(room.messages) } }));
            }));
    server.setHandler(chatPrefix + QStringLiteral("room.leave"),
        memberCall(server, rooms,
            [&server](const TestRequest& request, const JsonObjectV2&, const QString& customer, const QString& userId,
                ChatRoomState& room) {
                // removeIf returns how many entries it took out, so leaving a room one is not in
                // succeeds without a push.
                if (room.present.removeIf([&](const auto& entry) { return entry.first == userId; }) > 0)
                    pushPresence(
                        server, QStringLiteral("user.left"), customer, userId, displayName(server, request, userId));
                return ok();
            }));
    server.setHandler(chatPrefix + QStringLiteral("say"),
        memberCall(server, rooms,
            [&server](const TestRequest& request, const JsonObjectV2& query, const QString& customer,
                const QString& userId, ChatRoomState& room) {
                // Trimmed before the test, so a message of blanks counts as empty, and "  hi " is
                // stored and pushed as "hi".
                const QString message = query.getString(QStringLiteral("message")).trimmed();
                if (message.isEmpty())
                    return error(QStringLiteral("An empty message is not said"));
                // One object is both stored and pushed, so a member who enters later reads the
                // same fields as those who were listening. The time is the sender's text, passed
                // on as it came.
                const JsonObjectV2 said
                    = RecordCalls::object({ { QStringLiteral("username"), displayName(server, request, userId) },
                        { QStringLiteral("message"), message },
                        { QStringLiteral("time"), query.getString(QStringLiteral("time")) } });
                room.messages.append(said);
                pushJson(server, chatPrefix + QStringLiteral("message.") + customer, said);
                return ok();
            }));
    // A user whose last connection ends has left the room, as the server notices a closed socket.
    QObject::connect(&server, &TestServer::connectionEnded, &server,
        [&server, rooms](const QString& sessionId, const QString& userName) {
            // The signal brings a user name, while the rooms are kept by customer id and user id,
            // so the user is looked up first.
            const TestUser* gone = server.findUserByName(userName);
            if (!gone)
                return;
            // The ended session is skipped because it may still be in the list. With sessions s1
            // and s2 of one user, the end of s1 finds s2 and changes nothing; the end of s2 finds
            // no other and goes on to the room.
            for (const QString& other : server.connectedSessionIds()) {
                const TestUser* still = server.sessionUser(other);
                if (other != sessionId && still && still->userId == gone->userId)
                    return;
            }
            // find is used instead of the index operator so that a customer who never used the
            // chat gets no empty room here.
            auto room = rooms->find(gone->customerId);
            if (room == rooms->end())
                return;
            const auto left = std::find_if(room->present.cbegin(), room->present.cend(),
                [gone](const auto& entry) { return entry.first == gone->userId; });
            if (left == room->present.cend())
                return;
            // Copied before the erase, which destroys the entry that the iterator points to.
            const QString name = left->second;
            room->present.erase(left);
            pushPresence(server, QStringLiteral("user.left"), gone->customerId, gone->userId, name);
        });
    // Answered with one user-entered push per user in the room.
    server.setHandler(chatPrefix + QStringLiteral("who.is.here"), [&server, rooms](const TestRequest& request) {
        if (const auto refusal = refusedOutsideRoom(server, request, false))
            return *refusal;
        const QString customer = body(request).getString(QStringLiteral("customer"));
        // value returns a copy, and an empty room for an unknown customer, so nothing is added to
        // the hash. The copy also fixes who is announced, even if someone enters or leaves before
        // the timer fires.
        const auto present = rooms->value(customer).present;
        // A zero timer fires from the event loop, after this handler has returned its reply. With
        // the server as context object, the pushes are dropped if it is destroyed first.
        QTimer::singleShot(0, &server, [&server, customer, present] {
            for (const auto& [userId, name] : present) {
                pushPresence(server, QStringLiteral("user.entered"), customer, userId, name);
            }
        });
        return ok();
    });
}

} // namespace

void installJobs(TestServer& server)
{
    installLogging(server);
    installBatchInfo(server);
    installWorkflows(server);
    installChat(server);
}

} // namespace TestServerHandlers
