/*
 * Checks how DatabaseObject reads, converts, compares, copies and writes its entries, which are
 * JsonValues under text keys. Many tests come with a _data function whose rows QtTest feeds to
 * them one at a time through QFETCH; the rest build their records by hand. Plain copies of a
 * record share content, so tests that need an independent record call clone(). Some calls also
 * rewrite the record they are made on, which is why several tests look at its entries again after
 * a read or a write.
 */
#include "core/vo/database_object.h"

#include "pkg_core/extensions/patterns.h"

#include <QSet>
#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

// The result also carries the "active" entry that every new record starts with, so its map holds
// two entries unless key is "active" itself.
DatabaseObject recordWith(const QString& key, const JsonValue& value)
{
    DatabaseObject record;
    record.put(key, value);
    return record;
}

// Kinds, values and key order of a value, all the way down.
QString shape(const JsonValue& value)
{
    // Leading with the kind keeps apart values whose members agree, such as a map and an object
    // that both hold a = 1.
    const QString kind = JsonValue::kindName(value.kind());
    if (value.isList()) {
        QStringList items;
        for (const JsonValue& item : *value.toList())
            items << shape(item);
        return kind + QLatin1Char('[') + items.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    // toMap() is tested before it is dereferenced, so a map-like value without a map falls through
    // to its text form.
    if (value.isMapLike() && value.toMap()) {
        QStringList members;
        for (const auto& [key, member] : *value.toMap())
            members << key + QLatin1Char('=') + shape(member);
        return kind + QLatin1Char('{') + members.join(QLatin1Char(',')) + QLatin1Char('}');
    }
    return kind + QLatin1Char(':') + value.textForm();
}

// Lets tests compare whole contents, since == on records ignores entries such as the name.
QString shape(const DatabaseObject& record)
{
    return shape(JsonValue(record.toMap()));
}

} // namespace

// QtTest finds the rows of a test by its name plus "_data", so the two slots of a pair have to be
// renamed together.
class TestDatabaseObject : public QObject
{
    Q_OBJECT

private slots:
    void getInteger_data();
    void getInteger();
    void typedReadsOfWrongKindThrow_data();
    void typedReadsOfWrongKindThrow();
    void isActive_data();
    void isActive();
    void isNullOrEmpty_data();
    void isNullOrEmpty();
    void getStringTextForms_data();
    void getStringTextForms();
    void isRecordId_data();
    void isRecordId();
    void emptyAndRecord();
    void fromMapKeepsOrderAndActiveFirst();
    void fromJsonString();
    void parentLinks_data();
    void parentLinks();
    void setParent();
    void identityEqualityAgreesWithHash();
    void recordKeyFollowsVersionActiveAndLock();
    void sortString_data();
    void sortString();
    void settingsRepair();
    void metadataDefinitionWritesObjectFieldsAsTextLast();
    void otherClassesWriteObjectsAsObjects();
    void copiesShareCloneDoesNot();
    void detachedCopyReadsAsTheClone_data();
    void detachedCopyReadsAsTheClone();
    void prefetchedPassVisitsEachInOrder_data();
    void prefetchedPassVisitsEachInOrder();
    void listAccessorsReturnCopies();
    void callbackHasNoJsonForm();
};

// Text is trimmed and may carry a sign or a 0x prefix. Text that holds no number reads as 1, while
// null reads as 0. The "1.5" row gives 1, which is both its whole part and that fallback.
void TestDatabaseObject::getInteger_data()
{
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("text") << JsonValue("12") << qint64(12);
    QTest::newRow("plus sign") << JsonValue("+12") << qint64(12);
    QTest::newRow("blanks around") << JsonValue("  12 ") << qint64(12);
    QTest::newRow("negative") << JsonValue("-3") << qint64(-3);
    QTest::newRow("hex") << JsonValue("0x1A") << qint64(26);
    QTest::newRow("fraction text") << JsonValue("1.5") << qint64(1);
    QTest::newRow("letters") << JsonValue("abc") << qint64(1);
    QTest::newRow("text true") << JsonValue("true") << qint64(1);
    QTest::newRow("empty text") << JsonValue("") << qint64(1);
    // 12345678901234567890 is above the qint64 maximum of 9223372036854775807; the result is the
    // fallback 1, not a wrapped or clamped number.
    QTest::newRow("twenty digits") << JsonValue("12345678901234567890") << qint64(1);
    QTest::newRow("bare hex prefix") << JsonValue("0x") << qint64(1);
    QTest::newRow("null") << JsonValue() << qint64(0);
    QTest::newRow("integer") << JsonValue(7) << qint64(7);
    QTest::newRow("real truncated") << JsonValue(2.9) << qint64(2);
    // Truncation goes toward zero: -2.7 gives -2, where rounding down would give -3.
    QTest::newRow("negative real truncated") << JsonValue(-2.7) << qint64(-2);
}

