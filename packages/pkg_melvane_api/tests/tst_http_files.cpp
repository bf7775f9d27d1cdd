/*
 * Checks the download, configuration and upload services from both ends: what the caller gets back
 * and what the loopback server recorded. The download services only compose a URL, which the tests
 * then fetch with HttpClient. Transfers return futures, and settle() has to finish a future before
 * its result or failure is read. Each test and data row gets a new server and login in init, while
 * the temporary folder is shared by the whole run.
 */
#include "client_fixture.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_melvane_api/services/customer_specific_service.h"
#include "pkg_melvane_api/services/desktop_background_download_service.h"
#include "pkg_melvane_api/services/desktop_configuration_service.h"
#include "pkg_melvane_api/services/file_content_download_service.h"
#include "pkg_melvane_api/services/font_download.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/preview_download_service.h"
#include "pkg_melvane_api/services/previews_download_service.h"
#include "pkg_melvane_api/services/tempfile_download_service.h"
#include "pkg_melvane_api/services/tempfile_upload_service_desktop.h"
#include "pkg_melvane_api/services/temporary_upload_service_desktop.h"
#include "pkg_melvane_api/services/thumbnail_download_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QUuid>

#include <atomic>

namespace {

// Stands in the tables for the session id. QTest builds a table before init logs in for its rows,
// so the real id is not known there.
const QString sessionMarker = QStringLiteral("<sid>");
// Stands for the random last segment of a URL, whose value cannot be written down in advance.
const QString uuidMarker = QStringLiteral("<uuid>");

// Creates missing parent folders, replaces an existing file and returns the path. The path is
// empty if the file cannot be opened or not all bytes are accepted.
QString writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Makes test bytes in which a lost or swapped block would show. The factor 7 alone would repeat
// every 256 bytes; i / 251 shifts the later ones. Index 0 gives 0, while index 256 gives 1792 + 1,
// which is 1 in the low byte.
QByteArray pattern(qsizetype size)
{
    // The buffer starts without defined contents, which is fine because the loop writes each byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// The failure text of a future that failed, with the kind of exception.
template <typename T> QString failure(QFuture<T>& future, bool* transport = nullptr)
{
    // Reading the result rethrows the exception that the future holds, and the catch clauses turn
    // it into text.
    try {
        (void)future.result();
    } catch (const HttpTransportException& error) {
        // The flag is only ever set to true, so the caller has to start it at false.
        if (transport)
            *transport = true;
        return error.errorString();
    } catch (const MessageException& error) {
        return error.message();
    }
    // A text no failure is expected to have, so a transfer that succeeded by mistake fails the
    // comparison with a readable message.
    return QStringLiteral("<no failure>");
}

} // namespace

// Download URLs, configuration files and uploads against the loopback server.
class TestHttpFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    void init()
    {
        // Without a usable temporary folder every file written below would fail, so the run stops
        // here with a clear cause.
        QVERIFY(m_dir.isValid());
        m = std::make_unique<ClientFixture>();
        m->logIn();
        // The folders that the uploads below go into, of the logged-in user's customer.
        QString error;
        // The ids #12:34 and #1:1 are the targets used by the tempfile uploads. The loading error
        // is printed if the records are refused.
        QVERIFY2(m->server.records().load(JsonObjectV2::fromJsonString(QStringLiteral(
                     "[{\"@rid\":\"#12:34\",\"@class\":\"Folder\",\"name\":\"Plans\",\"customer\":\"#3:1\"},"
                     "{\"@rid\":\"#1:1\",\"@class\":\"Folder\",\"name\":\"Inbox\",\"customer\":\"#3:1\"}]"))
                                                  .heldValue(),
                     &error),
            qPrintable(error));
    }

    void cleanup() { m.reset(); }

    // A row states the same URL twice: as decoded segments, the way the server must read them, and
    // as the raw end of the text, where the escapes show.
    void downloadUrl_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("segments"); // decoded, as the server must read them
        QTest::addColumn<QString>("rawTail"); // how the URL text ends before any cache breaker

