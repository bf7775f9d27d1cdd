#pragma once

// What the benchmarks of the host program share: the test server program started beside them, the process's
// resident memory and the median of a run's figures.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <vector>

// Resident memory of this process in kB.
inline long residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return 0;
}

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Starts the test server program on a free port and reads the REST and socket addresses it announces; false when it
// announced none within ten seconds.
inline bool startTestServer(QProcess& server, const QString& program, QString& restUrl, QString& socketUrl)
{
    server.setProgram(program);
    server.setArguments({ QStringLiteral("--port"), QStringLiteral("0") });
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    const QRegularExpression announced(QStringLiteral("REST (\\S+), socket (\\S+)"));
    QString said;
    while (restUrl.isEmpty() && server.waitForReadyRead(10000)) {
        said += QString::fromUtf8(server.readAll());
        const auto match = announced.match(said);
        if (match.hasMatch()) {
            restUrl = match.captured(1);
            socketUrl = match.captured(2);
        }
    }
    return !restUrl.isEmpty();
}
