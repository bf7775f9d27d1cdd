/*
 * Checks the shop duplicates report on two levels: the static functions of the dialog's state with
 * small tables of text, and complete runs of the dialog against the loopback server. A fresh
 * session is logged in before each test function, after which open() shows a dialog and run()
 * starts the report and waits for its end. The results are read back from the state's log
 * messages, with block() picking out the lines of one name. Changes to the server's replies have
 * to be in place before the report starts. Fatal errors from the event bus are gathered in one
 * list that is cleared between tests.
 */
#include "metadata_session.h"
#include "rewritten_record.h"

#include "base/dialogs/zv_shop_duplicates_report_dialog.h"
#include "core/io/file_io.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/dialog/zv_dialog.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <memory>

// Lets the verdict be a column type for addColumn and QFETCH.
Q_DECLARE_METATYPE(ZVShopDuplicatesVerdict)

namespace {

// Bus addresses, used to find recorded requests and to replace, hold back or remove the server's
// answers.
const QString kGetById = QStringLiteral("zv.generic.persister.get.object.by.id");
const QString kHashAddress = QStringLiteral("zv.file.persister.get.file.hash.by.id");
const QString kNamesAddress = QStringLiteral("zv.file.persister.get.duplicate.names.from.file.group");
// The log puts an en space after a bullet and an em space before an indented path line. block()
// depends on that em space to see where a name's lines end.
const QChar kEn(0x2002);
const QChar kEm(0x2003);
const QString kBullet = QStringLiteral("\u2022");

// "a=m1,b=" as links in that order, "m1=h1" as hashes.
ZVShopDuplicatesLinks linksOf(const QString& links, const QString& hashes)
{
    // An empty part after the "=" is kept as an empty value: "b=" is a file without a target, and
    // "m1=" is a medium whose hash was asked for but is empty. An empty text gives no entries at
    // all.
    ZVShopDuplicatesLinks result;
    for (const QString& pair : links.split(u',', Qt::SkipEmptyParts))
        result.links.append({ pair.section(u'=', 0, 0), pair.section(u'=', 1) });
    for (const QString& pair : hashes.split(u',', Qt::SkipEmptyParts))
        result.hashes.insert(pair.section(u'=', 0, 0), pair.section(u'=', 1));
    return result;
}

ZVLogInfo line(const QString& message)
{
    // The fields other than the message are fixed, because the expected export texts hold nothing
    // but messages.
    return ZVLogInfo { QStringLiteral("id"), message, QStringLiteral("t"), ErrorSeverity::info };
}

} // namespace

// The shop duplicates report: the decision per name as a table, the export's text, and the run over Torvin's shop
// files on the loopback server.
class TstShopDuplicatesReport : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Declared after the session, so it is destroyed before it; cleanup() keeps the same order.
    std::unique_ptr<ZVShopDuplicatesReportDialog> m_dialog;
    QStringList m_fatal;

    // Valid only between init() and cleanup(), while there is a session.
    TestServer& server() const { return m_session->server(); }
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    ZVShopDuplicatesReportDialog* open()
    {
        // The fixture keeps ownership and the caller gets a plain pointer, which is good until
        // cleanup() or the next open().
        m_dialog = std::make_unique<ZVShopDuplicatesReportDialog>(QSize(1280, 800));
        m_dialog->resize(1024, 640);
        m_dialog->show();
        return m_dialog.get();
    }

    bool run(ZVShopDuplicatesReportDialog* dialog)
    {
        // The spy is connected before the report starts. The result is false when the end is not
        // signalled within 20 seconds, so callers wrap the call in QVERIFY.
        QSignalSpy ended(dialog->state(), &_ZVShopDuplicatesReportDialogState::runEnded);
        dialog->state()->_ON_DuplicatesReport();
        return ended.wait(20000);
    }

    // The lines of one name: its warning and the lines below it up to the next warning.
    static QStringList block(const QStringList& messages, const QString& name)
    {
        // The name is escaped because the dot in "poster-a2.pdf" would otherwise match any
        // character. The trailing ".*" is needed as the list search wants the expression to match
        // the whole message.
        const QString head = kBullet + kEn + name + u':';
        const qsizetype start = messages.indexOf(QRegularExpression(u'^' + QRegularExpression::escape(head) + u".*"));
        if (start < 0)
            return {};
        QStringList lines { messages.at(start) };
        // Collecting stops at the first message without the em space, which is the next warning or
        // a closing line such as "Ready...".
        for (qsizetype i = start + 1; i < messages.size() && messages.at(i).startsWith(kEm); ++i)
            lines << messages.at(i);
        return lines;
    }