void TestDatabaseObject::getInteger()
{
    QFETCH(JsonValue, value);
    QFETCH(qint64, expected);
    QCOMPARE(recordWith(QStringLiteral("n"), value).getInteger(QStringLiteral("n")), expected);
    // A missing key reads like a null, as 0, without throwing.
    QCOMPARE(DatabaseObject().getInteger(QStringLiteral("absent")), qint64(0));
}

// Conversions differ by accessor: getInteger() parses text, but getDouble() and getBoolean()
// refuse it. One number among the texts fails the whole list. A null under "settings" throws,
// whereas settingsRepair() shows that a missing entry gives an empty object.
void TestDatabaseObject::typedReadsOfWrongKindThrow_data()
{
    QTest::addColumn<QString>("read");
    QTest::addColumn<JsonValue>("value");
    QTest::newRow("integer of boolean") << "integer" << JsonValue(true);
    QTest::newRow("integer of list") << "integer" << JsonValue::list({ 1 });
    QTest::newRow("integer of map") << "integer" << JsonValue::map({ { "a", 1 } });
    QTest::newRow("double of text") << "double" << JsonValue("1.5");
    QTest::newRow("boolean of integer") << "boolean" << JsonValue(1);
    QTest::newRow("boolean of text") << "boolean" << JsonValue("true");
    QTest::newRow("strings with a number") << "strings" << JsonValue::list({ "a", 2 });
    QTest::newRow("strings of text") << "strings" << JsonValue("a");
    QTest::newRow("settings of integer") << "settings" << JsonValue(3);
    QTest::newRow("settings of null") << "settings" << JsonValue();
}

void TestDatabaseObject::typedReadsOfWrongKindThrow()
{
    QFETCH(QString, read);
    QFETCH(JsonValue, value);
    // settings() takes no key, so its value has to be stored under that very name; the other reads
    // work with any key.
    const QString key = read == QLatin1String("settings") ? read : QStringLiteral("v");
    DatabaseObject record = recordWith(key, value);
    // Taken before the read and compared after it, to show that a refused read leaves the record
    // as it was. This matters for settings(), which replaces its entry when it succeeds.
    const QString before = JsonObjectV2(JsonValue(record.toMap())).toString();
    const auto doRead = [&] {
        if (read == QLatin1String("integer"))
            (void)record.getInteger(key);
        else if (read == QLatin1String("double"))
            (void)record.getDouble(key);
        else if (read == QLatin1String("boolean"))
            (void)record.getBoolean(key);
        else if (read == QLatin1String("strings"))
            (void)record.getStrings(key);
        else
            (void)record.settings();
    };
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, doRead());
    QCOMPARE(JsonObjectV2(JsonValue(record.toMap())).toString(), before);
}

// Numbers and numeric text count as active when above zero, so "-1" is inactive. "yes" is active,
// in line with the 1 that getInteger() gives for text without a number.
void TestDatabaseObject::isActive_data()
{
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("active");
    QTest::newRow("text 0") << JsonValue("0") << true << false;
    QTest::newRow("text 1") << JsonValue("1") << true << true;
    QTest::newRow("text yes") << JsonValue("yes") << true << true;
    QTest::newRow("text -1") << JsonValue("-1") << true << false;
    QTest::newRow("boolean true") << JsonValue(true) << true << true;
    QTest::newRow("boolean false") << JsonValue(false) << true << false;
    QTest::newRow("integer 1") << JsonValue(1) << true << true;
    QTest::newRow("integer 0") << JsonValue(0) << true << false;
    QTest::newRow("absent") << JsonValue() << false << false;
}

