// Template files at the loopback server: their validation, the canvas document kept through a save, an imposition
// template's save checked as its validation is, its PDF, and who may change a file's user groups.
#include "testserver/test_server.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPdfDocument>
#include <QTest>

namespace {

// The template file that the validation, save and user group tests start from. Each of them
// changes it on a Server of its own.
const QString poster = QStringLiteral("#31:400");

// A server with the demo fixtures that is spoken to by dispatch(), without a socket in between.
// The constructor cannot fail a test, so it leaves its outcome in loaded and error, and tests
// check these before they rely on a record.
class Server
{
public:
    Server() { loaded = server.loadFixtureDirectory(QStringLiteral(TESTSERVER_DEMO_FIXTURES), &error); }

    // Every call opens a new session for the user. Without an answer in five seconds an empty
    // object comes back, and the caller's comparison of the status then fails.
    JsonObjectV2 call(const QString& user, const QString& address, const JsonObjectV2& body)
    {
        QByteArray text;
        bool answered = false;
        // The answer may come during dispatch() or later from the event loop. Both work, because
        // the wait below looks at the flag before it waits.
        server.dispatch({ address, body.toUtf8(), server.openSession(user), {}, false }, [&](const QByteArray& reply) {
            text = reply;
            answered = true;
        });
        if (!QTest::qWaitFor([&] { return answered; }, 5000))
            return {};
        return JsonObjectV2::fromJsonUtf8(text);
    }

    // An unknown id gives an empty object, so a missing fixture shows up as a failed comparison
    // and not as a crash.
    JsonObjectV2 stored(const QString& rid) { return server.records().record(rid).value_or(JsonObjectV2()); }

    TestServer server;
    QString error;
    bool loaded = false;
};

// Collects which fields a reply complains about, from result, objects, instance and pointer. A
// field with two complaints appears twice.
QStringList pointers(const JsonObjectV2& reply)
{
    QStringList found;
    for (const JsonObjectV2& entry : reply.getJsonObject(QStringLiteral("result")).getObjects(QStringLiteral("objects")))
        found << entry.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
    // Sorting makes the comparison independent of the order in which the server checks. Expected
    // lists must be written in sorted order too: "/_plumettaDefinition" stands before "/name".
    found.sort();
    return found;
}

} // namespace

