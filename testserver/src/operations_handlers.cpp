/*
 * Gathers figures about the process, the machine and the server's own work into JSON samples, and
 * answers the metrics, disk space and garbage-collect requests with them. installOperations()
 * binds each address to a small lambda that calls a sample builder when a request comes in, so the
 * figures are read afresh each time. The collect request goes through a permission check and a
 * host check, then drops cached content and pushes a new machine sample. The TestServer members at
 * the end supply what the samples and the collect request need from the server's sessions and
 * contents.
 */
#include "demo_content.h"
#include "handlers.h"
#include "operations_feeds.h"
#include "record_calls.h"
#include "status_feeds.h"
#include "stomp_server_session.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QStorageInfo>
#include <QSysInfo>

#include <malloc.h>

namespace TestServerOperations {

namespace {

// Local time in whole seconds with no zone, so two samples taken within one second carry the same
// text.
QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd - HH:mm:ss"));
}

// The "<key>: <n> kB" lines of a /proc file, in bytes.
QHash<QString, qint64> procKilobytes(const QString& path)
{
    // Stays empty when the file cannot be opened; callers read it with value(), which then gives
    // 0.
    QHash<QString, qint64> values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    // Files under /proc report a size of zero, so the text is read in one go rather than in a loop
    // that asks for the end of the file.
    const QList<QByteArray> lines = file.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const qsizetype colon = line.indexOf(':');
        // Lines without the unit, such as a process name or a thread count, are passed over, as is
        // a line that has nothing before its colon.
        if (colon <= 0 || !line.trimmed().endsWith(" kB"))
            continue;
        // "VmRSS:   1234 kB" becomes "1234 kB" after the first trim and "1234" once the three
        // characters of " kB" are cut, and is stored as 1234 * 1024 = 1263616.
        const QByteArray number = line.mid(colon + 1).trimmed().chopped(3).trimmed();
        bool ok = false;
        const qint64 kilobytes = number.toLongLong(&ok);
        if (ok)
            values.insert(QString::fromLatin1(line.left(colon)), kilobytes * 1024);
    }
    return values;
}

JsonValue diskFigures(const QString& path)
{
    QStorageInfo storage(path);
    storage.refresh();
    // A path that is on no mounted volume reports three zeros, so the reply keeps the same keys
    // either way.
    const bool ready = storage.isValid() && storage.isReady();
    JsonObjectV2 disk;
    disk.put(QStringLiteral("total"), ready ? storage.bytesTotal() : qint64(0));
    disk.put(QStringLiteral("free"), ready ? storage.bytesFree() : qint64(0));
    // What an ordinary user may still fill; it can be lower than "free" where the file system
    // reserves blocks for root.
    disk.put(QStringLiteral("usable"), ready ? storage.bytesAvailable() : qint64(0));
    return JsonValue(disk);
}

} // namespace

QString hostName()
{
    // Samples and the host check of the collect request both come here, so a client can send back
    // the name it was given, also when that is the fallback.
    const QString name = QSysInfo::machineHostName();
    return name.isEmpty() ? QStringLiteral("localhost") : name;
}

JsonObjectV2 machineSample(const TestServer& server)
{
    const QHash<QString, qint64> process = procKilobytes(QStringLiteral("/proc/self/status"));
    const QHash<QString, qint64> machineMemory = procKilobytes(QStringLiteral("/proc/meminfo"));
    const qint64 size = process.value(QStringLiteral("VmSize"));
    const qint64 resident = process.value(QStringLiteral("VmRSS"));
    JsonObjectV2 memory;
    memory.put(QStringLiteral("total"), size);
    // Address space that is not resident: 500 MB of VmSize with 120 MB resident gives 380 MB. The
    // lower bound keeps the figure from going negative when VmSize could not be read and counts as
    // 0.
    memory.put(QStringLiteral("free"), std::max<qint64>(0, size - resident));
    memory.put(QStringLiteral("allocated"), resident);
    memory.put(QStringLiteral("maximum"), machineMemory.value(QStringLiteral("MemTotal")));
    memory.put(QStringLiteral("totalfree"), machineMemory.value(QStringLiteral("MemAvailable")));
    JsonObjectV2 disks;
    disks.put(QStringLiteral("root"), diskFigures(QStringLiteral("/")));
    disks.put(QStringLiteral("melvane"), diskFigures(server.uploadFolder()));
    JsonObjectV2 machine;
    machine.put(QStringLiteral("hostname"), hostName());
    machine.put(QStringLiteral("serverBuildVersion"), QStringLiteral("Melvane 4.0.0-test"));
    // Sent as one string holding JSON text, not as a nested list.
    machine.put(QStringLiteral("contexts"), JsonObjectV2(TestServerHandlers::textList(server.openSessionCustomers())).toString());
    machine.put(QStringLiteral("os.name"), QSysInfo::kernelType() == QLatin1String("linux") ? QStringLiteral("Linux")
                                                                                            : QSysInfo::kernelType());
    machine.put(QStringLiteral("os.version"), QSysInfo::kernelVersion());
    machine.put(QStringLiteral("memory"), JsonValue(memory));
    machine.put(QStringLiteral("disks"), JsonValue(disks));
    JsonObjectV2 sample;
    // The host's number: the first 32 bits of its name's SHA-1, the same on every run.
    const QByteArray digest = QCryptographicHash::hash(hostName().toUtf8(), QCryptographicHash::Sha1);
    // Four bytes make eight hex digits, so the number runs up to 4294967295; it is widened to 64
    // bits because a signed 32-bit integer could not hold the upper half.
    sample.put(QStringLiteral("id"), qint64(digest.left(4).toHex().toUInt(nullptr, 16)));
    sample.put(QStringLiteral("timestamp"), stamp());
    sample.put(QStringLiteral("machine"), JsonValue(machine));
    return sample;
}