void TestDatabaseObject::isActive()
{
    QFETCH(JsonValue, value);
    QFETCH(bool, present);
    QFETCH(bool, active);
    DatabaseObject record;
    // A new record already holds "active" as 1, so the absent row has to remove the entry to test
    // a missing one.
    if (present)
        record.put(QStringLiteral("active"), value);
    else
        record.remove(QStringLiteral("active"));
    QCOMPARE(record.isActive(), active);
    QCOMPARE(record.isNotActive(), !active);
}

// Missing, null, empty text and the word "null" all count as empty. Zero is a value, whether
// stored as a number or as text.
void TestDatabaseObject::isNullOrEmpty_data()
{
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<bool>("present");
    QTest::addColumn<bool>("expected");
    QTest::newRow("absent") << JsonValue() << false << true;
    QTest::newRow("null") << JsonValue() << true << true;
    QTest::newRow("empty text") << JsonValue("") << true << true;
    QTest::newRow("text null") << JsonValue("null") << true << true;
    QTest::newRow("integer 0") << JsonValue(0) << true << false;
    QTest::newRow("text 0") << JsonValue("0") << true << false;
}

void TestDatabaseObject::isNullOrEmpty()
{
    QFETCH(JsonValue, value);
    QFETCH(bool, present);
    QFETCH(bool, expected);
    DatabaseObject record;
    // Skipping the put is what separates the "absent" row from the "null" row, where the key
    // exists with a null value.
    if (present)
        record.put(QStringLiteral("k"), value);
    QCOMPARE(record.isNullOrEmpty(QStringLiteral("k")), expected);
    QCOMPARE(record.isNotNullOrEmpty(QStringLiteral("k")), !expected);
}

// Values that are not text are converted: false becomes "false" and an object its compact JSON.
// The default appears only for null here, and for a missing key in the test body.
void TestDatabaseObject::getStringTextForms_data()
{
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text") << JsonValue("abc") << "abc";
    QTest::newRow("integer") << JsonValue(42) << "42";
    QTest::newRow("boolean") << JsonValue(false) << "false";
    QTest::newRow("object") << JsonValue(JsonObjectV2::fromJsonString(QStringLiteral(R"({"a":1})"))) << R"({"a":1})";
    QTest::newRow("null gives default") << JsonValue() << "dflt";
}

void TestDatabaseObject::getStringTextForms()
{
    QFETCH(JsonValue, value);
    QFETCH(QString, expected);
    const DatabaseObject record = recordWith(QStringLiteral("k"), value);
    QCOMPARE(record.getString(QStringLiteral("k"), QStringLiteral("dflt")), expected);
    // The view reads the same text, a text value in place.
    QString scratch;
    QCOMPARE(record.getStringView(QStringLiteral("k"), scratch, QStringLiteral("dflt")), expected);
    // Compares addresses, not characters: the view has to point into the stored text itself, so a
    // copy placed in scratch would fail even with equal content.
    if (value.isString())
        QCOMPARE(record.getStringView(QStringLiteral("k"), scratch).constData(), value.textView().constData());
    QCOMPARE(record.getStringView(QStringLiteral("missing"), scratch, QStringLiteral("dflt")), u"dflt");
}

// The accepted form is a hash, ASCII digits, a colon and ASCII digits, with nothing before or
// after. Cluster 0 is valid; a negative cluster is not.
void TestDatabaseObject::isRecordId_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("expected");
    QTest::newRow("plain") << "#12:34" << true;
    QTest::newRow("cluster 0") << "#0:1" << true;
    QTest::newRow("trailing blank") << "#12:34 " << false;
    QTest::newRow("leading blank") << " #12:34" << false;
    QTest::newRow("no hash") << "12:34" << false;
    QTest::newRow("negative cluster") << "#-1:2" << false;
    // In a regular expression a plain $ also matches just before a final line end, so this row
    // guards the end anchor of the pattern.
    QTest::newRow("trailing line end") << "#12:34\n" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no position") << "#12:" << false;
    QTest::newRow("no cluster") << "#:34" << false;
    QTest::newRow("two colons") << "#1:2:3" << false;
    // These are Arabic-Indic digits, which QChar::isDigit() accepts; a check built on it would
    // wrongly pass them.
    QTest::newRow("digits that are not ASCII") << "#\u0661:\u0662" << false;
    QTest::newRow("only the hash") << "#" << false;
}

