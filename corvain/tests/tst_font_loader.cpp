/*
 * Takes font files from their records on a loopback server, through login, listing and download,
 * to the fonts Qt resolves and the names handed to PDF jobs. Each test starts from an emptied font
 * registry and a fresh session, with two counters fed by the font events. Listing and loading are
 * separate steps: the model's finished listing gives the registry its families, and the future of
 * a family request tells when its downloads have ended. The tests of styles and names need only
 * the font class itself. Several others skip themselves when no suitable system font is installed.
 */
#include "base/desktop/zv_desktop_configuration_model.h"
#include "core/fonts/zv_dynamic_font.h"
#include "core/fonts/zv_font_registry.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_rich_text_editor/painters/rich_text_fonts.h"
#include "session_fixture.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <memory>

namespace {

// One installed font serves as the content of several records, so their outcome can differ only by
// what the records declare.
const QString fontPath = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");

// Builds one file record as JSON text. The size is taken from the data but the digest is passed
// in, so a test can declare one that does not fit. Nothing is escaped: a quote or backslash in an
// argument would break the JSON.
QString fontFile(const QString& rid, const QString& name, const QString& info, int active, const QByteArray& data,
    const QByteArray& hash)
{
    // Each arg call fills the lowest markers still open, so the calls must keep this order: rid
    // and name, active, size, then hash and info. The active flag and the size stand without
    // quotes, as numbers.
    return QStringLiteral("{\"@rid\":\"%1\",\"@class\":\"File\",\"name\":\"%2\",\"customer\":\"#21:1\",\"folder\":"
                          "\"#30:7\",\"active\":%3,\"size\":%4,\"hash\":\"%5\",\"_fontInfo\":\"%6\"}")
        .arg(rid, name)
        .arg(active)
        .arg(data.size())
        .arg(QString::fromLatin1(hash), info);
}

} // namespace

// The customer's fonts from its "Fonts" folder on the loopback server, registered after a real login.
class TstFontLoader : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> m_session;
    // Owned by the session fixture, so it may be used only between init and cleanup.
    TestServer* m_server = nullptr;
    // Counts listings begun and not files, as does the counter below for listings done.
    int m_toLoad = 0;
    int m_loaded = 0;

    // Logs in and has the model list the customer's font files.
    bool loggedInAndListed(const QString& user, const QString& password, ZVDesktopConfigurationModel& model)
    {
        // The answer of the login is not looked at. The open event bus is the sign that the
        // session can be used, and 10 seconds without it give false.
        QFuture<LoginAnswer> login = m_session->application->login(user, password);
        if (!QTest::qWaitFor([] { return ServiceRegistry::get<VertxEventBus>().isOpen(); }, 10000))
            return false;
        // The caller owns the model, which therefore outlives the listing. A finished listing does
        // not mean that the files are there; a test that needs them asks the registry for the
        // family.
        QFuture<void> listed = model.doLoadFonts();
        return QTest::qWaitFor([&listed] { return listed.isFinished(); }, 10000);
    }