JsonObjectV2 vertxSample(TestServer& server)
{
    const qint64 handled = server.handledRequests();
    // The count at the previous sample lives in a dynamic property of the server. Before the first
    // sample it is unset and reads as 0, so that sample reports everything handled so far. After
    // samples at 40 and 55 requests the second reports 15. Each call moves the mark, so callers
    // share one series of intervals.
    const qint64 before = server.property("vertxSampleHandled").toLongLong();
    server.setProperty("vertxSampleHandled", handled);
    JsonObjectV2 pool;
    pool.put(QStringLiteral("activeCount"), std::max<qint64>(0, handled - before));
    pool.put(QStringLiteral("pendingTasksCount"), qint64(server.pendingReplies()));
    JsonObjectV2 sample;
    sample.put(QStringLiteral("hostname"), hostName());
    sample.put(QStringLiteral("timestamp"), stamp());
    sample.put(QStringLiteral("backgroundPool"), JsonValue(pool));
    sample.put(QStringLiteral("sessionCount"), qint64(server.openSessionCount()));
    return sample;
}

} // namespace TestServerOperations

namespace TestServerHandlers {

namespace {

// The root user (the maker's) and the users of an active "admin" or "dev" group run the server's routines.
bool mayRunRoutines(const Call& call)
{
    // The maker passes without any record being looked up.
    if (call.isMaker())
        return true;
    // Groups are read from the records on each call, so a changed membership counts from the next
    // request on.
    const auto record = call.server.records().record(call.user.userId);
    if (!record)
        return false;
    for (const QString& rid : record->getStrings(QStringLiteral("userGroups"))) {
        const auto group = call.server.records().record(rid);
        if (!group || group->getInteger(QStringLiteral("active")) < 1)
            continue;
        const QString value = group->getString(QStringLiteral("value"));
        if (value == QLatin1String("admin") || value == QLatin1String("dev"))
            return true;
    }
    return false;
}

} // namespace

// The lambdas keep a pointer to the server, which must therefore outlive its handlers.
void installOperations(TestServer& server)
{
    server.setHandler(QStringLiteral("zv.server.diskspace.getdiskspace"),
        [s = &server](const TestRequest&) { return ok(TestServerStatus::diskspaceReport(*s)); });
    server.setHandler(QStringLiteral("zv.machine.metrics.get.metrics"),
        [s = &server](const TestRequest&) { return ok(TestServerOperations::machineSample(*s)); });
    server.setHandler(QStringLiteral("zv.vertx.metrics.get.metrics"),
        [s = &server](const TestRequest&) { return ok(TestServerOperations::vertxSample(*s)); });
    // Published: nobody reads the reply. Only this host collects, and only for a session that may ask it.
    on(server, "zv.system.routines.do.system.gc", [](const Call& call) {
        if (!mayRunRoutines(call))
            return RecordCalls::denied(QStringLiteral("Only administrators and developers run the server's routines"));
        if (call.text(QStringLiteral("host")) != TestServerOperations::hostName())
            return error(QStringLiteral("Not this host"));
        // Dropping comes before sampling, so that the pushed memory figures already show what was
        // released.
        call.server.dropCaches();
        call.server.push(
            QStringLiteral("zv.machine.metrics.metrics"), TestServerOperations::machineSample(call.server).toUtf8());
        return ok();
    });
}

} // namespace TestServerHandlers

// Names each customer once, however many sessions its users have; a session whose user is no
// longer found adds nothing. Sorting makes the answer independent of the order in which sessions
// are kept.
QStringList TestServer::openSessionCustomers() const
{
    QStringList names;
    for (const QString& userName : m_sessionUsers) {
        if (const TestUser* user = findUser(userName); user && !names.contains(user->customerName))
            names << user->customerName;
    }
    names.sort();
    return names;
}

// Several connections may carry the same session id, which is listed once, at its first
// connection.
QStringList TestServer::connectedSessionIds() const
{
    QStringList ids;
    for (const StompServerSession* session : m_sessions) {
        if (!ids.contains(session->sessionId()))
            ids << session->sessionId();
    }
    return ids;
}

void TestServer::dropCaches()
{
    // Content made from a fixture's description is made again on its next use; uploaded content stays.
    for (auto it = m_contents.begin(); it != m_contents.end();) {
        // erase() already returns the next entry, so only the other branch steps forward.
        if (m_contentDescriptions.contains(it.key()))
            it = m_contents.erase(it);
        else
            ++it;
    }
    // glibc may keep freed blocks for reuse; this asks it to hand them back to the system, without
    // which the resident size might hardly drop.
    malloc_trim(0);
}