void TestDatabaseObject::isRecordId()
{
    QFETCH(QString, text);
    QFETCH(bool, expected);
    QCOMPARE(DatabaseObject::isRecordId(text), expected);
    // The function and the shared pattern have to agree on every row, so a change to the format
    // must be made to both.
    QCOMPARE(reOrientDbRecordId().match(text).hasMatch(), expected);
    QCOMPARE(DatabaseObject::isNotRecordId(text), !expected);
    QVERIFY(!DatabaseObject::isRecordId(std::nullopt));
}

// isEmpty() disregards the id, class, version, active flag and an empty settings object.
// isRecord() needs an id and some content: the id alone is not enough, and neither is the name
// once the id is gone.
void TestDatabaseObject::emptyAndRecord()
{
    DatabaseObject record;
    QCOMPARE(record.keys(), QStringList { "active" });
    QVERIFY(record.isEmpty());
    QVERIFY(record.isNotRecord());
    record.setRecordId(QStringLiteral("#12:3"));
    record.setKlass(QStringLiteral("File"));
    record.setVersion(4);
    record.setSettings(JsonObjectV2());
    QVERIFY(record.isEmpty());
    QVERIFY(!record.isRecord());
    record.setName(QStringLiteral("x"));
    QVERIFY(record.isNotEmpty());
    QVERIFY(record.isRecord());
    record.setRecordId(QString());
    QVERIFY(!record.isRecord());
}

void TestDatabaseObject::fromMapKeepsOrderAndActiveFirst()
{
    const JsonValue map = JsonValue::map({ { "name", "n" }, { "active", 0 }, { "@rid", "#1:1" } });
    // "active" stands second in the map but comes first in the record, and its 0 replaces the
    // default 1. The other entries keep their order.
    const DatabaseObject record = DatabaseObject::fromMap(map.toMap());
    QCOMPARE(record.keys(), (QStringList { "active", "name", "@rid" }));
    QCOMPARE(record[QStringLiteral("active")], JsonValue(0));
    QVERIFY(record.isNotActive());
    // A nested map given in code stays a map.
    const DatabaseObject nested = DatabaseObject::fromMap(JsonValue::map({ { "sub", JsonValue::map() } }).toMap());
    QVERIFY(nested[QStringLiteral("sub")].isMap());
}

void TestDatabaseObject::fromJsonString()
{
    DatabaseObject record
        = DatabaseObject::fromJsonString(QStringLiteral(R"({"@rid":"#3:4","items":[{"a":1}],"active":0})"));
    QCOMPARE(record.keys(), (QStringList { "active", "@rid", "items" }));
    QVERIFY(record.isNotActive());
    // Parsed JSON yields objects at depth too, here inside a list, unlike a map given in code,
    // which stays a map.
    QVERIFY(record[QStringLiteral("items")].toList()->first().isObject());

    // The failed parse logs two critical messages. Each needs its own announcement before the
    // call, and ".*" accepts any wording.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    record = DatabaseObject::fromJsonString(QStringLiteral("{not json"));
    // Malformed text gives a default record instead of an exception, so callers can't tell it from
    // an empty one by the result alone.
    QCOMPARE(record.toString(), QStringLiteral(R"({"active":1})"));

    // Well-formed JSON whose top level is a list does throw, unlike text that can't be parsed.
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)DatabaseObject::fromJsonString(QStringLiteral("[1,2]")));
}

// An empty key marks a class that has no parent link. A Folder links to another folder under the
// same key as a File does.
void TestDatabaseObject::parentLinks_data()
{
    QTest::addColumn<QString>("klass");
    QTest::addColumn<QString>("key");
    QTest::newRow("File") << "File"
                          << "folder";
    QTest::newRow("Folder") << "Folder"
                            << "folder";
    QTest::newRow("Card") << "Card"
                          << "card";
    QTest::newRow("ShopCartItem") << "ShopCartItem"
                                  << "shopCart";
    QTest::newRow("UserSetting") << "UserSetting"
                                 << "user";
    QTest::newRow("Customer") << "Customer"
                              << "";
    QTest::newRow("User") << "User"
                          << "";
}