        // The name is full of characters that have a meaning in URLs: '#' would start the
        // fragment, '?' the query and '%' an escape.
        const QString odd = QStringLiteral("Plan #3? 50% ü.pdf");
        // The record id loses its '#' in the path, so "#12:34" becomes "12:34". The last segment
        // is the cache breaker.
        QTest::newRow("thumbnail") << "thumbnail" << QStringList { "#12:34" }
                                   << QStringList { "thumbnail", "download", sessionMarker, "12:34", uuidMarker }
                                   << "/12:34";
        QTest::newRow("preview") << "preview" << QStringList { "#12:34" }
                                 << QStringList { "preview", "download", sessionMarker, "12:34", uuidMarker }
                                 << "/12:34";
        // The page number, here 0 for the first page, stands between the id and the cache breaker.
        QTest::newRow("first page") << "previews" << QStringList { "#12:34", "0" }
                                    << QStringList { "previews", "download", sessionMarker, "12:34", "0", uuidMarker }
                                    << "/12:34/0";
        // An empty version is not left as an empty segment but becomes "latest".
        QTest::newRow("content, no version")
            << "content" << QStringList { "#12:34", "" }
            << QStringList { "content", "download", sessionMarker, "12:34", "latest", uuidMarker } << "/12:34/latest";
        QTest::newRow("content, version 3")
            << "content" << QStringList { "#12:34", "3" }
            << QStringList { "content", "download", sessionMarker, "12:34", "3", uuidMarker } << "/12:34/3";
        // The background has no route of its own: it is fetched as the latest content of a file.
        QTest::newRow("desktop background")
            << "background" << QStringList { "#12:34" }
            << QStringList { "content", "download", sessionMarker, "12:34", "latest", uuidMarker } << "/12:34/latest";
        // In the name, slash, colon, asterisk and backslash each become a dash: a/b:c*d\e gives
        // a-b-c-d-e. The tempfile id keeps its '#', escaped as %23, and there is no cache breaker.
        QTest::newRow("tempfile, unsafe characters made safe")
            << "tempfile" << QStringList { "#7:1", "pdf", "a/b:c*d\\e" }
            << QStringList { "tempfile", "download", sessionMarker, "#7:1", "pdf", "a-b-c-d-e" }
            << "/%237:1/pdf/a-b-c-d-e";
        // These characters stay in the name and are only escaped: '#' as %23, '?' as %3F, '%' as
        // %25, the blank as %20 and the umlaut as its two UTF-8 bytes %C3%BC.
        QTest::newRow("tempfile, name with # ? % blank and umlaut")
            << "tempfile" << QStringList { "#7:1", "pdf", odd }
            << QStringList { "tempfile", "download", sessionMarker, "#7:1", "pdf", odd }
            << "/%237:1/pdf/Plan%20%233%3F%2050%25%20%C3%BC.pdf";
        // Font URLs have neither a session segment nor a cache breaker. The id drops its '#', the
        // file name keeps its own in escaped form.
        QTest::newRow("font") << "font" << QStringList { "#9:9", "Roboto Bold?#.ttf" }
                              << QStringList { "font", "download", "9:9", "Roboto Bold?#.ttf" }
                              << "/9:9/Roboto%20Bold%3F%23.ttf";
    }

    void downloadUrl()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, segments);
        QFETCH(QString, rawTail);

        // The same file is registered for each kind of download, so one check of the body serves
        // all rows.
        const QString content = writeFile(m_dir.filePath(QStringLiteral("content.bin")), "content");
        m->server.addRecordFile(QStringLiteral("#12:34"), content);
        m->server.serveTempfile(QStringLiteral("#7:1"), QStringLiteral("pdf"), content);
        m->server.addFont(QStringLiteral("#9:9"), QStringLiteral("Roboto Bold?#.ttf"), content);

        QString url;
        if (kind == QLatin1String("thumbnail"))
            url = ThumbnailDownloadService::request(arguments.at(0));
        else if (kind == QLatin1String("preview"))
            url = PreviewDownloadService::request(arguments.at(0));
        else if (kind == QLatin1String("previews"))
            url = PreviewsDownloadService::request(arguments.at(0), arguments.at(1).toInt());
        else if (kind == QLatin1String("content"))
            url = FileContentDownloadService::request(arguments.at(0), arguments.at(1));
        else if (kind == QLatin1String("background"))
            url = DesktopBackgroundDownloadService::request(arguments.at(0));
        else if (kind == QLatin1String("tempfile"))
            url = TempfileDownloadService::request(arguments.at(0), arguments.at(1), arguments.at(2));
        else
            url = FontDownload::request(arguments.at(0), arguments.at(1));

        QVERIFY2(url.startsWith(m->server.restUrl() + QLatin1Char('/') + segments.at(0) + QStringLiteral("/download/")),
            qPrintable(url));
        // The table tells by its last segment whether this kind of URL ends in a cache breaker.
        const bool cacheBroken = segments.last() == uuidMarker;
        // Cuts off the last segment, so ".../12:34/<uuid>" is compared as ".../12:34". URLs
        // without a cache breaker are compared whole.
        const QString withoutUuid = cacheBroken ? url.left(url.lastIndexOf(QLatin1Char('/'))) : url;
        QVERIFY2(withoutUuid.endsWith(rawTail), qPrintable(url));

        auto future = HttpClient::get(HttpClient::rawUrl(url));
        QVERIFY(settle(future));
        QCOMPARE(future.result().statusCode, 200);
        QCOMPARE(future.result().body, QByteArray("content"));
        // Takes the request that the server has just answered; its segments are already decoded.
        QStringList seen = m->server.httpRequests().last().segments();
        if (cacheBroken) {
            // QUuid gives a null id for text that is no UUID, so this proves the form of the
            // segment. It is then replaced by the marker so that the two lists can be equal.
            QVERIFY(!QUuid::fromString(seen.last()).isNull());
            seen.last() = uuidMarker;
        }
        // Now that the login has happened, the real session id can take the marker's place.
        segments.replaceInStrings(sessionMarker, m->sessionId);
        QCOMPARE(seen, segments);
    }

    // Two URLs for one file must differ, or a cache could answer the second request with the old
    // picture. Everything before the last segment has to stay the same.
    void everyCallMakesANewCacheBreaker()
    {
        const QString first = ThumbnailDownloadService::request(QStringLiteral("#1:2"));
        const QString second = ThumbnailDownloadService::request(QStringLiteral("#1:2"));
        QVERIFY(first != second);
        QCOMPARE(first.left(first.lastIndexOf(QLatin1Char('/'))), second.left(second.lastIndexOf(QLatin1Char('/'))));
    }

    void beforeLoginTheSessionSegmentIsEmpty()
    {
        // An empty session id leaves its segment in place, which shows as two slashes in a row;
        // the segments after it keep their positions.
        m->user->setSessionId(QString());
        QVERIFY(PreviewDownloadService::request(QStringLiteral("#1:2"))
                    .startsWith(m->server.restUrl() + QStringLiteral("/preview/download//1:2/")));
    }

    // The word Test disappears, the remaining blank becomes an underscore and capitals become
    // small, so " Test Shop" ends as "_shop". In "Contest" the letters are part of a word and
    // stay.
    void customerFolderName_data()
    {
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("folder");
        QTest::newRow("leading blank, capital T") << " Test Shop"
                                                  << "_shop";
        QTest::newRow("blank") << "Big Store"
                               << "big_store";
        QTest::newRow("test inside stays") << "Contest"
                                           << "contest";
    }

    void customerFolderName()
    {
        QFETCH(QString, customer);
        QFETCH(QString, folder);
        QCOMPARE(CustomerSpecificService::customerFolderName(customer), folder);
    }

    // Unlike the folder name, the file name keeps its capitals. Dropping Test leaves its blanks
    // behind: "Default Test" gives "Default_" and "Default Test East" gives "Default__East", with
    // two underscores. Only the small "default" needs its first letter raised.
    void definitionFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("fileName");
        QTest::newRow("default") << "default"
                                 << "Default.json";
        QTest::newRow("capital D by the ordinary rule") << "Default"
                                                        << "Default.json";
        QTest::newRow("Default Test") << "Default Test"
                                      << "Default_.json";
        QTest::newRow("Default Test East") << "Default Test East"
                                           << "Default__East.json";
        QTest::newRow("blanks") << "Big Store"
                                << "Big_Store.json";
    }

    void definitionFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, fileName);
        QCOMPARE(DesktopConfigurationService::definitionFileName(name), fileName);
    }

    void definitionFiles_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("expected"); // the body, "<none>" for no file, or the failure text
        QTest::newRow("default metadata definitions") << "metadata"
                                                      << "[{\"name\": \"é\"}]";
        QTest::newRow("customer user groups") << "groups"
                                              << "[]";
        // No import definitions are written by the test, so the server has nothing to send for
        // this row and the next.
        QTest::newRow("missing file answered with 404") << "imports"
                                                        << "<none>";
        QTest::newRow("missing file as a string") << "string"
                                                  << "HTTP 404";
    }

    void definitionFiles()
    {
        QFETCH(QString, which);
        QFETCH(QString, expected);
        const QString folder = m_dir.filePath(QStringLiteral("configuration"));
        // The two escaped bytes are é in UTF-8. The expected text has the letter itself, so the
        // answer must be decoded as UTF-8.
        writeFile(folder + QStringLiteral("/metadata_definitions/Default.json"), "[{\"name\": \"\xc3\xa9\"}]");
        writeFile(folder + QStringLiteral("/user_groups/Big_Store.json"), "[]");
        m->server.setConfigurationFolder(folder);

        // The same kind of missing file is a failure when asked for through getString, with the
        // status in the text, while the calls further down return an empty optional.
        if (which == QLatin1String("string")) {
            QFuture<QString> future = DesktopConfigurationService::getString(DesktopConfigurationService::definitionUrl(
                QStringLiteral("import_definitions"), QStringLiteral("Big_Store.json")));
            QVERIFY(settle(future));
            QCOMPARE(failure(future), expected);
            return;
        }
        QFuture<std::optional<QString>> future = which == QLatin1String("metadata")
            ? DesktopConfigurationService::DefaultMetadataDefinitions()
            : which == QLatin1String("groups")
            ? DesktopConfigurationService::CustomerUserGroups(QStringLiteral("Big Store"))
            : DesktopConfigurationService::CustomerImportDefinitions(QStringLiteral("Big Store"));
        QVERIFY(settle(future));
        const QString got = future.isValid() && future.resultCount() > 0
            ? future.result().value_or(QStringLiteral("<none>"))
            : failure(future);
        QCOMPARE(got, expected);
    }

    void customerLabelFile()
    {
        const QString folder = m_dir.filePath(QStringLiteral("configuration"));
        writeFile(folder + QStringLiteral("/customer_specific/big_store/dna_labels.json"), "{\"a\": 1}");
        m->server.setConfigurationFolder(folder);
        // The service takes the folder from the user's customer name: "Big Store" leads to
        // customer_specific/big_store.
        m->user->setCustomerName(QStringLiteral("Big Store"));

        // The label file is asked for without its extension; the file on the server is
        // dna_labels.json.
        auto found = CustomerSpecificService::JsonFile(*m->user, QStringLiteral("dna_labels"));
        auto missing = CustomerSpecificService::JsonFile(*m->user, QStringLiteral("other_labels"));
        QVERIFY(settle(found));
        QVERIFY(settle(missing));
        QCOMPARE(found.result().statusCode, 200);
        QCOMPARE(found.result().body, QByteArray("{\"a\": 1}"));
        // The raw answer comes back; the caller judges the status.
        QCOMPARE(missing.result().statusCode, 404);
    }

    void tempfileUploadStreamsTheFileWithProgress()
    {
        // The 17 extra bytes give 3145745 in all, so the size is no multiple of a usual block and
        // the last piece sent is a short one.
        const QByteArray bytes = pattern(3 * 1024 * 1024 + 17);
        const QString local = writeFile(m_dir.filePath(QStringLiteral("Plan #2? 50% ü.pdf")), bytes);
        QList<std::pair<qint64, qint64>> progress;
        // The size of the file is also given as the maximum, so the limit must admit a file that
        // just reaches it. The progress handler refers to a local list, which outlives the
        // transfer because settle() waits for it.
        auto future = TempfileUploadServiceDesktop::doUpload(
            PkgMelvaneApiTextEn(), QStringLiteral("#12:34"), local, 3, bytes.size(), [&](qint64 sent, qint64 total) {
                progress.append({ sent, total });
            });
        QVERIFY(settle(future));
        const TempfileUploadResponse response = future.result();
        QCOMPARE(response.path(), local);
        QCOMPARE(response.getString(QStringLiteral("status")), QStringLiteral("ok"));
        QCOMPARE(response.getString(QStringLiteral("fileName")), QFileInfo(local).fileName());

        QCOMPARE(m->server.uploads().size(), 1);
        const TestUpload upload = m->server.uploads().first();
        QCOMPARE(upload.kind, QStringLiteral("tempfile"));
        // The target id arrives without its '#', as in the download URLs.
        QCOMPARE(upload.targetId, QStringLiteral("12:34"));
        // The file name travels twice, in the URL path and in the form field, and both have to
        // arrive with blank, '#', '?' and umlaut intact.
        QCOMPARE(upload.pathFileName, QFileInfo(local).fileName());
        QCOMPARE(upload.sequence, QStringLiteral("3"));
        QCOMPARE(upload.fieldName, QStringLiteral("file"));
        QCOMPARE(upload.fileName, QFileInfo(local).fileName());
        // The type is the same fixed one although the file is named .pdf.
        QCOMPARE(upload.contentType, QByteArray("application/x-tar"));
        // The announced length is that of the file alone, without the form around it.
        QCOMPARE(upload.announcedLength, bytes.size());
        QFile stored(upload.storedPath);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        // Uses QVERIFY, as a failed QCOMPARE would try to print the megabytes on both sides.
        QVERIFY(stored.readAll() == bytes);

        // The answer is read from the status line over HTTP/1.1, with progress up to the whole request.
        QVERIFY(progress.size() >= 2);
        QCOMPARE(progress.last().first, progress.last().second);
        // Progress counts the whole request, and the form's framing makes that larger than the
        // file.
        QVERIFY(progress.last().second > bytes.size());
        // The sent count may stand still between two reports but must not go back.
        for (qsizetype i = 1; i < progress.size(); ++i)
            QVERIFY(progress.at(i).first >= progress.at(i - 1).first);
    }

    void temporaryUploadCanBeDownloadedBack()
    {
        const QByteArray bytes = pattern(200 * 1024);
        const QString local = writeFile(m_dir.filePath(QStringLiteral("sheet 1.xlsx")), bytes);
        // The limit of 1 << 30 bytes, 1 GiB, is far above the 200 KiB sent and plays no part here.
        auto future = TemporaryUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), local, 1 << 30);
        QVERIFY(settle(future));
        const TemporaryUploadResponse response = future.result();
        QCOMPARE(response.path(), local);
        // The extension comes from the local name, "sheet 1.xlsx", without the dot.
        QCOMPARE(response.tempfileExtension(), QStringLiteral("xlsx"));
        QVERIFY(!QUuid::fromString(response.tempfileId()).isNull());
        // The server's own calls (imports) find the upload among its temporary files.
        const std::optional<TestTempFile> onServer = m->server.tempFile(response.tempfileId());
        QVERIFY(onServer && onServer->content == bytes);

        // Id and extension from the upload answer are all that is needed to fetch the file again;
        // the download name can be chosen freely.
        auto back = HttpClient::get(HttpClient::rawUrl(TempfileDownloadService::request(
            response.tempfileId(), response.tempfileExtension(), QStringLiteral("copy.xlsx"))));
        QVERIFY(settle(back));
        QCOMPARE(back.result().statusCode, 200);
        QVERIFY(back.result().body == bytes);
    }

    // The three rows are the ways a transfer can end: whole, refused by the end handler, and
    // stopped by the receiver.
    void streamedOffThread_data()
    {
        QTest::addColumn<QString>("endSays"); // the end handler's answer
        QTest::addColumn<bool>("receiverStops"); // the chunk handler refuses the second chunk
        QTest::addColumn<QString>("expected"); // failure text; empty: the future gives the answer
        QTest::newRow("complete") << QString() << false << QString();
        // A text from the end handler makes the future fail with just that text, even though all
        // bytes have arrived.
        QTest::newRow("the end fails it") << QStringLiteral("No space left") << false << QStringLiteral("No space left");
        QTest::newRow("the receiver breaks off") << QString() << true << QStringLiteral("The transfer was broken off");
    }

    // The transfer and its handlers stay off the caller's thread; progress comes back to it, all before the end.
    void streamedOffThread()
    {
        QFETCH(QString, endSays);
        QFETCH(bool, receiverStops);
        QFETCH(QString, expected);
        const QByteArray bytes = pattern(3 * 1024 * 1024);
        m->server.serveTempfile(QStringLiteral("#7:2"), QStringLiteral("bin"),
            writeFile(m_dir.filePath(QStringLiteral("big.bin")), bytes));

        QThread* const caller = QThread::currentThread();
        // The handlers write these on another thread, hence the atomics. The received bytes and
        // the chunk count are plain, and the test reads them only after settle() has returned.
        std::atomic<bool> handlersOffThread = true;
        std::atomic<int> ends = 0;
        QByteArray received;
        int chunks = 0;
        QList<qint64> progress;
        bool progressAwayOrLate = false;
        // Declared before the call because the progress handler below asks this very future
        // whether it has finished.
        QFuture<HttpResponse> future;
        future = HttpClient::getStreamedOffThread(
            HttpClient::rawUrl(TempfileDownloadService::request(
                QStringLiteral("#7:2"), QStringLiteral("bin"), QStringLiteral("big.bin"))),
            [&](const HttpResponse& head) {
                // The return value says whether the transfer should go on; a status other than 200
                // would stop it before the body.
                handlersOffThread = handlersOffThread && QThread::currentThread() != caller;
                return head.statusCode == 200;
            },
            [&](const QByteArray& chunk) {
                handlersOffThread = handlersOffThread && QThread::currentThread() != caller;
                received += chunk;
                // Chunks are counted only in the row that stops. The first gives 1 and goes on,
                // the second gives 2 and returns false, after its bytes have been added.
                return !(receiverStops && ++chunks == 2);
            },
            [&] {
                handlersOffThread = handlersOffThread && QThread::currentThread() != caller;
                ++ends;
                // An empty text means that the end was handled without a problem.
                return endSays;
            },
            [&](qint64 done, qint64) {
                // Marks a report that comes on the wrong thread or after the future has finished.
                // Once set, the mark stays.
                progressAwayOrLate = progressAwayOrLate || QThread::currentThread() != caller || future.isFinished();
                progress << done;
            });
        QVERIFY(settle(future));

        QVERIFY(handlersOffThread);
        QVERIFY(!progressAwayOrLate);
        QVERIFY(!progress.isEmpty());
        if (receiverStops) {
            // A transfer that was broken off must not run the end handler, since the data is
            // incomplete.
            QCOMPARE(ends.load(), 0);
            QVERIFY(received.size() < bytes.size());
        } else {
            QCOMPARE(ends.load(), 1);
            QVERIFY(received == bytes);
            // The last report has to reach the full size; a lost final report would leave a
            // progress bar short of its end.
            QCOMPARE(progress.last(), qint64(bytes.size()));
        }
        if (expected.isEmpty())
            QCOMPARE(future.result().statusCode, 200);
        else
            QCOMPARE(failure(future), expected);
    }

    void requestsInARowShareOneConnection()
    {
        // Nothing was served under this id, and the status does not matter: it only has to be the
        // same for all requests.
        const QString url = TempfileDownloadService::request(
            QStringLiteral("f00d"), QStringLiteral("txt"), QStringLiteral("a.txt"));
        auto first = HttpClient::get(HttpClient::rawUrl(url));
        QVERIFY(settle(first));
        // Taken after the first request, so connections opened by then, including any from the
        // login, do not count. Five more requests must add none.
        const int opened = m->server.tcpConnectionCount();
        for (int i = 0; i < 5; ++i) {
            auto next = HttpClient::get(HttpClient::rawUrl(url));
            QVERIFY(settle(next));
            QCOMPARE(next.result().statusCode, first.result().statusCode);
        }
        QCOMPARE(m->server.tcpConnectionCount(), opened);
    }

    // The file has 1000 bytes: a maximum of 1000 admits it and 999 refuses it, so the limit itself
    // is still allowed. The message names the limit, not the size of the file.
    void sizeLimit_data()
    {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<qint64>("maxSize");
        QTest::addColumn<QString>("failureText"); // empty: uploaded
        QTest::newRow("exactly the maximum") << false << qint64(1000) << QString();
        QTest::newRow("one byte more") << false << qint64(999) << "File too large. Maximum size is 999 bytes";
        QTest::newRow("one byte more, Dutch")
            << true << qint64(999) << "Bestand is te groot. Maximale grootte is 999 bytes";
    }

    void sizeLimit()
    {
        QFETCH(bool, dutch);
        QFETCH(qint64, maxSize);
        QFETCH(QString, failureText);
        const QString local = writeFile(m_dir.filePath(QStringLiteral("k.bin")), pattern(1000));
        // Both branches spell out the base pointer type, because the conditional needs one common
        // type for the two languages.
        std::unique_ptr<PkgMelvaneApiText> texts = dutch ? std::unique_ptr<PkgMelvaneApiText>(new PkgMelvaneApiTextNl)
                                                         : std::unique_ptr<PkgMelvaneApiText>(new PkgMelvaneApiTextEn);
        auto tempfile = TempfileUploadServiceDesktop::doUpload(*texts, QStringLiteral("#1:1"), local, 0, maxSize);
        auto temporary = TemporaryUploadServiceDesktop::doUpload(*texts, local, maxSize);
        // Even a refusal that is known at once must arrive later, so the caller can attach its
        // handlers to the future before anything happens.
        QVERIFY(!tempfile.isFinished()); // never inside the call
        QVERIFY(settle(tempfile));
        QVERIFY(settle(temporary));
        if (failureText.isEmpty()) {
            QCOMPARE(tempfile.result().path(), local);
            QCOMPARE(temporary.result().path(), local);
            QCOMPARE(m->server.uploads().size(), 2);
        } else {
            QCOMPARE(failure(tempfile), failureText);
            QCOMPARE(failure(temporary), failureText);
            // The size is checked on the local file, before anything is sent: the server has seen
            // neither an upload nor any request.
            QCOMPARE(m->server.uploads().size(), 0);
            QVERIFY(m->server.httpRequests().isEmpty());
        }
    }

    // The upload answer is JSON in the reason phrase of the HTTP status line, so each row sets a
    // status and such a phrase.
    void answerInTheStatusLine_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reason");
        QTest::addColumn<QString>("tempfileAnswer"); // the response as JSON, or the failure text
        QTest::addColumn<QString>("temporaryAnswer");
        // With plain text the two services differ: the tempfile upload builds an answer from
        // phrase and status code, the temporary upload gives only the local path.
        QTest::newRow("reason phrase that is not JSON")
            << 200 << QByteArray("OK") << "{\"status\":\"OK\",\"statusCode\":200,\"path\":\"<local>\"}"
            << "{\"path\":\"<local>\"}";
        // This is valid JSON but not an object, so nothing of it is taken over.
        QTest::newRow("JSON list") << 200 << QByteArray("[1,2]") << "{\"path\":\"<local>\"}"
                                   << "{\"path\":\"<local>\"}";
        // The path in the response always names the file on the caller's side; the other keys of
        // the server's answer are kept.
        QTest::newRow("the server's path gives way to the local one")
            << 200 << QByteArray("{\"path\":\"/srv/upload/a.txt\",\"tempfileId\":\"t-1\"}")
            << "{\"path\":\"<local>\",\"tempfileId\":\"t-1\"}"
            << "{\"path\":\"<local>\",\"tempfileId\":\"t-1\"}";
        // Only 200 counts as success. Other statuses fail with the bare number as text, 2xx codes
        // included.
        QTest::newRow("201 is a failure") << 201 << QByteArray("Created") << "201"
                                          << "201";
        // A phrase that says "ok" does not rescue a failed status.
        QTest::newRow("server error") << 500 << QByteArray("{\"status\":\"ok\"}") << "500"
                                      << "500";
    }

    void answerInTheStatusLine()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reason);
        QFETCH(QString, tempfileAnswer);
        QFETCH(QString, temporaryAnswer);
        const QString local = writeFile(m_dir.filePath(QStringLiteral("a.txt")), "abc");
        m->server.setUploadAnswer(status, reason);
        auto tempfile
            = TempfileUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), QStringLiteral("#1:1"), local, 1, 10);
        auto temporary = TemporaryUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), local, 10);
        QVERIFY(settle(tempfile));
        QVERIFY(settle(temporary));
        // A generic lambda, because the two futures have different result types. It shows the
        // response where there is one and the failure text otherwise.
        const auto text
            = [&](auto& future) { return future.resultCount() > 0 ? future.result().toString() : failure(future); };
        // The marker gives way to the real path, which depends on the temporary folder of this
        // run.
        QCOMPARE(text(tempfile), QString(tempfileAnswer).replace(QStringLiteral("<local>"), local));
        QCOMPARE(text(temporary), QString(temporaryAnswer).replace(QStringLiteral("<local>"), local));
        if (status == 200) {
            QCOMPARE(temporary.result().path(), local);
            QCOMPARE(tempfile.result().path(), local);
        }
        // Without an id in the answer the getter returns the text "null", not an empty string.
        if (status == 200 && !reason.contains("tempfileId"))
            QCOMPARE(temporary.result().tempfileId(), QStringLiteral("null"));
    }

    void serverClosingMidUploadFailsClearly()
    {
        // The server hangs up after 64 KiB of a 4 MiB file, so most of the upload is still unsent
        // when the connection goes.
        const QString local = writeFile(m_dir.filePath(QStringLiteral("big.bin")), pattern(4 * 1024 * 1024));
        m->server.setCloseUploadsAfter(64 * 1024);
        auto future
            = TempfileUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), QStringLiteral("#1:1"), local, 1, 1 << 30);
        QVERIFY(settle(future));
        bool transport = false;
        const QString text = failure(future, &transport);
        // The failure has to be of the transport kind, since no HTTP status ever came back; the
        // text is printed if it is not.
        QVERIFY2(transport, qPrintable(text));
        QVERIFY(!text.isEmpty());
        // The part that did arrive must not be recorded as an upload.
        QVERIFY(m->server.uploads().isEmpty());
    }

    // A chunk is its size in hexadecimal, a line end, the data and another line end; size 0 closes
    // the answer. The rows below put impossible sizes after a first good byte or at the very
    // start.
    void chunkedAnswers_data()
    {
        QTest::addColumn<QByteArray>("chunks");
        QTest::addColumn<QString>("failureText"); // empty: the upload succeeds
        QTest::newRow("whole chunks") << QByteArray("2\r\nOK\r\n0\r\n\r\n") << QString();
        // The size is the largest signed 64-bit number. Adding the one byte already received would
        // overflow, so the limit has to be tested without forming that sum.
        QTest::newRow("largest size after a byte")
            << QByteArray("1\r\na\r\n7fffffffffffffff\r\nbcd") << "The answer is larger than 67108864 bytes";
        // Hexadecimal 4000000 is 67108864, exactly the limit. The byte before it makes the total
        // 67108865, one too many.
        QTest::newRow("size just past the limit")
            << QByteArray("1\r\na\r\n4000000\r\nbcd") << "The answer is larger than 67108864 bytes";
        // One digit more than 64 bits can hold. The size cannot be read as a number at all, so the
        // answer counts as malformed and not as too large.
        QTest::newRow("size past 64 bits")
            << QByteArray("1\r\na\r\n10000000000000000\r\nb") << "The answer's chunks are malformed";
        // A sign is no hexadecimal digit, so the size is rejected and not taken as a negative
        // number.
        QTest::newRow("negative size") << QByteArray("-1\r\nb") << "The answer's chunks are malformed";
    }
    void chunkedAnswers()
    {
        QFETCH(QByteArray, chunks);
        QFETCH(QString, failureText);
        const QString local = writeFile(m_dir.filePath(QStringLiteral("a.txt")), "abc");
        m->server.setUploadAnswerChunks(chunks);
        auto future = TemporaryUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), local, 10);
        QVERIFY(settle(future));
        if (failureText.isEmpty()) {
            QCOMPARE(future.result().path(), local);
            return;
        }
        bool transport = false;
        QCOMPARE(failure(future, &transport), failureText);
        // A bad or oversized answer is reported like a broken connection and not like a refusal by
        // the server.
        QVERIFY(transport);
    }

    void unreadableFileFailsWithTheFileSystemError()
    {
        // The file was never written. The attempt has to end in the returned future, with the
        // system's own error text, and not in an exception from the call.
        auto future = TemporaryUploadServiceDesktop::doUpload(
            PkgMelvaneApiTextEn(), m_dir.filePath(QStringLiteral("missing.bin")), 10);
        QVERIFY(settle(future));
        QCOMPARE(failure(future), QStringLiteral("No such file or directory"));
        // The file is opened before the server is contacted, so no request is left behind.
        QVERIFY(m->server.httpRequests().isEmpty());
    }

private:
    // Made once for the whole run: files stay from one test to the next until the object is
    // destroyed, and a test that reuses a name overwrites the earlier file.
    QTemporaryDir m_dir;
    // Holds the server, the user and the session of one test; init fills it and cleanup empties
    // it.
    std::unique_ptr<ClientFixture> m;
};

// Runs the tests under a QCoreApplication, which provides an event loop without needing a display.
QTEST_GUILESS_MAIN(TestHttpFiles)
#include "tst_http_files.moc"
