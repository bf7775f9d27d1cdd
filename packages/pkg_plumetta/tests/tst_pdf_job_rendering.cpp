/*
 * Builds PDF jobs from a demo template, sends them through the API client to a test server and
 * inspects what comes back. initTestCase() starts the server, logs one user in and registers an
 * image provider on m_host; the tests share that state. jobOf() turns a stored template into job
 * text, and rendered() submits such a text and fetches the stored PDF. The results are checked
 * against a golden job, against pixels, boxes, layers and text of the PDF, and, for broken jobs,
 * against the error and the absence of a stored file.
 */
#include "../../pkg_melvane_api/tests/client_fixture.h"
#include "fake_plumetta_image_provider.h"
#include "pdf_facts.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/plumetta.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_state_management/zv_provider.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString torvin = QStringLiteral("#21:1");
const QString templateId = QStringLiteral("#31:1000");
// Points per millimetre, 72 / 25.4. The page is rastered at one pixel per point, so this also
// turns millimetres into pixels.
const double k = 2.834645669291339;

// Image ids are the names the server finds them by.
class RecordImageProvider : public FakePlumettaImageProvider
{ };

// Gives an empty string when the program is not on the search path, which the PDF test uses to
// decide whether to skip.
QString tool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace

class TstPdfJobRendering : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<ClientFixture>();
        QString error;
        QVERIFY2(m->server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error), qPrintable(error));
        const QString session = m->server.openSession(QStringLiteral("torvin"));
        // The client must act as the user that the server tied to this session, so the user and
        // customer ids are read back from the server.
        const TestUser* who = m->server.sessionUser(session);
        QVERIFY(who);
        m->user->setSessionId(session);
        m->user->setUserId(who->userId);
        m->user->setCustomerId(who->customerId);
        Melvane::_singleton().connect(session);
        // The connection is made asynchronously; the event loop has to run until the event arrives
        // before a test may send a job.
        QTRY_VERIFY(m->events.contains(QStringLiteral("connected")));
        m_host = std::make_unique<QObject>();
        // jobOf() hands this same host to toPdflib(), so the job is built with the provider
        // registered here.
        new ZVProvider<PlumettaImageProvider>(m_host.get(), [](QObject*) { return new RecordImageProvider; });
    }

    void cleanupTestCase()
    {
        // The host goes first and the fixture last, so the server is still there while the client
        // disconnects.
        m_host.reset();
        Melvane::_singleton().disconnect();
        m.reset();
    }

    // The job of the fixture's A4 offer, with only Roboto-Bold.otf to load, written exactly as the golden file.
    void theJobOfADemoTemplateIsExact()
    {
        const QString job = jobOf(templateId, { QStringLiteral("Roboto-Bold.otf") });
        QFile golden(QStringLiteral(CARVELLE_PLUMETTA_TEST_DATA "/aanbieding-a4.job.json"));
        // With this variable set the job just built replaces the golden file, and the comparison
        // below reads back that same text. Only a run without it compares with the stored job.
        if (qEnvironmentVariableIsSet("CARVELLE_WRITE_GOLDEN")) {
            QVERIFY(golden.open(QIODevice::WriteOnly));
            golden.write(job.toUtf8());
            golden.close();
        }
        QVERIFY(golden.open(QIODevice::ReadOnly));
        QCOMPARE(job, QString::fromUtf8(golden.readAll()));
    }

    void aDemoTemplateComesBackAsARealPdf()
    {
        const QByteArray pdf = rendered(templateId, jobOf(templateId, { QStringLiteral("Roboto-Bold.otf") }));
        QVERIFY(pdf.startsWith("%PDF-"));
        // The stored PDF is found by its source, the id passed as file when the job was submitted.
        const auto record = m->server.records().first(QStringLiteral("File"),
            [](const JsonObjectV2& f) { return f.getString(QStringLiteral("source")) == templateId; });
        QVERIFY(record);
        QCOMPARE(record->getString(QStringLiteral("name")), QStringLiteral("aanbieding-a4-1.pdf"));
        QCOMPARE(record->getInteger(QStringLiteral("previewCount")), 1);
        // The sheet is the 210 mm page with 10 mm on either side: 230 * k = 651.97, rounded to
        // 652.
        QCOMPARE(qRound(record->getJsonObject(QStringLiteral("mediabox")).getDouble(QStringLiteral("urx"))), 652);

        QBuffer buffer;
        buffer.setData(pdf);
        buffer.open(QIODevice::ReadOnly);
        QPdfDocument document;
        document.load(&buffer);
        QCOMPARE(document.status(), QPdfDocument::Status::Ready);
        QCOMPARE(document.pageCount(), 1);
        const QSizeF size = document.pagePointSize(0);
        QCOMPARE(qRound(size.width()), 652);
        const QImage raster = document.render(0, size.toSize());
        // The raster can be transparent where nothing is printed. Drawing it over white gives bare
        // paper a definite colour to compare with. The painter is a temporary and has finished by
        // the end of its statement.
        QImage page(raster.size(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter(&page).drawImage(0, 0, raster);
        if (qEnvironmentVariableIsSet("CARVELLE_KEEP_RENDERING"))
            page.save(qEnvironmentVariable("CARVELLE_KEEP_RENDERING"));
        // Trim box origin at 10 mm, y down on the raster.
        const auto at = [&page](double xmm, double ymm) { return QColor(page.pixel(int((10 + xmm) * k), int((10 + ymm) * k))); };
        const QColor band = at(105, 5);
        QVERIFY2(band.red() < 80 && band.green() > 80, qPrintable(band.name()));
        const QColor dot = at(40, 220);
        QVERIFY2(dot.red() > 150 && dot.green() < 120, qPrintable(dot.name()));
        // Lies 8 mm outside the trim box, beyond the 3 mm of bleed, so nothing of the design may
        // reach it.
        const QColor margin = at(-8, 150);
        QCOMPARE(margin, QColor(Qt::white));
        int inked = 0;
        // Samples one row of pixels, 113 mm below the trim edge, from x = 85 up to 311 in steps of
        // 3. That is 76 samples, of which more than 20 must differ from white.
        for (int x = int((10 + 20) * k); x < int((10 + 100) * k); x += 3)
            inked += QColor(page.pixel(x, int((10 + 113) * k))) != QColor(Qt::white);
        QVERIFY2(inked > 20, "the product picture is drawn");

        const PdfFacts facts = factsOf(pdf);
        QVERIFY2(facts.separations.contains(QStringLiteral("PANTONE 337 C")), qPrintable(facts.separations.join(u',')));
        QVERIFY(facts.separations.contains(QStringLiteral("white")));
        // The extra parentheses keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(facts.layers, (QStringList { "Pagina", "Register", "Snij-file", "Info", "Cut-marks" }));
        QCOMPARE(facts.layersNotPrinted, QStringList { "Snij-file" });
        // In points from the lower left corner: 10 mm is 28.346, 220 mm is 623.622 and 307 mm is
        // 870.236. The bleed box lies 3 mm further out, starting at 7 mm or 19.843.
        QCOMPARE(facts.trimbox, QStringLiteral("28.346 28.346 623.622 870.236"));
        QCOMPARE(facts.bleedbox, QStringLiteral("19.843 19.843 632.126 878.740"));
        QVERIFY2(!facts.fontFiles.isEmpty() && facts.fontFiles.first().contains(QLatin1String("Roboto")),
            qPrintable(facts.fontFiles.join(u',')));
        // The cut outline in process magenta.
        static const QRegularExpression magenta(QStringLiteral("\\b0(\\.0+)? 1(\\.0+)? 0(\\.0+)? 0(\\.0+)? K\\b"));
        QVERIFY2(magenta.match(QString::fromLatin1(facts.content)).hasMatch(), facts.content.left(2000).constData());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.pdf"));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(pdf);
        // Closing flushes the file, which has to be complete before another process reads it.
        out.close();
        // Everything above has been checked by now, so a machine without these tools loses only
        // the checks below.
        if (tool(QStringLiteral("qpdf")).isEmpty() || tool(QStringLiteral("pdftotext")).isEmpty())
            QSKIP("qpdf and poppler-utils are not installed");
        QProcess check;
        check.start(tool(QStringLiteral("qpdf")), { QStringLiteral("--check"), path });
        QVERIFY(check.waitForFinished(30000));
        // qpdf also exits with a nonzero status for warnings, so those fail the test too.
        QVERIFY2(check.exitCode() == 0, check.readAllStandardOutput().constData());
        QProcess text;
        text.start(tool(QStringLiteral("pdftotext")), { path, QStringLiteral("-") });
        QVERIFY(text.waitForFinished(30000));
        // Non-breaking spaces become plain ones, or "Nu met" would not be found when the text was
        // set with them.
        const QString words = QString::fromUtf8(text.readAllStandardOutput()).replace(QChar(0xA0), u' ');
        for (const char* expected : { "Voorjaarsaanbieding", "12,99", "Nu met", "gratis bezorging" })
            QVERIFY2(words.contains(QLatin1String(expected)), qPrintable(words));
    }

    void aJobThatCannotBeRenderedStoresNothing_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("reason");
        QTest::newRow("unknown colour") << "\"color\":\"black\"" << "\"color\":\"no such colour\""
                                        << "Unknown colour: no such colour";
        QTest::newRow("missing image") << "#31:1001" << "#31:999" << "Image not found: #31:999";
        QTest::newRow("path out of the assets") << "#31:1001" << "../records.json"
                                                << "Refused file name: ../records.json";
        QTest::newRow("absolute path") << "#31:1001" << "/etc/passwd" << "Refused file name: /etc/passwd";
    }

    void aJobThatCannotBeRenderedStoresNothing()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, reason);
        // Differs from templateId on purpose. The server is shared by the tests, and a PDF stored
        // from the template itself would otherwise be taken for the result of the broken job.
        const QString source = QStringLiteral("#31:1002");
        QString job = jobOf(templateId, { QStringLiteral("Roboto-Bold.otf") });
        // Without this check a replacement that matches nothing would send a sound job.
        QVERIFY(job.contains(from));
        job.replace(from, to);
        PlumettaToPdfParameters p;
        p.customer(torvin);
        p.file(source);
        p.payload(job);
        QFuture<PlumettaToPdfResult> call = Melvane::_singleton().Plumetta().ToPdf(p);
        QVERIFY(settle(call));
        // result() throws the error held by the future; reaching QFAIL means that the server
        // accepted the job.
        try {
            (void)call.result();
            QFAIL("the job was taken");
        } catch (const ErrorResult& error) {
            QCOMPARE(error.status(), QStringLiteral("error"));
            const QString said = error.json().getString(QStringLiteral("result"));
            QVERIFY2(said.contains(reason), qPrintable(said));
        }
        QVERIFY(!m->server.records().first(QStringLiteral("File"),
            [&](const JsonObjectV2& f) { return f.getString(QStringLiteral("source")) == source; }));
    }