private slots:
    // Test mode moves the standard paths away from the user's real folders.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void init()
    {
        // Paths remembered from an earlier test are dropped before the new session is built.
        ZVPaths::resetForTests();
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("torvin"), QStringLiteral("torvin")));
        // The texts are stored rather than failing at once, so a test can demand an empty list or,
        // for a refused request, exactly one entry.
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnFatalError(
            this, "fatal", [this](const auto& event) { m_fatal << event.message; });
    }

    void cleanup()
    {
        // The dialog goes first, since it works with the session's services.
        m_dialog.reset();
        m_session.reset();
        m_fatal.clear();
    }

    void decision_data()
    {
        QTest::addColumn<QString>("links");
        QTest::addColumn<QString>("hashes");
        QTest::addColumn<bool>("asksHashes");
        QTest::addColumn<ZVShopDuplicatesVerdict>("verdict");
        // A file that points to itself, as in "a=a", is a copy and not a link. Two different
        // targets can still have the same content, so the hashes must be asked.
        QTest::newRow("copies without links, equal hashes")
            << "a=a,b=b" << "a=h1,b=h1" << true << ZVShopDuplicatesVerdict::inOrder;
        QTest::newRow("copies without links, other hashes")
            << "a=a,b=b" << "a=h1,b=h2" << true << ZVShopDuplicatesVerdict::different;
        // With a single target there is nothing to compare, so no hashes are requested.
        QTest::newRow("links to one media") << "a=m,b=m" << "" << false << ZVShopDuplicatesVerdict::inOrder;
        // Three files share two targets, m1 and m2, and both have the hash h, so the name is in
        // order although the links differ.
        QTest::newRow("links to media of one content")
            << "a=m1,b=m2,c=m1" << "m1=h,m2=h" << true << ZVShopDuplicatesVerdict::inOrder;
        QTest::newRow("link and copy of other content")
            << "a=m1,b=b" << "m1=h1,b=h2" << true << ZVShopDuplicatesVerdict::different;
        // Two empty hashes are equal, but they must not pass as the same content; they get a
        // verdict of their own.
        QTest::newRow("media without hashes") << "a=m1,b=m2" << "m1=,m2=" << true << ZVShopDuplicatesVerdict::linkToNothing;
        // One empty hash next to a real one counts as a difference: "h1" against "".
        QTest::newRow("one hash missing") << "a=m1,b=m2" << "m1=h1,m2=" << true << ZVShopDuplicatesVerdict::different;
        QTest::newRow("no file resolved") << "a=,b=" << "" << false << ZVShopDuplicatesVerdict::notChecked;
        // A single unresolved file is enough to leave the name unchecked, and asking for the hash
        // of m1 would then be of no use.
        QTest::newRow("one file not resolved") << "a=m1,b=" << "" << false << ZVShopDuplicatesVerdict::notChecked;
    }

    // Which names ask for hashes, and what the name's files come to.
    void decision()
    {
        QFETCH(QString, links);
        QFETCH(QString, hashes);
        QFETCH(bool, asksHashes);
        QFETCH(ZVShopDuplicatesVerdict, verdict);
        // In rows that ask for no hashes the table stays empty, so decide() has to reach its
        // verdict from the links alone.
        const ZVShopDuplicatesLinks given = linksOf(links, hashes);
        QCOMPARE(_ZVShopDuplicatesReportDialogState::needsHashes(given), asksHashes);
        QCOMPARE(_ZVShopDuplicatesReportDialogState::decide(given), verdict);
    }

    void exportText_data()
    {
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QString>("text");
        QTest::newRow("warning") << QStringList { kBullet + kEn + QStringLiteral("a.pdf: Not all files link to the same media.") }
                                 << "* a.pdf: Not all files link to the same media.";
        // The em space becomes two blanks and the en space one, so the path line stays indented
        // below its warning in plain text.
        QTest::newRow("path line") << QStringList { kEm + kBullet + kEn + QStringLiteral("Shop/A -> h1") }
                                   << "  * Shop/A -> h1";
        // The line break stands between messages only; the text does not end with one.
        QTest::newRow("lines joined") << QStringList { QStringLiteral("Everything looks fine..."), QStringLiteral("Ready...") }
                                      << "Everything looks fine...\nReady...";
        // Each bullet in the message is replaced, including one that belongs to the file name.
        QTest::newRow("bullets inside a name") << QStringList { kBullet + kEn + QStringLiteral("a \u2022 b.pdf: x") }
                                               << "* a * b.pdf: x";
    }

    // The export writes plain blanks and asterisks for the log's spaces and bullets.
    void exportText()
    {
        QFETCH(QStringList, messages);
        QFETCH(QString, text);
        QList<ZVLogInfo> lines;
        for (const QString& message : std::as_const(messages))
            lines << line(message);
        QCOMPARE(_ZVShopDuplicatesReportDialogState::exportText(lines), text);
    }

    // Over Torvin's shop: different copies and a link to other content are reported with their paths and hashes,
    // equal copies and links to one media are not, a file with two file links is named; the export holds the same.
    void reportsTheShopsDuplicates()
    {
        ZVShopDuplicatesReportDialog* dialog = open();
        // There is nothing to export before the first run, so the button starts hidden.
        QVERIFY(dialog->exportButton()->isHidden());
        QVERIFY(run(dialog));
        // The closing line is polled for after the end signal, and the copy of the messages is
        // taken only then; an earlier copy could lack the last lines.
        QTRY_VERIFY(dialog->state()->messages().contains(QStringLiteral("Ready...")));
        const QStringList messages = dialog->state()->messages();

        // Two copies with different hashes. The comparison covers the whole block, so an
        // additional or missing path line would fail as well.
        QCOMPARE(block(messages, QStringLiteral("poster-a2.pdf")),
            QStringList({ kBullet + kEn + QStringLiteral("poster-a2.pdf: Not all files link to the same media."),
                kEm + kBullet + kEn + QStringLiteral("Shop/Dubbelen -> b7e2d901"),
                kEm + kBullet + kEn + QStringLiteral("Shop/Dubbelen/Archief -> c04a77f2") }));
        // Here one of the files links to a medium, and the hash of the linked content differs from
        // that of the other file.
        QCOMPARE(block(messages, QStringLiteral("sticker.pdf")),
            QStringList({ kBullet + kEn + QStringLiteral("sticker.pdf: Not all files link to the same media."),
                kEm + kBullet + kEn + QStringLiteral("Shop/Dubbelen -> e6b05a4d"),
                kEm + kBullet + kEn + QStringLiteral("Shop/Dubbelen/Archief -> 33cc44dd") }));
        // An empty block means that no warning starts with this name.
        QVERIFY(block(messages, QStringLiteral("flyer-a5.pdf")).isEmpty());
        QVERIFY(block(messages, QStringLiteral("banner.pdf")).isEmpty());
        QVERIFY(block(messages, QStringLiteral("kaart.pdf")).isEmpty());
        // This message starts with the full path instead of the bare name, which is why block()
        // finds nothing for "kaart.pdf" although the file is reported.
        QTRY_VERIFY(dialog->state()->messages().contains(kBullet + kEn
            + QStringLiteral("Shop/Dubbelen/kaart.pdf: Contains multiple file links (not allowed): afbeelding, pakshot.")));
        QVERIFY(!messages.contains(QStringLiteral("Everything looks fine...")));
        QCOMPARE(messages.constLast(), QStringLiteral("Ready..."));

        // The shared media of the banners is never asked for its hash.
        for (const TestRequest& request : requests(kHashAddress))
            QVERIFY(!request.body.contains("#31:3904"));
        // The end of a run has to release both the state's processing flag and the frame's busy
        // display.
        QVERIFY(!dialog->state()->isProcessing());
        QTRY_VERIFY(!dialog->exportButton()->isHidden());
        QVERIFY(!dialog->frame()->isBusy());

        const QString folder = FileIo::downloadFolder();
        QVERIFY(!folder.isEmpty());
        dialog->state()->_ON_ExportClick();
        QString written;
        // The export is polled for, and because part of the file name varies it is found by
        // pattern. The lambda stores the path as soon as there is a match.
        QTRY_VERIFY([&] {
            const QStringList found = QDir(folder).entryList({ QStringLiteral("Torvin_shop_report_*.txt") }, QDir::Files);
            if (found.isEmpty())
                return false;
            written = QDir(folder).filePath(found.constFirst());
            return true;
        }());
        QFile file(written);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // Both lines are compared with their breaks, which proves the order and the indentation in
        // the file and not just the words.
        QVERIFY(text.contains(QStringLiteral("* poster-a2.pdf: Not all files link to the same media.\n  * Shop/Dubbelen -> b7e2d901\n")));
        QVERIFY(text.endsWith(QStringLiteral("Ready...")));
        QVERIFY(!text.contains(kBullet));
        // The file is removed so that the pattern does not match it in a later run.
        QFile::remove(written);
        QCOMPARE(m_fatal, QStringList());
    }

    // A name whose files were all gone by the time they were fetched is reported as not checked, not passed.
    void reportsUnresolvedNamesAsNotChecked()
    {
        ZVShopDuplicatesReportDialog* dialog = open();
        // From here on the server holds its replies, which gives the test a moment between a
        // request and its answer to change the records.
        server().setStallReplies(true);
        QSignalSpy ended(dialog->state(), &_ZVShopDuplicatesReportDialogState::runEnded);
        dialog->state()->_ON_DuplicatesReport();
        // The two flyers are deleted just before their records are fetched.
        QStringList gone;
        // The condition does one step per poll: it releases at most one held reply and returns
        // false, so that events are processed before the next one. It returns true once the run
        // has ended.
        const bool done = QTest::qWaitFor(
            [&] {
                if (!ended.isEmpty())
                    return true;
                if (server().stalledAddresses().isEmpty())
                    return false;
                // The held reply carries only its address, so the id is read from the last
                // recorded request to it. This pairing needs the records to be fetched one at a
                // time.
                if (server().stalledAddresses().constFirst() == kGetById) {
                    const QString id
                        = JsonObjectV2::fromJsonUtf8(requests(kGetById).constLast().body).getString(QStringLiteral("id"));
                    if (id == QLatin1String("#31:3900") || id == QLatin1String("#31:3901")) {
                        server().records().remove(id);
                        gone << id;
                    }
                }
                // Released in all cases, also for other addresses; otherwise the run would stand
                // still until the timeout.
                server().releaseStalledReply(0);
                return false;
            },
            20000);
        // Holding is switched off before the rest is released, so no new reply gets stuck. Both
        // steps come before the check of done, which leaves the function on failure.
        server().setStallReplies(false);
        server().releaseStalledReplies();
        QVERIFY(done);
        // Both flyers must have been met, once each and in this order; otherwise the message below
        // would be about another situation.
        QCOMPARE(gone, QStringList({ "#31:3900", "#31:3901" }));
        QTRY_VERIFY(dialog->state()->messages().contains(QStringLiteral("Ready...")));
        QVERIFY(dialog->state()->messages().contains(
            kBullet + kEn + QStringLiteral("flyer-a5.pdf: Not checked: 2 of 2 files could not be resolved.")));
        // The closing line for a clean shop must not appear when a name could not be checked.
        QVERIFY(!dialog->state()->messages().contains(QStringLiteral("Everything looks fine...")));
    }

    // A file whose definitions the server sent as a text is read without them, with one warning, and the run goes on.
    void readsAFileWithUnreadableDefinitions()
    {
        // Only the reply for #31:3900 is changed; the others pass through as they are. The hook is
        // set before the dialog runs, so the first fetch already gets it.
        server().rewriteReplies(kGetById, [](const TestRequest& request, const QByteArray& reply) {
            if (JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("id")) != QLatin1String("#31:3900"))
                return reply;
            return rewrittenRecord(reply, [](JsonObjectV2& record) {
                // A plain text takes the place of the definitions, a type the reader cannot use.
                record.put(QStringLiteral("metadataDefinitions"), QStringLiteral("#33:50"));
            });
        });
        // The expectation is registered before the run, and Qt fails the test if the warning never
        // comes.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(QStringLiteral("^The metadataDefinitions of the record #31:3900 cannot be read")));
        ZVShopDuplicatesReportDialog* dialog = open();
        QVERIFY(run(dialog));
        QTRY_VERIFY(dialog->state()->messages().contains(QStringLiteral("Ready...")));
        // A warning about another name shows that the run went past the unreadable record and
        // finished its comparison.
        QVERIFY(!block(dialog->state()->messages(), QStringLiteral("poster-a2.pdf")).isEmpty());
        QCOMPARE(m_fatal, QStringList());
    }

    // A failed names request ends the busy state with a line that says why in the user's language; the buttons are
    // offered again.
    void endsTheRunWhenARequestFails_data()
    {
        // The locale decides the wording of the line, and the answer decides how the request
        // fails.
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QByteArray>("answer"); // none for an address the server has no handler for
        QTest::addColumn<QString>("line");
        const QLocale dutch(QLocale::Dutch, QLocale::Netherlands);
        // In English the server's own reason is shown as it came.
        QTest::newRow("no handler, en") << QLocale(QLocale::English, QLocale::UnitedStates) << QByteArray()
                                        << "Report stopped: No handler for address " + kNamesAddress;
        // A refusal has a translation of its own; the server's detail about the customer does not
        // reach the user.
        QTest::newRow("no rights, nl") << dutch
                                       << QByteArray(
                                              "{\"status\":\"denied\",\"result\":\"No access to customer #21:1\"}")
                                       << "Rapport afgebroken: U hebt hiervoor niet de rechten.";
        // The same failure as in the first row, but a Dutch user gets a general sentence instead
        // of the English reason.
        QTest::newRow("a reason not known, nl")
            << dutch << QByteArray() << "Rapport afgebroken: De server kon dit niet uitvoeren.";
    }
    void endsTheRunWhenARequestFails()
    {
        QFETCH(QLocale, locale);
        QFETCH(QByteArray, answer);
        QFETCH(QString, line);
        // The default locale belongs to the whole process. The guard takes the old value before
        // the change and puts it back even when a check returns early, so later tests are not
        // affected.
        const auto restore = qScopeGuard([was = QLocale()] { QLocale::setDefault(was); });
        QLocale::setDefault(locale);
        ZVShopDuplicatesReportDialog* dialog = open();
        if (answer.isEmpty())
            server().removeHandler(kNamesAddress);
        else
            server().setFixedReply(kNamesAddress, answer);
        // The end must be signalled for a failed run too; otherwise this would wait for the full
        // 20 seconds and fail.
        QVERIFY(run(dialog));
        QVERIFY(!dialog->state()->isProcessing());
        QVERIFY(!dialog->frame()->isBusy());
        // The list is compared as a whole: the reason is the only line, without a "Ready..." after
        // it.
        QTRY_COMPARE(dialog->state()->messages(), QStringList { line });
        // Besides the line in the log, the failure is also raised as one fatal error.
        QTRY_COMPARE(m_fatal.size(), 1);
        QVERIFY(!dialog->duplicatesButton()->isDisabledState());
    }

    // Close keeps the dialog with its spinner for half a second, then answers "no".
    void closesAfterItsDelay()
    {
        ZVShopDuplicatesReportDialog* dialog = open();
        dialog->state()->_ON_CloseClick();
        // These checks follow the click without running the event loop, so the delayed close
        // cannot have happened yet.
        QVERIFY(dialog->frame()->isBusy());
        QVERIFY(dialog->closeButton()->isDisabledState());
        QVERIFY(!dialog->result().isFinished());
        // Polling runs the event loop, which lets the delay pass and the result arrive.
        QTRY_VERIFY(dialog->result().isFinished());
        QCOMPARE(dialog->result().result(), QStringLiteral("no"));
    }
};

// As the test class is declared in this .cpp file, its moc output is included below.
QTEST_MAIN(TstShopDuplicatesReport)
#include "tst_shop_duplicates_report.moc"
