#include "handlers.h"
#include "record_calls.h"

#include <QDateTime>
#include <QTimer>

#include <algorithm>
#include <memory>

// What the server's batch processor does: a workflow job runs as an execution of its workflow that the batch
// information answers in the server's shape, with its pushes, and the server writes log entries of what it does
// (logins, saves, jobs).
namespace TestServerHandlers {

namespace {

const QString executionClass = QStringLiteral("JobExecution");
const QString logClass = QStringLiteral("LogEntry");
// How long one step of a workflow run takes; a test makes it short with the server's property of that name.
constexpr int defaultRunStepMs = 1000;
constexpr int runSteps = 4;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

int runStepMs(const TestServer& server)
{
    bool ok = false;
    const int ms = server.property("workflowRunStepMs").toInt(&ok);
    return ok && ms >= 0 ? ms : defaultRunStepMs;
}

void writeLog(TestServer& server, const QString& customer, const QString& user, const QString& text)
{
    if (customer.isEmpty())
        return;
    server.records().create(logClass,
        RecordCalls::object({ { QStringLiteral("active"), 1 }, { QStringLiteral("customer"), customer },
            { QStringLiteral("timestamp"), now() }, { QStringLiteral("log"), text }, { QStringLiteral("user"), user } }));
}

qint64 nextExecutionId(TestServer& server)
{
    qint64 highest = 0;
    for (const JsonObjectV2& run : server.records().records(executionClass))
        highest = std::max(highest, run.getInteger(QStringLiteral("executionId")));
    return highest + 1;
}

// The workflow a job runs: its job field's value up to the first ",".
QString workflowOf(const JsonObjectV2& job)
{
    const QString value = job.getString(job.getString(QStringLiteral("jobField")));
    return value.section(u',', 0, 0).trimmed();
}

JsonObjectV2 jobInfo(const JsonObjectV2& parameters, qint64 created, const JsonValue& started, const JsonValue& updated,
    const JsonValue& ended)
{
    return RecordCalls::object({ { QStringLiteral("jobParameters"),
                                     JsonValue(RecordCalls::object({ { QStringLiteral("parameters"), parameters.toString() },
                                         { QStringLiteral("config"), QStringLiteral("{\"steps\":[\"prepare\",\"run\"]}") } })) },
        { QStringLiteral("createTime"), created }, { QStringLiteral("startTime"), started },
        { QStringLiteral("lastUpdatedTime"), updated }, { QStringLiteral("endTime"), ended } });
}

void push(TestServer& server, const QString& address, const JsonObjectV2& body)
{
    server.push(QStringLiteral("zv.batch.processor.") + address, body.toUtf8());
}

// A workflow job runs as an execution of its workflow, a few steps long: "lastUpdatedTime" moves at every step, then
// the execution ends COMPLETED, or FAILED when the job has no record to work on. The job's pushes name the workflow
// and follow the execution: "ended" comes once the execution has its end and the job its final "status". A job that
// names no workflow fails at once, without an execution.
void runJob(TestServer& server, const JsonObjectV2& job)
{
    const QString workflow = workflowOf(job);
    const QString customer = job.getString(QStringLiteral("customer"));
    const QString user = job.getString(QStringLiteral("user"));
    const QString belongsTo = job.getString(QStringLiteral("belongsTo"));
    const bool fails = belongsTo.isEmpty() || !server.records().record(belongsTo);
    const JsonObjectV2 owner
        = RecordCalls::object({ { QStringLiteral("user"), user }, { QStringLiteral("jobName"), workflow } });
    const JsonObjectV2 step = RecordCalls::object({ { QStringLiteral("jobName"), workflow } });
    const auto finish = [&server, job, customer, owner, step, fails] {
        if (fails) {
            push(server, QStringLiteral("alert.") + customer,
                RecordCalls::object(
                    { { QStringLiteral("message"), QStringLiteral("The job has no record to work on") } }));
            push(server, QStringLiteral("step.failed.") + customer, step);
        } else {
            push(server, QStringLiteral("print.") + customer,
                RecordCalls::object({ { QStringLiteral("message"),
                    QStringLiteral("Processed ") + job.getString(QStringLiteral("name")) } }));
            push(server, QStringLiteral("step.ended.") + customer, step);
        }
        server.records().update(job.getString(QStringLiteral("@rid")),
            RecordCalls::object(
                { { QStringLiteral("status"), fails ? QStringLiteral("FAILED") : QStringLiteral("COMPLETED") } }));
        push(server, QStringLiteral("job.ended"), owner);
    };
    push(server, QStringLiteral("job.created"), owner);
    push(server, QStringLiteral("job.started"), owner);
    push(server, QStringLiteral("step.started.") + customer, step);
    if (workflow.isEmpty() || workflow == QLatin1String("--")) {
        finish();
        return;
    }
    const JsonObjectV2 parameters = RecordCalls::object({ { QStringLiteral("customer"), customer },
        { QStringLiteral("user"), user }, { QStringLiteral("workflowJob"), job.getString(QStringLiteral("@rid")) },
        { QStringLiteral("belongsTo"), belongsTo } });
    const qint64 created = now();
    const qint64 id = nextExecutionId(server);
    const JsonObjectV2 stored = server.records().create(executionClass,
        RecordCalls::object({ { QStringLiteral("executionId"), id }, { QStringLiteral("jobName"), workflow },
            { QStringLiteral("batchStatus"), QStringLiteral("STARTED") }, { QStringLiteral("exitStatus"), QStringLiteral("UNKNOWN") },
            { QStringLiteral("jobInfo"), JsonValue(jobInfo(parameters, created, created, created, JsonValue())) } }));
    const QString rid = stored.getString(QStringLiteral("@rid"));
    writeLog(server, customer, user, QStringLiteral("Workflow %1 started (execution %2)").arg(workflow).arg(id));

    auto* timer = new QTimer(&server);
    timer->setInterval(runStepMs(server));
    auto steps = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, &server,
        [&server, timer, steps, rid, parameters, created, workflow, customer, user, id, fails, finish] {
            const bool last = ++*steps >= runSteps;
            const qint64 at = now();
            const QString status
                = last ? (fails ? QStringLiteral("FAILED") : QStringLiteral("COMPLETED")) : QStringLiteral("STARTED");
            server.records().amend(rid,
                RecordCalls::object({ { QStringLiteral("batchStatus"), status },
                    { QStringLiteral("exitStatus"), last ? status : QStringLiteral("EXECUTING") },
                    { QStringLiteral("jobInfo"),
                        JsonValue(jobInfo(parameters, created, created, at, last ? JsonValue(at) : JsonValue())) } }));
            if (!last)
                return;
            timer->stop();
            timer->deleteLater();
            writeLog(
                server, customer, user, QStringLiteral("Workflow %1 %2 (execution %3)").arg(workflow, status).arg(id));
            finish();
        });
    timer->start();
}

bool succeeded(const QByteArray& reply)
{
    return JsonObjectV2::fromJsonUtf8(reply).getString(QStringLiteral("status")) == QLatin1String("ok");
}

// Every save, create and update of a persister that succeeds leaves a log entry of the session's user.
void logWrites(TestServer& server)
{
    for (const QString& address : server.handlerAddresses()) {
        const bool writes = address.contains(QLatin1String(".persister."))
            && (address.endsWith(QLatin1String(".save")) || address.endsWith(QLatin1String(".create"))
                || address.endsWith(QLatin1String(".update")));
        if (!writes || address == QLatin1String("zv.workflow.job.persister.create"))
            continue;
        const TestServer::AsyncHandler inner = server.handler(address);
        server.setAsyncHandler(address, [&server, inner, address](const TestRequest& request, TestServer::Replier reply) {
            inner(request, [&server, request, address, reply](const QByteArray& answer) {
                if (succeeded(answer)) {
                    const TestUser self = user(server, request);
                    const JsonObjectV2 query = body(request);
                    const QString name = query.getString(QStringLiteral("name"),
                        query.getJsonObject(QStringLiteral("object")).getString(QStringLiteral("name")));
                    writeLog(server, self.customerId, self.userId,
                        QStringLiteral("%1 %2").arg(address.section(u'.', 1, -1), name).trimmed());
                }
                reply(answer);
            });
        });
    }
}

} // namespace

