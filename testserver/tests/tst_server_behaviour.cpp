// What the loopback server does as the real one would: rights per session, validation by the definitions, paced
// work, the existence check, stalled replies and the demo content, all against the demo fixtures.
#include "demo_server.h"
#include "testserver/test_server.h"
#include "testserver/zip_archive.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <optional>

// Drives a server built inside the test process with the calls a client makes, then compares the
// reply's status, its result and the records left behind. Nearly every test is a pair: a slot
// ending in _data fills a table, and the slot of the same name runs once per row with its own
// Demo, so that a row does not build on the changes of the row before. Replies come back through
// Demo::call or a callback to dispatch, while pushes need a listening server and a StompPeer. A
// peer has to be connected and its subscription counted by the server before the test sets off the
// push it waits for. State that is to stay the same is read before the call, as it cannot be
// recovered afterwards.
class TstServerBehaviour : public QObject
{
    Q_OBJECT

    // The spreadsheet formats the server writes, each with the entry of its workbook that holds the sheet.
    static void addWrittenFormats()
    {
        // Both export tests start from these rows, so a format added here is tried by the history
        // export and the list export alike. A row's entry also tells sheetText how to open the
        // file.
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("entry"); // empty for text
        QTest::newRow("tsv") << "tsv"
                             << "";
        QTest::newRow("ods") << "ods"
                             << "content.xml";
        QTest::newRow("xlsx") << "xlsx"
                              << "xl/worksheets/sheet1.xml";
    }

    // The sheet's text of a written file; nothing when the file is not of its format.
    static std::optional<QString> sheetText(const QByteArray& content, const QString& format, const QString& entry)
    {
        // An empty entry means the file is the sheet itself: tsv comes back whole, while ods and
        // xlsx go on to be unpacked.
        if (entry.isEmpty())
            return QString::fromUtf8(content);
        const auto entries = ZipArchive::read(content);
        // An archive that unpacks to no entries counts as no workbook. The test for empty also
        // guards the first() below, which must not be called on an empty list.
        if (!entries || entries->isEmpty())
            return std::nullopt;
        // An OpenDocument package starts with an entry that holds its media type as bare text, so
        // the first entry has to be exactly that. The comparison is of the whole content: a
        // trailing newline would already make it fail.
        if (format == QLatin1String("ods")
            && entries->first().content != QByteArray("application/vnd.oasis.opendocument.spreadsheet"))
            return std::nullopt;
        // The entry is found by its full path, wherever it stands in the archive. For xlsx that is
        // xl/worksheets/sheet1.xml, so a sheet under another path is not found.
        for (const ZipArchive::Entry& part : *entries) {
            if (part.name == entry)
                return QString::fromUtf8(part.content);
        }
        // A readable archive without the sheet ends here, and the caller's QVERIFY2 then reports
        // that it is not a workbook of the format.
        return std::nullopt;
    }

    // The fields a validation report or refusal names, in its order.
    static QStringList pointersOf(const Reply& reply)
    {
        // Order and duplicates are kept, so a comparison with the expected list also pins the
        // number of findings. A finding about the whole record has an empty pointer and still
        // takes a place: one such finding gives a list of one empty string, not an empty list.
        QStringList found;
        for (const JsonObjectV2& item : reply.result.toObject().getObjects(QStringLiteral("objects")))
            found << item.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
        return found;
    }

    // The message of its first finding.
    static QString firstMessage(const Reply& reply)
    {
        // Without findings the answer is an empty string, which is what the rows of accepted names
        // hold as their expected message. One comparison thus serves accepted and refused names.
        const QList<JsonObjectV2> found = reply.result.toObject().getObjects(QStringLiteral("objects"));
        return found.isEmpty() ? QString() : found.first().getString(QStringLiteral("message"));
    }

    // The body is put together as text: the file's own JSON goes in as an object, but the locale
    // goes between quotes unescaped and so must hold no quote or backslash. The reply comes back
    // unjudged, for pointersOf and firstMessage to read.
    static Reply validatedFile(Demo& demo, const QString& session, const JsonObjectV2& file, const QByteArray& locale)
    {
        return demo.call(session, QStringLiteral("zv.file.persister.validate"),
            "{\"object\":" + file.toUtf8() + ",\"locale\":\"" + locale + "\"}");
    }

private slots:
    // Torvin's user changes nothing of the maker's or Vissel's: each refusal says why and leaves the records as
    // they were.
    void torvinIsRefusedOtherCustomersRecords_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("untouched"); // a record whose version must stay, or the class whose count must

