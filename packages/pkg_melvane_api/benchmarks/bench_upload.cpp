// Uploads a generated file (500 MB unless a size in MB is given) to the test server program, started as a process
// of its own, and downloads it back, and prints the client's throughput, its peak resident memory and the longest
// time the GUI thread went without running its event loop. The file is streamed from disk both ways, so the peak
// should not grow with the file's size.
//
// With --curl the same transfers also run through curl (curl -F file=@... -H 'Expect:' for the upload, curl -o
// for the download) against the same server paths, alternating with the client's for a number of rounds
// (--rounds, 5 by default), and the medians and their ratios are printed.

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/authentication_service.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/tempfile_download_service.h"
#include "pkg_melvane_api/services/temporary_upload_service_desktop.h"
#include "pkg_melvane_api/stubs/configuration.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// VmHWM and VmRSS of /proc/self/status, in kB.
qint64 statusField(const QByteArray& name)
{
    // Gives -1 if the file cannot be opened or has no such field. The number is the first word
    // after the colon: "VmHWM:   20480 kB" gives 20480.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon is part of the match, so a name cannot match a longer field that begins with
        // it.
        if (line.startsWith(QByteArray(name + ':')))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

bool writeFile(const QString& path, qint64 megabytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // One block of 1 MB is reused for the whole file, so making a large file does not raise the
    // peak memory that is measured later.
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char((i * 31) & 0xff);
    for (qint64 i = 0; i < megabytes; ++i) {
        // Changes the first byte from block to block, so neighbouring megabytes differ; the values
        // repeat after 256 blocks.
        block[0] = char(i);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

// The longest gap between two turns of the event loop while it runs, in milliseconds.
class StallWatch
{
public:
    // A 1 ms timer ticks as long as the event loop turns, and each tick measures the time since
    // the one before. If something holds the thread for 80 ms, the next tick comes late and
    // records about 80. Ordinary ticks put the floor at about 1 ms.
    StallWatch()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
        m_clock.start();
        m_timer.start();
    }
    // The gap still open since the last tick counts too, so a stall at the very end is not lost.
    // For the same reason it has to be read right after the transfer, before other work blocks the
    // loop.
    [[nodiscard]] qint64 longest() const { return std::max(m_longest, m_clock.elapsed()); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

// Keeps the event loop turning until the future finishes or the time is up; blocking on the result
// instead would stop the events on this thread, StallWatch's ticks among them. True means
// finished, not successful: an exception held by the future comes out at result().
template <typename T> bool wait(QFuture<T>& future, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!future.isFinished() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return future.isFinished();
}

struct Transfer
{
    // Set last, once everything else has succeeded, so each early return and each caught exception
    // leaves the transfer marked as failed.
    double seconds = -1; // negative: failed
    qint64 stallMs = 0;
    // This and the extension are filled by uploads only; main() builds the download address from
    // them.
    QString tempfileId;
    QString extension;
};

Transfer clientUpload(const QString& path, qint64 bytes)
{
    Transfer result;
    StallWatch stalls;
    QElapsedTimer clock;
    clock.start();
    auto upload = TemporaryUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), path, bytes);
    // Half an hour: 30 * 60 * 1000 = 1,800,000 ms.
    if (!wait(upload, 30 * 60 * 1000))
        return result;
    // Time and stall are read before the result is unpacked, so that work is in neither figure.
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    result.stallMs = stalls.longest();
    try {
        // result() throws here if the upload failed, which leaves seconds at -1.
        result.tempfileId = upload.result().tempfileId();
        result.extension = upload.result().tempfileExtension();
        result.seconds = seconds;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "upload failed: %s\n", error.what());
    }
    return result;
}

Transfer clientDownload(const QString& url, const QString& target, qint64 bytes)
{
    Transfer result;
    QFile file(target);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return result;
    // Set by the chunk handler on the transfer's thread and read here only after the future has
    // finished.
    bool written = true;
    StallWatch stalls;
    QElapsedTimer clock;
    clock.start();
    // Written on the transfer's thread, as the program's downloads are; closed there, not flushed to disk, as
    // curl -o does.
    auto download = HttpClient::getStreamedOffThread(
        HttpClient::rawUrl(url), [](const HttpResponse& head) { return head.statusCode == 200; },
        [&](const QByteArray& chunk) {
            // A short write, as on a full disk, counts as a failure and is passed back to the
            // transfer.
            written = file.write(chunk) == chunk.size();
            return written;
        },
        [&] {
            // Closing hands the buffered bytes to the system, so the size check after the transfer
            // sees the whole file.
            file.close();
            return QString();
        });
    if (!wait(download, 30 * 60 * 1000))
        return result;
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    result.stallMs = stalls.longest();
    try {
        (void)download.result();
        // The length is compared as well, so a transfer that ends early without an exception is
        // not counted as a fast one.
        if (written && file.size() == bytes)
            result.seconds = seconds;
        else
            std::fprintf(stderr, "download incomplete: %lld bytes\n", static_cast<long long>(file.size()));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "download failed: %s\n", error.what());
    }
    return result;
}

