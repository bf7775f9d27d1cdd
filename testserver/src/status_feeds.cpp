#include "status_feeds.h"

#include "testserver/test_server.h"

#include <QDateTime>

namespace TestServerStatus {

namespace {

// How full a disk of a status is: a "low" disk has a tenth left, a "lower" one a fiftieth.
qint64 freeSpaceOf(const TestDisk& disk)
{
    if (disk.status == QLatin1String("lower"))
        return disk.totalSpace / 50;
    if (disk.status == QLatin1String("low"))
        return disk.totalSpace / 10;
    return disk.totalSpace * 16 / 25;
}

} // namespace

JsonObjectV2 diskspaceReport(const TestServer& server)
{
    auto disks = std::make_shared<JsonList>();
    for (const TestDisk& disk : server.disks()) {
        const qint64 free = freeSpaceOf(disk);
        JsonObjectV2 item;
        item.put(QStringLiteral("name"), disk.name);
        item.put(QStringLiteral("totalSpace"), disk.totalSpace);
        item.put(QStringLiteral("freeSpace"), free);
        item.put(QStringLiteral("usableSpace"), free - free / 20);
        item.put(QStringLiteral("percent"), disk.totalSpace > 0 ? qint64(100 * free / disk.totalSpace) : qint64(0));
        item.put(QStringLiteral("status"), disk.status);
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
    if (found != m_disks.end())
        found->status = status;
    else
        m_disks.append({ disk, qint64(250) * 1024 * 1024 * 1024, status });
    push(QStringLiteral("zv.server.diskspace.diskspace"), TestServerStatus::diskspaceReport(*this).toUtf8());
}