// Tests send a changed copy of a fixture record and then look at the status, at the pointers of
// the refused fields and at what the store holds afterwards.
class TstTemplateServer : public QObject
{
    Q_OBJECT

private slots:
    void validationNeedsANameAndACanvasDocument_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("definition"); // JSON of the field's value
        QTest::addColumn<QStringList>("expected");
        const QString document = QStringLiteral("{\"type\":\"plumetta\",\"id\":\"plumetta\"}");
        // Turns the document into a JSON string: each quote gets a backslash and the whole is put
        // in quotes, so {"type":...} becomes "{\"type\":...}". The inner QString is a copy, since
        // replace() works in place and document is const.
        QTest::newRow("document as text") << "poster" << QString(u'"' + QString(document).replace(u'"', QStringLiteral("\\\"")) + u'"') << QStringList();
        QTest::newRow("document as object") << "poster" << document << QStringList();
        QTest::newRow("emptied name") << "" << document << QStringList { QStringLiteral("/name") };
        // The value itself is a proper JSON string; it is its content, {type, that cannot be read
        // as JSON.
        QTest::newRow("text that is not JSON") << "poster" << QStringLiteral("\"{type\"")
                                               << QStringList { QStringLiteral("/_plumettaDefinition") };
        // This is sound JSON, so what is refused here is the type.
        QTest::newRow("another kind of document")
            << "poster" << QStringLiteral("{\"type\":\"fabric\"}") << QStringList { QStringLiteral("/_plumettaDefinition") };
        // A name of one space counts as no name, and an empty text as no document. Both complaints
        // must come in one reply.
        QTest::newRow("both") << " " << QStringLiteral("\"\"")
                              << QStringList { QStringLiteral("/_plumettaDefinition"), QStringLiteral("/name") };
    }
    void validationNeedsANameAndACanvasDocument()
    {
        QFETCH(QString, name);
        QFETCH(QString, definition);
        QFETCH(QStringList, expected);
        Server s;
        QVERIFY2(s.loaded, qPrintable(s.error));
        JsonObjectV2 record = s.stored(poster);
        record.put(QStringLiteral("name"), name);
        // The definition can be a string or an object, while the parser gives an object. Hence the
        // wrapping: "{type" becomes {"v":"{type"}, and the value of "v" is taken out again.
        record.put(QStringLiteral("_plumettaDefinition"),
            JsonObjectV2::fromJsonString(QStringLiteral("{\"v\":") + definition + u'}')[QStringLiteral("v")]);
        JsonObjectV2 body;
        body.put(QStringLiteral("object"), JsonValue(record));
        body.put(QStringLiteral("locale"), QStringLiteral("en_US"));
        const JsonObjectV2 reply = s.call(QStringLiteral("torvin"), QStringLiteral("zv.file.persister.validate"), body);
        QCOMPARE(reply.getString(QStringLiteral("status")), expected.isEmpty() ? QStringLiteral("ok") : QStringLiteral("invalid"));
        // This holds for accepted rows as well: with the status "ok" the reply may not name any
        // field.
        QCOMPARE(pointers(reply), expected);
    }

    // The editor sends the document as an object and reads it back as text; other "_" switches stay out.
    void saveKeepsTheCanvasDocumentAsText()
    {
        Server s;
        QVERIFY2(s.loaded, qPrintable(s.error));
        JsonObjectV2 record = s.stored(poster);
        record.put(QStringLiteral("_plumettaDefinition"),
            JsonValue(JsonObjectV2::fromJsonString(QStringLiteral("{\"type\":\"plumetta\",\"id\":\"plumetta\",\"children\":[]}"))));
        // A switch for the request and not a property of the file, so it must be gone from the
        // stored record below.
        record.put(QStringLiteral("_withSource"), true);
        const JsonObjectV2 reply = s.call(QStringLiteral("torvin"), QStringLiteral("zv.file.persister.save"), record);
        QCOMPARE(reply.getString(QStringLiteral("status")), QStringLiteral("ok"));
        const JsonObjectV2 stored = s.stored(poster);
        // The object that was sent has to be text by now. The next check parses that text, so
        // spacing and the order of keys are free.
        QVERIFY(stored[QStringLiteral("_plumettaDefinition")].isString());
        QCOMPARE(JsonObjectV2::fromJsonString(stored.getString(QStringLiteral("_plumettaDefinition"))).getString(QStringLiteral("id")),
            QStringLiteral("plumetta"));
        // This key starts with "_" too, which shows that a save may not simply drop all such keys.
        QCOMPARE(stored.getString(QStringLiteral("_fileType")), QStringLiteral("pdf-template"));
        QVERIFY(!stored.containsKey(QStringLiteral("_withSource")));
    }

    // The PDF an imposition template is turned into lands beside it with content to open: one page of the sheet's
    // size, the template's pages drawn on it in their colour over the share of the sheet that they take.
    void impositionPdfIsTheSheetWithItsPages_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSizeF>("sheet"); // mm
        QTest::addColumn<double>("share");
        // The share is one page of 105 x 148 mm on a sheet of 210 x 297 mm: 15540 / 62370, about
        // 0.249. The leading 105.0 makes it a floating point division; with integers it would be
        // 0.
        QTest::newRow("every default") << "#31:3400"
                                       << "Zonder definitie.pdf" << QSizeF(210, 297) << 105.0 * 148 / (210 * 297);
        // Twelve cards of 85 x 55 mm on 320 x 450 mm: 56100 / 144000, about 0.390.
        QTest::newRow("twelve business cards")
            << "#31:3409"
            << "Visitekaartjes.pdf" << QSizeF(320, 450) << 12.0 * 85 * 55 / (320 * 450);
    }

    void impositionPdfIsTheSheetWithItsPages()
    {
        QFETCH(QString, rid);
        QFETCH(QString, name);
        QFETCH(QSizeF, sheet);
        QFETCH(double, share);
        Server s;
        QVERIFY2(s.loaded, qPrintable(s.error));
        JsonObjectV2 body;
        body.put(QStringLiteral("file"), rid);
        body.put(QStringLiteral("withLayout"), false);
        const JsonObjectV2 reply
            = s.call(QStringLiteral("demo"), QStringLiteral("zv.imposition.generator.create.pdf"), body);
        QCOMPARE(reply.getString(QStringLiteral("status")), QStringLiteral("ok"));
        // The PDF is looked up by the template's folder and the expected name, which also proves
        // where it was put.
        const QString folder = s.stored(rid).getString(QStringLiteral("folder"));
        const auto pdf = s.server.records().first(QStringLiteral("File"), [&](const JsonObjectV2& file) {
            return file.getString(QStringLiteral("folder")) == folder && file.getString(QStringLiteral("name")) == name;
        });
        QVERIFY(pdf);
        // Not const, because QBuffer takes a pointer to a changeable array. The buffer works on
        // these bytes directly and the document reads from the buffer, so the three must be
        // declared in this order to be destroyed in the reverse one.
        std::optional<QByteArray> bytes = s.server.recordContent(pdf->getString(QStringLiteral("@rid")));
        QVERIFY2(bytes, qPrintable(name + QStringLiteral(" has no content")));
        QBuffer buffer(&*bytes);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QPdfDocument document;
        document.load(&buffer);
        // This also catches content that could not be loaded as a PDF, since such a document does
        // not have one page.
        QCOMPARE(document.pageCount(), 1);
        const QSizeF points = document.pagePointSize(0);
        // A point is 1/72 inch and an inch 25.4 mm, so 210 x 297 mm is about 595.3 x 841.9 points.
        // Less than one point of difference is allowed on each side.
        QVERIFY2(qAbs(points.width() - sheet.width() * 72 / 25.4) < 1
                && qAbs(points.height() - sheet.height() * 72 / 25.4) < 1,
            qPrintable(QStringLiteral("%1 x %2 pt").arg(points.width()).arg(points.height())));
        // Two pixels a point, about 1191 x 1684 for the smaller sheet, keep the part of the pixels
        // that lie on an edge small.
        const QImage page = document.render(0, (points * 2).toSize());
        qint64 coloured = 0;
        // Counts the pixels that have exactly the page colour; the comparison adds 0 or 1. A pixel
        // that is blended at an edge or covered by something else does not count.
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x)
                coloured += page.pixelColor(x, y).rgb() == QColor(0xe3, 0xf2, 0xfd).rgb();
        const double drawn = double(coloured) / (qint64(page.width()) * page.height());
        // The margin of 0.02 takes up such pixels, yet one business card covers 85 x 55 / 144000,
        // about 0.032 of its sheet, so a card too few is still noticed.
        QVERIFY2(qAbs(drawn - share) < 0.02, qPrintable(QStringLiteral("pages over %1 of the sheet").arg(drawn)));
    }

    // A save is checked as Validate checks it: an imposition template with a size out of range, or pages that run
    // past the sheet, is refused and the stored one kept.
    void saveRefusesTheImpositionTemplateValidationRefuses_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("value");
        QTest::addColumn<QStringList>("expected");
        // Sheet and page stand upright, as they are portrait: the longer side runs down.
        QTest::newRow("a sheet 0 high") << "sheet-height" << 0
                                        << QStringList { QStringLiteral("/_templateDefinition/columns"),
                                               QStringLiteral("/_templateDefinition/sheet-height") };
        // Here 5001 becomes the height of the page, so it is the rows that run past the sheet.
        QTest::newRow("a page too wide") << "page-width" << 5001
                                         << QStringList { QStringLiteral("/_templateDefinition/page-width"),
                                                QStringLiteral("/_templateDefinition/rows") };
        // Two pages of 210 mm need 420 mm. Each size is in range by itself, so only the columns
        // are named.
        QTest::newRow("two A4 pages across 320 mm")
            << "columns" << 2 << QStringList { QStringLiteral("/_templateDefinition/columns") };
        QTest::newRow("a higher sheet") << "sheet-height" << 500 << QStringList();
    }
    void saveRefusesTheImpositionTemplateValidationRefuses()
    {
        QFETCH(QString, key);
        QFETCH(int, value);
        QFETCH(QStringList, expected);
        const QString a4 = QStringLiteral("#31:3401");
        Server s;
        QVERIFY2(s.loaded, qPrintable(s.error));
        const JsonObjectV2 before = s.stored(a4);
        // The definition is stored as text inside the record: it is parsed, one key is changed,
        // and it goes back as text.
        JsonObjectV2 definition = JsonObjectV2::fromJsonString(before.getString(QStringLiteral("_templateDefinition")));
        definition.put(key, value);
        // Cloned, so that before keeps the old definition for the last comparison.
        JsonObjectV2 record = before.clone();
        record.put(QStringLiteral("_templateDefinition"), definition.toString());
        const JsonObjectV2 reply = s.call(QStringLiteral("demo"), QStringLiteral("zv.file.persister.save"), record);
        QCOMPARE(reply.getString(QStringLiteral("status")),
            expected.isEmpty() ? QStringLiteral("ok") : QStringLiteral("invalid"));
        QCOMPARE(pointers(reply), expected);
        // An accepted definition must be stored as the very text that was sent; after a refusal
        // the old text must still be there.
        QCOMPARE(s.stored(a4).getString(QStringLiteral("_templateDefinition")),
            (expected.isEmpty() ? record : before).getString(QStringLiteral("_templateDefinition")));
    }

    // The row that keeps the groups sends an empty list. That is no change only as long as the
    // poster has no user groups in the fixtures.
    void userGroupsChangeOnlyForAdminsDevelopersAndManagers_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("status");
        // ann.dewit holds no group of Torvin's that manages; torvin is in Torvin's Managers.
        QTest::newRow("a user of Torvin keeps them") << "ann.dewit" << QStringList() << "ok";
        QTest::newRow("a user of Torvin adds one")
            << "ann.dewit" << QStringList { QStringLiteral("#27:11") } << "denied";
        QTest::newRow("a manager of Torvin adds one") << "torvin" << QStringList { QStringLiteral("#27:11") } << "ok";
        QTest::newRow("the maker's user adds one") << "demo" << QStringList { QStringLiteral("#27:11") } << "ok";
    }
    void userGroupsChangeOnlyForAdminsDevelopersAndManagers()
    {
        QFETCH(QString, user);
        QFETCH(QStringList, groups);
        QFETCH(QString, status);
        Server s;
        QVERIFY2(s.loaded, qPrintable(s.error));
        JsonObjectV2 record = s.stored(poster);
        // Read before the new list is put in, as this is what must still be stored after a denial.
        const QStringList before = record.getStrings(QStringLiteral("userGroups"));
        auto list = std::make_shared<JsonList>();
        for (const QString& group : groups)
            list->append(JsonValue(group));
        record.put(QStringLiteral("userGroups"), JsonValue(list));
        const JsonObjectV2 reply = s.call(user, QStringLiteral("zv.file.persister.save"), record);
        QCOMPARE(reply.getString(QStringLiteral("status")), status);
        // Looking at the store as well as at the status shows that a denied save left the groups
        // alone.
        QCOMPARE(s.stored(poster).getStrings(QStringLiteral("userGroups")), status == QLatin1String("ok") ? groups : before);
    }
};

// QTest's own main macros are not used here; the application object has to be created before the
// test object runs, and the result of qExec is the exit code.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TstTemplateServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_template_server.moc"
