/*
 * Makes record, file, folder, import, lock and session calls through the Melvane facade against a
 * test server that holds demo records. init() loads those records, opens a session and connects
 * the bus; cleanup() disconnects before the fixture goes. Calls return futures, which the helpers
 * settle and turn into a value, an ErrorResult or a short text that fits a data table. Pushes are
 * collected in string lists by handlers made with writer(). A test that expects pushes waits for
 * the server's subscription count before it makes the call that causes them.
 */
#include "client_fixture.h"

#include "pkg_melvane_api/api/authentication.h"
#include "pkg_melvane_api/api/card_persister.h"
#include "pkg_melvane_api/api/dna_utilities.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/history_persister.h"
#include "pkg_melvane_api/api/imposition_generator.h"
#include "pkg_melvane_api/api/json_importer.h"
#include "testserver/zip_archive.h"
#include "pkg_melvane_api/api/mailer.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/pdf_info.h"
#include "pkg_melvane_api/api/plumetta.h"
#include "pkg_melvane_api/api/server_diskspace.h"
#include "pkg_melvane_api/api/server_time.h"
#include "pkg_melvane_api/api/spread_sheet_processor.h"
#include "pkg_melvane_api/api/system_routines.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/services/authentication_service.h"
#include "pkg_melvane_api/services/tempfile_upload_service_desktop.h"

#include <QUrl>
#include <QTemporaryDir>

#include <QTest>

#include <functional>
#include <limits>
#include <variant>

// A call made as a caller makes it, its outcome written as a short text.
using CallText = std::function<QFuture<QString>()>;
// Registers a handler on the facade that writes what it receives.
using Registration = std::function<void(QStringList*)>;
// Needed for addColumn and QFETCH, which keep table values as metatypes. The macro has to stand at
// global scope, outside the unnamed namespace below.
Q_DECLARE_METATYPE(CallText)
Q_DECLARE_METATYPE(Registration)

namespace {

// The logged-in user's customer id. The push addresses in the tests spell the same "#21:1" out, so
// the two have to change together.
const QString torvin = QStringLiteral("#21:1");

Melvane& api()
{
    return Melvane::_singleton();
}

// Waits for the future and returns success or failure as a value, so that a test can inspect a
// failure without a try block. std::get on the wrong alternative throws std::bad_variant_access,
// which is why many tests check with holds_alternative first.
template <typename R> std::variant<R, ErrorResult> outcome(QFuture<R> future)
{
    // A future that did not settle is reported as a default ErrorResult. Tests that expect a
    // failure therefore also check its status.
    if (!settle(future))
        return ErrorResult();
    try {
        // result() rethrows the exception stored in a failed future. Only ErrorResult is turned
        // into a value; another exception type goes on to the caller.
        return future.result();
    } catch (const ErrorResult& error) {
        return error;
    }
}

// "error <status>" for a failed call.
template <typename R> QFuture<QString> described(QFuture<R> future, std::function<QString(const R&)> text)
{
    // On failure then() is skipped and onFailed() supplies the text, so a refused call becomes
    // "error denied". The function is captured by value because it runs after described() has
    // returned.
    return future.then([text](const R& result) { return text(result); })
        .onFailed([](const ErrorResult& error) -> QString { return QStringLiteral("error ") + error.status(); });
}

// Makes a handler that appends the text of each push to the caller's list. The list is held by
// plain pointer, so it must be alive whenever a push is delivered.
template <typename Payload> VertxHandler writer(QStringList* received, std::function<QString(const Payload&)> text)
{
    return makeVertxHandler([received, text](const VertxPayload& payload, const VertxReply&) {
        // A push that did not become a Payload is written as "untyped", which then shows in the
        // comparison.
        const Payload* typed = payloadOf<Payload>(payload);
        *received << (typed ? text(*typed) : QStringLiteral("untyped"));
    });
}

} // namespace

