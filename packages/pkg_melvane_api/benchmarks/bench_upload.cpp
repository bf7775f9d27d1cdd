// Uploads a generated file (500 MB unless a size in MB is given) to the test server program, started as a process
// of its own, and prints the client's throughput and peak resident memory. The file is streamed from disk, so the
// peak should not grow with the file's size.

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/authentication_service.h"
#include "pkg_melvane_api/services/temporary_upload_service_desktop.h"
#include "pkg_melvane_api/stubs/configuration.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>

namespace {

// VmHWM and VmRSS of /proc/self/status, in kB.
qint64 statusField(const QByteArray& name)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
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
    QByteArray block(1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < block.size(); ++i)
        block[i] = char((i * 31) & 0xff);
    for (qint64 i = 0; i < megabytes; ++i) {
        block[0] = char(i);
        if (file.write(block) != block.size())
            return false;
    }
    return true;
}

template <typename T> bool wait(QFuture<T>& future, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!future.isFinished() && clock.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 100);
    return future.isFinished();
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const qint64 megabytes = argc > 1 ? QByteArray(argv[1]).toLongLong() : 500;
    if (megabytes <= 0) {
        std::fprintf(stderr, "usage: bench_upload [size in MB]\n");
        return 2;
    }

    QTemporaryDir dir;
    QProcess server;
    server.setProgram(QStringLiteral(TESTSERVER_EXECUTABLE));
    server.setArguments({ QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--uploads"), dir.path() });
    server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server.start();
    QString restUrl;
    const QRegularExpression announced(QStringLiteral("REST (\\S+),"));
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
    user->setSessionId(JsonObjectV2::fromJsonUtf8(login.result().body)
                           .getJsonObject(QStringLiteral("result"))
                           .getString(QStringLiteral("sessionId")));

    const QString path = dir.filePath(QStringLiteral("upload.bin"));
    if (!writeFile(path, megabytes)) {
        std::fprintf(stderr, "bench_upload: cannot write %s\n", qPrintable(path));
        return 1;
    }
    const qint64 bytes = megabytes * 1024 * 1024;
    const qint64 baselineKb = statusField("VmHWM");

    QElapsedTimer clock;
    clock.start();
    auto upload = TemporaryUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), path, bytes);
    if (!wait(upload, 30 * 60 * 1000)) {
        std::fprintf(stderr, "bench_upload: no answer\n");
        return 1;
    }
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    int status = 0;
    try {
        std::printf("answer: tempfileId %s, size %s\n", qPrintable(upload.result().tempfileId()),
            qPrintable(upload.result().getString(QStringLiteral("size"))));
    } catch (const std::exception& error) {
        std::printf("upload failed: %s\n", error.what());
        status = 1;
    }

    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("uploaded %lld MB in %.2f s: %.1f MB/s\n", static_cast<long long>(megabytes), seconds,
        double(megabytes) / seconds);
    std::printf("client peak resident memory: %.1f MB (VmHWM), %.1f MB (ru_maxrss); %.1f MB before the upload\n",
        double(statusField("VmHWM")) / 1024.0, double(usage.ru_maxrss) / 1024.0, double(baselineKb) / 1024.0);

    server.terminate();
    server.waitForFinished(5000);
    ServiceRegistry::reset();
    return status;
}
