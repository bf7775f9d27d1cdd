/*
 * Builds the JSON bodies that report the server's disks and mail queue, and holds the two
 * TestServer setters that change those figures. Each setter stores its value first and then pushes
 * a freshly built report, so listeners receive the new state. The report functions only read the
 * server.
 */
#include "status_feeds.h"

#include "testserver/test_server.h"

#include <QDateTime>
#include <QStorageInfo>

namespace TestServerStatus {

namespace {

struct DiskFigures
{
    qint64 total = 0;
    qint64 free = 0;
    qint64 usable = 0;
};

// A measured disk as the file system reports it now; a fixed one as full as its forced status says (a "low" disk
// has a tenth left, a "lower" one a fiftieth).
DiskFigures figuresOf(const TestServer& server, const TestDisk& disk)
{
    if (!disk.path.isEmpty()) {
        QStorageInfo storage(disk.path == QLatin1String(":data") ? server.uploadFolder() : disk.path);
        storage.refresh();
        if (storage.isValid() && storage.isReady())
            return { storage.bytesTotal(), storage.bytesFree(), storage.bytesAvailable() };
        // A folder that cannot be measured gives three zeros, which statusOf turns into
        // "unavailable" unless the disk has a forced status.
        return {};
    }
    // With neither low status, 64 % is free: 250 GiB gives 160 GiB free, and 152 GiB usable after
    // the twentieth taken off below.
    qint64 free = disk.totalSpace * 16 / 25;
    if (disk.status == QLatin1String("lower"))
        free = disk.totalSpace / 50;
    else if (disk.status == QLatin1String("low"))
        free = disk.totalSpace / 10;
    return { disk.totalSpace, free, free - free / 20 };
}

} // namespace

QString statusOf(qint64 total, qint64 free)
{
    if (total <= 0)
        return QStringLiteral("unavailable");
    // Multiplying keeps the limit exact where a division would round: 49 free of 1000 is "lower",
    // 50 is "low". This test comes first because such a disk also passes the next one.
    if (free * 20 < total)
        return QStringLiteral("lower");
    if (free * 10 < total)
        return QStringLiteral("low");
    return QStringLiteral("ok");
}

JsonObjectV2 diskspaceReport(const TestServer& server)
{
    auto disks = std::make_shared<JsonList>();
    for (const TestDisk& disk : server.disks()) {
        const DiskFigures figures = figuresOf(server, disk);
        JsonObjectV2 item;
        item.put(QStringLiteral("name"), disk.name);
        item.put(QStringLiteral("totalSpace"), figures.total);
        item.put(QStringLiteral("freeSpace"), figures.free);
        item.put(QStringLiteral("usableSpace"), figures.usable);
        // The share that is free, rounded down; a disk without a size gives 0 instead of a
        // division by zero.
        item.put(QStringLiteral("percent"), figures.total > 0 ? qint64(100 * figures.free / figures.total) : qint64(0));
        item.put(QStringLiteral("status"), disk.status.isEmpty() ? statusOf(figures.total, figures.free) : disk.status);
        disks->append(JsonValue(item));
    }
    JsonObjectV2 report;
    report.put(QStringLiteral("serverName"), QStringLiteral("testserver"));
    report.put(QStringLiteral("time"), QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd - HH:mm:ss")));
    report.put(QStringLiteral("diskspace"), JsonObjectV2(JsonValue(disks)).toString());
    return report;
}

JsonObjectV2 mailQueueReport(const TestServer& server)
{
    JsonObjectV2 report;
    report.put(QStringLiteral("count"), server.mailQueueCount());
    return report;
}

} // namespace TestServerStatus

void TestServer::setMailQueueCount(qint64 count)
{
    m_mailQueueCount = std::max<qint64>(0, count);
    push(QStringLiteral("zv.mailer.mail.queue"), TestServerStatus::mailQueueReport(*this).toUtf8());
}

void TestServer::setDiskStatus(const QString& disk, const QString& status)
{
    const auto found
        = std::find_if(m_disks.begin(), m_disks.end(), [&disk](const TestDisk& d) { return d.name == disk; });
    // A known disk keeps its size and path, so a measured one goes on reporting real figures
    // beside the forced status. An unknown name becomes a fixed disk of 250 GiB.
    if (found != m_disks.end())
        found->status = status;
    else
        m_disks.append({ disk, qint64(250) * 1024 * 1024 * 1024, status, QString() });
    push(QStringLiteral("zv.server.diskspace.diskspace"), TestServerStatus::diskspaceReport(*this).toUtf8());
}