void installBatchJobRuns(TestServer& server)
{
    const QString jobClass = QStringLiteral("WorkflowJob");
    // A job is made by the executor of its user: it names the session's own user, whoever the session is, and a
    // customer the session may act for; without names it is the session's.
    server.setHandler(QStringLiteral("zv.workflow.job.persister.create"), [&server, jobClass](const TestRequest& request) {
        const Call call(server, request);
        if (call.user.customerId.isEmpty())
            return denied(QString());
        if (const QString named = call.text(QStringLiteral("user")); !named.isEmpty() && named != call.user.userId)
            return RecordCalls::denied(QStringLiteral("A workflow job is its own user's"));
        const QString customer = call.text(QStringLiteral("customer")).isEmpty() ? call.user.customerId
                                                                                 : call.text(QStringLiteral("customer"));
        if (!call.mayUse(customer))
            return denied(customer);
        JsonObjectV2 record = call.body;
        record.put(QStringLiteral("customer"), customer);
        if (call.text(QStringLiteral("user")).isEmpty())
            record.put(QStringLiteral("user"), call.user.userId);
        record.put(QStringLiteral("status"), QStringLiteral("NEW"));
        const JsonObjectV2 stored = server.records().create(jobClass, record);
        writeLog(server, customer, call.user.userId,
            QStringLiteral("Workflow job %1 created").arg(stored.getString(QStringLiteral("name"))));
        return ok(RecordCalls::object({ { QStringLiteral("workflowJob"), stored.getString(QStringLiteral("@rid")) } }));
    });
    const QString process = QStringLiteral("zv.batch.processor.process.by.workflowjobid");
    if (const TestServer::AsyncHandler inner = server.handler(process)) {
        server.setAsyncHandler(process, [&server, inner](const TestRequest& request, TestServer::Replier reply) {
            const QString rid = body(request).getString(QStringLiteral("workflowJob"));
            inner(request, [&server, rid, reply](const QByteArray& answer) {
                const std::optional<JsonObjectV2> job = server.records().record(rid);
                reply(answer);
                // The job runs from the event loop, once its caller has the reply.
                if (succeeded(answer) && job)
                    QTimer::singleShot(0, &server, [&server, job = *job] { runJob(server, job); });
            });
        });
    }
    logWrites(server);
    QObject::connect(&server, &TestServer::sessionOpened, &server, [&server](const QString&, const QString& userName) {
        if (const TestUser* who = server.findUserByName(userName))
            writeLog(server, who->customerId, who->userId, QStringLiteral("Login ") + userName);
    });
}

} // namespace TestServerHandlers