// curl's own time for the transfer, without its start-up.
double curl(const QStringList& arguments)
{
    QProcess process;
    // -s hides the progress meter, -S keeps error messages, and -w prints the total time on
    // standard output after the transfer.
    process.start(QStringLiteral("curl"),
        QStringList { QStringLiteral("-s"), QStringLiteral("-S"), QStringLiteral("-w"), QStringLiteral("%{time_total}") }
            + arguments);
    if (!process.waitForFinished(30 * 60 * 1000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        std::fprintf(stderr, "curl failed: %s\n", process.readAllStandardError().constData());
        // One value for every failure: curl not started, out of time, crashed or ended with an
        // error code.
        return -1;
    }
    const QByteArray out = process.readAllStandardOutput();
    // Only the last line is read. Without a line break lastIndexOf() gives -1, so the text is
    // taken from position 0: "1.25" gives 1.25.
    return out.mid(out.lastIndexOf('\n') + 1).trimmed().toDouble();
}

double median(std::vector<double> values)
{
    // Taken by value, so sorting leaves the caller's order alone. An even count averages the
    // middle two: 4, 1, 3, 2 gives 2.5.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

} // namespace

int main(int argc, char* argv[])
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QCoreApplication app(argc, argv);
    qint64 megabytes = 500;
    bool withCurl = false;
    int rounds = 5;
    const QStringList arguments = app.arguments().mid(1);
    // Anything that is not a known option is read as the size. Text that is no number becomes 0,
    // and so does a --rounds with nothing after it, so the check below turns both into the usage
    // message.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments.at(i) == QLatin1String("--curl"))
            withCurl = true;
        else if (arguments.at(i) == QLatin1String("--rounds") && i + 1 < arguments.size())
            rounds = arguments.at(++i).toInt();
        else
            megabytes = arguments.at(i).toLongLong();
    }
    if (megabytes <= 0 || rounds <= 0) {
        std::fprintf(stderr, "usage: bench_upload [size in MB] [--curl] [--rounds n]\n");
        return 2;
    }
    // More rounds serve only the comparison with curl, so --rounds has no effect without --curl.
    if (!withCurl)
        rounds = 1;

    // Declared before the server process, so it is destroyed after it: on every return the process
    // is gone before its upload directory is removed.
    QTemporaryDir dir;
    QProcess server;
    // Port 0 lets the system choose a free port, so the address has to be read from what the
    // server prints.
    server.setProgram(QStringLiteral(TESTSERVER_EXECUTABLE));
    // The server refuses files past its upload limit: it is raised to the file's size.
    server.setArguments({ QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--uploads"), dir.path(),
        QStringLiteral("--upload-limit"), QString::number(megabytes) });
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    QString restUrl;
    const QRegularExpression announced(QStringLiteral("REST (\\S+),"));
    // Each turn waits up to 10 seconds for more output; the loop ends when the address is found or
    // no more output comes.
    while (restUrl.isEmpty() && server.waitForReadyRead(10000)) {
        const auto match = announced.match(QString::fromUtf8(server.readAll()));
        if (match.hasMatch())
            restUrl = match.captured(1);
    }
    if (restUrl.isEmpty()) {
        std::fprintf(stderr, "bench_upload: the test server did not start\n");
        return 1;
    }

    ServiceRegistry::registerSingleton<IConfiguration>(std::make_unique<Configuration>(restUrl, QString()));
    ServiceRegistry::registerSingleton<ZVUuidFactory>(std::make_unique<ZVUuidFactory>());
    auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel>(std::make_unique<ZVApiUserModel>());
    auto login = AuthenticationService::doLogin(QStringLiteral("demo"), QStringLiteral("demo"));
    if (!wait(login, 10000)) {
        std::fprintf(stderr, "bench_upload: no login answer\n");
        return 1;
    }
    // The session id has to be in the user model before the first transfer, since the addresses
    // and requests are made for the logged-in user.
    user->setSessionId(JsonObjectV2::fromJsonUtf8(login.result().body)
                           .getJsonObject(QStringLiteral("result"))
                           .getString(QStringLiteral("sessionId")));

    const QString path = dir.filePath(QStringLiteral("upload.bin"));
    if (!writeFile(path, megabytes)) {
        std::fprintf(stderr, "bench_upload: cannot write %s\n", qPrintable(path));
        return 1;
    }
    const qint64 bytes = megabytes * 1024 * 1024;
    const QString copy = dir.filePath(QStringLiteral("download.bin"));
    // Read after the file is written and the login is done, so the difference from the final peak
    // belongs to the transfers. VmHWM is a high-water mark and does not fall again.
    const qint64 baselineKb = statusField("VmHWM");
    const QString uploadUrl = TemporaryUploadServiceDesktop::request(QStringLiteral("upload.bin"));

    // In these arrays index 0 is the upload and index 1 the download, the order of the names
    // printed at the end.
    std::vector<double> ours[2];
    std::vector<double> theirs[2];
    qint64 stalls[2] = { 0, 0 };
    int status = 0;
    for (int round = 0; round < rounds && status == 0; ++round) {
        const Transfer up = clientUpload(path, bytes);
        if (up.seconds < 0) {
            status = 1;
            break;
        }
        ours[0].push_back(up.seconds);
        stalls[0] = std::max(stalls[0], up.stallMs);
        // Both clients fetch the file that this round's own upload stored, so they download the
        // same data from the same address.
        const QString downloadUrl
            = TempfileDownloadService::request(up.tempfileId, up.extension, QStringLiteral("copy.bin"));
        if (withCurl) {
            // The server's answer goes to /dev/null, which leaves only the time on standard
            // output. The empty Expect header stops curl from waiting for a go-ahead before it
            // sends the body.
            const double curlUp = curl({ QStringLiteral("-o"), QStringLiteral("/dev/null"), QStringLiteral("-H"),
                QStringLiteral("Expect:"), QStringLiteral("-F"), QStringLiteral("file=@") + path, uploadUrl });
            if (curlUp <= 0) {
                status = 1;
                break;
            }
            theirs[0].push_back(curlUp);
        }
        const Transfer down = clientDownload(downloadUrl, copy, bytes);
        if (down.seconds < 0) {
            status = 1;
            break;
        }
        ours[1].push_back(down.seconds);
        stalls[1] = std::max(stalls[1], down.stallMs);
        if (withCurl) {
            // Overwrites the client's copy, whose size has already been checked.
            const double curlDown = curl({ QStringLiteral("-o"), copy, downloadUrl });
            if (curlDown <= 0) {
                status = 1;
                break;
            }
            theirs[1].push_back(curlDown);
        }
        // Keeps disk use level from round to round. With 500 MB and curl, a round leaves this copy
        // and two stored uploads, 1500 MB. The pattern below needs a dash before "upload.bin", so
        // the source file itself stays for the next round.
        QFile::remove(copy);
        // What the server stored of this round's uploads.
        for (const QString& stored : QDir(dir.path()).entryList({ QStringLiteral("*-upload.bin") }, QDir::Files))
            QFile::remove(dir.filePath(stored));
    }

    if (status == 0) {
        const char* const names[2] = { "upload", "download" };
        for (int way = 0; way < 2; ++way) {
            // The rate comes from the median time: 500 MB in a median of 4 s is 125.0 MB/s. A
            // ratio above 1 below means the client was faster than curl.
            const double mine = double(megabytes) / median(ours[way]);
            std::printf("%-8s %lld MB, client: %8.1f MB/s (median of %d), longest GUI thread stall %lld ms\n",
                names[way], static_cast<long long>(megabytes), mine, rounds, static_cast<long long>(stalls[way]));
            if (withCurl) {
                const double curlRate = double(megabytes) / median(theirs[way]);
                std::printf("%-8s %lld MB, curl:   %8.1f MB/s (median of %d), ratio client/curl %.2f\n", names[way],
                    static_cast<long long>(megabytes), curlRate, rounds, mine / curlRate);
            }
        }
    }
    rusage usage {};
    // RUSAGE_SELF leaves out the server and curl, which are processes of their own. On Linux
    // ru_maxrss is in kB, like VmHWM, so both are divided by 1024.
    getrusage(RUSAGE_SELF, &usage);
    std::printf("client peak resident memory: %.1f MB (VmHWM), %.1f MB (ru_maxrss); %.1f MB before the transfers\n",
        double(statusField("VmHWM")) / 1024.0, double(usage.ru_maxrss) / 1024.0, double(baselineKb) / 1024.0);

    // Asks the server to end and gives it 5 seconds, so that it no longer uses the directory when
    // that is removed. This also runs after a failed transfer, whose status becomes the exit code.
    server.terminate();
    server.waitForFinished(5000);
    ServiceRegistry::reset();
    return status;
}