        // The body names Vissel as the customer, which is the truth for this file. The refusal has
        // to come from who is asking, not from a mismatch within the record.
        QTest::newRow("save of Vissel's file") << "zv.generic.persister.save"
                                               << quoted("{'@rid':'#31:61','@class':'File','name':'x.pdf','customer':'#21:2'}")
                                               << "#31:61";
        QTest::newRow("file save of the maker's file")
            << "zv.file.persister.save" << quoted("{'@rid':'#31:40','name':'y.pdf','customer':'#21:0','folder':'#30:12'}")
            << "#31:40";
        // Here the stored file is Torvin's own and the body gives it to customer #21:2. Looking at
        // the stored customer alone would let this through, so the customer in the body has to
        // count as well.
        QTest::newRow("own file moved to Vissel")
            << "zv.file.persister.save" << quoted("{'@rid':'#31:0','name':'logo.png','customer':'#21:2','folder':'#30:1'}")
            << "#31:0";
        QTest::newRow("delete of Vissel's file") << "zv.file.persister.delete.file.by.id" << quoted("{'file':'#31:60'}")
                                                 << "#31:60";
        // A create has no record to watch yet, so the row gives the class File and the test
        // compares the number of files before and after.
        QTest::newRow("file created in Vissel's folder")
            << "zv.file.persister.create" << quoted("{'name':'n.pdf','customer':'#21:2','folder':'#30:14'}") << "File";
        QTest::newRow("save of the maker's folder")
            << "zv.folder.persister.save" << quoted("{'@rid':'#30:8','name':'Weg','customer':'#21:0'}") << "#30:8";
        // The record watched is #30:14, not the #30:10 that the body names. Looking at another
        // folder than the one asked for shows whether the delete had begun elsewhere in the tree
        // before it was refused.
        QTest::newRow("recursive delete of Vissel's tree")
            << "zv.folder.persister.delete.folder.recursive.by.id" << quoted("{'folder':'#30:10'}") << "#30:14";
        QTest::newRow("save of Vissel's definition")
            << "zv.metadata.definition.persister.save"
            << quoted("{'@rid':'#33:44','name':'ordernummer','customer':'#21:2','inputType':'TextInput'}") << "#33:44";
        QTest::newRow("group for the maker") << "zv.user.group.persister.create"
                                             << quoted("{'name':'Eigen','value':'admin','customer':'#21:0'}")
                                             << "UserGroup";
        QTest::newRow("save of Vissel's user")
            << "zv.user.persister.save" << quoted("{'@rid':'#25:2','name':'vissel','customer':'#21:2'}") << "#25:2";
        QTest::newRow("save of Vissel's customer record")
            << "zv.customer.persister.save" << quoted("{'@rid':'#21:2','name':'Vissel'}") << "#21:2";
        QTest::newRow("setting for another user")
            << "zv.user.setting.persister.create" << quoted("{'name':'locale','value':'nl_NL','user':'#25:2'}")
            << "UserSetting";
        // The customer is Torvin's own and the user is not, so the refusal rests on the user
        // alone. The order line below turns this round: Torvin's user with Vissel's customer and
        // cart.
        QTest::newRow("cart for another user")
            << "zv.shop.cart.persister.create" << quoted("{'customer':'#21:1','user':'#25:2','active':1}") << "ShopCart";
        QTest::newRow("order line in Vissel's cart")
            << "zv.shop.cart.item.persister.create"
            << quoted("{'customer':'#21:2','user':'#25:1','shopCart':'#35:11','count':1,'belongsTo':'#31:61'}")
            << "ShopCartItem";
        // No chat record is watched. The row holds the version of customer #21:1 against change,
        // next to the status and the text of the refusal.
        QTest::newRow("chat as someone else")
            << "zv.chat.room.chat.say" << quoted("{'customer':'#21:1','user':'#25:2','message':'Hallo'}") << "#21:1";
    }

    // Reads the state, makes the call as torvin and reads the state again. The status alone would
    // not do, since a server could answer "denied" after it had already written.
    void torvinIsRefusedOtherCustomersRecords()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, body);
        QFETCH(QString, untouched);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        // One column serves two kinds of check. A value such as #31:61 starts with a hash and is a
        // record, whose version is compared; File does not, and is a class whose records are
        // counted.
        const bool isRecord = untouched.startsWith(u'#');
        const qint64 before
            = isRecord ? demo.version(untouched) : demo.server.records().records(untouched).size();
        // A delete below the record can leave the record's own version as it was, so the size of
        // its subtree is kept too. For a class this stays 0 and is not looked at.
        const qsizetype subtree = isRecord ? demo.server.records().subtree(untouched).size() : 0;
        const Reply reply = demo.call(demo.login(QStringLiteral("torvin")), address, body);
        QCOMPARE(reply.status, QStringLiteral("denied"));
        // The refusal has to carry a text as well as the status. What it says is left open, so the
        // wording may change without breaking the rows.
        QVERIFY(!reply.result.toText().isEmpty());
        if (isRecord) {
            QCOMPARE(demo.version(untouched), before);
            QCOMPARE(demo.server.records().subtree(untouched).size(), subtree);
        } else {
            QCOMPARE(demo.server.records().records(untouched).size(), before);
        }
    }

    // The same calls go through for the records' own customer, and for the maker's users on any customer.
    void ownersAndTheMakerMayChange_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("rid");
        // The files are the ones that the refusal rows use: #31:61 is denied to torvin there and
        // accepted here, once from its own customer and once from a user of the maker.
        QTest::newRow("torvin, own file") << "torvin" << "#31:0";
        QTest::newRow("vissel, own file") << "vissel" << "#31:61";
        QTest::newRow("the maker, Vissel's file") << "demo" << "#31:61";
    }

    void ownersAndTheMakerMayChange()
    {
        QFETCH(QString, login);
        QFETCH(QString, rid);
        Demo demo;
        // The whole stored record is sent back with one field changed, its @version included. The
        // record has to be in the fixtures, as the lookup is dereferenced without a check.
        JsonObjectV2 record = *demo.server.records().record(rid);
        record.put(QStringLiteral("name"), QStringLiteral("nieuw.pdf"));
        const Reply reply = demo.call(demo.login(login), QStringLiteral("zv.generic.persister.save"), record.toUtf8());
        QCOMPARE(reply.status, QStringLiteral("ok"));
        // Exactly one more than the version that was sent: a save that wrote nothing or wrote
        // twice would both miss it.
        QCOMPARE(demo.version(rid), record.getInteger(QStringLiteral("@version")) + 1);
    }

    // Validation follows what the record's definitions declare: required, type and range.
    void validationFollowsTheDefinitions_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QStringList>("pointers");
        // The part that the rows share: the ids of the definitions that make the other fields
        // subject to rules, and Torvin's customer. A row then shows just the values it is about.
        const char* fields = "'metadataDefinitions':['#33:2','#33:5','#33:1','#33:6'],'customer':'#21:1'";
        // Puts the shared part before a row's values, so that 'name':'a' becomes
        // {'metadataDefinitions':[...],'customer':'#21:1','name':'a'}. The first piece has to be a
        // QByteArray, as two plain C strings cannot be joined with a plus.
        const auto object = [fields](const char* values) {
            return quoted(QByteArray(QByteArray("{") + fields + "," + values + "}").constData());
        };
        QTest::newRow("valid") << object("'name':'a.pdf','artikelnummer':'1001','prijs':2.5,'verschijningsdatum':5")
                               << QStringList();
        // The name is one blank, not an empty string, and still counts as empty. The price of 1
        // and the number 1001 are valid, so that the name gives the one finding.
        QTest::newRow("empty name") << object("'name':' ','artikelnummer':'1001','prijs':1")
                                    << QStringList { "/name" };
        // The value 12 breaks the pattern that 1001 satisfies in the other rows.
        QTest::newRow("pattern") << object("'name':'a','artikelnummer':'12','prijs':1") << QStringList { "/artikelnummer" };
        QTest::newRow("text for a number") << object("'name':'a','artikelnummer':'1001','prijs':'duur'")
                                           << QStringList { "/prijs" };
        // The value -1 lies below the range and 10001, in the next row, above it, while 2.5 and 1
        // pass. The limits themselves are not tried, so these rows alone do not say where exactly
        // they are.
        QTest::newRow("below the minimum") << object("'name':'a','artikelnummer':'1001','prijs':-1")
                                           << QStringList { "/prijs" };
        QTest::newRow("above the maximum") << object("'name':'a','artikelnummer':'1001','prijs':10001")
                                           << QStringList { "/prijs" };
        // Keys the record lacks altogether are the schema check's, one finding about the whole record.
        QTest::newRow("required missing") << object("'name':'a'") << QStringList { "" };
        // The keys are there but hold an empty string and a null, so the fields are judged one by
        // one and give two findings, number first and price second. Leaving the keys out, as the
        // row above does, gives a single finding with an empty pointer.
        QTest::newRow("required empty") << object("'name':'a','artikelnummer':'','prijs':null")
                                        << QStringList { "/artikelnummer", "/prijs" };
        // A record that lists no definitions still has to have a name: that rule does not come
        // from the definitions.
        QTest::newRow("probe without definitions") << quoted("{'name':'','customer':'#21:1'}")
                                                   << QStringList { "/name" };
    }

    void validationFollowsTheDefinitions()
    {
        QFETCH(QByteArray, object);
        QFETCH(QStringList, pointers);
        Demo demo;
        const Reply reply = demo.call(demo.login(QStringLiteral("torvin")), QStringLiteral("zv.file.persister.validate"),
            "{\"object\":" + object + ",\"locale\":\"en_US\"}");
        QStringList found;
        for (const JsonObjectV2& item : reply.result.toObject().getObjects(QStringLiteral("objects")))
            found << item.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
        // The fields are compared before the status, so that a failure shows which finding is
        // missing or too many and not just that "ok" was expected. The order of the findings is
        // part of the comparison.
        QCOMPARE(found, pointers);
        QCOMPARE(reply.status, pointers.isEmpty() ? QStringLiteral("ok") : QStringLiteral("invalid"));
    }

    // A read-only field is filled by the server, never by the user: the demo style guide, whose reference the editor
    // shows only as its default, checks as the client sends it. A value that is given is still checked, and a
    // required field the user may fill is still asked for.
    void readOnlyFieldsAreTheServersToFill_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value"); // JSON of what the form hands back; no field leaves the record as stored
        QTest::addColumn<QStringList>("pointers");
        QTest::newRow("as stored, no reference") << ""
                                                 << "" << QStringList();
        QTest::newRow("reference sent as null") << "kenmerk"
                                                << "null" << QStringList();
        QTest::newRow("reference sent blank") << "kenmerk"
                                              << R"(" ")" << QStringList();
        // The number 5 stands where text is expected. Being read-only excuses a field from being
        // filled in, but not from holding the right type once it has a value.
        QTest::newRow("reference of the wrong type") << "kenmerk"
                                                     << "5" << QStringList { "/kenmerk" };
        // The counterpart of the null reference above: the same null in a required field that the
        // user may fill is a finding.
        QTest::newRow("title emptied") << "titel"
                                       << "null" << QStringList { "/titel" };
    }

    void readOnlyFieldsAreTheServersToFill()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, pointers);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        JsonObjectV2 object = *demo.server.records().record(QStringLiteral("#31:300"));
        // The value is JSON text and a bare value is not an object, so it is wrapped, parsed and
        // taken out again: null goes through {"v":null}. That keeps null, the blank text and the
        // number 5 apart by type, where putting the string itself would make text of all three.
        if (!field.isEmpty())
            object.put(
                field, JsonObjectV2::fromJsonString(QStringLiteral("{\"v\":") + value + u'}')[QStringLiteral("v")]);
        JsonObjectV2 body;
        body.put(QStringLiteral("object"), JsonValue(object));
        body.put(QStringLiteral("locale"), QStringLiteral("en_US"));
        body.put(QStringLiteral("_withSource"), false);
        const Reply reply = demo.call(
            demo.login(QStringLiteral("demo")), QStringLiteral("zv.file.persister.validate"), body.toUtf8());
        QStringList found;
        for (const JsonObjectV2& item : reply.result.toObject().getObjects(QStringLiteral("objects")))
            found << item.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
        QCOMPARE(found, pointers);
        QCOMPARE(reply.status, pointers.isEmpty() ? QStringLiteral("ok") : QStringLiteral("invalid"));
    }

    // A file's name holds none of the characters a path cannot: the check, the save and the create refuse it alike,
    // in the client's language, and the folder keeps what it had.
    void fileNamesKeepToTheNameRule_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("refusal"); // empty: the name is taken in

        QTest::newRow("slash") << "a/b.png" << QByteArray("en_US")
                               << "The text does not match the pattern: / is not allowed";
        QTest::newRow("colon, in Dutch") << "x:y.png" << QByteArray("nl_NL")
                                         << "Tekst past niet in het patroon: : is niet toegestaan";
        // The bar occurs twice in a|b?c|d.png and is named once. Two different characters remain,
        // so the sentence takes its plural form with "are", where one character gives "is".
        QTest::newRow("several, each named once")
            << "a|b?c|d.png" << QByteArray("en_US") << "The text does not match the pattern: | ? are not allowed";
        // The characters come in the order in which the name holds them: <a*b>.png gives < * >,
        // with the star between the brackets.
        QTest::newRow("several, in Dutch")
            << "<a*b>.png" << QByteArray("nl_NL") << "Tekst past niet in het patroon: < * > zijn niet toegestaan";
        // Blanks and parentheses are allowed, which matters because a free name such as logo
        // (1).png is made with them.
        QTest::newRow("plain") << "logo (1).png" << QByteArray("en_US") << "";
    }

    void fileNamesKeepToTheNameRule()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, locale);
        QFETCH(QString, refusal);
        Demo demo;
        const QString session = demo.login(QStringLiteral("torvin"));
        // The check, the save and the create have to agree, so one expected status serves all
        // three calls.
        const QString wanted = refusal.isEmpty() ? QStringLiteral("ok") : QStringLiteral("invalid");

        // The check is given the complete stored file with a new name, so the findings can be
        // about the name and not about fields that are missing.
        JsonObjectV2 file = *demo.server.records().record(QStringLiteral("#31:0"));
        file.put(QStringLiteral("name"), name);
        const Reply checked = validatedFile(demo, session, file, locale);
        QCOMPARE(checked.status, wanted);
        QCOMPARE(pointersOf(checked), refusal.isEmpty() ? QStringList() : QStringList { "/name" });
        QCOMPARE(firstMessage(checked), refusal);

        // The save is sent whatever the check answered: the rule has to hold for a client that
        // skips the check.
        const Reply saved = demo.call(session, QStringLiteral("zv.file.persister.save"), file.toUtf8());
        QCOMPARE(saved.status, wanted);
        // The stored name shows what the save did: the new one when it was taken in, and still
        // logo.png when it was refused.
        QCOMPARE(demo.server.records().record(QStringLiteral("#31:0"))->getString(QStringLiteral("name")),
            refusal.isEmpty() ? name : QStringLiteral("logo.png"));

        // A new file carries no @rid. Its customer and folder are Torvin's, so that rights play no
        // part in the answer.
        JsonObjectV2 fresh = JsonObjectV2::fromJsonUtf8(
            quoted("{'active':1,'customer':'#21:1','folder':'#30:1','metadataDefinitions':['#33:2','#33:3']}"));
        // In the accepted row the save has just given #31:0 the plain name, in this same folder,
        // and a second file of that name would be refused as taken. The suffix makes it logo
        // (1).png.kopie, and adds no character that the rule forbids.
        fresh.put(QStringLiteral("name"), name + QStringLiteral(".kopie"));
        const Reply created = demo.call(session, QStringLiteral("zv.file.persister.create"), fresh.toUtf8());
        QCOMPARE(created.status, wanted);
        QCOMPARE(pointersOf(created), refusal.isEmpty() ? QStringList() : QStringList { "/name" });
    }

    // A name another file of the folder has is told by the check at the name, in the client's language, and the
    // save or create of it is refused with that finding. The file's own name, the name of a file in another folder
    // and a name checked without a folder, as the overwrite dialog checks one, pass.
    void aNameTakenInTheFolder_data()
    {
        // "save": logo.png under the name; "create": a new file beside it; "": a check only, of a name without a folder
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("finding"); // empty: the name is taken in
        const QString english = QStringLiteral("A file of this name exists already");
        // The file prijslijst.xlsx lies beside logo.png in folder #30:1, so saving #31:0 under
        // that name clashes with another record.
        QTest::newRow("save, English") << QStringLiteral("save") << QStringLiteral("prijslijst.xlsx")
                                       << QByteArray("en_US") << english;
        QTest::newRow("save, Dutch") << QStringLiteral("save") << QStringLiteral("prijslijst.xlsx")
                                     << QByteArray("nl_NL") << QStringLiteral("Er is al een bestand met deze naam");
        QTest::newRow("create") << QStringLiteral("create") << QStringLiteral("logo.png") << QByteArray("en_US")
                                << english;
        // Saving a file under the name it already has finds one file of that name in the folder,
        // namely itself. The search has to leave out the record being saved, or no file could be
        // saved unrenamed.
        QTest::newRow("its own name") << QStringLiteral("save") << QStringLiteral("logo.png") << QByteArray("en_US")
                                      << QString();
        // That file lies in a folder below #30:1. The row passes because names have to differ
        // within one folder, not within the tree under it.
        QTest::newRow("another folder's file")
            << QStringLiteral("save") << QStringLiteral("folder-voorjaar.pdf") << QByteArray("en_US") << QString();
        // The body has neither folder nor @rid, so there is no place in which logo.png could be
        // taken. The write column is empty because nothing is to be stored.
        QTest::newRow("without a folder")
            << QString() << QStringLiteral("logo.png") << QByteArray("en_US") << QString();
    }

    void aNameTakenInTheFolder()
    {
        QFETCH(QString, write);
        QFETCH(QString, name);
        QFETCH(QByteArray, locale);
        QFETCH(QString, finding);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QString session = demo.login(QStringLiteral("torvin"));
        // The three cases differ in what identifies the file: the save has the stored record with
        // its @rid, the create has a folder but no @rid, and the bare check has neither. The name
        // under test is put in afterwards, over the stored one in the case of a save.
        JsonObjectV2 file;
        if (write == QLatin1String("save"))
            file = *demo.server.records().record(QStringLiteral("#31:0"));
        else if (write == QLatin1String("create"))
            file = JsonObjectV2::fromJsonUtf8(
                quoted("{'active':1,'customer':'#21:1','folder':'#30:1','metadataDefinitions':['#33:2','#33:3']}"));
        else
            file = JsonObjectV2::fromJsonUtf8(quoted("{'active':1,'customer':'#21:1'}"));
        file.put(QStringLiteral("name"), name);

        const Reply checked = validatedFile(demo, session, file, locale);
        QCOMPARE(checked.status, finding.isEmpty() ? QStringLiteral("ok") : QStringLiteral("invalid"));
        QCOMPARE(pointersOf(checked), finding.isEmpty() ? QStringList() : QStringList { "/name" });
        QCOMPARE(firstMessage(checked), finding);
        // The nameless write column would give an address without an operation further down, so
        // the row that is a check alone ends here.
        if (write.isEmpty())
            return;

        // Asks the database anew at every call, so that the list taken before the write and the
        // one taken after it are of two different moments.
        const auto names = [&] {
            QStringList held;
            for (const JsonObjectV2& each :
                demo.server.records().children(QStringLiteral("File"), QStringLiteral("#30:1")))
                held << each.getString(QStringLiteral("name"));
            return held;
        };
        const QStringList before = names();
        // The address comes from the row: "save" makes zv.file.persister.save and "create" makes
        // zv.file.persister.create.
        const Reply written = demo.call(session, QStringLiteral("zv.file.persister.") + write, file.toUtf8());
        // The write is compared with the check's reply instead of with the row, which holds the
        // two to the same answer: what validates can be written, and what does not is refused at
        // the same field.
        QCOMPARE(written.status, checked.status);
        QCOMPARE(pointersOf(written), pointersOf(checked));
        if (!finding.isEmpty()) {
            QCOMPARE(names(), before);
            // The list above holds names without their records. This ties the old name to #31:0
            // itself.
            QCOMPARE(demo.server.records().record(QStringLiteral("#31:0"))->getString(QStringLiteral("name")),
                QStringLiteral("logo.png"));
        }
    }

    // A pattern of a length or a form names no characters: each of them alone breaks it as much as the whole.
    void patternsOfAFormNameNoCharacters()
    {
        Demo demo;
        const Reply reply
            = demo.call(demo.login(QStringLiteral("torvin")), QStringLiteral("zv.file.persister.validate"),
                quoted("{'object':{'name':'a.pdf','artikelnummer':'12','prijs':1,'customer':'#21:1',"
                       "'metadataDefinitions':['#33:2','#33:5','#33:1']},'locale':'en_US'}"));
        const QList<JsonObjectV2> found = reply.result.toObject().getObjects(QStringLiteral("objects"));
        // One finding exactly, which also makes the first() that follows valid.
        QCOMPARE(found.size(), 1);
        // The whole message is compared. For a file name it would go on with a colon and the
        // characters; here, naming 1 and 2 would tell the user that digits are not allowed, while
        // 12 is merely of the wrong form.
        QCOMPARE(
            found.first().getString(QStringLiteral("message")), QStringLiteral("The text does not match the pattern"));
    }

    // A record's own checks answer in the language the client validates in.
    void recordChecksSpeakTheClientsLanguage_data()
    {
        QTest::addColumn<QByteArray>("object");
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<QString>("message");
        // Neither object has an @rid, so both are checked as new users. For the second that means
        // the existing user demo is another record and its name is taken.
        const QByteArray blank = quoted("{'@class':'User','name':' ','customer':'#21:0'}");
        const QByteArray taken = quoted("{'@class':'User','name':'demo','customer':'#21:0'}");
        QTest::newRow("blank, English") << blank << QByteArray("en_US") << QStringLiteral("A name is required");
        QTest::newRow("blank, Dutch") << blank << QByteArray("nl_NL") << QStringLiteral("Een naam is verplicht");
        QTest::newRow("taken, English") << taken << QByteArray("en_US") << QStringLiteral("The name is taken");
        QTest::newRow("taken, Dutch") << taken << QByteArray("nl_NL") << QStringLiteral("De naam is al in gebruik");
    }

    void recordChecksSpeakTheClientsLanguage()
    {
        QFETCH(QByteArray, object);
        QFETCH(QByteArray, locale);
        QFETCH(QString, message);
        Demo demo;
        const Reply reply = demo.call(demo.login(QStringLiteral("demo")), QStringLiteral("zv.user.persister.validate"),
            "{\"object\":" + object + ",\"locale\":\"" + locale + "\"}");
        QCOMPARE(reply.status, QStringLiteral("invalid"));
        const QList<JsonObjectV2> found = reply.result.toObject().getObjects(QStringLiteral("objects"));
        // A blank name has to give one finding and not a second one from another rule. The count
        // also guards first().
        QCOMPARE(found.size(), 1);
        QCOMPARE(found.first().getString(QStringLiteral("message")), message);
    }

    // The free-name search counts a failed name check as free; the content check answers with "exists".
    void existenceCheck_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("exists");
        QTest::newRow("taken name") << quoted("{'customer':'#21:1','folder':'#30:1','name':'logo.png','_withPhysicalFile':false}")
                                    << "ok" << true;
        // A name that is free is answered with the status "unavailable", not with "ok" and false.
        // A client that looks for a free name goes by that failure.
        QTest::newRow("free name") << quoted("{'customer':'#21:1','folder':'#30:1','name':'logo (1).png','_withPhysicalFile':false}")
                                   << "unavailable" << false;
        QTest::newRow("content there") << quoted("{'customer':'#21:1','folder':'#30:1','name':'logo.png','_withPhysicalFile':true}")
                                       << "ok" << true;
        // With _withPhysicalFile set, the question is about the content: the call itself succeeds
        // and "exists" says no. The same "no" for a bare name comes as a failed call, in the row
        // above.
        QTest::newRow("no content") << quoted("{'customer':'#21:1','folder':'#30:7','name':'Huisletter.ttf','_withPhysicalFile':true}")
                                    << "ok" << false;
        // The folder, the name and the content are those of the row that answers true. Asking for
        // version 7 is what turns the answer to false.
        QTest::newRow("other version") << quoted("{'customer':'#21:1','folder':'#30:1','name':'logo.png','version':'7','_withVersion':true,'_withPhysicalFile':true}")
                                       << "ok" << false;
    }

    void existenceCheck()
    {
        QFETCH(QByteArray, body);
        QFETCH(QString, status);
        QFETCH(bool, exists);
        Demo demo;
        const Reply reply = demo.call(demo.login(QStringLiteral("torvin")), QStringLiteral("zv.file.persister.exists"), body);
        QCOMPARE(reply.status, status);
        // The value is compared for the "unavailable" row as well, where it has to read as false,
        // so that a client looking at the flag alone also takes the name as free.
        QCOMPARE(reply.result.toObject().getBoolean(QStringLiteral("exists")), exists);
    }

    // A stored workflow job runs only for a session that may act for the job's customer.
    void workflowJobRunsOnlyForItsCustomer()
    {
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QString vissel = demo.login(QStringLiteral("vissel"));
        // The body names no customer. It does name Vissel's user and Vissel's file, and the
        // session is Vissel's.
        const Reply created = demo.call(vissel, QStringLiteral("zv.workflow.job.persister.create"),
            quoted("{'name':'Run','status':'NEW','user':'#25:2','jobField':'print','belongsTo':'#31:61'}"));
        QCOMPARE(created.status, QStringLiteral("ok"));
        const QString job = created.result.toObject().getString(QStringLiteral("workflowJob"));
        QVERIFY(!job.isEmpty());
        const QByteArray process = quoted("{'workflowJob':'%1'}").replace("%1", job.toUtf8());

        // The refused call has to come first: once the accepted one has run, the status is no
        // longer NEW and could not show that torvin's call left the job alone.
        const Reply refused
            = demo.call(demo.login(QStringLiteral("torvin")), QStringLiteral("zv.batch.processor.process.by.workflowjobid"), process);
        QCOMPARE(refused.status, QStringLiteral("denied"));
        QCOMPARE(demo.server.records().record(job)->getString(QStringLiteral("status")), QStringLiteral("NEW"));

        const Reply accepted = demo.call(vissel, QStringLiteral("zv.batch.processor.process.by.workflowjobid"), process);
        QCOMPARE(accepted.status, QStringLiteral("ok"));
        // The reply "ok" says that the run was taken on, not that it is finished. The macro
        // evaluates the lookup again until the status has turned, with the event loop running in
        // between.
        QTRY_COMPARE(demo.server.records().record(job)->getString(QStringLiteral("status")), QStringLiteral("COMPLETED"));
    }

    // Reads stay with the session's customer as writes do: another customer's record is "unavailable", and lists
    // leave it out; the maker's users read every customer's.
    void readsStayWithTheSessionsCustomer_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("ids"); // the records the answer holds

        // Takes plain C strings so that a row fits on a line or two, and converts them to the
        // column types. QFETCH needs the exact type of the column, which a bare literal would not
        // give.
        const auto row = [](const char* tag, const char* login, const char* address, const char* body,
                             const char* status, const QStringList& ids) {
            QTest::newRow(tag) << QString::fromLatin1(login) << QString::fromLatin1(address) << quoted(body)
                               << QString::fromLatin1(status) << ids;
        };
        // A read of another customer's record is answered with "unavailable", where a write is
        // answered with "denied".
        row("Vissel's file", "torvin", "zv.generic.persister.get.object.by.id", "{'id':'#31:61'}", "unavailable", {});
        row("Vissel's customer record", "torvin", "zv.generic.persister.get.object.by.id", "{'id':'#21:2'}",
            "unavailable", {});
        row("Vissel's customer by its persister", "torvin", "zv.customer.persister.get.customer.by.id",
            "{'customer':'#21:2'}", "unavailable", {});
        row("the history of Drumm's price list", "torvin", "zv.history.persister.get.count",
            "{'id':'#31:2501','klass':'File'}", "unavailable", {});
        row("own customer record", "torvin", "zv.generic.persister.get.object.by.id", "{'id':'#21:1'}", "ok",
            { "#21:1" });
        row("the customers", "torvin", "zv.customer.persister.get.customer.ids", "{}", "ok", { "#21:1" });
        // Three groups are asked for and one comes back. A mixed list is not refused as a whole:
        // the groups outside Torvin's customer drop out and the call still succeeds.
        row("groups by id, Vissel's among them", "torvin", "zv.user.group.persister.get.user.groups.by.ids",
            "{'userGroups':['#27:14','#27:10','#27:0']}", "ok", { "#27:10" });
        row("the maker reads Vissel's customer", "demo", "zv.generic.persister.get.object.by.id", "{'id':'#21:2'}",
            "ok", { "#21:2" });
        // The ids are asked for with 14 before 10 and expected back in that order, so the answer
        // follows the request and not the order of the ids.
        row("the maker reads Vissel's groups", "demo", "zv.user.group.persister.get.user.groups.by.ids",
            "{'userGroups':['#27:14','#27:10']}", "ok", { "#27:14", "#27:10" });
    }

    void readsStayWithTheSessionsCustomer()
    {
        QFETCH(QString, login);
        QFETCH(QString, address);
        QFETCH(QByteArray, body);
        QFETCH(QString, status);
        QFETCH(QStringList, ids);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const Reply reply = demo.call(demo.login(login), address, body);
        QCOMPARE(reply.status, status);
        // A refused read has no records to compare, and its row leaves the list of ids empty.
        if (status != QLatin1String("ok"))
            return;
        const JsonObjectV2 result = reply.result.toObject();
        QStringList answered;
        // The calls answer in three shapes: a list of ids, a list of objects, or one record as the
        // result itself. The first two are told by their key, and what is left is taken as a
        // single record with its own @rid.
        if (result.containsKey(QStringLiteral("ids")))
            answered = result.getStrings(QStringLiteral("ids"));
        else if (result.containsKey(QStringLiteral("objects")))
            for (const JsonObjectV2& object : result.getObjects(QStringLiteral("objects")))
                answered << object.getString(QStringLiteral("@rid"));
        else
            answered << result.getString(QStringLiteral("@rid"));
        QCOMPARE(answered, ids);
    }

    // A save or delete of a record that another session holds locked is refused with the holder's name, and the
    // record stays as it was; the holder's own session goes through.
    void lockedRecordsRefuseOtherSessions_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QByteArray>("body"); // empty: the stored record, changed

        // Without a body the row leaves the column empty, and the test builds the body from the
        // stored record. The deletes, the file update and the recursive delete name their target
        // by other keys and so bring their own.
        const auto row = [](const char* tag, const char* address, const char* locked, const char* body = "") {
            QTest::newRow(tag) << QString::fromLatin1(address) << QString::fromLatin1(locked) << quoted(body);
        };
        row("generic save", "zv.generic.persister.save", "#31:0");
        row("file save", "zv.file.persister.save", "#31:0");
        row("file update", "zv.file.persister.update", "#31:0", "{'file':'#31:0','_withThumbnail':true}");
        row("file delete", "zv.file.persister.delete.file.by.id", "#31:0", "{'file':'#31:0'}");
        row("folder save", "zv.folder.persister.save", "#30:1");
        // The lock is on the file #31:0, while the call names the folder #30:0 above it. The
        // delete has to look for locks in the whole tree before it removes anything, or part of
        // the tree would be gone by the time it met the file.
        row("recursive delete above a locked file", "zv.folder.persister.delete.folder.recursive.by.id", "#31:0",
            "{'folder':'#30:0'}");
        row("user save", "zv.user.persister.save", "#25:1");
        row("group save", "zv.user.group.persister.save", "#27:10");
        row("group extension", "zv.user.group.persister.save.with.updated.metadatadefinitions", "#27:10");
        row("definition save", "zv.metadata.definition.persister.save", "#33:2");
        row("setting delete", "zv.user.setting.persister.delete.user.setting.by.id", "#40:0",
            "{'userSetting':'#40:0'}");
    }

    void lockedRecordsRefuseOtherSessions()
    {
        QFETCH(QString, address);
        QFETCH(QString, locked);
        QFETCH(QByteArray, body);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const JsonObjectV2 stored = *demo.server.records().record(locked);
        if (body.isEmpty()) {
            // The change goes into a clone because the stored record is compared again at the end.
            // The added field makes the body differ from what is stored, so a save that slipped
            // through would show.
            JsonObjectV2 record = stored.clone();
            record.put(QStringLiteral("opmerking"), QStringLiteral("gewijzigd"));
            body = record.toUtf8();
        }
        const QString holder = demo.login(QStringLiteral("demo"));
        // Both sessions belong to the user demo, who may change any customer's records. A refusal
        // can therefore come from the lock alone, and it shows that a lock is held by a session
        // and not by a user.
        const QString other = demo.login(QStringLiteral("demo"));
        JsonObjectV2 lock;
        // The lock is taken under the record's own customer. Its class also comes from the record,
        // as the rows lock files, folders, users, groups, a definition and a setting.
        lock.put(QStringLiteral("customer"), stored.getString(QStringLiteral("customer")));
        lock.put(QStringLiteral("sessionId"), holder);
        lock.put(QStringLiteral("user"), QStringLiteral("#25:0"));
        lock.put(QStringLiteral("klass"), stored.getString(QStringLiteral("@class")));
        lock.put(QStringLiteral("id"), locked);
        QCOMPARE(demo.call(holder, QStringLiteral("zv.entity.locks.lock"), lock.toUtf8()).status, QStringLiteral("ok"));

        const Reply refused = demo.call(other, address, body);
        QCOMPARE(refused.status, QStringLiteral("locked"));
        QCOMPARE(refused.result.toText(), QStringLiteral("Locked by demo"));
        // The full JSON is compared, so a changed field or a raised version would both be noticed.
        QCOMPARE(demo.server.records().record(locked)->toUtf8(), stored.toUtf8());
        // Just the absence of "locked" is asked for. The rows differ in what the call needs
        // besides, and another status would say nothing about the lock.
        QVERIFY(demo.call(holder, address, body).status != QLatin1String("locked"));
    }

    // A lock belongs to the customer it was taken under: a release that names another customer finds none there,
    // and the record stays locked until it is released under its own.
    void lockIsReleasedUnderItsOwnCustomer()
    {
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QString rid = QStringLiteral("#31:0");
        const QString session = demo.login(QStringLiteral("demo"));
        // Lock and unlock take the same body, so one helper sends both. The address and the
        // customer vary; the session, the user and the record stay the same.
        const auto call = [&](const char* address, const QString& customer) {
            JsonObjectV2 lock;
            lock.put(QStringLiteral("customer"), customer);
            lock.put(QStringLiteral("sessionId"), session);
            lock.put(QStringLiteral("user"), QStringLiteral("#25:0"));
            lock.put(QStringLiteral("klass"), QStringLiteral("File"));
            lock.put(QStringLiteral("id"), rid);
            return demo.call(session, QString::fromLatin1(address), lock.toUtf8()).status;
        };
        const QString own = demo.server.records().record(rid)->getString(QStringLiteral("customer"));
        // Picks a customer that differs from the record's own whichever that is: for a file of
        // #21:1 it is #21:0, and for one of any other customer it is #21:1.
        const QString other = own == QLatin1String("#21:1") ? QStringLiteral("#21:0") : QStringLiteral("#21:1");
        QCOMPARE(call("zv.entity.locks.lock", own), QStringLiteral("ok"));
        // The session is a maker's and may act for either customer, so the answer is about the
        // lock that was not found and not about rights. The lookup that follows shows that the
        // lock is still there.
        QCOMPARE(call("zv.entity.locks.unlock", other), QStringLiteral("unavailable"));
        QVERIFY(demo.server.records().lockOf(rid));
        QCOMPARE(call("zv.entity.locks.unlock", own), QStringLiteral("ok"));
        QVERIFY(!demo.server.records().lockOf(rid));
    }

    // A workflow job is its own user's, as the executor makes it from the session's user: no session names another
    // user, the maker's included, and only the job's user runs it.
    void workflowJobIsItsUsersOwn_data()
    {
        // The user named in the job may be empty, which leaves the key out. The runner and the
        // last status are empty in the rows where the job is not created, since there is then
        // nothing to run.
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("runner");
        QTest::addColumn<QString>("created");
        QTest::addColumn<QString>("ran");
        const auto row = [](const char* tag, const char* creator, const char* named, const char* runner,
                             const char* created, const char* ran) {
            QTest::newRow(tag) << QString::fromLatin1(creator) << QString::fromLatin1(named)
                               << QString::fromLatin1(runner) << QString::fromLatin1(created)
                               << QString::fromLatin1(ran);
        };
        row("vissel runs his own", "vissel", "#25:2", "vissel", "ok", "ok");
        row("without a user, the session's", "vissel", "", "vissel", "ok", "ok");
        // The maker's users may change any customer's records, and still may not run this job: it
        // goes by the user, not by the customer.
        row("the maker runs Vissel's", "vissel", "#25:2", "demo", "ok", "denied");
        row("the maker names Vissel's user", "demo", "#25:2", "", "denied", "");
        row("vissel names Torvin's user", "vissel", "#25:1", "", "denied", "");
    }

    void workflowJobIsItsUsersOwn()
    {
        QFETCH(QString, creator);
        QFETCH(QString, named);
        QFETCH(QString, runner);
        QFETCH(QString, created);
        QFETCH(QString, ran);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        // The step time is 0 because this test is about who may start a run. The test of the
        // pushes sets 200 to watch one while it is under way.
        demo.server.setProperty("workflowRunStepMs", 0);
        JsonObjectV2 job = JsonObjectV2::fromJsonUtf8(
            quoted("{'name':'Run','status':'NEW','customer':'#21:2','jobField':'print','belongsTo':'#31:61'}"));
        if (!named.isEmpty())
            job.put(QStringLiteral("user"), named);
        const qsizetype jobs = demo.server.records().records(QStringLiteral("WorkflowJob")).size();
        const Reply made
            = demo.call(demo.login(creator), QStringLiteral("zv.workflow.job.persister.create"), job.toUtf8());
        QCOMPARE(made.status, created);
        // A refused create must leave no job behind, and the row ends here because there is no id
        // to run.
        if (created != QLatin1String("ok")) {
            QCOMPARE(demo.server.records().records(QStringLiteral("WorkflowJob")).size(), jobs);
            return;
        }
        const QString rid = made.result.toObject().getString(QStringLiteral("workflowJob"));
        // Compared with the creator's id in both cases: the job either names that user or names
        // none, and then the server has to fill in the session's.
        QCOMPARE(demo.server.records().record(rid)->getString(QStringLiteral("user")),
            demo.server.findUserByName(creator)->userId);
        JsonObjectV2 process;
        process.put(QStringLiteral("workflowJob"), rid);
        QCOMPARE(demo.call(demo.login(runner), QStringLiteral("zv.batch.processor.process.by.workflowjobid"),
                         process.toUtf8())
                     .status,
            ran);
        // A job that was not allowed to run has to be as it was. After an accepted call the status
        // is not looked at, as the run may have moved it on by then.
        if (ran != QLatin1String("ok"))
            QCOMPARE(demo.server.records().record(rid)->getString(QStringLiteral("status")), QStringLiteral("NEW"));
    }

    // The two rows differ in what the job belongs to: the file #31:61 lets the run complete, and
    // an empty id leaves it no record to work on, so that it fails. Both have to give the same
    // three pushes.
    void workflowJobPushesFollowItsExecution_data()
    {
        QTest::addColumn<QString>("belongsTo");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("completed") << "#31:61"
                                   << "COMPLETED";
        QTest::newRow("failed, no record") << ""
                                           << "FAILED";
    }

    // A workflow job's pushes name the workflow that its job field holds, as the batch information lists its
    // executions, and "ended" comes once its execution has ended with the job's outcome, not while it still runs.
    void workflowJobPushesFollowItsExecution()
    {
        QFETCH(QString, belongsTo);
        QFETCH(QString, outcome);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        QVERIFY(demo.server.listen());
        // With 200 ms for a step the run takes noticeable time. An "ended" that was sent right
        // after "started" would then arrive while the execution still has no end.
        demo.server.setProperty("workflowRunStepMs", 200);
        const QString vissel = demo.login(QStringLiteral("vissel"));
        const QString ended = QStringLiteral("zv.batch.processor.job.ended");
        // The list is in the order in which the pushes are expected, and the comparison at the end
        // takes its addresses from it by index.
        const QStringList jobPushes { QStringLiteral("zv.batch.processor.job.created"),
            QStringLiteral("zv.batch.processor.job.started"), ended };
        StompPeer peer(demo.server.socketUrl(), vissel, jobPushes);
        QVERIFY(peer.waitConnected());
        // A connected peer has not necessarily subscribed yet, and a push sent before the server
        // knows the subscription would be lost for good. The address waited for is the last one in
        // the peer's list.
        QTRY_COMPARE(demo.server.subscriptionCount(ended), 1);
        // The job field holds "print", and the job's own key "print" holds "Drukproef". The pushes
        // are therefore expected to give Drukproef as the job name, not Run, which is the job's
        // name, and not print.
        JsonObjectV2 job = JsonObjectV2::fromJsonUtf8(
            quoted("{'name':'Run','status':'NEW','customer':'#21:2','jobField':'print','print':'Drukproef'}"));
        job.put(QStringLiteral("belongsTo"), belongsTo);
        const Reply made = demo.call(vissel, QStringLiteral("zv.workflow.job.persister.create"), job.toUtf8());
        QCOMPARE(made.status, QStringLiteral("ok"));
        const QString rid = made.result.toObject().getString(QStringLiteral("workflowJob"));
        JsonObjectV2 process;
        process.put(QStringLiteral("workflowJob"), rid);
        // The call is answered with "ok" in the failing row too: the failure belongs to the run
        // and shows in its outcome, not in this reply.
        QCOMPARE(
            demo.call(vissel, QStringLiteral("zv.batch.processor.process.by.workflowjobid"), process.toUtf8()).status,
            QStringLiteral("ok"));

        // Read as the push comes in: a later look would find the execution ended whatever the order was.
        const auto execution = [&] {
            // The job's id lies deep in the execution: its parameters are a string that itself
            // holds JSON, so the string has to be parsed before workflowJob can be read from it.
            return demo.server.records().first(QStringLiteral("JobExecution"), [&rid](const JsonObjectV2& run) {
                return JsonObjectV2::fromJsonString(run.getJsonObject(QStringLiteral("jobInfo"))
                                                        .getJsonObject(QStringLiteral("jobParameters"))
                                                        .getString(QStringLiteral("parameters")))
                           .getString(QStringLiteral("workflowJob"))
                    == rid;
            });
        };
        // A message is the address, a blank and the body, so the blank in the comparison keeps a
        // longer address with the same beginning from matching.
        QTRY_VERIFY_WITH_TIMEOUT(std::ranges::any_of(peer.messages,
                                     [&](const QString& message) { return message.startsWith(ended + u' '); }),
            10000);
        const std::optional<JsonObjectV2> run = execution();
        QVERIFY(run);
        QCOMPARE(run->getString(QStringLiteral("batchStatus")), outcome);
        // The outcome could be set while the run is still being closed. The end time has to be
        // there as well at the moment the push is heard.
        QVERIFY(!run->getJsonObject(QStringLiteral("jobInfo"))[QStringLiteral("endTime")].isNull());
        QCOMPARE(demo.server.records().record(rid)->getString(QStringLiteral("status")), outcome);
        QStringList heard;
        for (const QString& message : std::as_const(peer.messages)) {
            // Everything after the first blank is the body, blanks within the JSON included. The
            // address is the one section before it.
            const JsonObjectV2 payload = JsonObjectV2::fromJsonString(message.section(u' ', 1));
            heard << message.section(u' ', 0, 0) + u' ' + payload.getString(QStringLiteral("jobName")) + u' '
                    + payload.getString(QStringLiteral("user"));
        }
        const QString user = demo.server.findUserByName(QStringLiteral("vissel"))->userId;
        // The whole list is compared, so a push that came twice or in another order fails the
        // test, as does one that names another user.
        QCOMPARE(heard,
            QStringList({ jobPushes.at(0) + QStringLiteral(" Drukproef ") + user,
                jobPushes.at(1) + QStringLiteral(" Drukproef ") + user,
                ended + QStringLiteral(" Drukproef ") + user }));
    }

    // The history export answers in the format asked for, and refuses one it does not write.
    void historyExportInTheAskedFormat_data()
    {
        addWrittenFormats();
        // The entry "-" marks a format that the server refuses, and is not a path in an archive. A
        // csv is refused although tsv, also plain text, is written.
        QTest::newRow("xls") << "xls"
                             << "-";
        QTest::newRow("csv") << "csv"
                             << "-";
    }

    void historyExportInTheAskedFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, entry);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        QVERIFY(demo.server.listen());
        const QString torvin = demo.login(QStringLiteral("torvin"));
        // The export needs a change to report, so the file is renamed and saved first. The change
        // is made to a clone and reaches the database through the save.
        JsonObjectV2 file = demo.server.records().record(QStringLiteral("#31:0"))->clone();
        file.put(QStringLiteral("name"), QStringLiteral("logo-oud.png"));
        QCOMPARE(
            demo.call(torvin, QStringLiteral("zv.generic.persister.save"), file.toUtf8()).status, QStringLiteral("ok"));
        // The address ends in the customer and the reply address: the "r" at its end is the one
        // that the query sends as replyAddress. If the two differed, the peer would wait in vain.
        const QString address = QStringLiteral("zv.dna.utilities.get.history.changes.message.#21:1.r");
        StompPeer peer(demo.server.socketUrl(), torvin, { address });
        QVERIFY(peer.waitConnected());
        QTRY_COMPARE(demo.server.subscriptionCount(address), 1);
        // Taken after the save, with a minute on either side, so that the change made just now
        // falls within the period.
        const qint64 now = QDateTime::currentMSecsSinceEpoch();
        JsonObjectV2 query;
        query.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        query.put(QStringLiteral("startDate"), now - 60000);
        query.put(QStringLiteral("endDate"), now + 60000);
        query.put(QStringLiteral("fields"), JsonValue::list({ JsonValue("name") }));
        query.put(QStringLiteral("fileExtension"), format);
        query.put(QStringLiteral("replyAddress"), QStringLiteral("r"));
        query.put(QStringLiteral("ids"), JsonValue::list({ JsonValue("#31:0") }));
        const Reply reply = demo.call(torvin, QStringLiteral("zv.dna.utilities.get.history.changes"), query.toUtf8());
        if (entry == QLatin1String("-")) {
            QCOMPARE(reply.status, QStringLiteral("error"));
            // The refusal has to name the format that was asked for, for instance xls.
            QVERIFY(reply.result.toText().contains(format));
            return;
        }
        QCOMPARE(reply.status, QStringLiteral("ok"));
        // The reply says that the export was accepted; the file itself is announced by a push,
        // which may come later. Its body gives the id under which the temporary file is fetched.
        QTRY_COMPARE(peer.messages.size(), 1);
        const JsonObjectV2 pushed = JsonObjectV2::fromJsonString(peer.messages.first().section(u' ', 1));
        QCOMPARE(pushed.getString(QStringLiteral("tempfileExtension")), format);
        const auto temp = demo.server.tempFile(pushed.getString(QStringLiteral("tempfileId")));
        QVERIFY(temp);
        const std::optional<QString> sheet = sheetText(temp->content, format, entry);
        QVERIFY2(sheet, "not a workbook of the format");
        // The old name logo.png is looked for although the file is now called logo-oud.png, which
        // does not contain it. Finding it shows that the sheet holds the value from the history
        // and not just the present one.
        for (const char* text : { "@rid", "timestamp", "name", "#31:0", "logo.png" })
            QVERIFY2(sheet->contains(QLatin1String(text)), text);
        // The text is exact up to the tab after the record id. What follows is the time of the
        // change, which differs from run to run.
        if (format == QLatin1String("tsv"))
            QVERIFY2(sheet->startsWith(QLatin1String("@rid\ttimestamp\tname\n#31:0\t")), qPrintable(*sheet));
    }

    // A list's spreadsheet export is a file of the format asked for, with the records' values under the header rows.
    void fileExportInTheAskedFormat_data() { addWrittenFormats(); }

    void fileExportInTheAskedFormat()
    {
        QFETCH(QString, format);
        QFETCH(QString, entry);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        QVERIFY(demo.server.listen());
        const QString torvin = demo.login(QStringLiteral("torvin"));
        JsonObjectV2 query;
        query.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        query.put(QStringLiteral("sessionId"), torvin);
        query.put(QStringLiteral("ids"), JsonValue::list({ JsonValue("#31:6") }));
        // One header row, which labels the column "name" and says nothing of "size". In the text
        // file it becomes Bestand, a tab and an empty cell.
        query.put(QStringLiteral("headers"),
            JsonValue::list({ JsonValue(JsonObjectV2::fromJsonString("{\"name\":\"Bestand\"}")) }));
        query.put(QStringLiteral("fileExtension"), format);
        // The selected fields and their order make the columns: name first, size second.
        query.put(QStringLiteral("_withSelectedFields"), JsonValue::list({ JsonValue("name"), JsonValue("size") }));
        const Reply reply = demo.call(torvin, QStringLiteral("zv.file.persister.export"), query.toUtf8());
        QCOMPARE(reply.status, QStringLiteral("ok"));
        // The reply itself carries the id of the temporary file here, where the history export
        // sends it by push.
        const auto temp = demo.server.tempFile(reply.result.toObject().getString(QStringLiteral("tempfileId")));
        QVERIFY(temp);
        const std::optional<QString> sheet = sheetText(temp->content, format, entry);
        QVERIFY2(sheet, "not a workbook of the format");
        for (const char* text : { "Bestand", "name", "size", "prijslijst.xlsx", "9000" })
            QVERIFY2(sheet->contains(QLatin1String(text)), text);
        // The text has no time in it, so it can be compared whole: the header row, the row of
        // field names and the record's values, every line ended by a newline.
        if (format == QLatin1String("tsv"))
            QCOMPARE(*sheet, QStringLiteral("Bestand\t\nname\tsize\nprijslijst.xlsx\t9000\n"));
    }

    // A push to an address of another customer does not reach a session, whatever it subscribed to; the maker's
    // users hear every customer.
    void pushesStayWithTheirCustomer_data()
    {
        QTest::addColumn<QString>("login");
        QTest::addColumn<QString>("destination");
        QTest::addColumn<bool>("heard");
        QTest::newRow("own changes") << "torvin"
                                     << "zv.entity.changed.#21:1" << true;
        QTest::newRow("Vissel's changes") << "torvin"
                                          << "zv.entity.changed.#21:2" << false;
        // The address goes on after the customer with a record's id, and the next row's with a
        // channel. The customer has to be found in the middle of an address, not just at its end.
        QTest::newRow("Vissel's record channel") << "torvin"
                                                 << "zv.entity.changed.#21:2.#31:61" << false;
        QTest::newRow("Vissel's progress") << "torvin"
                                           << "zv.entity.talk.back.#21:2.kanaal" << false;
        QTest::newRow("Vissel's chat") << "torvin"
                                       << "zv.chat.room.chat.message.#21:2" << false;
        QTest::newRow("the maker hears Vissel") << "demo"
                                                << "zv.entity.changed.#21:2" << true;
        // This address names no customer, so there is nothing to hold it back by and torvin hears
        // it.
        QTest::newRow("a shared address") << "torvin"
                                          << "zv.entity.changed" << true;
    }

    void pushesStayWithTheirCustomer()
    {
        QFETCH(QString, login);
        QFETCH(QString, destination);
        QFETCH(bool, heard);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        QVERIFY(demo.server.listen());
        // The marker comes after the push, on the same connection: once it is in, the push had its chance.
        const QString marker = QStringLiteral("zv.server.time");
        // The peer subscribes to the marker after the destination, and the server's count for the
        // marker is what the test waits for. For an address that is withheld there may be nothing
        // else to wait on.
        StompPeer peer(demo.server.socketUrl(), demo.login(login), { destination, marker });
        QVERIFY(peer.waitConnected());
        QTRY_COMPARE(demo.server.subscriptionCount(marker), 1);
        demo.server.push(destination, "{\"id\":\"x\"}");
        demo.server.push(marker, "{}");
        QTRY_VERIFY(!peer.messages.isEmpty() && peer.messages.last().startsWith(marker));
        // When the push was held back, the first message is the marker itself. The blank after the
        // destination keeps zv.entity.changed from matching the longer addresses that begin with
        // it.
        QCOMPARE(peer.messages.first().startsWith(destination + u' '), heard);
        // Withholding a push has to happen quietly: it must not be counted as an error in the
        // exchange with the peer.
        QCOMPARE(demo.server.protocolErrors(), 0);
    }

    // Holds back three replies and lets them go out of turn. An index counts among the replies
    // still waiting, in the order in which the calls came in, so it shifts with every release.
    void stalledRepliesInAnyOrder()
    {
        Demo demo;
        const QString session = demo.login(QStringLiteral("torvin"));
        demo.server.setStallReplies(true);
        QStringList answered;
        // The callback takes the address by value, as the loop variable has moved on by the time
        // the reply is released. The list of answers is taken by reference and outlives the
        // callbacks that are run here.
        for (const char* address : { "zv.server.time.get.server.time", "zv.test.echo", "zv.file.persister.validate" })
            demo.server.dispatch({ QString::fromLatin1(address), "{}", session, {}, false },
                [&answered, address](const QByteArray&) { answered << QString::fromLatin1(address); });
        QCOMPARE(demo.server.stalledAddresses(),
            QStringList({ "zv.server.time.get.server.time", "zv.test.echo", "zv.file.persister.validate" }));
        // Index 2 is the validate call, the last of three. Index 0 is then still the server time,
        // and with the echo alone left, index 5 points at nothing and the release returns false.
        QVERIFY(demo.server.releaseStalledReply(2));
        QVERIFY(demo.server.releaseStalledReply(0));
        QVERIFY(!demo.server.releaseStalledReply(5));
        QCOMPARE(answered, QStringList({ "zv.file.persister.validate", "zv.server.time.get.server.time" }));
        // Releases whatever still waits, here the echo, after which the list of held addresses has
        // to be empty.
        demo.server.releaseStalledReplies();
        QCOMPARE(answered.last(), QStringLiteral("zv.test.echo"));
        QVERIFY(demo.server.stalledAddresses().isEmpty());
    }

    // Paced work: the folder tree goes one folder per step, so that the first progress text comes while most of it
    // is still there, and the reply after the last.
    void recursiveDeleteRunsStepByStep()
    {
        Demo demo;
        demo.server.setWorkStepInterval(5);
        const QString session = demo.login(QStringLiteral("torvin"));
        QList<int> leftAtEachStep;
        // The signal is heard while the work goes on, so each number is the size of the tree at
        // that moment. Counting after the reply would show 0 and nothing of the steps.
        QObject::connect(&demo.server.records(), &RecordDatabase::recordDeleted, &demo.server,
            [&](const JsonObjectV2& record) {
                // Records of other classes are deleted along the way and send the same signal.
                // Without this test they would add numbers that belong to no folder.
                if (record.getString(QStringLiteral("@class")) == QLatin1String("Folder"))
                    leftAtEachStep << int(demo.server.records().subtree(QStringLiteral("#30:0")).size());
            });
        bool answered = false;
        demo.server.dispatch({ QStringLiteral("zv.folder.persister.delete.folder.recursive.by.id"),
                                 quoted("{'folder':'#30:0','talkBackAddress':'t'}"), session, {}, false },
            [&](const QByteArray&) { answered = true; });
        // The dispatch has to return before the work is done. The steps need the event loop, which
        // does not run until the wait on the next line.
        QVERIFY(!answered);
        QTRY_VERIFY(answered);
        // Four folders, each already gone from the tree when its signal comes: the first deletion
        // leaves 3 and the last leaves 0, the root #30:0 included.
        QCOMPARE(leftAtEachStep, QList<int>({ 3, 2, 1, 0 }));
    }

    // A folder download is a zip of the files' own bytes, under paths that start at the folder.
    void folderDownloadIsAZip()
    {
        Demo demo;
        const Reply reply = demo.call(demo.login(QStringLiteral("torvin")),
            QStringLiteral("zv.temp.file.create.from.folder.id"),
            quoted("{'folder':'#30:1','deepZip':true,'tempfileExtension':'zip'}"));
        QCOMPARE(reply.status, QStringLiteral("ok"));
        const auto temp = demo.server.tempFile(reply.result.toObject().getString(QStringLiteral("tempfileId")));
        QVERIFY(temp);
        const auto entries = ZipArchive::read(temp->content);
        QVERIFY(entries);
        QStringList names;
        for (const ZipArchive::Entry& entry : *entries)
            names << entry.name;
        // The paths begin at the folder asked for, not at the root above it, and deepZip brings in
        // the folder below. The folder's own files come first, then those of Voorjaar.
        QCOMPARE(names,
            QStringList({ "Campagnes/logo.png", "Campagnes/prijslijst.xlsx", "Campagnes/Voorjaar/folder-voorjaar.pdf",
                "Campagnes/Voorjaar/notities.txt" }));
        // The first entry is compared byte for byte with the file's content. The list of names
        // above has already shown that positions 0 and 2 exist and which files they are.
        QCOMPARE(entries->at(0).content, *demo.server.recordContent(QStringLiteral("#31:0")));
        QVERIFY(entries->at(2).content.startsWith("%PDF"));
    }

    // Two files described alike hold the same content, and the server gives them one hash, also when the one was
    // made seconds before the other.
    void contentDescribedAlikeHasOneHash()
    {
        Demo demo;
        const QString session = demo.login(QStringLiteral("torvin"));
        const auto first = demo.server.recordContent(QStringLiteral("#31:2"));
        QVERIFY(first && first->startsWith("%PDF"));
        const qint64 madeAt = QDateTime::currentSecsSinceEpoch();
        // Waits until the clock shows another second, at most 5 seconds long. A time of making
        // written into the second file would then differ from the first, and the contents would no
        // longer be equal.
        QVERIFY(QTest::qWaitFor([&] { return QDateTime::currentSecsSinceEpoch() > madeAt; }, 5000));
        QCOMPARE(*demo.server.recordContent(QStringLiteral("#31:3")), *first);
        const Reply one = demo.call(session, QStringLiteral("zv.file.persister.get.file.hash.by.id"), quoted("{'file':'#31:2'}"));
        const Reply other
            = demo.call(session, QStringLiteral("zv.file.persister.get.file.hash.by.id"), quoted("{'file':'#31:3'}"));
        QCOMPARE(one.status, QStringLiteral("ok"));
        // The length is checked so that two empty hashes cannot pass as equal in the comparison
        // below.
        QCOMPARE(one.result.toObject().getString(QStringLiteral("hash")).size(), 64);
        QCOMPARE(other.result.toObject().getString(QStringLiteral("hash")), one.result.toObject().getString(QStringLiteral("hash")));
    }

    // The demo content is real content of its kind, and the record follows it.
    void demoContentOfEveryKind_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<int>("pages");
        QTest::newRow("png") << "#31:0" << QByteArray("\x89PNG") << 1;
        QTest::newRow("jpg") << "#31:100" << QByteArray("\xFF\xD8\xFF") << 1;
        QTest::newRow("pdf of four pages") << "#31:1" << QByteArray("%PDF") << 4;
        // An xlsx is a zip archive, so it begins with the signature of a zip entry.
        QTest::newRow("xlsx") << "#31:6" << QByteArray("PK\x03\x04") << 1;
        QTest::newRow("xml") << "#31:8" << QByteArray("<?xml") << 1;
        QTest::newRow("text") << "#31:7" << QByteArray("Voorjaar") << 1;
        // The bytes begin with zeros, so the length 12 has to be given: 4 bytes of size and 8 of
        // letters. The literal is in two parts because the f of ftypisom is a hexadecimal digit
        // and would otherwise be read into \x1c.
        QTest::newRow("mp4") << "#31:10" << QByteArray("\0\0\0\x1c" "ftypisom", 12) << 1;
    }

    void demoContentOfEveryKind()
    {
        QFETCH(QString, rid);
        QFETCH(QByteArray, start);
        QFETCH(int, pages);
        Demo demo;
        // The content is asked for before the record is read, as the size, preview count and hash
        // compared below have to be those that go with this content.
        const auto content = demo.server.recordContent(rid);
        QVERIFY(content);
        // On a failure the first 16 bytes are shown in hexadecimal, since most of these formats do
        // not start with readable text.
        QVERIFY2(content->startsWith(start), content->left(16).toHex().constData());
        const JsonObjectV2 record = *demo.server.records().record(rid);
        QCOMPARE(record.getInteger(QStringLiteral("size")), content->size());
        QCOMPARE(record.getInteger(QStringLiteral("previewCount")), pages);
        QCOMPARE(record.getString(QStringLiteral("hash")).size(), 64);
        // Pages are counted by their type, followed by a character that ends the name: the node
        // above them has the type /Pages and would be counted too if the search stopped at /Page.
        // The four sums are for the four characters that may follow.
        if (rid == QLatin1String("#31:1"))
            QCOMPARE(content->count("/Type /Page\n") + content->count("/Type /Page\r") + content->count("/Type /Page>")
                    + content->count("/Type /Page/"),
                4);
        if (rid == QLatin1String("#31:6"))
            QCOMPARE(demo.server.spreadsheetRows(rid)->first(), QStringList({ "Artikel", "Omschrijving", "Prijs" }));
        // An mp4 keeps its description in moov and its samples in mdat, and both have to be there.
        // The third mark is the code of the sample format.
        if (rid == QLatin1String("#31:10"))
            QVERIFY(content->contains("moov") && content->contains("mdat") && content->contains("jpeg"));
    }
};

// Makes the main function with an application object, which the timers, the sockets and the
// waiting macros need for their event loop. The moc file is included below because the class with
// Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TstServerBehaviour)
#include "tst_server_behaviour.moc"