void TestDatabaseObject::parentLinks()
{
    QFETCH(QString, klass);
    QFETCH(QString, key);
    DatabaseObject record = DatabaseObject::forKlass(klass);
    // parent() has three outcomes: no value for a class without a link, empty text for a root
    // whose link isn't set, and otherwise the parent's id. A class without a link is not a root
    // either.
    if (key.isEmpty()) {
        QVERIFY(!record.hasParent());
        QVERIFY(!record.parent().has_value());
        QVERIFY(!record.isRoot());
        // Ignored for such a class: the keys stay "active" and "@class", with no link entry added.
        record.setParent(QStringLiteral("#1:2"));
        QCOMPARE(record.keys(), (QStringList { "active", "@class" }));
        return;
    }
    QVERIFY(record.hasParent());
    QCOMPARE(record.parent(), QString());
    QVERIFY(record.isRoot());
    record.setParent(QStringLiteral("#1:2"));
    QCOMPARE(record[key], JsonValue("#1:2"));
    QCOMPARE(record.parent(), QStringLiteral("#1:2"));
    QVERIFY(!record.isRoot());
}

void TestDatabaseObject::setParent()
{
    DatabaseObject card = DatabaseObject::forKlass(QStringLiteral("Card"));
    // A null parent is written as an explicit null under "card" instead of leaving the key out,
    // and the card still counts as a root.
    card.setParent(QString());
    QVERIFY(card.containsKey(QStringLiteral("card")));
    QVERIFY(card[QStringLiteral("card")].isNull());
    QVERIFY(card.isRoot());
}

// Two records are equal when id and version match. Lock, active flag, definitions and name play no
// part, and the hash has to leave them out as well.
void TestDatabaseObject::identityEqualityAgreesWithHash()
{
    DatabaseObject a = DatabaseObject::forKlass(QStringLiteral("File"));
    a.setRecordId(QStringLiteral("#5:1"));
    a.setVersion(3);
    // A clone is needed here: a plain copy would share its content with a, and the comparison
    // would prove nothing.
    DatabaseObject b = a.clone();
    b.put(QStringLiteral("locked"), true);
    b.setActive(0);
    b.setMetadataDefinitions({ QStringLiteral("#9:1") });
    b.setName(QStringLiteral("other"));
    QVERIFY(a == b);
    QCOMPARE(a.hashCode(), b.hashCode());
    // A set finds duplicates by hash first and by == second, so both have to agree for a and b to
    // collapse into one element.
    QCOMPARE(QSet<DatabaseObject>({ a, b }).size(), 1);

    DatabaseObject newer = a.clone();
    newer.setVersion(4);
    QVERIFY(!(a == newer));
    DatabaseObject otherId = a.clone();
    otherId.setRecordId(QStringLiteral("#5:2"));
    QVERIFY(!(a == otherId));

    // A version of the wrong kind does not make comparing or hashing throw.
    DatabaseObject odd = a.clone();
    // getInteger() throws on a boolean, so equality and hashing can't depend on it for the
    // version; otherwise one odd record could make a set operation throw.
    odd.put(QStringLiteral("@version"), true);
    QVERIFY(!(odd == a));
    (void)odd.hashCode();
}

// The record key joins the given number, id, version, active flag and lock flag with underscores.
// Unlike ==, it changes with the lock, so equal records can have different keys.
void TestDatabaseObject::recordKeyFollowsVersionActiveAndLock()
{
    DatabaseObject a;
    a.setRecordId(QStringLiteral("#5:1"));
    a.setVersion(3);
    DatabaseObject locked = a.clone();
    locked.put(QStringLiteral("locked"), true);
    QVERIFY(a == locked);
    QCOMPARE(a.getRecordKey(7), QStringLiteral("7_#5:1_3_true_false"));
    QCOMPARE(locked.getRecordKey(7), QStringLiteral("7_#5:1_3_true_true"));
    QVERIFY(a.getRecordKey(7) != a.getRecordKey(8));
    // Without id and version their places stay empty: "1", three underscores in a row, then
    // "true_false".
    QCOMPARE(DatabaseObject().getRecordKey(1), QStringLiteral("1___true_false"));
}