// The record calls against the test server's records: typed results, the server's changes, "unavailable" against
// other errors, pushes as typed payloads, and two connections that see each other's notices and locks.
class TestRecordCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The order counts: the demo records bring the user that logInAs() looks up, and connecting
    // needs the session that the login returns.
    void init()
    {
        m = std::make_unique<ClientFixture>();
        QString error;
        // On failure this prints the loader's own error text, and the test function is skipped.
        QVERIFY2(m->server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error), qPrintable(error));
        m_session = logInAs(QStringLiteral("torvin"));
        api().connect(m_session);
        // Connecting finishes later. The tests register handlers right away, so they must not
        // start before the bus reports that it is connected.
        QTRY_VERIFY(m->events.contains(QStringLiteral("connected")));
    }

    void cleanup()
    {
        // The facade is a singleton and outlives the fixture, so it lets go of the connection
        // while the fixture's server and bus still exist.
        api().disconnect();
        m.reset();
    }

    // Qt Test builds the table before it runs init() for a row, so no session exists yet. Each row
    // therefore holds a function that makes the call later, with the text expected from it.
    void typedResults_data()
    {
        QTest::addColumn<CallText>("call");
        QTest::addColumn<QString>("expected");

        // The ids are joined in the order of the answer, so the row checks the order as well.
        QTest::newRow("files of a folder") << CallText([] {
            FilePersisterGetFileIdsParameters p;
            p.customer(torvin);
            p.folder(QStringLiteral("#30:1"));
            return described<FilePersisterGetFileIdsResult>(
                api().FilePersister().GetFileIds(p), [](const auto& r) -> QString { return r.ids().join(u','); });
        }) << "#31:0,#31:6";
        // nullptr puts an explicit null into the request, and that asks for the folders without a
        // parent.
        QTest::newRow("top-level folders for folder null") << CallText([] {
            FolderPersisterGetFolderIdsParameters p;
            p.customer(torvin);
            p.folder(nullptr);
            return described<FolderPersisterGetFolderIdsResult>(
                api().FolderPersister().GetFolderIds(p), [](const auto& r) -> QString { return r.ids().join(u','); });
        }) << "#30:3610,#30:0,#30:3,#30:4,#30:7";
        // The same call without setting the folder is an error. Leaving the field out and sending
        // null are different requests.
        QTest::newRow("absent folder is not the top level") << CallText([] {
            FolderPersisterGetFolderIdsParameters p;
            p.customer(torvin);
            return described<FolderPersisterGetFolderIdsResult>(
                api().FolderPersister().GetFolderIds(p), [](const auto& r) -> QString { return r.ids().join(u','); });
        }) << "error error";
        // Each name is one level, starting at the top and ending with the folder that was asked
        // for, #30:2.
        QTest::newRow("folder stack, top first") << CallText([] {
            FolderPersisterGetFolderStackParameters p;
            p.customer(torvin);
            p.folder(QStringLiteral("#30:2"));
            return described<FolderPersisterGetFolderStackResult>(
                api().FolderPersister().GetFolderStack(p), [](const auto& r) -> QString {
                    QStringList names;
                    for (const JsonObjectV2& folder : r.objects())
                        names << folder.getString(QStringLiteral("name"));
                    return names.join(u'/');
                });
        }) << "Beeldbank/Campagnes/Voorjaar";
        // objects() has three entries, as many as there are levels down to folder #30:2 in the row
        // above. The file itself comes separately through file().
        QTest::newRow("file stack") << CallText([] {
            FilePersisterGetFileStackParameters p;
            p.customer(torvin);
            p.file(QStringLiteral("#31:1"));
            return described<FilePersisterGetFileStackResult>(
                api().FilePersister().GetFileStack(p), [](const auto& r) -> QString {
                    return QString::number(r.objects().size()) + u' ' + r.file().getString(QStringLiteral("name"));
                });
        }) << "3 folder-voorjaar.pdf";
        // The call names only the file; the customer and folder it belongs to come back in the
        // result.
        QTest::newRow("file by id") << CallText([] {
            FilePersisterGetFileByIdParameters p;
            p.file(QStringLiteral("#31:1"));
            return described<FilePersisterGetFileByIdResult>(
                api().FilePersister().GetFileById(p), [](const auto& r) -> QString {
                    return QStringList { r.recordId(), r.name(), r.customer(), r.folder() }.join(u' ');
                });
        }) << "#31:1 folder-voorjaar.pdf #21:1 #30:2";
        // The four numbers are the lower left and upper right corners; index 0 is the first page.
        QTest::newRow("media box in points") << CallText([] {
            PdfInfoGetMediaboxParameters p;
            p.file(QStringLiteral("#31:1"));
            p.index(0);
            return described<PdfInfoGetMediaboxResult>(api().PdfInfo().GetMediabox(p), [](const auto& r) -> QString {
                return QStringLiteral("%1 %2 %3 %4").arg(r.llx()).arg(r.lly()).arg(r.urx()).arg(r.ury());
            });
        }) << "0 0 595 842";
        QTest::newRow("trim box falls back to the media box") << CallText([] {
            PdfInfoGetTrimboxParameters p;
            p.file(QStringLiteral("#31:2"));
            p.index(0);
            return described<PdfInfoGetTrimboxResult>(
                api().PdfInfo().GetTrimbox(p), [](const auto& r) -> QString { return QString::number(r.urx()); });
        }) << "error unavailable";
        // The file exists but has no page at this index. That gives "error", while "unavailable"
        // is kept for things that cannot be found.
        QTest::newRow("page beyond the last") << CallText([] {
            PdfInfoGetMediaboxParameters p;
            p.file(QStringLiteral("#31:1"));
            p.index(4);
            return described<PdfInfoGetMediaboxResult>(
                api().PdfInfo().GetMediabox(p), [](const auto& r) -> QString { return QString::number(r.urx()); });
        }) << "error error";
        QTest::newRow("child cards") << CallText([] {
            CardPersisterGetCardIdsParameters p;
            p.customer(torvin);
            p.card(QStringLiteral("#37:0"));
            return described<CardPersisterGetCardIdsResult>(
                api().CardPersister().GetCardIds(p), [](const auto& r) -> QString { return r.ids().join(u','); });
        }) << "#37:1,#37:2";
        // As with folders, an explicit null asks for the top level.
        QTest::newRow("top-level cards") << CallText([] {
            CardPersisterGetCardIdsParameters p;
            p.customer(torvin);
            p.card(nullptr);
            return described<CardPersisterGetCardIdsResult>(
                api().CardPersister().GetCardIds(p), [](const auto& r) -> QString { return r.ids().join(u','); });
        }) << "#37:0";
        // The request is complete and well formed, so "denied" is about the customer and not about
        // a missing field.
        QTest::newRow("another customer's records") << CallText([] {
            FolderPersisterGetFoldersParameters p;
            p.customer(QStringLiteral("#21:2"));
            return described<FolderPersisterGetFoldersResult>(api().FolderPersister().GetFolders(p),
                [](const auto& r) -> QString { return QString::number(r.objects().size()); });
        }) << "error denied";
        // Each entry joins the column letter and the text found in the chosen row, here row 0 with
        // the headings.
        QTest::newRow("spreadsheet columns") << CallText([] {
            SpreadSheetProcessorGetColumnsParameters p;
            p.file(QStringLiteral("#31:6"));
            p.sessionId(QStringLiteral("ignored"));
            p.row(0);
            p.customer(torvin);
            return described<SpreadSheetProcessorGetColumnsResult>(api().SpreadSheetProcessor().GetColumns(p),
                [](const auto& r) -> QString { return r.columns().join(u','); });
        }) << "A:Artikel,B:Omschrijving,C:Prijs";
        // The ids limit the search to these three folders, and the answer lists names instead of
        // records.
        QTest::newRow("duplicate names in the shop") << CallText([] {
            FilePersisterGetDuplicateFileNamesFromFileGroupParameters p;
            p.customer(torvin);
            p.user(QStringLiteral("#25:1"));
            p.fileGroup(QStringLiteral("Shop"));
            p.rootFolder(QStringLiteral("#30:4"));
            p.ids(QStringList { QStringLiteral("#30:4"), QStringLiteral("#30:5"), QStringLiteral("#30:6") });
            return described<FilePersisterGetDuplicateFileNamesFromFileGroupResult>(
                api().FilePersister().GetDuplicateFileNamesFromFileGroup(p),
                [](const auto& r) -> QString { return r.names().join(u','); });
        }) << "affiche.pdf";
        // The braces make default parameters, so the request goes out without a field set.
        QTest::newRow("upload limit from an empty body") << CallText([] {
            return described<FilePersisterGetMaximumUploadContentLengthResult>(
                api().FilePersister().GetMaximumUploadContentLength({}),
                [](const auto& r) -> QString { return QString::number(r.numericValue()); });
        }) << "104857600";
    }

    void typedResults()
    {
        QFETCH(CallText, call);
        QFETCH(QString, expected);
        QFuture<QString> future = call();
        // result() blocks the calling thread until the future is ready, so the future has to be
        // settled first.
        QVERIFY(settle(future));
        QCOMPARE(future.result(), expected);
    }

    // Only "unavailable" reads as "not found"; a broken request stays a failure.
    void lookupsTellMissingFromFailed_data()
    {
        QTest::addColumn<CallText>("call");
        QTest::addColumn<QString>("expected");
        // Builds a lookup by file name. A missing name leaves the field out of the request, and a
        // non-zero extra adds a field of that name. The values are copied because the returned
        // call runs after this function has ended.
        const auto byName = [](std::optional<QString> name, double extra = 0) {
            return CallText([name, extra] {
                FilePersisterGetFileByNameParameters p;
                p.customer(torvin);
                p.folder(QStringLiteral("#30:1"));
                if (name)
                    p.name(*name);
                // Zero stands for "no extra field", so the ordinary rows send an unchanged
                // request.
                if (extra != 0)
                    p.json().put(QStringLiteral("extra"), extra);
                // absentWhenUnavailable turns the "unavailable" failure into an empty optional and
                // lets other failures through to onFailed(). The three outcomes are thus an id,
                // "absent" and "failed <status>".
                return absentWhenUnavailable(api().FilePersister().GetFileByName(p))
                    .then([](const std::optional<FilePersisterGetFileByNameResult>& r) {
                        return r ? r->recordId() : QStringLiteral("absent");
                    })
                    .onFailed(
                        [](const ErrorResult& error) -> QString { return QStringLiteral("failed ") + error.status(); });
            });
        };
        // The same three outcomes for a folder path. The customer is a parameter here, so that a
        // row can ask for one that is out of reach.
        const auto byPath = [](QString path, QString customer) {
            return CallText([path, customer] {
                FolderPersisterGetFolderByPhysicalPathParameters p;
                p.customer(customer);
                p.path(path);
                return absentWhenUnavailable(api().FolderPersister().GetFolderByPhysicalPath(p))
                    .then([](const std::optional<FolderPersisterGetFolderByPhysicalPathResult>& r) {
                        return r ? r->recordId() : QStringLiteral("absent");
                    })
                    .onFailed(
                        [](const ErrorResult& error) -> QString { return QStringLiteral("failed ") + error.status(); });
            });
        };
        QTest::newRow("file there") << byName(QStringLiteral("logo.png")) << "#31:0";
        QTest::newRow("no such file") << byName(QStringLiteral("nope.png")) << "absent";
        // A request without its name must not read as "no such file", or a broken caller would go
        // unnoticed.
        QTest::newRow("file request without name") << byName(std::nullopt) << "failed error";
        // JSON has no way to write infinity, so the request fails with "error" although the name
        // it carries exists.
        QTest::newRow("request that cannot be written is not sent")
            << byName(QStringLiteral("logo.png"), std::numeric_limits<double>::infinity()) << "failed error";
        QTest::newRow("folder path there") << byPath(QStringLiteral("Beeldbank/Campagnes"), torvin) << "#30:1";
        QTest::newRow("no folder at the path") << byPath(QStringLiteral("Beeldbank/Nergens"), torvin) << "absent";
        // A refusal stays a failure. Reading it as "absent" could lead a caller to create a folder
        // that is already there.
        QTest::newRow("path of a customer out of reach")
            << byPath(QStringLiteral("Beeldbank"), QStringLiteral("#21:2")) << "failed denied";
    }

    void lookupsTellMissingFromFailed()
    {
        QFETCH(CallText, call);
        QFETCH(QString, expected);
        QFuture<QString> future = call();
        // A call that stays unanswered fails here, before the text is compared.
        QVERIFY(settle(future));
        QCOMPARE(future.result(), expected);
    }

    // Follows one file through read, save, a stale save and two deletes. The steps build on each
    // other: the second save relies on the version from the first read, and the later lookups on
    // the delete.
    void saveGivesAHigherVersionAndDeleteMakesUnavailable()
    {
        FilePersisterGetFileByIdParameters get;
        get.file(QStringLiteral("#31:0"));
        const auto read = outcome(api().FilePersister().GetFileById(get));
        QVERIFY(std::holds_alternative<FilePersisterGetFileByIdResult>(read));
        // The whole record is kept, including the @version that it was read with, because saving
        // sends it all back.
        JsonObjectV2 file = std::get<FilePersisterGetFileByIdResult>(read).json();
        // Remembered before saving, so the check holds whatever version the demo data starts with.
        const qint64 version = file.getInteger(QStringLiteral("@version"));
        file.put(QStringLiteral("name"), QStringLiteral("logo-2.png"));

        const auto saved = outcome(api().FilePersister().Save(FilePersisterSaveParameters::fromJson(file)));
        QVERIFY(std::holds_alternative<FilePersisterSaveResult>(saved));
        QCOMPARE(std::get<FilePersisterSaveResult>(saved).file(), QStringLiteral("#31:0"));
        // Reads the file back through another service. The lambda is called on the spot, only to
        // fill the parameters inside the expression.
        const auto again = outcome(api().GenericPersister().GetObjectById([] {
            GenericPersisterGetObjectByIdParameters p;
            p.id(QStringLiteral("#31:0"));
            return p;
        }()));
        const JsonObjectV2 stored = std::get<GenericPersisterGetObjectByIdResult>(again).json();
        QCOMPARE(stored.getInteger(QStringLiteral("@version")), version + 1);
        QCOMPARE(stored.getString(QStringLiteral("name")), QStringLiteral("logo-2.png"));
        // The stored record must not have taken over this field from the messages that carried it.
        QVERIFY(!stored.containsKey(QStringLiteral("@payload")));
        // Saving moved the earlier state into the history, one entry for one save.
        QCOMPARE(m->server.records().historyIds(QStringLiteral("#31:0")).size(), 1);

        // The old version is stale now.
        const auto stale = outcome(api().FilePersister().Save(FilePersisterSaveParameters::fromJson(file)));
        // The local copy still holds the version from the first read while the server is one
        // ahead. Accepting it would silently overwrite the newer state.
        QCOMPARE(std::get<ErrorResult>(stale).status(), QStringLiteral("error"));

        FilePersisterDeleteFileByIdParameters remove;
        remove.file(QStringLiteral("#31:0"));
        QVERIFY(std::holds_alternative<FilePersisterDeleteFileByIdResult>(
            outcome(api().FilePersister().DeleteFileById(remove))));
        // The same lookup that worked at the start now says "unavailable", which callers may read
        // as "not found".
        const auto gone = outcome(api().FilePersister().GetFileById(get));
        QVERIFY(std::get<ErrorResult>(gone).isUnavailable());
        // Deleting twice is reported as "unavailable" instead of succeeding quietly.
        QVERIFY(std::get<ErrorResult>(outcome(api().FilePersister().DeleteFileById(remove))).isUnavailable());
    }

    void historyStepsThroughEarlierStates()
    {
        // The change is made directly in the server's store, so the test needs no save call of its
        // own. It must come first, since it creates the history entry that is read below.
        QVERIFY(m->server.records().update(
                    QStringLiteral("#31:6"), JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"b.xlsx\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        HistoryPersisterGetHistoryIdsParameters ids;
        ids.customer(torvin);
        ids.id(QStringLiteral("#31:6"));
        ids.klass(QStringLiteral("File"));
        const auto listed = outcome(api().HistoryPersister().GetHistoryIds(ids));
        const QStringList entries = std::get<HistoryPersisterGetHistoryIdsResult>(listed).ids();
        // One change gives one entry; the current state is not listed.
        QCOMPARE(entries.size(), 1);
        HistoryPersisterGetHistoryByIdParameters entry;
        entry.customer(torvin);
        entry.history(entries.first());
        const auto read = outcome(api().HistoryPersister().GetHistoryById(entry));
        const auto& result = std::get<HistoryPersisterGetHistoryByIdResult>(read);
        // The entry holds the state before the change, so it has the old file name and not
        // "b.xlsx".
        QCOMPARE(result.object().getString(QStringLiteral("name")), QStringLiteral("prijslijst.xlsx"));
        QVERIFY(result.timestamp().contains(QLatin1String(" - ")));
    }

    // Deletes a folder with its contents and checks that the progress messages arrive before the
    // answer does.
    void recursiveDeleteTalksBackBeforeItEnds()
    {
        QStringList progress;
        const QString channel = QStringLiteral("0b7c3f4e-8a8e-4c7a-9d55-1b1b1b1b1b1b");
        // The channel is appended to the talk-back address, which keeps the messages of this
        // delete apart from others of the same customer. The same text goes into the request as
        // talkBackAddress.
        const VertxHandler handler = api().Entity().OnTalkBack(
            writer<EntityTalkBackMessagePayload>(&progress, [](const auto& p) -> QString { return p.message(); }),
            channel);
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.talk.back.#21:1.") + channel), 1);

        FolderPersisterDeleteFolderRecursiveByIdParameters p;
        p.folder(QStringLiteral("#30:1"));
        p.talkBackAddress(channel);
        p.customer(torvin);
        p.locale(QStringLiteral("en_US"));
        QFuture<FolderPersisterDeleteFolderRecursiveByIdResult> future
            = api().FolderPersister().DeleteFolderRecursiveById(p);
        // Set at the moment the answer arrives, when both messages must already be in the list.
        // Looking at the list after settling would not show which came first.
        bool progressFirst = false;
        (void)future.then(
            [&](const FolderPersisterDeleteFolderRecursiveByIdResult&) { progressFirst = progress.size() == 2; });
        QVERIFY(settle(future));
        // The continuation may run a little after the future has settled, so its result is
        // awaited.
        QTRY_VERIFY(progressFirst);
        // Subfolders are deleted before the folder that holds them.
        QCOMPARE(progress, QStringList({ "Deleting: Beeldbank/Campagnes/Voorjaar", "Deleting: Beeldbank/Campagnes" }));
        // Unregistering needs the channel too, since it is part of the address.
        api().Entity().UnregisterOnTalkBack(handler, channel);
        // Covers the folder, its subfolder and the files in both.
        for (const char* rid : { "#30:1", "#30:2", "#31:0", "#31:1", "#31:6" })
            QVERIFY2(!m->server.records().contains(QString::fromLatin1(rid)), rid);
        // A top-level folder outside the deleted tree must still be there.
        QVERIFY(m->server.records().contains(QStringLiteral("#30:0")));
    }

    // A row registers a handler, names the address it should end up on, and gives the raw body to
    // push with the text expected from it. The registration takes the list as a parameter because
    // the list exists only while pushesArriveTyped() runs.
    void pushesArriveTyped_data()
    {
        QTest::addColumn<Registration>("registration");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("expected");
        QTest::newRow("server time") << Registration([](QStringList* r) {
            api().ServerTime().OnTime(
                writer<ServerTimeTimeMessagePayload>(r, [](const auto& p) -> QString { return p.time(); }));
        }) << "zv.server.time.time" << QByteArray("{\"time\":\"2026-12-15 - 07:00:00\"}")
                                     << "2026-12-15 - 07:00:00";
        // The body has no count, and the typed payload then reads as 0.
        QTest::newRow("mail queue without count") << Registration([](QStringList* r) {
            api().Mailer().OnMailQueue(writer<MailerMailQueueMessagePayload>(
                r, [](const auto& p) -> QString { return QString::number(p.count()); }));
        }) << "zv.mailer.mail.queue" << QByteArray("{}")
                                                  << "0";
        QTest::newRow("forced logout") << Registration([](QStringList* r) {
            api().Authentication().OnLogoutInactiveSession(writer<AuthenticationLogoutInactiveSessionMessagePayload>(
                r, [](const auto& p) -> QString { return p.sessionId(); }));
        }) << "zv.authentication.logout.inactive.session"
                                       << QByteArray("{\"sessionId\":\"other\"}") << "other";
        // For a file, its record id is appended to the customer's address, so a listener hears of
        // that one file only.
        QTest::newRow("file changes on the file's channel") << Registration([](QStringList* r) {
            api().Entity().OnChanged(
                writer<EntityChangedMessagePayload>(r, [](const auto& p) -> QString { return p.id(); }),
                JsonObjectV2::fromJsonString(QStringLiteral("{\"@rid\":\"#31:0\"}")), QStringLiteral("File"));
        }) << "zv.entity.changed.#21:1.#31:0" << QByteArray("{\"id\":\"#31:0\"}")
                                                            << "#31:0";
        // The record has an id here too, but for this class it is left out and the address ends
        // with the customer.
        QTest::newRow("cart notices on the plain address") << Registration([](QStringList* r) {
            api().Entity().OnCreated(
                writer<EntityCreatedMessagePayload>(r, [](const auto& p) -> QString { return p.klass(); }),
                JsonObjectV2::fromJsonString(QStringLiteral("{\"@rid\":\"#35:0\"}")), QStringLiteral("ShopCart"));
        }) << "zv.entity.created.#21:1" << QByteArray("{\"klass\":\"ShopCart\"}")
                                                           << "ShopCart";
        // Without a channel the address ends with the customer id and has no trailing dot.
        QTest::newRow("talk-back without channel") << Registration([](QStringList* r) {
            api().Entity().OnTalkBack(
                writer<EntityTalkBackMessagePayload>(r, [](const auto& p) -> QString { return p.message(); }));
        }) << "zv.entity.talk.back.#21:1" << QByteArray("{\"message\":\"m\"}")
                                                   << "m";
        // The body has no ids, so the list is empty and the expected text ends with the space
        // written between message and ids.
        QTest::newRow("JSON import result") << Registration([](QStringList* r) {
            api().JsonImporter().OnImportResult(
                writer<JsonImporterImportResultMessagePayload>(
                    r, [](const auto& p) -> QString { return p.message() + u' ' + p.ids().join(u','); }),
                QStringLiteral("reply"));
        }) << "zv.json.importer.import.result.message.#21:1.reply"
                                            << QByteArray("{\"message\":\"m\"}") << "m ";
        QTest::newRow("disk space") << Registration([](QStringList* r) {
            api().ServerDiskspace().OnDiskspace(
                writer<ServerDiskspaceDiskspacePayload>(r, [](const auto& p) -> QString { return p.serverName(); }));
        }) << "zv.server.diskspace.diskspace"
                                    << QByteArray("{\"serverName\":\"n\"}") << "n";
        // Lock notices go to one address without a customer id, so the payload itself has to say
        // which record and user it is about.
        QTest::newRow("lock of another session") << Registration([](QStringList* r) {
            api().EntityLocks().OnEntityLocked(writer<EntityLocksEntityLockedMessagePayload>(
                r, [](const auto& p) -> QString { return p.id() + u' ' + p.user(); }));
        }) << "zv.entity.locks.locked" << QByteArray("{\"id\":\"#31:0\",\"user\":\"#25:0\"}")
                                                 << "#31:0 #25:0";
    }

    void pushesArriveTyped()
    {
        QFETCH(Registration, registration);
        QFETCH(QString, address);
        QFETCH(QByteArray, body);
        QFETCH(QString, expected);
        QStringList received;
        registration(&received);
        // Confirms the address that the registration chose, and makes sure that the push below has
        // a listener.
        QTRY_COMPARE(m->server.subscriptionCount(address), 1);
        // Raw bytes go out from the server, so the conversion to a typed payload happens on the
        // client as it would in real use.
        m->server.push(address, body);
        QTRY_COMPARE(received, QStringList { expected });
    }

    // Registers both per-customer and public handlers without a customer id and checks which of
    // them reach the bus.
    void perCustomerPushesWaitForACustomer()
    {
        m->user->setCustomerId(QString());
        QStringList received;
        // One handler is passed to all three registrations. No push is sent, so its payload type
        // does not matter here.
        const auto handler
            = writer<EntityDeletedMessagePayload>(&received, [](const auto& p) -> QString { return p.id(); });
        QCOMPARE(api().Entity().OnDeleted(handler), handler);
        QCOMPARE(api().DnaUtilities().OnGetHistoryChanges(handler, QStringLiteral("r")), handler);
        // The public address carries no customer id, so this registration works. Waiting for it
        // also gives the two earlier calls time to show up if they had registered anything.
        api().Entity().OnPublicDeleted(handler);
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.deleted")), 1);
        // These are the addresses that an empty id would produce: one ends in a dot and the next
        // has two dots in a row.
        QVERIFY(!m->eventBus->hasHandlers(QStringLiteral("zv.entity.deleted.")));
        QVERIFY(!m->eventBus->hasHandlers(QStringLiteral("zv.dna.utilities.get.history.changes.message..r")));
    }

    // The expected bodies use single quotes to stay readable; the test swaps them for double
    // quotes before comparing.
    void clientErrorsAreReportedByRest_data()
    {
        QTest::addColumn<bool>("loggedIn");
        QTest::addColumn<bool>("firewall");
        QTest::addColumn<QString>("details");
        QTest::addColumn<QString>("expected");
        // In the reported message the angle brackets become « and », and a line break is added at
        // the end.
        QTest::newRow("fatal with details") << true << false << "a <b> c"
                                            << "{'user':'#25:1','customer':'#21:1','message':'a «b» c\\n'}";
        // The null string means that no details are passed at all, and a fixed marker is sent in
        // their place.
        QTest::newRow("fatal without details")
            << true << false << QString() << "{'user':'#25:1','customer':'#21:1','message':'Vantle\\n'}";
        // The details column is not used in this row: the firewall event takes only the message.
        QTest::newRow("firewall sends only the marker") << true << true << "x"
                                                        << "{'user':'#25:1','customer':'#21:1','message':'Vantle\\n'}";
        // Without a login the user and customer are sent as empty strings and are not left out.
        QTest::newRow("before login") << false << false << "d"
                                      << "{'user':'','customer':'','message':'d\\n'}";
    }

    void clientErrorsAreReportedByRest()
    {
        QFETCH(bool, loggedIn);
        QFETCH(bool, firewall);
        QFETCH(QString, details);
        QFETCH(QString, expected);
        // init() has already logged in, so the state before login is made by clearing the two ids.
        if (!loggedIn) {
            m->user->setUserId({});
            m->user->setCustomerId({});
        }
        // The test raises the events on the local bus as other code would, and the report to the
        // server follows from that.
        auto& errors = m->localBus->ErrorEventHandling;
        if (firewall)
            errors.FireFirewallError(QStringLiteral("message"));
        else
            errors.FireFatalError(QStringLiteral("message"), details.isNull() ? std::nullopt : std::optional(details));
        QTRY_COMPARE(m->server.clientExceptions().size(), 1);
        const TestRequest report = m->server.clientExceptions().first();
        // The report must come by REST and not over the event bus, which may be the very thing
        // that failed.
        QVERIFY(report.viaRest);
        // Compared as text, so the order user, customer, message counts. The replacement works on
        // a copy of expected.
        QCOMPARE(QString::fromUtf8(report.body), QString(expected).replace(u'\'', u'"'));
        // Reporting to the server does not take the event away from local listeners.
        QTRY_VERIFY(
            m->events.contains(firewall ? QStringLiteral("firewall: message") : QStringLiteral("fatal: message")));
    }

    // What one connection changes or locks, the other hears; a lock holder does not hear its own lock.
    void twoConnectionsSeeEachOther()
    {
        // A second session of the same user, so what differs below is the session and not the
        // person.
        const QString otherSession = m->server.openSession(QStringLiteral("torvin"));
        // A bus of its own beside the facade's, connected to the same server and sharing the
        // fixture's timers.
        VertxEventBusSTOMP other(ClientFixture::fastTimings(), m->timers.factory());
        QStringList heard;
        QStringList ownLocks;
        api().EntityLocks().OnEntityLocked(
            writer<EntityLocksEntityLockedMessagePayload>(&ownLocks, [](const auto& p) -> QString { return p.id(); }));
        other.connect(otherSession);
        QTRY_VERIFY(other.isOpen());
        // Sets up one address on the second connection. The factory is registered before the
        // handler so that pushes on the address arrive as typed objects; without it the handler
        // would write "untyped".
        const auto listen
            = [&](const QString& address, PojoFactory factory, std::function<QString(const Result&)> text) {
                  other.registerPojoFactory(address, std::move(factory));
                  other.registerHandler(
                      address, makeVertxHandler([&heard, text](const VertxPayload& payload, const VertxReply&) {
                          heard << (payload.pojo ? text(*payload.pojo) : QStringLiteral("untyped"));
                      }));
              };
        listen(QStringLiteral("zv.entity.locks.locked"), MelvanePush::factory<EntityLocksEntityLockedMessagePayload>(),
            [](const Result& r) -> QString {
                // The cast is valid because the factory registered for this address builds exactly
                // this payload type.
                return QStringLiteral("locked ") + static_cast<const EntityLocksEntityLockedMessagePayload&>(r).id();
            });
        listen(QStringLiteral("zv.entity.changed.#21:1.#31:2"), MelvanePush::factory<EntityChangedMessagePayload>(),
            [](const Result& r) -> QString {
                return QStringLiteral("changed ") + static_cast<const EntityChangedMessagePayload&>(r).id();
            });
        // Both connections listen for locks, so the server counts two. The address of the changed
        // file has the second connection alone.
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.locks.locked")), 2);
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.changed.#21:1.#31:2")), 1);

        EntityLocksLockParameters lock;
        lock.customer(torvin);
        lock.sessionId(m_session);
        lock.user(QStringLiteral("#25:1"));
        lock.klass(QStringLiteral("File"));
        lock.id(QStringLiteral("#31:2"));
        // The first connection takes the lock, which the second should hear and the first should
        // not.
        const auto taken = outcome(api().EntityLocks().Lock(lock));
        QCOMPARE(std::get<EntityLocksLockResult>(taken).id(), QStringLiteral("#31:2"));

        FilePersisterGetFileByIdParameters get;
        get.file(QStringLiteral("#31:2"));
        JsonObjectV2 file
            = std::get<FilePersisterGetFileByIdResult>(outcome(api().FilePersister().GetFileById(get))).json();
        file.put(QStringLiteral("amount"), 3);
        QVERIFY(std::holds_alternative<FilePersisterSaveResult>(
            outcome(api().FilePersister().Save(FilePersisterSaveParameters::fromJson(file)))));
        // One list collects both notices, so this also checks that the lock is announced before
        // the change.
        QTRY_COMPARE(heard, QStringList({ "locked #31:2", "changed #31:2" }));
        // Checked after the other side has heard the lock, when the notice has certainly been sent
        // out.
        QVERIFY(ownLocks.isEmpty());

        // The other session's lock reaches this one, and this one cannot take it.
        JsonObjectV2 theirs = lock.json().clone();
        // Changed on a clone, because lock is used again below and has to keep its own session id.
        theirs.put(QStringLiteral("sessionId"), otherSession);
        theirs.put(QStringLiteral("id"), QStringLiteral("#31:3"));
        // Sent directly over the second bus, since the facade speaks for the first session. The
        // answer is ignored; the notice that follows is what counts.
        other.send(QStringLiteral("zv.entity.locks.lock"), theirs, [](const auto&, const auto&) {});
        // Has to arrive before the next request, which relies on the other session holding the
        // lock.
        QTRY_COMPARE(ownLocks, QStringList { "#31:3" });
        lock.id(QStringLiteral("#31:3"));
        // A lock that is already held has a status of its own, so a caller can tell it from a
        // failure.
        QCOMPARE(std::get<ErrorResult>(outcome(api().EntityLocks().Lock(lock))).status(), QStringLiteral("locked"));
        EntityLocksIsLockedParameters ask;
        ask.sessionId(m_session);
        ask.customer(torvin);
        ask.user(QStringLiteral("#25:1"));
        ask.klass(QStringLiteral("File"));
        ask.id(QStringLiteral("#31:3"));
        const auto asked = std::get<EntityLocksIsLockedResult>(outcome(api().EntityLocks().IsLocked(ask)));
        QVERIFY(asked.isLocked());
        // The holder is the same user in another session. Locks thus belong to sessions: being the
        // same user does not give access.
        QCOMPARE(asked.users(), QStringList { "#25:1" });
        other.disconnect();
    }

    void jsonImportAnswersOnTheReplyAddress()
    {
        // The array holds two objects and a bare number. The number is no record and is counted as
        // skipped.
        const TestTempFile upload = m->server.addTempFile(
            "[{\"name\":\"a.json\"},{\"name\":\"b.json\"},3]", QStringLiteral("json"), QStringLiteral("import.json"));
        QStringList results;
        // Used twice and has to match: as the end of the address listened on and as the
        // replyAddress of the request.
        const QString reply = QStringLiteral("5f0c1f9a-3d2b-4e55-8f00-9c9c9c9c9c9c");
        api().JsonImporter().OnImportResult(
            writer<JsonImporterImportResultMessagePayload>(&results,
                [](const auto& p) -> QString { return p.message() + u' ' + QString::number(p.ids().size()); }),
            reply);
        QTRY_COMPARE(
            m->server.subscriptionCount(QStringLiteral("zv.json.importer.import.result.message.#21:1.") + reply), 1);
        JsonImporterImportParameters p;
        p.customer(torvin);
        p.targetId(QStringLiteral("#30:1"));
        p.tempfileId(upload.id);
        p.tempfileExtension(upload.extension);
        p.sessionId(m_session);
        p.signal(true);
        p.trigger(false);
        p.replyAddress(reply);
        // The call's own answer carries no counts; those come later on the reply address.
        QVERIFY(std::holds_alternative<JsonImporterImportResult>(outcome(api().JsonImporter().Import(p))));
        // The last 2 is the number of ids, added by the handler. It agrees with the two records
        // that the message speaks of.
        QTRY_COMPARE(results, QStringList { "2 records imported, 1 skipped 2" });

        // The remaining fields are unchanged, so a missing temporary file is what makes the call
        // "unavailable".
        p.tempfileId(QStringLiteral("no-such-file"));
        QVERIFY(std::get<ErrorResult>(outcome(api().JsonImporter().Import(p))).isUnavailable());
    }

    // Imports the same sheet twice: the first run creates the records and the second finds them
    // again and updates them.
    void spreadsheetImportCountsAndTalksBack()
    {
        // The import works on a temporary file, so a stored spreadsheet is first copied into one
        // that belongs to this session.
        TempFileCreateFromFileIdParameters copy;
        copy.file(QStringLiteral("#31:6"));
        copy.sessionId(m_session);
        copy.tempfileExtension(QStringLiteral(".xlsx"));
        const auto temp = std::get<TempFileCreateFromFileIdResult>(outcome(api().TempFile().CreateFromFileId(copy)));
        QCOMPARE(temp.targetFilename(), QStringLiteral("prijslijst.xlsx"));

        QStringList progress;
        api().Entity().OnTalkBack(
            writer<EntityTalkBackMessagePayload>(&progress, [](const auto& p) -> QString { return p.message(); }),
            QStringLiteral("t"));
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.talk.back.#21:1.t")), 1);
        SpreadSheetProcessorImportParameters p;
        p.customer(torvin);
        p.importDefinition(QStringLiteral("#34:0"));
        p.targetId(QStringLiteral("#30:5"));
        p.tempfileId(temp.tempfileId());
        p.tempfileExtension(temp.tempfileExtension());
        p.sessionId(m_session);
        // Nothing would be stored in a dry run, and the second import could not find records to
        // update.
        p.dryRun(false);
        p.talkBackAddress(QStringLiteral("t"));
        const auto first = std::get<SpreadSheetProcessorImportResult>(outcome(api().SpreadSheetProcessor().Import(p)));
        // Read as rows, new, updated, skipped: three rows, all of them new.
        QCOMPARE(QList<qint64>({ first.rows(), first.newRecords(), first.updatedRecords(), first.skippedRecords() }),
            QList<qint64>({ 3, 3, 0, 0 }));
        const auto second = std::get<SpreadSheetProcessorImportResult>(outcome(api().SpreadSheetProcessor().Import(p)));
        QCOMPARE(second.updatedRecords(), 3);
        // Equal ids show that the rows were matched to the existing records and not added again.
        QCOMPARE(second.ids(), first.ids());
        // Three rows in each of two runs give six messages.
        QTRY_COMPARE(progress.size(), 6);
        QCOMPARE(progress.first(), QStringLiteral("Row 1 of 3"));
    }

    // Creating a path that exists returns the existing folder, so the call can be repeated without
    // making duplicates.
    void folderPathsAreCreatedOnce()
    {
        FolderPersisterCreateByPhysicalPathParameters create;
        create.customer(torvin);
        // Three levels. The middle one looks like a record id but is used as a plain folder name.
        create.path(QStringLiteral("DNA/#25:1/Media"));
        create.trigger(false);
        create.signal(false);
        const QString made = std::get<FolderPersisterCreateByPhysicalPathResult>(
            outcome(api().FolderPersister().CreateByPhysicalPath(create)))
                                 .folder();
        // The identical request is sent again and must answer with the id from the first call.
        QCOMPARE(std::get<FolderPersisterCreateByPhysicalPathResult>(
                     outcome(api().FolderPersister().CreateByPhysicalPath(create)))
                     .folder(),
            made);
        FolderPersisterGetFolderStackParameters stack;
        stack.customer(torvin);
        stack.folder(made);
        const auto chain
            = std::get<FolderPersisterGetFolderStackResult>(outcome(api().FolderPersister().GetFolderStack(stack)));
        // The chain starts at the demo folder #30:3, so the top level was reused and only what was
        // missing below it was added.
        QCOMPARE(chain.objects().first().getString(QStringLiteral("@rid")), QStringLiteral("#30:3"));
        QCOMPARE(chain.objects().size(), 3);

        // Only an empty folder goes by the plain delete.
        FolderPersisterDeleteFolderByIdParameters remove;
        remove.folder(QStringLiteral("#30:3"));
        // #30:3 now contains the new folders, so the plain delete refuses it.
        QCOMPARE(std::get<ErrorResult>(outcome(api().FolderPersister().DeleteFolderById(remove))).status(),
            QStringLiteral("error"));
        // The folder that was made last has nothing in it and can go.
        remove.folder(made);
        QVERIFY(std::holds_alternative<FolderPersisterDeleteFolderByIdResult>(
            outcome(api().FolderPersister().DeleteFolderById(remove))));
        FolderPersisterGetFolderByIdParameters get;
        get.folder(made);
        QVERIFY(std::get<ErrorResult>(outcome(api().FolderPersister().GetFolderById(get))).isUnavailable());
    }

    void validationReportsTheField_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        // The null text marks the row that should pass; the test branches on it.
        QTest::newRow("valid") << "a.pdf"
                               << "nl_NL" << QString();
        // A single space counts as blank, just like the empty name in the next row. The two rows
        // also show the message in two languages.
        QTest::newRow("blank name, Dutch") << " "
                                           << "nl_NL"
                                           << "invalid /name Naam is verplicht";
        QTest::newRow("blank name, English") << ""
                                             << "en_US"
                                             << "invalid /name Name is required";
    }

    void validationReportsTheField()
    {
        QFETCH(QString, name);
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        JsonObjectV2 file;
        file.put(QStringLiteral("@rid"), QStringLiteral("#31:0"));
        file.put(QStringLiteral("name"), name);
        FilePersisterValidateParameters p;
        p.object(file);
        p.locale(locale);
        p.withSource(false);
        const auto answer = outcome(api().FilePersister().Validate(p));
        // Null and not merely empty: a row with an empty text would still be compared as a
        // failure.
        if (expected.isNull()) {
            QVERIFY(std::holds_alternative<FilePersisterValidateResult>(answer));
            return;
        }
        const ErrorResult& error = std::get<ErrorResult>(answer);
        // value(0) gives a default object when the list is empty, so a missing finding shows up as
        // a failed comparison and not as an access beyond the end.
        const JsonObjectV2 finding
            = error.json().getJsonObject(QStringLiteral("result")).getObjects(QStringLiteral("objects")).value(0);
        // Joins the status, the place in the record and the message, for example "invalid",
        // "/name" and "Name is required".
        QCOMPARE(QStringList({ error.status(),
                                 finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer")),
                                 finding.getString(QStringLiteral("message")) })
                     .join(u' '),
            expected);
    }

    // Makes an SVG preview from a template and then a PDF from a job, and checks that bad input to
    // either is refused.
    void documentsComeBackBesideTheirSource()
    {
        ImpositionGeneratorCreateSvgParameters svg;
        svg.file(QStringLiteral("#31:1"));
        svg.showPageBoxes(true);
        svg.showDimensions(true);
        svg.showDebugInfo(false);
        svg.templateDefinition(QStringLiteral("{\"sheet-width\":320,\"sheet-height\":450}"));
        svg.inlineStyles(true);
        const QString preview
            = std::get<ImpositionGeneratorCreateSvgResult>(outcome(api().ImpositionGenerator().CreateSvg(svg)))
                  .templateSvg();
        QVERIFY(preview.startsWith(QLatin1String("<svg")));
        // The sheet size of the template, 320 by 450, has to come back in the drawing, which shows
        // that the definition was really used.
        QVERIFY(preview.contains(QLatin1String("320 x 450 mm")));
        // Only the template is replaced, so the error comes from text that is not JSON.
        svg.templateDefinition(QStringLiteral("not json"));
        QCOMPARE(std::get<ErrorResult>(outcome(api().ImpositionGenerator().CreateSvg(svg))).status(),
            QStringLiteral("error"));

        QStringList created;
        api().Entity().OnCreated(
            writer<EntityCreatedMessagePayload>(&created, [](const auto& p) -> QString { return p.parentId(); }));
        // The listener has to be in place before the first job, so that a file wrongly made by the
        // refused job would be noticed too.
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.created.#21:1")), 1);
        PlumettaToPdfParameters job;
        job.customer(torvin);
        job.file(QStringLiteral("#31:4"));
        // A job that is no token tree is refused before anything is stored.
        job.payload(QStringLiteral("{\"pages\":[]}"));
        // This payload is valid JSON but has no typed tree, so it is refused for its shape.
        QCOMPARE(std::get<ErrorResult>(outcome(api().Plumetta().ToPdf(job))).status(), QStringLiteral("error"));
        job.payload(QStringLiteral(
            "{\"type\":\"Pdflib\",\"children\":[{\"type\":\"Document\",\"children\":[{\"type\":\"Page\"}]}]}"));
        QVERIFY(std::holds_alternative<PlumettaToPdfResult>(outcome(api().Plumetta().ToPdf(job))));
        // Exactly one notice: the refused job before it announced nothing. Its parent is the
        // folder in which the PDF was placed.
        QTRY_COMPARE(created, QStringList { "#30:6" });
        // The new file is found by its source field, which points back to the file the job was
        // made for.
        QVERIFY(m->server.records().first(QStringLiteral("File"), [](const JsonObjectV2& file) {
            return file.getString(QStringLiteral("source")) == QLatin1String("#31:4");
        }));
        // This payload is not even complete JSON and ends in the same status.
        job.payload(QStringLiteral("["));
        QCOMPARE(std::get<ErrorResult>(outcome(api().Plumetta().ToPdf(job))).status(), QStringLiteral("error"));
    }

    void folderDownloadsPackWhatWasChosen_data()
    {
        QTest::addColumn<bool>("deepZip");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("expected");
        // The files that lie directly in the folder come before those of its subfolder, and each
        // path starts with the folder's own name.
        QTest::newRow("whole tree") << true << QStringList()
                                    << "Campagnes/logo.png,Campagnes/prijslijst.xlsx,"
                                       "Campagnes/Voorjaar/folder-voorjaar.pdf,Campagnes/Voorjaar/notities.txt";
        // Without deepZip, the one file that was picked is packed, again under the folder's name.
        QTest::newRow("chosen files") << false << QStringList { "#31:6" } << "Campagnes/prijslijst.xlsx";
    }

    void folderDownloadsPackWhatWasChosen()
    {
        QFETCH(bool, deepZip);
        QFETCH(QStringList, files);
        QFETCH(QString, expected);
        TempFileCreateFromFolderIdParameters p;
        p.customer(torvin);
        p.user(QStringLiteral("#25:1"));
        p.folder(QStringLiteral("#30:1"));
        p.sessionId(m_session);
        p.tempfileExtension(QStringLiteral("download"));
        p.withFileVersions(false);
        p.deepZip(deepZip);
        // An empty list is not sent at all, so the first row asks for the folder without choosing
        // files.
        if (!files.isEmpty())
            p.files(files);
        const auto temp = std::get<TempFileCreateFromFolderIdResult>(outcome(api().TempFile().CreateFromFolderId(p)));
        QCOMPARE(temp.targetFilename(), QStringLiteral("Campagnes.zip"));
        // Takes the archive from the server's store of temporary files, using the id that the call
        // returned.
        const QByteArray zip = m->server.tempFile(temp.tempfileId())->content;
        const auto entries = ZipArchive::read(zip);
        QVERIFY(entries);
        QStringList names;
        // Names are collected in archive order, so the comparison covers the order of packing too.
        for (const ZipArchive::Entry& entry : *entries)
            names << entry.name;
        QCOMPARE(names.join(u','), expected);
        // The announced size has to be that of the finished archive, not the sum of the files in
        // it.
        QCOMPARE(temp.tempfileSize(), zip.size());
    }

    // An upload into a folder makes the file record, announced to the customer; a second upload of that name is
    // the file's next version; a temporary file made from it holds the uploaded bytes.
    void uploadIntoAFolderMakesTheFile()
    {
        QStringList created;
        QStringList changed;
        // Each notice is written as the new file's id and its folder, so one comparison checks
        // both.
        api().Entity().OnCreated(writer<EntityCreatedMessagePayload>(
            &created, [](const auto& p) -> QString { return p.id() + u' ' + p.parentId(); }));
        api().Entity().OnChanged(
            writer<EntityChangedMessagePayload>(&changed, [](const auto& p) -> QString { return p.id(); }));
        QTRY_COMPARE(m->server.subscriptionCount(QStringLiteral("zv.entity.created.#21:1")), 1);
        // Removes itself and the local file when the test ends, also after a failed check.
        QTemporaryDir dir;
        const QString local = dir.filePath(QStringLiteral("plan.txt"));
        // Writes the bytes to the same local path each time, so that the second upload has the
        // name of the first. It returns the file's id, or an empty string if the upload failed.
        const auto upload = [&](const QByteArray& bytes) {
            QFile file(local);
            // Opening for writing cuts the file to zero length, so nothing of the first text stays
            // behind.
            file.open(QIODevice::WriteOnly);
            file.write(bytes);
            // Closing flushes the bytes to disk before the upload reads them.
            file.close();
            auto future = TempfileUploadServiceDesktop::doUpload(PkgMelvaneApiTextEn(), QStringLiteral("#30:2"), local, 1, 1 << 20);
            // A future that ended without a result must not be asked for one, hence the count
            // before result().
            return settle(future) && future.resultCount() > 0 ? future.result().getString(QStringLiteral("file")) : QString();
        };
        const QString rid = upload("eerste versie");
        QVERIFY(!rid.isEmpty());
        // The exact match shows that one upload gives one notice.
        QTRY_COMPARE(created, QStringList { rid + QStringLiteral(" #30:2") });
        const JsonObjectV2 record = *m->server.records().record(rid);
        QCOMPARE(record.getString(QStringLiteral("name")), QStringLiteral("plan.txt"));
        QCOMPARE(record.getString(QStringLiteral("customer")), torvin);
        // "eerste versie" has 6 + 1 + 6 = 13 characters of one byte each.
        QCOMPARE(record.getInteger(QStringLiteral("size")), 13);

        // The same id comes back, so the name within the folder decides which file is meant.
        QCOMPARE(upload("tweede versie"), rid);
        QTRY_VERIFY(changed.contains(rid));
        QCOMPARE(m->server.records().record(rid)->getInteger(QStringLiteral("@version")), 2);
        TempFileCreateFromFileIdParameters copy;
        copy.file(rid);
        copy.sessionId(m_session);
        copy.tempfileExtension(QStringLiteral("txt"));
        const auto temp = std::get<TempFileCreateFromFileIdResult>(outcome(api().TempFile().CreateFromFileId(copy)));
        // Both texts are 13 bytes long, so the size cannot tell the versions apart; the content
        // can.
        QCOMPARE(m->server.tempFile(temp.tempfileId())->content, QByteArray("tweede versie"));
        QCOMPARE(temp.tempfileSize(), 13);
    }

    // A password that a saved user record carries, in the clients' encoded form, is the user's login password from
    // then on.
    void changedPasswordReachesTheLogin()
    {
        // Starts from the full stored record, so that saving changes the password and nothing
        // else.
        JsonObjectV2 self = *m->server.records().record(QStringLiteral("#25:1"));
        // Percent-encoded first and then base64. The characters !*'() are exempted from encoding,
        // as in JavaScript's encodeURIComponent, while a space becomes %20. A different encoding
        // would store another password than the one typed at login.
        self.put(QStringLiteral("password"),
            QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("n1euw wachtwoord"), "!*'()").toBase64()));
        QVERIFY(std::holds_alternative<UserPersisterSaveResult>(
            outcome(api().UserPersister().Save(UserPersisterSaveParameters::fromJson(self)))));
        // The password takes effect at the login but is not kept in the readable record.
        QVERIFY(!m->server.records().record(QStringLiteral("#25:1"))->containsKey(QStringLiteral("password")));
        // Logs in and returns the status from the answer's body; an empty string means that no
        // answer came.
        const auto status = [](const QString& password) {
            auto login = AuthenticationService::doLogin(QStringLiteral("torvin"), password);
            return settle(login) ? JsonObjectV2::fromJsonUtf8(login.result().body).getString(QStringLiteral("status"))
                                 : QString();
        };
        QCOMPARE(status(QStringLiteral("n1euw wachtwoord")), QStringLiteral("ok"));
        // The old password has to stop working, or the change would only have added a second one.
        QCOMPARE(status(QStringLiteral("torvin")), QStringLiteral("denied"));
    }

    void dnaExportArrivesOnTheReplyAddress()
    {
        // Gives the file a change to report: a new name, and a field that the earlier state did
        // not have.
        QVERIFY(m->server.records().update(QStringLiteral("#31:0"),
                    JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"logo-2.png\",\"filiaalnaam\":\"Noord\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QStringList exports;
        const QString reply = QStringLiteral("a3c1d0e2-5b6f-4a7e-8c9d-0e1f2a3b4c5d");
        api().DnaUtilities().OnGetHistoryChanges(writer<DnaUtilitiesGetHistoryChangesMessagePayload>(
                                                     &exports, [](const auto& p) -> QString { return p.tempfileId(); }),
            reply);
        QTRY_COMPARE(
            m->server.subscriptionCount(QStringLiteral("zv.dna.utilities.get.history.changes.message.#21:1.") + reply),
            1);
        // The range runs from one minute before to one minute after now (60000 ms each way), so
        // the change just made lies well inside it.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        DnaUtilitiesGetHistoryChangesParameters p;
        p.customer(torvin);
        p.user(QStringLiteral("#25:1"));
        p.sessionId(m_session);
        p.startDate(now - 60000);
        p.endDate(now + 60000);
        // The order of the fields sets the order of the columns after the id and the timestamp.
        p.fields(QStringList { QStringLiteral("name"), QStringLiteral("filiaalnaam") });
        p.fileExtension(QStringLiteral("tsv"));
        p.talkBackAddress(QStringLiteral("t"));
        p.replyAddress(reply);
        p.ids(QStringList { QStringLiteral("#31:0") });
        (void)api().DnaUtilities().GetHistoryChanges(p);
        // The result is taken from the push on the reply address, which carries the id of the
        // exported file.
        QTRY_COMPARE(exports.size(), 1);
        const QString content = QString::fromUtf8(m->server.tempFile(exports.first())->content);
        QVERIFY2(content.startsWith(QLatin1String("@rid\ttimestamp\tname\tfiliaalnaam\n#31:0\t")), qPrintable(content));
        // The row shows the state before the change: the old name, and an empty last column
        // because the field was not there yet.
        QVERIFY2(content.contains(QLatin1String("\tlogo.png\t\n")), qPrintable(content));
    }

    // The logout comes last, because it ends the session that the other calls rely on.
    void sessionCalls()
    {
        AuthenticationGeneratePasswordParameters generate;
        generate.maximumLength(10);
        QCOMPARE(
            std::get<AuthenticationGeneratePasswordResult>(outcome(api().Authentication().GeneratePassword(generate)))
                .password()
                .size(),
            10);
        const auto time = std::get<ServerTimeGetServerTimeResult>(outcome(api().ServerTime().GetServerTime({})));
        // The time is a date and a time of day with " - " between them, so splitting gives two
        // parts.
        QCOMPARE(time.time().split(QStringLiteral(" - ")).size(), 2);
        AuthenticationLogoutParameters logout;
        logout.sessionId(m_session);
        QVERIFY(std::holds_alternative<AuthenticationLogoutResult>(outcome(api().Authentication().Logout(logout))));
        // Asks the server itself, so a polite answer without an ended session would fail.
        QVERIFY(!m->server.isSession(m_session));
    }

private:
    // Opens a session on the server and copies its ids into the client's user service, which is
    // where the facade finds the customer for its push addresses. The user must be among the
    // loaded demo records, since the looked-up user is dereferenced directly.
    QString logInAs(const QString& userName)
    {
        const QString session = m->server.openSession(userName);
        const TestUser* who = m->server.sessionUser(session);
        m->user->setSessionId(session);
        m->user->setUserId(who->userId);
        m->user->setCustomerId(who->customerId);
        return session;
    }

    // Made in init() and destroyed in cleanup(), so server, buses and user service belong to one
    // test or data row.
    std::unique_ptr<ClientFixture> m;
    // The session of the running test, passed to the calls that ask for a session id.
    QString m_session;
};

QTEST_GUILESS_MAIN(TestRecordCalls)
#include "tst_record_calls.moc"