private:
    // The rid must name a loaded record, whose definition is stored as JSON text in a field. The
    // fonts are the file names the job may load.
    QString jobOf(const QString& rid, const QStringList& fonts)
    {
        const auto record = m->server.records().record(rid);
        CanvasModel canvas;
        canvas.fromMap(nullptr,
            JsonObjectV2::fromJsonString(record->getString(QStringLiteral("_plumettaDefinition"))).heldMap());
        return PdflibJson::toJsonText(*canvas.toPdflib(m_host.get(), fonts));
    }

    // Returns an empty array when the call does not settle, is refused, or leaves no record; the
    // caller's check for the PDF header then fails. A refusal is logged first, so its reason shows
    // in the test output.
    QByteArray rendered(const QString& rid, const QString& job)
    {
        PlumettaToPdfParameters p;
        p.customer(torvin);
        p.file(rid);
        p.payload(job);
        QFuture<PlumettaToPdfResult> call = Melvane::_singleton().Plumetta().ToPdf(p);
        if (!settle(call))
            return {};
        try {
            (void)call.result();
        } catch (const ErrorResult& error) {
            qWarning().noquote() << error.json().toString();
            return {};
        }
        const auto record = m->server.records().first(QStringLiteral("File"),
            [&](const JsonObjectV2& f) { return f.getString(QStringLiteral("source")) == rid; });
        if (!record)
            return {};
        return m->server.recordContent(record->getString(QStringLiteral("@rid"))).value_or(QByteArray());
    }

    std::unique_ptr<ClientFixture> m;
    std::unique_ptr<QObject> m_host;
};

QTEST_MAIN(TstPdfJobRendering)
#include "tst_pdf_job_rendering.moc"