// The result is the sort key, a dot and the name, in lower case. A missing sort key leaves nothing
// before the dot; a missing name becomes "--".
void TestDatabaseObject::sortString_data()
{
    QTest::addColumn<QString>("sortKey");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("both") << "B"
                          << "Foo"
                          << "b.foo";
    QTest::newRow("no sort key") << QString() << "Foo"
                                 << ".foo";
    QTest::newRow("neither") << QString() << QString() << ".--";
}

void TestDatabaseObject::sortString()
{
    QFETCH(QString, sortKey);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    DatabaseObject record;
    // A null QString in a row means that the setter is not called at all, which tests a missing
    // entry and not an empty one.
    if (!sortKey.isNull())
        record.setSortKey(sortKey);
    if (!name.isNull())
        record.setName(name);
    QCOMPARE(record.sortString(), expected);

    DatabaseObject a;
    a.setName(QStringLiteral("a"));
    DatabaseObject b;
    b.setName(QStringLiteral("B"));
    // The sort strings are ".a" and ".b". Comparing the raw names by code unit would put "B" (66)
    // before "a" (97).
    QVERIFY(a.compareTo(b) < 0);
    QVERIFY(b.compareTo(a) > 0);
    QCOMPARE(a.compareTo(a), 0);
}

void TestDatabaseObject::settingsRepair()
{
    DatabaseObject absent;
    // Reading a missing entry returns an empty object but stores nothing, so a mere read doesn't
    // add a key to the record.
    JsonObjectV2 empty = absent.settings();
    QVERIFY(empty.isEmpty());
    QVERIFY(!absent.containsKey(QStringLiteral("settings")));

    DatabaseObject text = recordWith(QStringLiteral("settings"), JsonValue(R"({"readOnly":true})"));
    // The read parses the text and puts the resulting object in its place, so the entry changes
    // kind from text to object.
    JsonObjectV2 parsed = text.settings();
    QVERIFY(parsed.getBoolean(QStringLiteral("readOnly")));
    QVERIFY(text[QStringLiteral("settings")].isObject());
    // The returned object is the record's own.
    parsed.put(QStringLiteral("x"), 1);
    QCOMPARE(text.settings().getInteger(QStringLiteral("x")), qint64(1));

    // A map under an object field is converted on first read in the same way as text.
    DatabaseObject map = recordWith(QStringLiteral("label"), JsonValue::map({ { "en_US", "House" } }));
    QCOMPARE(map.label().getString(QStringLiteral("en_US")), QStringLiteral("House"));
    QVERIFY(map[QStringLiteral("label")].isObject());

    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(".*"));
    // Text that can't be parsed gives an empty object after two logged errors; only a value of the
    // wrong kind, such as a number, throws.
    DatabaseObject broken = recordWith(QStringLiteral("help"), JsonValue("{broken"));
    QVERIFY(broken.help().isEmpty());
}