private slots:
    // A row with a failure text expects the constructor to throw; its weight and italic columns
    // are then never compared.
    void variants_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<QString>("weight");
        QTest::addColumn<int>("expectedWeight");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<QString>("failure");
        QTest::newRow("normal") << "normal"
                                << "normal" << 400 << false << "";
        // The word "bold" gives 500 here, not the 700 of QFont::Bold.
        QTest::newRow("bold is 500") << "normal"
                                     << "bold" << 500 << false << "";
        QTest::newRow("italic weight reads as normal") << "italic"
                                                       << "italic" << 400 << true << "";
        QTest::newRow("unknown style") << "oblique"
                                       << "normal" << 0 << false << "Unknown style: oblique";
        // Weights are words and not numbers, so the text "900" is refused.
        QTest::newRow("unknown weight") << "normal"
                                        << "900" << 0 << false << "Unknown weight: 900";
    }

    void variants()
    {
        QFETCH(QString, style);
        QFETCH(QString, weight);
        QFETCH(int, expectedWeight);
        QFETCH(bool, italic);
        QFETCH(QString, failure);
        // Both ways out are checked against the row. A bad style that does not throw fails on the
        // empty-failure check, and a good one that throws fails because its message is compared
        // with an empty text.
        try {
            const ZVDynamicFont font(QStringLiteral("#31:9"), QStringLiteral("a b.ttf"), QStringLiteral("F"), style,
                weight, QStringLiteral("00"), 1);
            QVERIFY(failure.isEmpty());
            QCOMPARE(font.variant().weight, expectedWeight);
            QCOMPARE(font.variant().italic, italic);
            // The address drops the "#" of the record id and encodes the space: "#31:9" with "a
            // b.ttf" ends in 31:9/a%20b.ttf. Only the end is compared, so the server's own address
            // does not matter.
            QVERIFY2(font.url().endsWith(QStringLiteral("/font/download/31:9/a%20b.ttf")), qPrintable(font.url()));
        } catch (const MessageException& error) {
            QCOMPARE(error.message(), failure);
        }
    }

    // A file without a description is described by its name; a job names every file by family and face.
    void namesAndDescriptions_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("described");
        QTest::addColumn<QString>("jobName");
        // A description is family, style and weight in that order, so the face "Bold" becomes
        // "normal,bold".
        QTest::newRow("family and face") << "Roboto-Bold.otf"
                                         << "Roboto,normal,bold"
                                         << "Roboto-Bold.otf";
        // Only the part after the last dash is tried as a face; the earlier dash stays in the
        // family.
        QTest::newRow("a family with dashes") << "Open-Sans-BoldItalic.ttf"
                                              << "Open-Sans,italic,bold"
                                              << "Open-Sans-BoldItalic.ttf";
        // The face is read in any case but written back with a capital, while the extension keeps
        // its own: "Huis-italic.TTF" becomes "Huis-Italic.TTF".
        QTest::newRow("face in lower case") << "Huis-italic.TTF"
                                            << "Huis,italic,normal"
                                            << "Huis-Italic.TTF";
        // "Sans" is not a face, so it stays in the family and the job name gains "-Regular".
        QTest::newRow("no known face: all of it the family") << "Torvin-Sans.ttf"
                                                             << "Torvin-Sans,normal,normal"
                                                             << "Torvin-Sans-Regular.ttf";
        QTest::newRow("no dash") << "Huis.ttf"
                                 << "Huis,normal,normal"
                                 << "Huis-Regular.ttf";
    }

    void namesAndDescriptions()
    {
        QFETCH(QString, file);
        QFETCH(QString, described);
        QFETCH(QString, jobName);
        QCOMPARE(ZVDynamicFont::describedByName(file), described);
        // The parts come in the order of the constructor's family, style and weight. This relies
        // on a family without a comma.
        const QStringList parts = described.split(u',');
        const ZVDynamicFont font(
            QStringLiteral("#31:9"), file, parts.at(0), parts.at(1), parts.at(2), QStringLiteral("00"), 1);
        QCOMPARE(font.jobFileName(), jobName);
    }

    void init()
    {
        // The registry is shared by the whole process, so families left by the test before would
        // otherwise show up in this one.
        ZVFontRegistry::instance().reset();
        m_session = std::make_unique<SessionFixture>();
        QVERIFY(m_session->start());
        m_server = m_session->server.get();
        m_toLoad = m_loaded = 0;
        // Connected before a test logs in, so that no event of its listing is missed.
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        bus._connectNamed<FontsToLoadEvent>(this, "toLoad", [this](const FontsToLoadEvent&) { ++m_toLoad; });
        bus._connectNamed<FontLoadedEvent>(this, "loaded", [this](const FontLoadedEvent&) { ++m_loaded; });
    }

    // QTest runs this after a failed or skipped test too, so the server never lives on into the
    // next one.
    void cleanup() { m_session.reset(); }

    // Lists three records of one font file: one correct, one with a wrong digest and one inactive.
    // It then checks the registry, the lists for PDF jobs and the server's request log, and lists
    // once more.
    void registersTheVerifiedFilesOfTheFolder()
    {
        QFile file(fontPath);
        if (!file.open(QIODevice::ReadOnly))
            QSKIP("fonts-dejavu-core is not installed");
        const QByteArray data = file.readAll();
        // The hexadecimal SHA-256 has 64 characters, as many as the false digest below, so that
        // one is wrong by its value and not by its length.
        const QByteArray hash = QCryptographicHash::hash(data, QCryptographicHash::Sha256).toHex();
        // The third record has the right digest, so only its inactive flag can keep it out.
        const QString records = QLatin1Char('[') + fontFile("#31:20", "Huis.ttf", "Huis,normal,normal", 1, data, hash)
            + QLatin1Char(',') + fontFile("#31:21", "HuisBold.ttf", "Huis,normal,bold", 1, data, QByteArray(64, 'a'))
            + QLatin1Char(',') + fontFile("#31:22", "HuisItalic.ttf", "Huis,italic,normal", 0, data, hash)
            + QLatin1Char(']');
        QString error;
        QVERIFY2(
            m_server->records().load(JsonObjectV2::fromJsonString(records).heldValue(), &error), qPrintable(error));
        // Records and files are served apart: the record makes a font listed, and this makes it
        // downloadable under its id and name.
        m_server->addFont(QStringLiteral("#31:20"), QStringLiteral("Huis.ttf"), fontPath);
        m_server->addFont(QStringLiteral("#31:21"), QStringLiteral("HuisBold.ttf"), fontPath);

        Application* application = m_session->application;
        QFuture<LoginAnswer> login = application->login(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        QTRY_VERIFY_WITH_TIMEOUT(ServiceRegistry::get<VertxEventBus>().isOpen(), 10000);

        ZVDesktopConfigurationModel model;
        QFuture<void> listed = model.doLoadFonts();
        QTRY_VERIFY_WITH_TIMEOUT(listed.isFinished(), 10000);
        // One listing gives one event of each kind, however many files it holds.
        QTRY_COMPARE(m_loaded, 1);
        QCOMPARE(m_toLoad, 1);
        ZVFontRegistry& registry = ZVFontRegistry::instance();
        // The families of the folder, the demo fonts of the fixtures among them; the demo file without a description
        // is known by its name, "Roboto-Bold.otf".
        QCOMPARE(registry.families(),
            (QStringList { QStringLiteral("Huis"), QStringLiteral("Roboto"), QStringLiteral("Torvin Sans") }));
        // Downloads are asked for by family, so each family gets its own request and its own wait.
        for (const QString& family : registry.families()) {
            QFuture<void> downloads = registry.requestFamily(family);
            QTRY_VERIFY_WITH_TIMEOUT(downloads.isFinished(), 10000);
        }
        // Only the file whose digest matches is loaded and listed; the inactive file and the demo file whose
        // description is not a text are left out.
        QCOMPARE(registry.loadedFontIds(QStringLiteral("Huis")).size(), 1);
        // The bold face of "Huis" is missing here because its digest did not match.
        const QSet<QString> expected { QStringLiteral("Huis,normal,normal"),
            QStringLiteral("Torvin Sans,normal,normal"), QStringLiteral("Torvin Sans,normal,bold"),
            QStringLiteral("Roboto,normal,bold") };
        QCOMPARE(ServiceRegistry::get<MelvaneProviders>().loadedFonts, expected);
        // A PDF job names each loaded file by its family and face, whatever the file is called.
        const QSet<QString> files { QStringLiteral("Huis-Regular.ttf"), QStringLiteral("Torvin Sans-Regular.ttf"),
            QStringLiteral("Torvin Sans-Bold.ttf"), QStringLiteral("Roboto-Bold.otf") };
        QCOMPARE(ServiceRegistry::get<MelvaneProviders>().loadedFontFiles, files);

        // A second pass registers nothing that loaded, and tries the file that failed again.
        const auto boldDownloads = [this] {
            int count = 0;
            for (const TestHttpRequest& request : m_server->httpRequests())
                count += request.path == "/font/download/31:21/HuisBold.ttf" ? 1 : 0;
            return count;
        };
        // The file with the false digest was fetched once; a digest can be checked only when the
        // data has come in.
        QCOMPARE(boldDownloads(), 1);
        QFuture<void> again = model.doLoadFonts();
        QTRY_VERIFY_WITH_TIMEOUT(again.isFinished(), 10000);
        QTRY_COMPARE(m_loaded, 2);
        // The test does not ask for the family again, so the second listing itself has to bring
        // the failed file back on its way.
        QTRY_COMPARE(boldDownloads(), 2);
        QTRY_COMPARE(ServiceRegistry::get<MelvaneProviders>().loadedFonts, expected);
        // The sets above cannot show a font registered twice, as a set holds an entry once. The
        // counts of ids can.
        QCOMPARE(registry.loadedFontIds(QStringLiteral("Huis")).size(), 1);
        QCOMPARE(registry.loadedFontIds(QStringLiteral("Torvin Sans")).size(), 2);
    }

    // A style the customer has no file of is drawn in the face its PDF job prints it in, the family's regular face
    // or else the first other one it has, so that a text wraps on the canvas as it will on paper; a family the
    // customer has no files of keeps the style asked for.
    void aStyleWithoutFileIsDrawnInThePrintedFace_data()
    {
        // The first three columns are what a text asks for, the last two what it is drawn in.
        QTest::addColumn<QString>("family");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("drawnBold");
        QTest::addColumn<bool>("drawnItalic");
        QTest::newRow("regular of a family in bold only") << "Roboto" << false << false << true << false;
        // Only a bold file exists, so the italic is dropped and the bold appears unasked.
        QTest::newRow("italic of a family in bold only") << "Roboto" << false << true << true << false;
        // The family has a bold file as well, yet bold italic goes to the regular face and not to
        // the nearest one.
        QTest::newRow("bold italic of a family with a regular") << "Torvin Sans" << true << true << false << false;
        QTest::newRow("bold of a family with it") << "Torvin Sans" << true << false << true << false;
        QTest::newRow("a family not the customer's") << "DejaVu Serif" << true << true << true << true;
    }

    void aStyleWithoutFileIsDrawnInThePrintedFace()
    {
        QFETCH(QString, family);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, drawnBold);
        QFETCH(bool, drawnItalic);
        ZVDesktopConfigurationModel model;
        QVERIFY(loggedInAndListed(QStringLiteral("ann.dewit"), QStringLiteral("ann"), model));
        RichTextStyle style;
        style.fontFamily = family;
        style.bold = bold;
        style.italic = italic;
        // Only the listing has been waited for, not a download, so the face has to be right before
        // the test knows of any loaded file.
        const QFont drawn = RichTextFonts::font(style);
        QCOMPARE(drawn.bold(), drawnBold);
        QCOMPARE(drawn.italic(), drawnItalic);
    }

    // The name in the record differs from the family name inside the file. Qt must resolve the
    // first to the second and draw the same pixels for both.
    void fileIsDrawnUnderItsDescribedFamily()
    {
        // The demo font of the fixtures: a file of an installed font package registered as "Torvin Sans".
        ZVDesktopConfigurationModel model;
        QVERIFY(loggedInAndListed(QStringLiteral("ann.dewit"), QStringLiteral("ann"), model));
        ZVFontRegistry& registry = ZVFontRegistry::instance();
        if (!registry.families().contains(QStringLiteral("Torvin Sans")))
            QSKIP("neither fonts-roboto-unhinted nor fonts-dejavu-core is installed");
        QFuture<void> downloads = registry.requestFamily(QStringLiteral("Torvin Sans"));
        QTRY_VERIFY_WITH_TIMEOUT(downloads.isFinished(), 10000);
        const QList<int> ids = registry.loadedFontIds(QStringLiteral("Torvin Sans"));
        QVERIFY(!ids.isEmpty());
        // Qt answers with the names the file itself carries. An empty list gives an empty text,
        // which the next check catches.
        const QString inside = QFontDatabase::applicationFontFamilies(ids.first()).value(0);
        // Were the two names equal, the comparisons below would hold without any mapping.
        QVERIFY(!inside.isEmpty() && inside != QLatin1String("Torvin Sans"));
        // QFontInfo tells the font really used, where QFont would only repeat the name asked for.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Torvin Sans"))).family(), inside);
        // Text, size and colours are fixed, so two images can differ only by their font. The size
        // is in pixels to keep the screen's resolution out of it.
        const auto drawn = [](const QFont& font) {
            QImage image(240, 40, QImage::Format_ARGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            QFont sized = font;
            sized.setPixelSize(24);
            painter.setFont(sized);
            painter.setPen(Qt::black);
            painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Voorjaar 2026"));
            return image;
        };
        QCOMPARE(drawn(QFont(QStringLiteral("Torvin Sans"))), drawn(QFont(inside)));
    }

    // The fonts are the customer's: once its session has ended, whether they had loaded or were still on their way,
    // none is listed for the next session's PDF jobs and the family no longer draws the file.
    void fontsGoWithTheSession_data()
    {
        QTest::addColumn<bool>("loadedFirst");
        QTest::newRow("loaded") << true;
        QTest::newRow("still on their way") << false;
    }
    void fontsGoWithTheSession()
    {
        QFETCH(bool, loadedFirst);
        // Set before the login, so that no font can be answered before the hold is in place.
        m_server->setHoldFonts(!loadedFirst);
        ZVDesktopConfigurationModel model;
        QVERIFY(loggedInAndListed(QStringLiteral("ann.dewit"), QStringLiteral("ann"), model));
        ZVFontRegistry& registry = ZVFontRegistry::instance();
        if (!registry.families().contains(QStringLiteral("Torvin Sans")))
            QSKIP("neither fonts-roboto-unhinted nor fonts-dejavu-core is installed");
        QFuture<void> downloads = registry.requestFamily(QStringLiteral("Torvin Sans"));
        QList<int> ids;
        if (loadedFirst) {
            QTRY_VERIFY_WITH_TIMEOUT(downloads.isFinished(), 10000);
            ids = registry.loadedFontIds(QStringLiteral("Torvin Sans"));
            QVERIFY(!ids.isEmpty());
        } else {
            // A request held by the server proves that the download is under way when the session
            // ends. In this case the list of ids stays empty.
            QTRY_VERIFY_WITH_TIMEOUT(m_server->heldFontCount() > 0, 10000);
        }
        // What Qt uses for an unknown family; after the logout "Torvin Sans" must resolve to the
        // same.
        const QString fallback = QFontInfo(QFont(QStringLiteral("No Font Of This Name"))).family();

        QFuture<void> ended = m_session->application->logout();
        QTRY_VERIFY_WITH_TIMEOUT(ended.isFinished(), 10000);
        // Released only after the logout has finished, so the answers arrive when their session is
        // gone. Holding is switched off first, so that a later request is not caught again.
        m_server->setHoldFonts(false);
        m_server->releaseHeldFonts();
        // The future has to finish for a download whose session ended too, or a caller would wait
        // forever.
        QTRY_VERIFY_WITH_TIMEOUT(downloads.isFinished(), 10000);
        QCOMPARE(ServiceRegistry::get<MelvaneProviders>().loadedFonts, QSet<QString>());
        QCOMPARE(ServiceRegistry::get<MelvaneProviders>().loadedFontFiles, QSet<QString>());
        QCOMPARE(registry.families(), QStringList());
        // Qt gives no families for an id that was removed, so this shows the file gone from the
        // font database and not only from the registry.
        for (const int id : std::as_const(ids))
            QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList());
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Torvin Sans"))).family(), fallback);
    }

    // Registers a family by hand, without login or listing, to give the font a size that its file
    // exceeds.
    void fileLargerThanDeclaredIsRefusedEarly()
    {
        if (!QFile::exists(fontPath))
            QSKIP("fonts-dejavu-core is not installed");
        // The record declares 1000 bytes; the file served is far larger, and is not read whole.
        const ZVDynamicFont font(QStringLiteral("#31:20"), QStringLiteral("Huis.ttf"), QStringLiteral("Huis"),
            QStringLiteral("normal"), QStringLiteral("normal"), QString(64, QLatin1Char('a')), 1000);
        m_server->addFont(QStringLiteral("#31:20"), QStringLiteral("Huis.ttf"), fontPath);
        ZVFontRegistry& registry = ZVFontRegistry::instance();
        registry.registerFamily(QStringLiteral("Huis"), { { font.variant(), font } });
        // Must stand before the request. QTest also fails the test if this warning does not come,
        // and that matters here: the digest is wrong too, so only the text shows that the size was
        // the reason.
        QTest::ignoreMessage(QtWarningMsg, "Huis.ttf: The answer is larger than 1000 bytes");
        QFuture<void> downloads = registry.requestFamily(QStringLiteral("Huis"));
        // A refused file still finishes the request; the failure shows only in the empty list of
        // ids.
        QTRY_VERIFY_WITH_TIMEOUT(downloads.isFinished(), 10000);
        QVERIFY(registry.loadedFontIds(QStringLiteral("Huis")).isEmpty());
    }

    // The listing must still finish for this user, without families and without either event.
    void missingFolderRegistersNothing()
    {
        ZVDesktopConfigurationModel model;
        QVERIFY(loggedInAndListed(QStringLiteral("cor.smit"), QStringLiteral("cor"), model));
        QVERIFY(ZVFontRegistry::instance().families().isEmpty());
        QCOMPARE(m_toLoad, 0);
        QCOMPARE(m_loaded, 0);
    }
};

// The class with Q_OBJECT stands in a source file and not in a header, so its moc file has to be
// included after it.
QTEST_MAIN(TstFontLoader)
#include "tst_font_loader.moc"