// For this class, writing turns object fields into text and moves them behind the other entries.
// The change is made in the record itself, so toString() is not a pure read here.
void TestDatabaseObject::metadataDefinitionWritesObjectFieldsAsTextLast()
{
    DatabaseObject definition = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    definition.put(QStringLiteral("settings"), JsonValue(R"({"a":1})"));
    definition.put(QStringLiteral("label"), JsonValue::map({ { "en_US", "L" } }));
    definition.setName(QStringLiteral("field"));
    (void)definition.settings();
    // settings was put first but comes last, as escaped text, because settings() had made it an
    // object. label, still an unread map, keeps its place and is written as a plain object.
    QCOMPARE(definition.toString(),
        QStringLiteral(R"({"active":1,"@class":"MetadataDefinition","label":{"en_US":"L"},"name":"field",)"
                       R"("settings":"{\"a\":1}"})"));
    QVERIFY(definition[QStringLiteral("settings")].isString());
    // A map stays where it is until read.
    (void)definition.label();
    (void)definition.toString();
    // label() turned the map into an object, so the next toString() treats it like settings and
    // moves it to the end.
    QCOMPARE(definition.keys().last(), QStringLiteral("label"));

    DatabaseObject fromMap = DatabaseObject::fromMap(JsonValue::map(
        { { "@class", "MetadataDefinition" }, { "help", JsonValue::object({ { "nl_NL", "h" } }) },
            { "name", "n" } }).toMap());
    // fromMap() applies the same rule at once: help moves from second place to last and is stored
    // as text.
    QCOMPARE(fromMap.keys(), (QStringList { "active", "@class", "name", "help" }));
    QVERIFY(fromMap[QStringLiteral("help")].isString());
}

// The text form is special to metadata definitions. Here settings stays an object and keeps its
// place before the name, in both the compact and the indented output.
void TestDatabaseObject::otherClassesWriteObjectsAsObjects()
{
    DatabaseObject file = DatabaseObject::forKlass(QStringLiteral("File"));
    file.setSettings(JsonObjectV2::fromJsonString(QStringLiteral(R"({"a":1})")));
    file.setName(QStringLiteral("f"));
    QCOMPARE(file.toString(), QStringLiteral(R"({"active":1,"@class":"File","settings":{"a":1},"name":"f"})"));
    QCOMPARE(file.toString(2),
        QStringLiteral("{\n  \"active\": 1,\n  \"@class\": \"File\",\n  \"settings\": {\n"
                       "    \"a\": 1\n  },\n  \"name\": \"f\"\n}"));
}

void TestDatabaseObject::prefetchedPassVisitsEachInOrder_data()
{
    QTest::addColumn<int>("count");
    // Around the pass's two strides of eight records ahead.
    for (const int count : { 0, 1, 7, 8, 9, 16, 17, 100 })
        QTest::addRow("%d records", count) << count;
}

void TestDatabaseObject::prefetchedPassVisitsEachInOrder()
{
    QFETCH(int, count);
    QList<DatabaseObject> records;
    // Each record holds its own index, so a skipped, repeated or swapped visit shows up in the
    // list of numbers seen.
    for (int i = 0; i < count; ++i)
        records << recordWith(QStringLiteral("n"), i);

    QList<qint64> seen;
    forEachPrefetched(
        records, [&seen](const DatabaseObject& record) { seen << record.getInteger(QStringLiteral("n")); });
    QList<qint64> expected(count);
    std::iota(expected.begin(), expected.end(), 0);
    QCOMPARE(seen, expected);

    // Elements that hold a record, visited for changes.
    struct Held
    {
        DatabaseObject record;
        int visits = 0;
    };
    std::vector<Held> held;
    // as_const keeps the loop from detaching the QList, which a range-for over a non-const shared
    // list may do.
    for (const DatabaseObject& record : std::as_const(records))
        held.push_back({ record });
    // The first callable finds the record inside an element; the second gets the element itself
    // and may change it.
    forEachPrefetched(
        held.begin(), held.end(), [](const Held& h) -> const DatabaseObject& { return h.record; },
        [](Held& h) { ++h.visits; });
    // Counting visits catches skipped and repeated elements but not their order. all_of is true
    // for an empty range, so the row with 0 records passes.
    QVERIFY(std::all_of(held.cbegin(), held.cend(), [](const Held& h) { return h.visits == 1; }));
}

void TestDatabaseObject::copiesShareCloneDoesNot()
{
    DatabaseObject original;
    original.put(QStringLiteral("nested"), JsonValue::object({ { "a", 1 } }));
    // Copying a record copies a handle, not the entries, so the name set through one is seen
    // through the other.
    DatabaseObject shared = original;
    shared.setName(QStringLiteral("seen"));
    QCOMPARE(original.name(), QStringLiteral("seen"));
    QCOMPARE(original.toMap(), shared.toMap());

    DatabaseObject copy = original.clone();
    copy.setName(QStringLiteral("copy"));
    // Changes an object below the top level; the original still reads 1, so clone() copies nested
    // values as well.
    copy[QStringLiteral("nested")].toObject().put(QStringLiteral("a"), 2);
    QCOMPARE(original.name(), QStringLiteral("seen"));
    QCOMPARE(original[QStringLiteral("nested")].toObject().getInteger(QStringLiteral("a")), qint64(1));
    QCOMPARE(copy.toJson().getString(QStringLiteral("name")), QStringLiteral("copy"));
}

void TestDatabaseObject::detachedCopyReadsAsTheClone_data()
{
    QTest::addColumn<DatabaseObject>("record");
    // Starts from "active": 0, so a copy that fell back to the default 1 would give a different
    // shape.
    const auto make = [](const QString& klass, std::initializer_list<std::pair<QString, JsonValue>> entries) {
        DatabaseObject record = DatabaseObject::fromJsonString(QStringLiteral(R"({"name": "a", "active": 0})"));
        record.setKlass(klass);
        for (const auto& [key, value] : entries)
            record.put(key, value);
        return record;
    };
    // "whole" is a real without a fraction; a copy that turned it into an integer would show in
    // the kind that shape() writes.
    QTest::newRow("parsed") << DatabaseObject::fromJsonString(QStringLiteral(
        R"({"@rid": "#1:2", "n": 3, "r": 2.5, "whole": 2.0, "b": true, "z": null,
            "metadataDefinitions": ["#3:1", "#3:2"], "o": {"x": [1, {"y": "t"}], "e": {}}, "l": []})"));
    QTest::newRow("built") << make(QStringLiteral("File"),
        { { "raw", JsonValue::map({ { "k", 1.0 }, { "m", JsonValue::map({ { "d", 0.1 } }) } }) },
            { "object", JsonValue::object({ { "k", JsonValue::list({ 4.0, "s", nullptr }) } }) }, { "big", 1e300 },
            { "when", QDateTime(QDate(2024, 1, 31), QTime(12, 30), Qt::UTC) },
            { "settings", JsonValue::object({ { "a", 1 } }) } });
    // Mixes objects, a field that is already text and a map, because a definition stores its
    // object fields in a form of their own.
    QTest::newRow("definition") << make(QStringLiteral("MetadataDefinition"),
        { { "label", JsonValue::object({ { "en", "Name" } }) }, { "settings", JsonValue::object({ { "a", 1.0 } }) },
            { "help", QStringLiteral(R"({"en": "text"})") }, { "inputType", "text" },
            { "inputValidation", JsonValue::map({ { "max", 3 } }) } });
}

void TestDatabaseObject::detachedCopyReadsAsTheClone()
{
    QFETCH(DatabaseObject, record);
    // Taken first because the copy must not alter its source, not even for a definition, whose
    // toString() does rewrite the record.
    const QString before = shape(record);
    DatabaseObject copy = record.detachedCopy();
    QCOMPARE(shape(record), before);
    // Shapes are compared because == would look at id and version only. For a definition,
    // fromMap() stores object fields as text at the end, and the detached copy has to match that.
    QCOMPARE(shape(copy), shape(DatabaseObject::fromMap(record.toMap()).clone()));

    // Nothing of the copy is the record's.
    for (const auto& [key, value] : copy.map()) {
        // Two lists or maps with the same content still have to compare unequal here, so == on
        // them tells whether they are the same instance. Plain values are skipped, as equal ones
        // prove no sharing.
        if (value.isList() || value.isMapLike())
            QVERIFY2(!(value == record[key]), qPrintable(key));
    }
    copy.setName(QStringLiteral("changed"));
    QCOMPARE(shape(record), before);
}

void TestDatabaseObject::listAccessorsReturnCopies()
{
    DatabaseObject record;
    record.setUserGroups({ QStringLiteral("admin") });
    QStringList groups = record.userGroups();
    // Changes the returned list only; to change the record, a caller has to pass the list back
    // through setUserGroups().
    groups.append(QStringLiteral("shop"));
    QCOMPARE(record.userGroups(), QStringList { "admin" });
    // A list that was never set reads as empty instead of throwing.
    QVERIFY(record.metadataDefinitions().isEmpty());
}

void TestDatabaseObject::callbackHasNoJsonForm()
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    record.put(QStringLiteral("settings"), JsonValue::object({ { "a", 1 } }));
    // The callback is kept as a custom value, which can't be written as JSON, so the detached copy
    // fails just as toString() does.
    record.setSuggestionsCallback([](const QString&) { return QtFuture::makeReadyFuture(QStringList()); });
    QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)record.detachedCopy());
    QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)record.toString());
    // The object field has become text although the calls threw, so a failed write can still leave
    // its conversion behind in the record. The callback stays in place and callable.
    QVERIFY(record[QStringLiteral("settings")].isString());
    QVERIFY(record[QStringLiteral("suggestionsCallback")].toCustom().value<SuggestionsCallback>());
}

// The .moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestDatabaseObject)
#include "tst_database_object.moc"
