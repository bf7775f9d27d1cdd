/*
 * Runs JsonObjectV2, the JsonValue, JsonMap and JsonKey types under it and redactForLog through Qt
 * Test, from parsing and reading to writing, copying and key look-up. Slots ending in _data build
 * rows whose columns the slot of the same name fetches by name. Results are mostly compared as
 * text: the described overloads put the kind in front of a value, so a change of kind fails even
 * where the JSON looks alike. LogCapture swaps the process's message handler to see what parsing
 * logs. The list of string encoders is shared by the whole process, so it is emptied after each
 * run.
 */
#include "pkg_core/extensions/log_redaction.h"
#include "pkg_core/vo/json_object_v2.h"

#include <QTest>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <typeinfo>

// Qt Test runs the private slots in the order they are declared, all in one process, so
// process-wide state left by one slot is still there for the next. A slot whose name ends in _data
// is not a test itself: it runs before its namesake, which is then repeated once per row.
class TestJsonObjectV2 : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this by its name after each test function and after each data row, failed ones
    // included. Without it the encoder that nonFiniteRealsAreNeverWritten adds would still be in
    // the list when writeFailures expects its UUID to come out as text.
    void cleanup() { JsonObjectV2::stringEncoders().clear(); }

    void parseAndWrite_data();
    void parseAndWrite();
    void parsedMapsAreWrapped();
    void badText_data();
    void badText();
    void badTextLogLineIsMasked();
    void mendedText_data();
    void mendedText();
    void nonFiniteRealsAreNeverWritten();
    void redaction_data();
    void redaction();
    void getters_data();
    void getters();
    void getValueTypeError();
    void sharing_data();
    void sharing();
    void putOnObjectWithoutMap();
    void equalityAndHash();
    void query_data();
    void query();
    void typedQuery();
    void writing_data();
    void writing();
    void realText_data();
    void realText();
    void writeFailures();
    void mapInterface();
    void addAll();
    void incompatibleData();
    void cloneIsDeep();
    void deepValuesBuiltInCode();
    void valuesSurviveCopyAndMove_data();
    void valuesSurviveCopyAndMove();
    void keysOutliveTheirMaps_data();
    void keysOutliveTheirMaps();
    void keyFromRawDataIsCopied();
    void manyDistinctKeys();
    void hintedLookUp_data();
    void hintedLookUp();
    void keyedLookUp_data();
    void keyedLookUp();
    void textViewIsTheValuesOwnText();
};

using Probe = std::function<QString(const JsonObjectV2&)>;
using ChildOf = std::function<JsonObjectV2(const JsonObjectV2&)>;
// addColumn and QFETCH carry cells through QMetaType and refuse at compile time a type that is not
// declared to it. The macro specialises a template of the global namespace, so these lines have to
// stay outside the unnamed namespace below.
Q_DECLARE_METATYPE(Probe)
Q_DECLARE_METATYPE(ChildOf)
Q_DECLARE_METATYPE(JsonValue)

namespace {

// A value with its kind, so that a row tells 5 from 5.0 and "5".
QString described(const JsonValue& value)
{
    // Asked first because an object can hold a map, a list or a scalar. One over a map gives
    // object:{"a":1}; one over the text 5 gives objectOf(text:5), which cannot be taken for the
    // bare text:5.
    if (value.isObject()) {
        const JsonObjectV2 object = value.toObject();
        if (object.heldMap())
            return QStringLiteral("object:") + object.toString();
        return QStringLiteral("objectOf(") + described(object.heldValue()) + QLatin1Char(')');
    }
    // A text is shown as it is, without quotes, so a null text and an empty one both read "text:".
    // Other scalars use textForm, which also works for reals that cannot be written as JSON.
    QString text = value.isString() ? value.toText() : value.textForm();
    // Containers are shown through the JSON writer so that texts inside them keep their quotes: a
    // list of 1 and the text a reads list:[1,"a"], apart from a list holding a number or a bare
    // word.
    if (value.isList() || value.isMap())
        text = JsonObjectV2(value).toString();
    return JsonValue::kindName(value.kind()) + QLatin1Char(':') + text;
}

// Gives an object the same two forms as the object branch above. The kind of what is held stays
// visible, so an object over the integer 5 reads objectOf(integer:5) and one over the text 5 reads
// objectOf(text:5).
QString described(const JsonObjectV2& object)
{
    if (object.heldMap())
        return QStringLiteral("object:") + object.toString();
    return QStringLiteral("objectOf(") + described(object.heldValue()) + QLatin1Char(')');
}

// For query results: an empty optional reads "absent", which differs from the "null:null" that a
// found null value would give.
QString described(const std::optional<JsonValue>& value)
{
    return value ? described(*value) : QStringLiteral("absent");
}

// A value nested depth levels deep in lists, built in code.
JsonValue deepList(int depth)
{
    // The innermost list is empty and each turn puts one more list around it, so depth 0 is [] and
    // depth 2 is [[[]]]: there is one pair of brackets more than depth. Building from the inside
    // out needs no recursion, whatever the depth.
    JsonValue value = JsonValue::list();
    for (int i = 0; i < depth; ++i)
        value = JsonValue::list({ value });
    return value;
}

// Map counterpart of deepList: depth 2 gives {"a":{"a":{}}}. The levels are plain maps and not
// objects, so code that wraps nested maps has work to do on every level.
JsonValue deepRawMap(int depth)
{
    JsonValue value = JsonValue::map();
    for (int i = 0; i < depth; ++i)
        value = JsonValue::map({ { QStringLiteral("a"), value } });
    return value;
}

// Collects what the "JsonObjectV2" logger writes while it lives.
class LogCapture
{
public:
    // The lines are static and so shared by all captures: a new capture empties them, also for an
    // older one still alive. A test with two captures has to copy what it needs from the first
    // before it makes the second.
    LogCapture()
    {
        s_lines.clear();
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    // Puts back the handler found at construction. Captures in one scope are destroyed in reverse
    // order, so the handler from before the first one ends up installed again.
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    [[nodiscard]] const QList<std::pair<QtMsgType, QString>>& lines() const { return s_lines; }

private:
    // Has to be static because qInstallMessageHandler takes a plain function pointer. The category
    // is compared by its characters, not by address. Messages of other categories are dropped
    // while a capture lives; they are not passed on to the previous handler.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (QByteArrayView(context.category) == "JsonObjectV2")
            s_lines.append({ type, message });
    }

    // Reached from the static handler, which has no capture object to write to.
    static inline QList<std::pair<QtMsgType, QString>> s_lines;
    QtMessageHandler m_previous;
};

// Adds nothing but a type of its own. The tests use it to show that equality looks at the type of
// an object as well as at its map, and that clone gives a plain JsonObjectV2.
class TypedFace : public JsonObjectV2
{
public:
    using JsonObjectV2::JsonObjectV2;
};

// Source for the getters: one member per kind, and some chosen to be read wrongly. "n" and "i"
// differ only in kind, "s" is a number in a text, "t" is a text that is JSON itself, "z" is null
// and "e" empty. "strs" and "nums" each hold one item of a wrong kind that a typed list getter has
// to leave out. The raw literals hand the backslashes in "t" on to the parser.
const QString Fixture = QStringLiteral(R"({"n": 5.0, "i": 5, "s": "5", "b": true, "t": "{\"a\":1}", "o": {"x": 1},)"
                                       R"( "l": [1, 2.5, "x", null, {"y": true}, [3]], "z": null, "e": "",)"
                                       R"( "strs": ["a", 1, "b"], "nums": [1, 2.5, "x"]})");

} // namespace

void TestJsonObjectV2::parseAndWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("held");
    // Counts the keys of a map, the items of a list or the characters of a text, and is 0 for an
    // integer. The cells need the qsizetype cast because Qt Test demands exactly the column's type
    // and does not convert a plain int.
    QTest::addColumn<qsizetype>("length");

    // Empty text and the text null are both accepted and give an empty map, without a log line.
    // Text of blanks alone is different: badText has it as an error.
    QTest::newRow("empty text") << ""
                                << "{}"
                                << "map" << qsizetype(0);
    QTest::newRow("null") << "null"
                          << "{}"
                          << "map" << qsizetype(0);
    QTest::newRow("integer") << "5"
                             << "5"
                             << "integer" << qsizetype(0);
    QTest::newRow("text") << R"("abc")"
                          << R"("abc")"
                          << "text" << qsizetype(3);
    QTest::newRow("list") << R"([1,{"a":2}])"
                          << R"([1,{"a":2}])"
                          << "list" << qsizetype(2);
    QTest::newRow("insertion order") << R"({"z":1,"a":2,"m":3})"
                                     << R"({"z":1,"a":2,"m":3})"
                                     << "map" << qsizetype(3);
    // A real keeps its kind through a round trip: 5.0 is not written as 5, and -0.0 keeps its
    // sign. An exponent alone makes a number real, so 1E2 comes back as 100.0.
    QTest::newRow("integer and real kinds")
        << R"({"n":5.0,"i":5,"r":0.25,"big":1e21,"small":1e-7,"neg":-0.0,"e":1E2})"
        << R"({"n":5.0,"i":5,"r":0.25,"big":1e+21,"small":1e-7,"neg":-0.0,"e":100.0})"
        << "map" << qsizetype(7);
    QTest::newRow("blanks dropped") << " { \"a\" : [ 1 , true , null ] }\n"
                                    << R"({"a":[1,true,null]})"
                                    << "map" << qsizetype(1);
    // Only what JSON demands stays escaped. The escaped slash, the é and the surrogate pair given
    // as escapes are written as the characters themselves, while the quote, the backslash, the
    // newline and U+0001 are escaped again.
    QTest::newRow("escapes") << R"({"t":"q\"b\\c\n\u0001\u00e9\/ \ud83d\ude00"})"
                             << QString::fromUtf8(R"({"t":"q\"b\\c\n\u0001é/ 😀"})") << "map" << qsizetype(1);
    // The second "a" replaces the value but not the position, so "a" stays ahead of "b" and the
    // length counts two keys, not three.
    QTest::newRow("later duplicate wins in place") << R"({"a":1,"b":2,"a":3})"
                                                   << R"({"a":3,"b":2})"
                                                   << "map" << qsizetype(2);
    // The same rule for a key of 70 characters, a length that the look-up rows below call too long
    // for the shared key table. Both %1 places are filled by the one arg call.
    const QString longKey(70, QLatin1Char('k'));
    QTest::newRow("later duplicate of a long key wins in place")
        << QStringLiteral(R"({"%1":1,"b":2,"%1":3})").arg(longKey) << QStringLiteral(R"({"%1":3,"b":2})").arg(longKey)
        << "map" << qsizetype(2);
    // 18446744073709551615 is above the signed 64-bit range, so it becomes the nearest real, 2 to
    // the power 64, written with the fewest digits that read back the same. The second number is
    // the smallest signed value, still fits and stays an integer.
    QTest::newRow("beyond 64-bit integers") << "[18446744073709551615,-9223372036854775808]"
                                            << "[18446744073709552000.0,-9223372036854775808]"
                                            << "list" << qsizetype(2);
    // Nesting this deep has to be accepted, while badText refuses 100000 levels. The length is 1
    // because the outermost list has a single item.
    const QString nested = QString(1000, QLatin1Char('[')) + QString(1000, QLatin1Char(']'));
    QTest::newRow("1000 nested lists") << nested << nested << "list" << qsizetype(1);
    // Keys run down from k39 to k0, so insertion order cannot be mistaken for counting order. In
    // the expected text the first replacement changes the value where k7 first stood. The second
    // cuts the duplicate off the end: it matches only there, since the earlier k7 is followed by a
    // comma and not by a brace.
    QString many = QStringLiteral("{");
    for (int i = 0; i < 40; ++i)
        many += QStringLiteral("\"k%1\":%1,").arg(39 - i);
    many += QStringLiteral("\"k7\":\"again\"}");
    QString manyWritten = many;
    manyWritten.replace(QStringLiteral("\"k7\":7,"), QStringLiteral("\"k7\":\"again\","));
    manyWritten.replace(QStringLiteral(",\"k7\":\"again\"}"), QStringLiteral("}"));
    QTest::newRow("large map with duplicate") << many << manyWritten << "map" << qsizetype(40);
    // Past the size at which the map indexes its keys; the duplicate is of a key that came after the index.
    QString indexed = QStringLiteral("{");
    for (int i = 0; i < 100; ++i)
        indexed += QStringLiteral("\"k%1\":%1,").arg(i);
    // Copied before the duplicate is added, so it ends in the comma after k99's value. That last
    // comma is overwritten with the closing brace below.
    QString indexedWritten = indexed;
    indexed += QStringLiteral("\"k90\":\"again\"}");
    indexedWritten.replace(QStringLiteral("\"k90\":90,"), QStringLiteral("\"k90\":\"again\","));
    indexedWritten.back() = QLatin1Char('}');
    QTest::newRow("indexed map with duplicate") << indexed << indexedWritten << "map" << qsizetype(100);
}

void TestJsonObjectV2::parseAndWrite()
{
    QFETCH(QString, text);
    QFETCH(QString, written);
    QFETCH(QString, held);
    QFETCH(qsizetype, length);

    // Made before the parse, so that a log line from well-formed text fails the row.
    LogCapture log;
    const JsonObjectV2 object = JsonObjectV2::fromJsonString(text);
    QCOMPARE(object.toString(), written);
    // Both sides count UTF-16 units, so the emoji in the escapes row counts as two.
    QCOMPARE(object.textLength(), written.size());
    // heldMap is null unless a map is held; only then is the kind of the held value asked for.
    QCOMPARE(object.heldMap() ? QStringLiteral("map") : JsonValue::kindName(object.heldValue().kind()), held);
    QCOMPARE(object.length(), length);
    // isValue is true for scalars alone: neither a map nor a list counts as a value.
    QCOMPARE(object.isValue(), held != QLatin1String("map") && held != QLatin1String("list"));
    QVERIFY(log.lines().isEmpty());
    // The UTF-8 entry point has to reach the same result as the UTF-16 one.
    QCOMPARE(JsonObjectV2::fromJsonUtf8(text.toUtf8()).toString(), written);
}

void TestJsonObjectV2::parsedMapsAreWrapped()
{
    // An object over a list has no keys, and a key inside one of its items is not taken for its
    // own. The map that is item 1 has been turned into an object by the parser.
    const JsonObjectV2 list = JsonObjectV2::fromJsonString(u"[1,{\"a\":2}]");
    QVERIFY(list.keys().isEmpty());
    QVERIFY(!list.containsKey(QStringLiteral("a")));
    QVERIFY(list.toList()->at(1).isObject());
    QVERIFY(list.toList() == list.toList()); // the held list itself

    // The parser wraps nested maps as objects at any depth, also inside lists of lists. The
    // outermost map is the exception: it is held as a plain map by the object returned. Lists and
    // scalars are not wrapped.
    const JsonObjectV2 nested = JsonObjectV2::fromJsonString(uR"({"a":{"b":{"c":1}},"l":[{"d":1},[{"e":2}],3]})");
    QVERIFY(nested.heldValue().isMap());
    QVERIFY(nested[QStringLiteral("a")].isObject());
    QVERIFY(nested.getObject(QStringLiteral("a"))[QStringLiteral("b")].isObject());
    const JsonListPtr items = nested[QStringLiteral("l")].toList();
    QVERIFY(items);
    QVERIFY(items->at(0).isObject());
    QVERIFY(items->at(1).isList());
    QVERIFY(items->at(1).toList()->at(0).isObject());
    QVERIFY(items->at(2).isInteger());
}

void TestJsonObjectV2::badText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("truncated object") << "{";
    QTest::newRow("truncated list") << "[";
    QTest::newRow("wrong nesting") << "[1}";
    QTest::newRow("wrong nesting in object") << R"({"a":[1,2}])";
    QTest::newRow("missing colon") << R"({"a" 1})";
    // Blanks alone are an error, unlike the empty text that parseAndWrite accepts.
    QTest::newRow("blank text") << "   ";
    QTest::newRow("trailing text") << "{} x";
    // This and the two deep rows below must end in a parse error like any other bad text, instead
    // of using up the stack.
    QTest::newRow("100000 nested lists") << QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    QString objects;
    // Builds {"a":{"a": and so on 100000 times, then a 1 and as many closing braces, so depth is
    // the one thing wrong with the text.
    for (int i = 0; i < 100000; ++i)
        objects += QStringLiteral("{\"a\":");
    objects += QStringLiteral("1") + QString(100000, QLatin1Char('}'));
    QTest::newRow("100000 nested objects") << objects;
    QTest::newRow("100000 unclosed lists") << QString(100000, QLatin1Char('['));
}

// Bad text throws nothing. The caller gets an object over an empty map, and the log gets two
// critical lines: the reason, then the text.
void TestJsonObjectV2::badText()
{
    QFETCH(QString, text);
    LogCapture log;
    JsonObjectV2 object = JsonObjectV2::fromJsonString(text);
    QCOMPARE(object.toString(), QStringLiteral("{}"));
    QVERIFY(object.isEmpty());
    QVERIFY(object.heldMap());
    QCOMPARE(log.lines().size(), 2);
    QCOMPARE(log.lines().at(0).first, QtCriticalMsg);
    QVERIFY2(log.lines().at(0).second.startsWith(QLatin1String("Cannot parse JSON text: ")),
        qPrintable(log.lines().at(0).second));
    QCOMPARE(log.lines().at(1).first, QtCriticalMsg);
    // Up to 200 characters are logged whole; longer text is cut there and marked with an ellipsis,
    // so the rows of 100000 brackets log 201 characters after the prefix. No row has a key that
    // redaction would mask, which is why the text can be compared as it stands.
    const QString expected = text.size() > 200 ? text.left(200) + QChar(0x2026) : text;
    QCOMPARE(log.lines().at(1).second, QStringLiteral("JSON: ") + expected);
    // The result is a working object.
    object.put(QStringLiteral("k"), 1);
    QCOMPARE(object.toString(), QStringLiteral(R"({"k":1})"));
}

void TestJsonObjectV2::mendedText_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("expected");
    // True when at least one warning or critical line is expected; the text of that line is not
    // checked.
    QTest::addColumn<bool>("warned");
    // The byte E9 alone is not UTF-8. The bad byte becomes U+FFFD and the rest of the document
    // survives, with a warning.
    QTest::newRow("malformed UTF-8 in a text")
        << QByteArray("{\"status\":\"ok\",\"result\":{\"name\":\"caf\xE9\"}}")
        << QStringLiteral("{\"status\":\"ok\",\"result\":{\"name\":\"caf\uFFFD\"}}") << true;
    // The two bytes begin a three-byte sequence that the quote breaks off. Each of them gives its
    // own U+FFFD, and the quote still ends the text.
    QTest::newRow("truncated UTF-8 sequence")
        << QByteArray("[\"a\xE2\x82\"]") << QStringLiteral("[\"a\uFFFD\uFFFD\"]") << true;
    // A mark at the very start is dropped without a warning. The next row shows that marks inside
    // keys and texts are data and stay.
    QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF{\"a\":1}") << QStringLiteral("{\"a\":1}") << false;
    QTest::newRow("byte order marks inside texts stay")
        << QByteArray("{\"\xEF\xBB\xBFk\":\"\xEF\xBB\xBF\xEF\xBB\xBFx\"}")
        << QStringLiteral("{\"\uFEFFk\":\"\uFEFF\uFEFFx\"}") << false;
    QTest::newRow("byte order mark and a bad byte")
        << QByteArray("\xEF\xBB\xBF[\"\xFF\"]") << QStringLiteral("[\"\uFFFD\"]") << true;
    // Digits past 64 bits cannot be kept exactly, so the number becomes a real and a warning tells
    // of the loss. The 1 beside it stays an integer.
    QTest::newRow("integer past 64 bits is a real")
        << QByteArray("[123456789012345678901234567890,1]") << QStringLiteral("[1.2345678901234568e+29,1]") << true;
    // One below the smallest signed 64-bit value, so it turns into a real with a warning.
    QTest::newRow("negative integer past 64 bits")
        << QByteArray("[-9223372036854775809]") << QStringLiteral("[-9223372036854776000.0]") << true;
    // Also becomes a real, but silently: up to the largest unsigned 64-bit value no warning is
    // expected.
    QTest::newRow("largest unsigned 64-bit integer")
        << QByteArray("[18446744073709551615]") << QStringLiteral("[18446744073709552000.0]") << false;
    // A number too large for a double would be infinite, which JSON cannot express, so null takes
    // its place and the other members are kept.
    QTest::newRow("real past the range is null") << QByteArray("{\"a\":1e400,\"b\":-2.5E+999,\"c\":2}")
                                                 << QStringLiteral("{\"a\":null,\"b\":null,\"c\":2}") << true;
    // 400 nines are about 1e400, beyond the largest double of about 1.8e308, so turning the
    // integer into a real does not help and null is left.
    QTest::newRow("integer too long for any real is null")
        << QByteArray("[" + QByteArray(400, '9') + "]") << QStringLiteral("[null]") << true;
    // Too small is not treated like too large: the value goes to 0.0 and nothing is logged.
    QTest::newRow("real too small reads as zero") << QByteArray("[1e-400]") << QStringLiteral("[0.0]") << false;
    // Half a surrogate pair becomes U+FFFD. In the second text the escape after the half is an
    // ordinary A and must come through, not be swallowed as the missing half.
    QTest::newRow("lone high surrogate") << QByteArray(R"(["a\ud800b","\uD83D\u0041"])")
                                         << QStringLiteral("[\"a\uFFFDb\",\"\uFFFDA\"]") << true;
    QTest::newRow("lone low surrogate") << QByteArray(R"({"k\udc00":1})") << QStringLiteral("{\"k\uFFFD\":1}") << true;
    QTest::newRow("surrogate pair kept") << QByteArray(R"(["\ud83d\ude00"])")
                                         << QStringLiteral("[\"") + QString::fromUtf8("\xF0\x9F\x98\x80") + "\"]"
                                         << false;
    // The bad byte makes the document need mending, yet the quoted 1e400 must not be turned into
    // null along with it.
    QTest::newRow("numbers inside texts are left alone")
        << QByteArray("[\"1e400\",\"\xE9\"]") << QStringLiteral("[\"1e400\",\"\uFFFD\"]") << true;
    // The leading zero in 01 is a syntax error. That 1e400 beside it could be mended does not save
    // the text, so the result is an empty object.
    QTest::newRow("a real syntax error still fails")
        << QByteArray("{\"a\":01,\"b\":1e400}") << QStringLiteral("{}") << true;
}

// Each row goes in as bytes. Where those bytes come through a QString unchanged, the text is
// parsed as UTF-16 too; rows with malformed bytes do not survive that trip and are tested as bytes
// alone.
void TestJsonObjectV2::mendedText()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, expected);
    QFETCH(bool, warned);
    LogCapture log;
    QCOMPARE(JsonObjectV2::fromJsonUtf8(utf8).toString(), expected);
    const bool warning = std::any_of(log.lines().cbegin(), log.lines().cend(),
        [](const auto& line) { return line.first == QtWarningMsg || line.first == QtCriticalMsg; });
    QCOMPARE(warning, warned);
    // The same through text that is already UTF-16.
    if (QString::fromUtf8(utf8).toUtf8() == utf8)
        QCOMPARE(JsonObjectV2::fromJsonString(QString::fromUtf8(utf8)).toString(), expected);
}

// Writing NaN or an infinity has to throw from each of the three ways to measure or write. The
// encoder added here answers with NaN, so its answer must be refused as well and not written or
// encoded again.
void TestJsonObjectV2::nonFiniteRealsAreNeverWritten()
{
    // No encoder may bring them back either.
    JsonObjectV2::stringEncoders().append([](const JsonValue&) { return JsonValue(std::nan("")); });
    for (const double real :
        { std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity() }) {
        JsonObjectV2 object;
        // Put inside a list under a key, so the refusal has to come up through two containers.
        object.put(QStringLiteral("list"), JsonValue::list({ real }));
        QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)object.toString());
        QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)object.toUtf8(2));
        QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)object.textLength());
    }
}

void TestJsonObjectV2::badTextLogLineIsMasked()
{
    LogCapture log;
    // The last text is never closed, so parsing fails and the source is logged. It is also longer
    // than 200 characters, so masking and cutting both apply to the same line.
    const QString text = QStringLiteral(R"({"user":"ann","password":"s3cret","sessionId":"c0ffee","note":")")
        + QString(300, QLatin1Char('x'));
    QVERIFY(JsonObjectV2::fromJsonString(text).isEmpty());
    QCOMPARE(log.lines().size(), 2);
    // A copy, because the second capture below empties the shared list of lines.
    const QString line = log.lines().at(1).second;
    QVERIFY(!line.contains(QLatin1String("s3cret")));
    QVERIFY(!line.contains(QLatin1String("c0ffee")));
    QVERIFY(line.startsWith(QStringLiteral(R"(JSON: {"user":"ann","password":"***","sessionId":"***","note":"xx)")));
    QVERIFY(line.endsWith(QChar(0x2026)));
    // The prefix of 6 characters, 200 of text and the ellipsis make 207, so the bound leaves a
    // little room but not enough for the uncut text.
    QVERIFY(line.size() < 220);

    // The same bytes through fromJsonUtf8 have to log exactly the same masked line.
    LogCapture utf8Log;
    QVERIFY(JsonObjectV2::fromJsonUtf8(text.toUtf8()).isEmpty());
    QCOMPARE(utf8Log.lines().size(), 2);
    QCOMPARE(utf8Log.lines().at(1).second, line);
}

void TestJsonObjectV2::redaction_data()
{
    QTest::addColumn<QString>("text");
    // The longest text kept, in UTF-16 units; -1 means no cut.
    QTest::addColumn<qsizetype>("maxLength");
    QTest::addColumn<QString>("expected");

    QTest::newRow("text value") << R"({"password": "p4ss", "user": "ann"})" << qsizetype(200)
                                << R"({"password": "***", "user": "ann"})";
    // A value without quotes is replaced by bare stars, so the masked line is no longer JSON. It
    // is meant to be read, not parsed again.
    QTest::newRow("number value") << R"({"sessionId":12345,"a":1})" << qsizetype(200) << R"({"sessionId":***,"a":1})";
    QTest::newRow("other values") << R"({"password":true,"sessionId":null})" << qsizetype(200)
                                  << R"({"password":***,"sessionId":***})";
    // The escaped quote does not end the value. Stopping there would leave b,c in the log.
    QTest::newRow("escaped quote in value")
        << R"({"password":"a\"b,c","x":1})" << qsizetype(200) << R"({"password":"***","x":1})";
    // A value that runs to the end of the text is masked too and gets a closing quote. Cut-off
    // text like this is just what a failed parse logs.
    QTest::newRow("unterminated value") << R"({"password":"secr)" << qsizetype(200) << R"({"password":"***")";
    // The backslash announces a character that is not there; the search for the closing quote has
    // to stop at the end of the text.
    QTest::newRow("value ends in backslash") << R"({"password":"secr\)" << qsizetype(200) << R"({"password":"***")";
    QTest::newRow("any case") << R"({"PassWord":"x","SESSIONID":"y"})" << qsizetype(200)
                              << R"({"PassWord":"***","SESSIONID":"***"})";
    QTest::newRow("several") << R"([{"password":"a"},{"password":"b"}])" << qsizetype(200)
                             << R"([{"password":"***"},{"password":"***"}])";
    // Inside a text the quotes carry a backslash. The key is still found, the value ends at the
    // next such quote, and the backslashes stay where they were.
    QTest::newRow("JSON inside JSON text") << R"({"body":"{\"sessionId\":\"abc\",\"x\":1}"})" << qsizetype(200)
                                           << R"({"body":"{\"sessionId\":\"***\",\"x\":1}"})";
    // Works without JSON quoting too: the value ends at the newline in the first pair and at the
    // ampersand in the second, so x=1 is kept.
    QTest::newRow("bare pairs") << "sessionId:abc123\nlogin=ann&password=hunter2&x=1" << qsizetype(200)
                                << "sessionId:***\nlogin=ann&password=***&x=1";
    // The whole key has to match. password at the start of a longer key, or sessionId in the
    // middle of one, masks nothing.
    QTest::newRow("longer keys untouched") << R"({"passwordHint":"pet","oldSessionIds":[1]})" << qsizetype(200)
                                           << R"({"passwordHint":"pet","oldSessionIds":[1]})";
    QTest::newRow("cut short") << QString(250, QLatin1Char('a')) << qsizetype(200)
                               << QString(200, QLatin1Char('a')) + QChar(0x2026);
    QTest::newRow("exactly the length") << QString(200, QLatin1Char('a')) << qsizetype(200)
                                        << QString(200, QLatin1Char('a'));
    // The first 16 characters end after abc, so the closing quote of the value is lost. The three
    // letters left are masked all the same, and the ellipsis follows the added quote.
    QTest::newRow("cut inside the secret")
        << R"({"password":"abcdefgh"})" << qsizetype(16) << QStringLiteral(R"({"password":"***")") + QChar(0x2026);
    QTest::newRow("no cut") << QString(250, QLatin1Char('a')) + QStringLiteral(R"("password":1)") << qsizetype(-1)
                            << QString(250, QLatin1Char('a')) + QStringLiteral(R"("password":***)");
    // The text is 4 units long and a cut after 3 would split the emoji. Both halves go, leaving ab
    // and the ellipsis.
    QTest::newRow("surrogate pair kept whole")
        << QStringLiteral("ab") + QString::fromUtf8("😀") << qsizetype(3) << QStringLiteral("ab") + QChar(0x2026);
}

void TestJsonObjectV2::redaction()
{
    QFETCH(QString, text);
    QFETCH(qsizetype, maxLength);
    QFETCH(QString, expected);
    QCOMPARE(redactForLog(text, maxLength), expected);
}

void TestJsonObjectV2::getters_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("expected");

    // These lambdas put a plain C++ result back into a JsonValue so that described can show its
    // kind. A getter that returned 5 where 5.0 is expected then fails on the prefix.
    const auto integer = [](qint64 v) { return described(JsonValue(v)); };
    const auto real = [](double v) { return described(JsonValue(v)); };
    const auto boolean = [](bool v) { return described(JsonValue(v)); };
    const auto text = [](const QString& v) { return described(JsonValue(v)); };
    const auto k = [](const char* key) { return QString::fromLatin1(key); };

    // clang-format off
    QTest::newRow("getInteger of a real") << Fixture << Probe([=](auto& o) { return integer(o.getInteger(k("n"))); }) << "integer:0";
    QTest::newRow("getInteger of an integer") << Fixture << Probe([=](auto& o) { return integer(o.getInteger(k("i"))); }) << "integer:5";
    // Neither a real nor a text is converted to an integer: 5.0 and "5" both give 0. getDouble is
    // wider and accepts an integer, as the row for "i" below shows.
    QTest::newRow("getInteger of a text") << Fixture << Probe([=](auto& o) { return integer(o.getInteger(k("s"))); }) << "integer:0";
    QTest::newRow("getInteger missing") << Fixture << Probe([=](auto& o) { return integer(o.getInteger(k("none"))); }) << "integer:0";
    QTest::newRow("getDouble of an integer") << Fixture << Probe([=](auto& o) { return real(o.getDouble(k("i"))); }) << "real:5.0";
    QTest::newRow("getDouble of a text") << Fixture << Probe([=](auto& o) { return real(o.getDouble(k("s"))); }) << "real:0.0";
    // Without a default of its own getNumber falls back to the real 0.0. A given default keeps its
    // kind, so the missing key below gives the integer 1.
    QTest::newRow("getNumber of a text") << Fixture << Probe([=](auto& o) { return described(o.getNumber(k("s"))); }) << "real:0.0";
    QTest::newRow("getNumber keeps integer") << Fixture << Probe([=](auto& o) { return described(o.getNumber(k("i"), 1)); }) << "integer:5";
    QTest::newRow("getNumber keeps real") << Fixture << Probe([=](auto& o) { return described(o.getNumber(k("n"), 1)); }) << "real:5.0";
    QTest::newRow("getNumber default") << Fixture << Probe([=](auto& o) { return described(o.getNumber(k("none"), 1)); }) << "integer:1";
    QTest::newRow("getNumber of a boolean") << Fixture << Probe([=](auto& o) { return described(o.getNumber(k("b"))); }) << "real:0.0";
    QTest::newRow("getBoolean of a text") << Fixture << Probe([=](auto& o) { return boolean(o.getBoolean(k("s"))); }) << "bool:false";
    QTest::newRow("getBoolean of a boolean") << Fixture << Probe([=](auto& o) { return boolean(o.getBoolean(k("b"))); }) << "bool:true";
    // The integer 5 is not read as true. The result is true because a value of the wrong kind
    // gives way to the default, which is true here.
    QTest::newRow("getBoolean of an integer") << Fixture << Probe([=](auto& o) { return boolean(o.getBoolean(k("i"), true)); }) << "bool:true";
    QTest::newRow("getBoolean missing default") << Fixture << Probe([=](auto& o) { return boolean(o.getBoolean(k("none"), true)); }) << "bool:true";
    // A key that is there but null counts as missing and takes the default.
    QTest::newRow("getBoolean null default") << Fixture << Probe([=](auto& o) { return boolean(o.getBoolean(k("z"), true)); }) << "bool:true";
    // getString turns other kinds into text where the number getters would give up: 5.0 becomes
    // "5.0" with its fraction, so the kind can still be seen.
    QTest::newRow("getString of a real") << Fixture << Probe([=](auto& o) { return text(o.getString(k("n"))); }) << "text:5.0";
    QTest::newRow("getString of an integer") << Fixture << Probe([=](auto& o) { return text(o.getString(k("i"))); }) << "text:5";
    QTest::newRow("getString of a boolean") << Fixture << Probe([=](auto& o) { return text(o.getString(k("b"))); }) << "text:true";
    QTest::newRow("getString missing") << Fixture << Probe([=](auto& o) { return text(o.getString(k("none"))); }) << "text:";
    QTest::newRow("getString missing default") << Fixture << Probe([=](auto& o) { return text(o.getString(k("none"), k("--"))); }) << "text:--";
    QTest::newRow("getString null default") << Fixture << Probe([=](auto& o) { return text(o.getString(k("z"), k("--"))); }) << "text:--";
    QTest::newRow("getString of an object") << Fixture << Probe([=](auto& o) { return text(o.getString(k("o"))); }) << R"(text:{"x":1})";
    // A list reads in a looser form than JSON: blanks after the commas and no quotes around x. The
    // object within it is still compact JSON.
    QTest::newRow("getString of a list") << Fixture << Probe([=](auto& o) { return text(o.getString(k("l"))); }) << R"(text:[1, 2.5, x, null, {"y":true}, [3]])";
    // getObject does not look into the text: the result is an object over the text 5.
    // getJsonObject parses the same text further down and gives an object over the integer 5.
    QTest::newRow("getObject of a text") << Fixture << Probe([=](auto& o) { return described(o.getObject(k("s"))); }) << "objectOf(text:5)";
    QTest::newRow("getObject of a list") << Fixture << Probe([=](auto& o) { return described(o.getObject(k("l"))); }) << R"(objectOf(list:[1,2.5,"x",null,{"y":true},[3]]))";
    QTest::newRow("getObject missing") << Fixture << Probe([=](auto& o) { return described(o.getObject(k("none"))); }) << "object:{}";
    QTest::newRow("getObject missing default") << Fixture << Probe([=](auto& o) { return described(o.getObject(k("none"), JsonObjectV2::fromJsonString(u"{\"d\":1}"))); }) << R"(object:{"d":1})";
    QTest::newRow("getJsonObject of a number text") << Fixture << Probe([=](auto& o) { return described(o.getJsonObject(k("s"))); }) << "objectOf(integer:5)";
    QTest::newRow("getJsonObject of an object text") << Fixture << Probe([=](auto& o) { return described(o.getJsonObject(k("t"))); }) << R"(object:{"a":1})";
    QTest::newRow("getJsonObject of a real") << Fixture << Probe([=](auto& o) { return described(o.getJsonObject(k("n"))); }) << "objectOf(real:5.0)";
    QTest::newRow("getJsonObject of a boolean") << Fixture << Probe([=](auto& o) { return described(o.getJsonObject(k("b"))); }) << "objectOf(bool:true)";
    QTest::newRow("getJsonObject of a list") << Fixture << Probe([=](auto& o) { return described(o.getJsonObject(k("l"))); }) << R"(objectOf(list:[1,2.5,"x",null,{"y":true},[3]]))";
    // Empty text gives an empty object here, in line with what parsing empty text gives.
    QTest::newRow("getJsonObject of empty text") << Fixture << Probe([=](auto& o) { return described(o.getJsonObject(k("e"))); }) << "object:{}";
    QTest::newRow("getJsonObject null") << Fixture << Probe([=](auto& o) { return described(o.getJsonObject(k("z"))); }) << "object:{}";
    // Of the six items in "l" only {"y":true} comes back. Scalars, the null and the inner list [3]
    // are left out without an error.
    QTest::newRow("getObjects keeps only maps") << Fixture << Probe([=](auto& o) {
        QStringList parts;
        for (const JsonObjectV2& item : o.getObjects(k("l")))
            parts << described(item);
        return parts.join(QLatin1Char('|'));
    }) << R"(object:{"y":true})";
    QTest::newRow("getObjects of a non-list") << Fixture << Probe([=](auto& o) { return QString::number(o.getObjects(k("o")).size()); }) << "0";
    QTest::newRow("getStrings") << Fixture << Probe([=](auto& o) { return o.getStrings(k("strs")).join(QLatin1Char('|')); }) << "a|b";
    QTest::newRow("getStrings missing") << Fixture << Probe([=](auto& o) { return QString::number(o.getStrings(k("none")).size()); }) << "0";
    // Writes each real with realToText, so an integer that was converted shows as 1.0 and not as
    // 1.
    const auto reals = [](const QList<double>& values) {
        QStringList parts;
        for (double v : values)
            parts << JsonObjectV2::realToText(v);
        return parts.join(QLatin1Char('|'));
    };
    // The 1 is converted, 2.5 is taken as it is and the text x is left out.
    QTest::newRow("getDoubles converts integers") << Fixture << Probe([=](auto& o) { return reals(o.getDoubles(k("nums"))); }) << "1.0|2.5";
    QTest::newRow("getDoubles missing default") << Fixture << Probe([=](auto& o) { return reals(o.getDoubles(k("none"), { 7.0 })); }) << "7.0";
    // The key is there, so the default 7.0 is not used; a value that is no list gives an empty
    // result.
    QTest::newRow("getDoubles empty text") << Fixture << Probe([=](auto& o) { return reals(o.getDoubles(k("e"), { 7.0 })); }) << "";
    QTest::newRow("list-backed getString") << "[1,2]" << Probe([=](auto& o) { return text(o.getString(k("a"), k("--"))); }) << "text:--";
    // The key "0" is not read as a position: an object over a list has no keys to find.
    QTest::newRow("list-backed getInteger") << "[1,2]" << Probe([=](auto& o) { return integer(o.getInteger(k("0"))); }) << "integer:0";
    QTest::newRow("scalar-backed getObject") << "5" << Probe([=](auto& o) { return described(o.getObject(k("a"))); }) << "object:{}";
    QTest::newRow("scalar-backed getBoolean") << "true" << Probe([=](auto& o) { return boolean(o.getBoolean(k("a"), true)); }) << "bool:true";
    QTest::newRow("list-backed index") << "[1,\"x\"]" << Probe([=](auto& o) { return described(o[1]); }) << "text:x";
    // An index past the end gives a null value and does not throw.
    QTest::newRow("list-backed index out of range") << "[1]" << Probe([=](auto& o) { return described(o[5]); }) << "null:null";
    // clang-format on
}

void TestJsonObjectV2::getters()
{
    QFETCH(QString, source);
    QFETCH(Probe, probe);
    QFETCH(QString, expected);
    const JsonObjectV2 object = JsonObjectV2::fromJsonString(source);
    // Taken before the probe, so that a getter which changed the object it reads from would fail
    // the last check.
    const QString before = object.toString();
    QCOMPARE(probe(object), expected);
    QCOMPARE(object.toString(), before);
}

// getValue is strict where the named getters are lenient. A missing key or a null gives the
// default, but a value of another kind throws instead of being converted: the integer 5 asked for
// as a double throws, although getDouble gives 5.0 for it.
void TestJsonObjectV2::getValueTypeError()
{
    const JsonObjectV2 object = JsonObjectV2::fromJsonString(Fixture);
    QCOMPARE(object.getValue<qint64>(QStringLiteral("i"), 1), 5);
    QCOMPARE(object.getValue<QString>(QStringLiteral("none"), QStringLiteral("d")), QStringLiteral("d"));
    QCOMPARE(object.getValue<QString>(QStringLiteral("z"), QStringLiteral("d")), QStringLiteral("d"));
    // Objects over maps are equal only if they hold the very same map, so this also shows that
    // both getters hand out the stored child and not a copy.
    QVERIFY(
        object.getValue<JsonObjectV2>(QStringLiteral("o"), JsonObjectV2()) == object.getObject(QStringLiteral("o")));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)object.getValue<qint64>(QStringLiteral("n"), 0));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)object.getValue<double>(QStringLiteral("i"), 0.0));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)object.getValue<QString>(QStringLiteral("i"), QString()));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)object.getValue<bool>(QStringLiteral("s"), false));
    QCOMPARE(object.toString(), JsonObjectV2::fromJsonString(Fixture).toString());
}

void TestJsonObjectV2::sharing_data()
{
    QTest::addColumn<ChildOf>("child");
    // True when a put into the object taken from the parent shows up in the parent.
    QTest::addColumn<bool>("shared");
    const QString o = QStringLiteral("o");
    // clang-format off
    QTest::newRow("getObject") << ChildOf([=](auto& p) { return p.getObject(o); }) << true;
    QTest::newRow("getJsonObject") << ChildOf([=](auto& p) { return p.getJsonObject(o); }) << true;
    QTest::newRow("index read") << ChildOf([=](auto& p) { return p[o].toObject(); }) << true;
    // The parameter is auto, so p has a dependent type and the template keyword is needed to call
    // doQuery with an explicit type.
    QTest::newRow("query") << ChildOf([=](auto& p) { return *p.template doQuery<JsonObjectV2>(o); }) << true;
    QTest::newRow("getObjects element") << ChildOf([](auto& p) { return p.getObjects(QStringLiteral("l")).first(); }) << true;
    QTest::newRow("copy of the parent") << ChildOf([](auto& p) { return JsonObjectV2(p); }) << true;
    QTest::newRow("fromMap without wrapping") << ChildOf([](auto& p) { return JsonObjectV2::fromMap(JsonValue(p.heldMap()), false); }) << true;
    // Building an object over another object gives it a map of its own. Over a bare map pointer,
    // as in equalityAndHash, the map is shared.
    QTest::newRow("constructor over the parent") << ChildOf([](auto& p) { return JsonObjectV2(JsonValue(p)); }) << false;
    QTest::newRow("fromMap of the child object") << ChildOf([=](auto& p) { return JsonObjectV2::fromMap(p[o]); }) << false;
    // JsonObjectV2::toMap hands out a separate map, unlike heldMap two rows up.
    QTest::newRow("over toMap") << ChildOf([](auto& p) { return JsonObjectV2(JsonValue(p.toMap())); }) << false;
    QTest::newRow("clone") << ChildOf([](auto& p) { return p.clone(); }) << false;
    // clang-format on
}

void TestJsonObjectV2::sharing()
{
    QFETCH(ChildOf, child);
    QFETCH(bool, shared);
    const JsonObjectV2 parent = JsonObjectV2::fromJsonString(uR"({"o":{"x":1},"l":[{"y":2}]})");
    const QString before = parent.toString();
    JsonObjectV2 taken = child(parent);
    // The parent is const and may still change: constness covers the handle, not the map it
    // shares.
    taken.put(QStringLiteral("new"), 7);
    QCOMPARE(parent.toString() != before, shared);
    // Makes sure that the put took effect at all; otherwise a row that expects no sharing would
    // pass for the wrong reason.
    QVERIFY(taken.toString().contains(QLatin1String("\"new\":7")));
}

void TestJsonObjectV2::putOnObjectWithoutMap()
{
    // A put on an object over a list drops the list and starts a new map. Nothing of 1 and 2 is
    // left.
    JsonObjectV2 list = JsonObjectV2::fromJsonString(u"[1,2]");
    list.put(QStringLiteral("k"), 1);
    QCOMPARE(list.toString(), QStringLiteral(R"({"k":1})"));

    // Each put passes text in another C++ form. All have to arrive as text, and the narrow literal
    // is read as UTF-8, so é is one character.
    JsonObjectV2 texts;
    const QString name = QStringLiteral("ann");
    texts.put(QStringLiteral("built"), name + QLatin1Char('!'));
    texts.put(QStringLiteral("view"), QStringView(name).first(2));
    texts.put(QStringLiteral("latin1"), QLatin1StringView("l1"));
    texts.put(QStringLiteral("utf8"), "é");
    texts.put(QStringLiteral("utf16"), u"ü");
    QCOMPARE(
        texts.toString(), QString::fromUtf8(R"({"built":"ann!","view":"an","latin1":"l1","utf8":"é","utf16":"ü"})"));

    // A scalar gives way to a new map in the same manner, and a null QString works as the empty
    // key.
    JsonObjectV2 scalar = JsonObjectV2::fromJsonString(u"\"x\"");
    scalar.put(QString(), true);
    QCOMPARE(scalar.toString(), QStringLiteral(R"({"":true})"));

    // A raw map is wrapped on the way in, down to its nested maps.
    JsonObjectV2 object;
    const JsonValue raw = JsonValue::map({ { QStringLiteral("m"), JsonValue::map({ { QStringLiteral("x"), 1 } }) } });
    object.put(QStringLiteral("raw"), raw);
    QVERIFY(object[QStringLiteral("raw")].isObject());
    QVERIFY(object.getObject(QStringLiteral("raw"))[QStringLiteral("m")].isObject());
    QVERIFY(object[QStringLiteral("raw")].toMap() == raw.toMap()); // wrapped, not copied
}

// Containers are compared by identity, scalars by kind and value. Two parses of the same map text
// are therefore unequal, while two parses of 5 are equal, and 5 differs from "5".
void TestJsonObjectV2::equalityAndHash()
{
    const QString text = QStringLiteral(R"({"a":1})");
    const JsonObjectV2 first = JsonObjectV2::fromJsonString(text);
    const JsonObjectV2 second = JsonObjectV2::fromJsonString(text);
    QVERIFY(!(first == second));
    QCOMPARE(first.hashCode(), second.hashCode());
    // A list and a map have the same hash code, so the hash says nothing about what a container
    // holds. It need not: a hash has to agree for equal objects, not differ for unequal ones.
    QCOMPARE(JsonObjectV2::fromJsonString(u"[1]").hashCode(), first.hashCode());

    // Objects built over one shared map are equal to each other and to the first. Going through
    // toMap breaks that, as its map is a separate one.
    const JsonValue map(first.heldMap());
    QVERIFY(JsonObjectV2(map) == JsonObjectV2(map));
    QVERIFY(JsonObjectV2(map) == first);
    QVERIFY(!(JsonObjectV2(JsonValue(first.toMap())) == first));
    // The map is the same but the types differ, and that is enough to be unequal.
    QVERIFY(!(TypedFace(map) == JsonObjectV2(map)));
    QVERIFY(TypedFace(map) == TypedFace(map));

    const JsonObjectV2 five = JsonObjectV2::fromJsonString(u"5");
    QVERIFY(five == JsonObjectV2::fromJsonString(u"5"));
    QCOMPARE(five.hashCode(), JsonObjectV2::fromJsonString(u"5").hashCode());
    QVERIFY(!(five == JsonObjectV2::fromJsonString(u"\"5\"")));
    QVERIFY(!(five == JsonObjectV2::fromJsonString(u"6")));
    QVERIFY(JsonObjectV2::fromJsonString(u"\"x\"") == JsonObjectV2::fromJsonString(u"\"x\""));

    const JsonObjectV2 list = JsonObjectV2::fromJsonString(u"[1]");
    // Unlike toMap, toList gives the held list itself, so the new object equals the old one.
    QVERIFY(JsonObjectV2(JsonValue(list.toList())) == list);
    QVERIFY(!(JsonObjectV2::fromJsonString(u"[1]") == list));
}

void TestJsonObjectV2::query_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("empty path") << "" << "absent";
    // Empty steps are skipped, so a path of slashes has no step left and finds nothing. For the
    // same reason a//b/ and /a/b both mean a/b.
    QTest::newRow("only slashes") << "/" << "absent";
    QTest::newRow("missing first key") << "none/b" << "absent";
    QTest::newRow("member of member") << "a/b" << "integer:1";
    QTest::newRow("doubled and trailing slashes") << "a//b/" << "integer:1";
    QTest::newRow("leading slash") << "/a/b" << "integer:1";
    // A null at the end of the path is reported like a missing key.
    QTest::newRow("null value") << "a/n" << "absent";
    QTest::newRow("missing last key") << "a/none" << "absent";
    QTest::newRow("map value") << "a" << R"(object:{"b":1,"n":null})";
    // Quotes keep the slash, and in the next row the doubled slash, inside one key: the first step
    // is x/y and the second is z. Without quotes the same letters walk from x to y and find 3.
    QTest::newRow("quoted key with slash") << R"("x/y"/z)" << "integer:2";
    QTest::newRow("quoted key with doubled slash") << R"("x//y"/z)" << "integer:2";
    QTest::newRow("unquoted slash walks down") << "x/y" << "integer:3";
    QTest::newRow("quoted plain key") << R"("a"/b)" << "integer:1";
    // Lists are not walked by position; the path ends there with nothing.
    QTest::newRow("through a list") << "l/0/c" << "absent";
    QTest::newRow("through a scalar") << "a/b/c" << "absent";
    // The quote at the end joins the steps before it into the one key k/v, which holds "joined".
    // Read as plain steps the path would reach the key v" inside k and give integer:0; the
    // document has that key to tell the two readings apart.
    QTest::newRow("closing quote joins to the last key") << R"(k/v")" << "text:joined";
    QTest::newRow("lone quote") << R"("/z)" << "absent";
    // clang-format on
}

void TestJsonObjectV2::query()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    const JsonObjectV2 object = JsonObjectV2::fromJsonString(
        uR"({"a":{"b":1,"n":null},"x/y":{"z":2},"x":{"y":3},"l":[{"c":1}],"k/v":"joined","k":{"v\"":0}})");
    QCOMPARE(described(object.doQuery(path)), expected);
}

void TestJsonObjectV2::typedQuery()
{
    JsonObjectV2 object = JsonObjectV2::fromJsonString(uR"({"a":{"b":5,"t":"x"}})");
    // A typed query gives an empty optional for a missing key but throws for a value of another
    // kind, so the two cases stay apart.
    QCOMPARE(object.doQuery<qint64>(QStringLiteral("a/b")), std::optional<qint64>(5));
    QCOMPARE(object.doQuery<QString>(QStringLiteral("a/t")), std::optional<QString>(QStringLiteral("x")));
    QVERIFY(!object.doQuery<QString>(QStringLiteral("a/none")));
    QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)object.doQuery<QString>(QStringLiteral("a/b")));

    // A raw map stored behind the parser's back: walked through without wrapping, and wrapped when asked for.
    JsonMapPtr raw = std::make_shared<JsonMap>(std::initializer_list<JsonMap::Entry> {
        { QStringLiteral("inner"), JsonValue::map({ { QStringLiteral("c"), 1 } }) } });
    // addAll stores values as they come, whereas put wraps raw maps. That is how a raw map gets
    // into the object here.
    object.addAll(JsonValue::map({ { QStringLiteral("raw"), JsonValue(raw) } }));
    QVERIFY(object[QStringLiteral("raw")].isMap());
    QCOMPARE(described(object.doQuery(QStringLiteral("raw/inner/c"))), QStringLiteral("integer:1"));
    QVERIFY(object.doQuery(QStringLiteral("raw/inner"))->isMap());
    const std::optional<JsonObjectV2> wrapped = object.doQuery<JsonObjectV2>(QStringLiteral("raw/inner"));
    QVERIFY(wrapped);
    // The object asked for shares the stored map; only the wrapper around it is new.
    QVERIFY(wrapped->heldMap() == raw->value(QStringLiteral("inner")).toMap());
    QVERIFY(raw->value(QStringLiteral("inner")).isMap()); // the walk did not wrap in place
}

void TestJsonObjectV2::writing_data()
{
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<int>("indent");
    QTest::addColumn<QString>("expected");

    const auto k = [](const char* key) { return QString::fromLatin1(key); };
    // Mixes a raw map outside with an object inside, since both have to be written alike.
    const JsonValue sample = JsonValue::map(
        { { k("a"), 1 }, { k("b"), JsonValue::list({ 1, 2.5, "x" }) }, { k("c"), JsonValue::object() } });
    const JsonValue layout
        = JsonValue::object({ { k("a"), JsonValue::list() }, { k("b"), JsonValue::object({ { k("c"), 1 } }) } });

    QTest::newRow("compact") << sample << 0 << R"({"a":1,"b":[1,2.5,"x"],"c":{}})";
    // Empty containers stay on one line, and with an indent a blank follows the colon. An indent
    // of 0 gives the compact form with neither.
    QTest::newRow("indent 2") << layout << 2 << "{\n  \"a\": [],\n  \"b\": {\n    \"c\": 1\n  }\n}";
    QTest::newRow("indent 4 list") << JsonValue::list({ 1, JsonValue::list({ true, nullptr }) }) << 4
                                   << "[\n    1,\n    [\n        true,\n        null\n    ]\n]";
    // A negative indent still breaks the lines but puts no blanks in front of them.
    QTest::newRow("negative indent") << layout << -1 << "{\n\"a\": [],\n\"b\": {\n\"c\": 1\n}\n}";
    // Control characters with a short escape use it; U+0001 and U+001F take the four-digit form.
    // The é, the slash, U+2028 and the angle bracket are written as they are.
    QTest::newRow("escapes") << JsonValue(
        QStringLiteral("\"\\\b\t\n\f\r") + QChar(1) + QChar(0x1f) + QString::fromUtf8(" é/\u2028<"))
                             << 0
                             << QString::fromUtf8(R"("\"\\\b\t\n\f\r\u0001\u001f é/)"
                                                  "\u2028"
                                                  R"(<")");
    QTest::newRow("escaped key") << JsonValue::map({ { k("a\"b\n"), 1 } }) << 0 << R"({"a\"b\n":1})";
    QTest::newRow("integer extremes") << JsonValue::list(
        { std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max() })
                                      << 0 << "[-9223372036854775808,9223372036854775807]";
    // Local time is written without a zone mark and not converted, so the row does not depend on
    // the zone of the machine.
    QTest::newRow("local date-time") << JsonValue::list({ QDateTime(QDate(2024, 1, 31), QTime(12, 30), Qt::LocalTime) })
                                     << 0 << R"(["2024-01-31T12:30:00.000"])";
    QTest::newRow("UTC date-time") << JsonValue(QDateTime(QDate(2024, 1, 31), QTime(12, 30, 5, 7), Qt::UTC)) << 0
                                   << R"("2024-01-31T12:30:05.007Z")";
    // 13:30 at 3600 seconds ahead of UTC is written as 12:30 with a Z: the moment is kept and the
    // offset is not.
    QTest::newRow("date-time with offset")
        << JsonValue(QDateTime(QDate(2024, 1, 31), QTime(13, 30), Qt::OffsetFromUTC, 3600)) << 0
        << R"("2024-01-31T12:30:00.000Z")";
    // An object inside a value is written as what it holds, a list in this row and a bare 2.0 in
    // the next, without braces of its own.
    QTest::newRow("list-backed object inside")
        << JsonValue::map({ { k("l"), JsonValue(JsonObjectV2::fromJsonString(u"[1,{\"a\":2}]")) } }) << 0
        << R"({"l":[1,{"a":2}]})";
    QTest::newRow("scalar-backed object inside")
        << JsonValue::list({ JsonValue(JsonObjectV2::fromJsonString(u"2.0")) }) << 0 << "[2.0]";
}

void TestJsonObjectV2::writing()
{
    QFETCH(JsonValue, value);
    QFETCH(int, indent);
    QFETCH(QString, expected);
    const JsonObjectV2 object(value);
    QCOMPARE(object.toString(indent), expected);
    QCOMPARE(object.toUtf8(indent), expected.toUtf8());
}

void TestJsonObjectV2::realText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integral") << 5.0 << "5.0";
    QTest::newRow("fraction") << 0.25 << "0.25";
    QTest::newRow("zero") << 0.0 << "0.0";
    QTest::newRow("negative zero") << -0.0 << "-0.0";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << "0.30000000000000004";
    // Reals are written plainly from 0.000001 up to, but not including, 1e21, and with an exponent
    // outside that range. The rows around both ends pin this down: 1e-7 and 1e+21 are the first on
    // the far side.
    QTest::newRow("smallest plain") << 0.000001 << "0.000001";
    QTest::newRow("plain below one") << 0.00012345 << "0.00012345";
    QTest::newRow("first exponent below") << 1e-7 << "1e-7";
    QTest::newRow("exponent with digits") << 1.5e-7 << "1.5e-7";
    QTest::newRow("largest plain") << 1e20 << "100000000000000000000.0";
    // The shortest digits are 12345678901234568; four zeros fill the number up to its 21 places
    // before the .0 is added.
    QTest::newRow("plain with padding zeros") << 123456789012345680000.0 << "123456789012345680000.0";
    QTest::newRow("first exponent above") << 1e21 << "1e+21";
    QTest::newRow("negative exponent above") << -1.25e22 << "-1.25e+22";
    QTest::newRow("largest") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
    // The shortest text that reads back as this number has one digit, though its value is nearer
    // to 4.94e-324.
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << "5e-324";
    // realToText names values that JSON does not have. Writing a document that holds them throws
    // instead, as nonFiniteRealsAreNeverWritten checks.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "NaN";
    QTest::newRow("infinity") << -std::numeric_limits<double>::infinity() << "-Infinity";
}

void TestJsonObjectV2::realText()
{
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(JsonObjectV2::realToText(value), expected);
    if (std::isfinite(value)) {
        // What is written reads back as the same real.
        const JsonObjectV2 back = JsonObjectV2::fromJsonString(QStringLiteral("[") + expected + QLatin1Char(']'));
        // An expected text without fraction or exponent would come back as an integer, so the kind
        // is checked before the value.
        QVERIFY(back.toList()->at(0).isReal());
        QCOMPARE(back.toList()->at(0).toDouble(), value);
        // QCOMPARE accepts doubles that differ very slightly. Writing the value again is stricter,
        // as it tells neighbouring reals and the two zeros apart.
        QCOMPARE(back.toString(), QStringLiteral("[") + expected + QLatin1Char(']'));
    }
}

void TestJsonObjectV2::writeFailures()
{
    const QUuid uuid = QUuid::fromString(QStringLiteral("{12345678-1234-4234-8234-123456789abc}"));
    JsonObjectV2 object;
    // A UUID has no JSON form of its own, so writing throws until an encoder for it has been
    // added.
    object.put(QStringLiteral("id"), JsonValue::custom(QVariant::fromValue(uuid)));
    QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)object.toString());

    // An encoder that gives the value back is passed over; the first that changes it is written.
    JsonObjectV2::stringEncoders().append([](const JsonValue& value) { return value; });
    JsonObjectV2::stringEncoders().append([](const JsonValue& value) {
        return value.toCustom().canConvert<QUuid>()
            ? JsonValue(value.toCustom().toUuid().toString(QUuid::WithoutBraces))
            : value;
    });
    QCOMPARE(object.toString(), QStringLiteral(R"({"id":"12345678-1234-4234-8234-123456789abc"})"));

    JsonObjectV2 notFinite;
    notFinite.put(QStringLiteral("x"), std::numeric_limits<double>::infinity());
    QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)notFinite.toString());
    // Reading the value as text still works; it is the writer that refuses infinity.
    QCOMPARE(notFinite.getString(QStringLiteral("x")), QStringLiteral("Infinity"));

    // A map that holds itself fails to write instead of running away.
    JsonObjectV2 cyclic;
    // JsonValue(cyclic) shares the map, so the map now contains itself under "self". Writing and
    // cloning both have to notice and throw.
    cyclic.put(QStringLiteral("self"), JsonValue(cyclic));
    QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)cyclic.toString());
    QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)cyclic.clone());
    const JsonListPtr loop = std::make_shared<JsonList>();
    loop->append(JsonValue(loop));
    // textForm does not throw on a loop: the outer list is printed, and where the same list turns
    // up again inside itself it reads [...].
    QCOMPARE(JsonValue(loop).textForm(), QStringLiteral("[[...]]"));
    // The list owns a shared pointer to itself, so its count would not reach zero by itself.
    // Emptying it breaks the loop and lets it be freed; the same goes for the map below.
    loop->clear();
    cyclic.clear();
}

void TestJsonObjectV2::mapInterface()
{
    JsonObjectV2 object = JsonObjectV2::fromJsonString(uR"({"a":1,"b":2,"c":3,"d":4})");
    // remove gives back the value it took out, and null when the key is gone.
    QCOMPARE(described(object.remove(QStringLiteral("b"))), QStringLiteral("integer:2"));
    QVERIFY(object.remove(QStringLiteral("b")).isNull());
    // A key that was removed and put again goes to the end, after "d".
    object.put(QStringLiteral("b"), 5);
    QCOMPARE(object.keys(), QStringList({ "a", "c", "d", "b" }));

    QStringList seen;
    // The predicate sees each entry once, in insertion order, even though entries are being
    // removed: "d" with 4 and "b" with 5 go, and "b" is still visited after "d".
    object.removeWhere([&](const QString& key, const JsonValue& value) {
        seen << key;
        return value.toInteger() >= 4;
    });
    QCOMPARE(seen, QStringList({ "a", "c", "d", "b" }));
    QCOMPARE(object.toString(), QStringLiteral(R"({"a":1,"c":3})"));

    // Counts how often the producer runs. "a" is there, so only the missing "z" may call it.
    int produced = 0;
    const auto producer = [&] {
        ++produced;
        return JsonValue(9);
    };
    object.putIfAbsent(QStringLiteral("a"), producer);
    object.putIfAbsent(QStringLiteral("z"), producer);
    QCOMPARE(produced, 1);
    QCOMPARE(object.toString(), QStringLiteral(R"({"a":1,"c":3,"z":9})"));
    QCOMPARE(object.entries().size(), size_t(3));

    // A parsed map grows past the entries it was parsed with and loses one again; a copy taken before keeps its own.
    JsonObjectV2 parsed = JsonObjectV2::fromJsonString(uR"({"x":1,"y":{"n":[1,2]}})");
    // Constructed over an object value and therefore given a map of its own, which the later
    // changes to parsed must not reach.
    const JsonObjectV2 copy { JsonValue(parsed) };
    for (const QString& key : QStringList { "p", "q", "r", "s", "t" })
        parsed.put(key, key);
    QCOMPARE(described(parsed.remove(QStringLiteral("x"))), QStringLiteral("integer:1"));
    parsed.put(QStringLiteral("x"), 2);
    QCOMPARE(parsed.toString(), QStringLiteral(R"({"y":{"n":[1,2]},"p":"p","q":"q","r":"r","s":"s","t":"t","x":2})"));
    QCOMPARE(copy.toString(), QStringLiteral(R"({"x":1,"y":{"n":[1,2]}})"));

    // A scalar has no map or list to give, yet toMap and toList return empty containers and no
    // null pointers, so callers can use them without a check.
    JsonObjectV2 scalar = JsonObjectV2::fromJsonString(u"5");
    QVERIFY(scalar.isValue());
    QCOMPARE(described(scalar.value()), QStringLiteral("integer:5"));
    QVERIFY(!scalar.isEmpty());
    QVERIFY(scalar.toMap()->isEmpty());
    QVERIFY(scalar.toList()->isEmpty());
    // Clearing a scalar leaves null, which is written as null and not as {}.
    scalar.clear();
    QVERIFY(scalar.isEmpty());
    QVERIFY(scalar.value().isNull());
    QCOMPARE(scalar.toString(), QStringLiteral("null"));

    // Clearing a held list empties it for every holder.
    JsonObjectV2 list = JsonObjectV2::fromJsonString(u"[1,[2],{\"a\":3}]");
    // Holds the same list as the object above, not a copy.
    const JsonObjectV2 other(JsonValue(list.toList()));
    QVERIFY(!list.isValue());
    QVERIFY(list.value().isNull());
    list.clear();
    QVERIFY(other.isEmpty());
    QCOMPARE(other.toString(), QStringLiteral("[]"));
}

void TestJsonObjectV2::addAll()
{
    JsonObjectV2 object = JsonObjectV2::fromJsonString(uR"({"a":1,"b":2})");
    // "a" gets the new value in its old place and "c" is added at the end.
    object.addAll(JsonObjectV2::fromJsonString(uR"({"c":3,"a":4})"));
    QCOMPARE(object.toString(), QStringLiteral(R"({"a":4,"b":2,"c":3})"));
    object.addAll(JsonValue::map({ { QStringLiteral("m"), JsonValue::map() } }));
    QVERIFY(object[QStringLiteral("m")].isMap()); // not wrapped
    object.addAll(JsonObjectV2::fromJsonString(u"[9]")); // a JSON object without keys adds nothing
    QCOMPARE(object.length(), 4);
    // Source and target are the same map here. The add must neither run on nor lose an entry.
    object.addAll(object);
    QCOMPARE(object.toString(), QStringLiteral(R"({"a":4,"b":2,"c":3,"m":{}})"));

    // Into an empty object, with more keys than a map searches one by one: every key is found, a later add still
    // replaces.
    JsonObjectV2 many;
    for (int i = 0; i < 100; ++i)
        many.put(QStringLiteral("k%1").arg(i), i);
    JsonObjectV2 empty;
    // A hundred keys arrive in one call, and all have to be found afterwards, the first and the
    // last included.
    empty.addAll(many);
    QCOMPARE(empty.length(), 100);
    QCOMPARE(empty.getInteger(QStringLiteral("k0")), 0);
    QCOMPARE(empty.getInteger(QStringLiteral("k99")), 99);
    empty.addAll(JsonObjectV2::fromJsonString(uR"({"k50":-1})"));
    QCOMPARE(empty.length(), 100);
    QCOMPARE(empty.getInteger(QStringLiteral("k50")), -1);

    JsonObjectV2 list = JsonObjectV2::fromJsonString(u"[1]");
    list.addAll(JsonValue::list({ 2, "x" }));
    // The list is added to itself: the three items there at the start are appended once, giving
    // six, and the loop must not chase the items it adds.
    list.addAll(JsonValue(list.toList()));
    QCOMPARE(list.toString(), QStringLiteral(R"([1,2,"x",1,2,"x"])"));
}

void TestJsonObjectV2::incompatibleData()
{
    // Gives true only if the action throws this exception with exactly this text. Running through
    // without a throw gives false, and an exception of an unrelated type goes on to Qt Test.
    const auto expectIncompatible = [](const std::function<void()>& action) {
        try {
            action();
        } catch (const IncompatibleDataException& e) {
            return QByteArray(e.what()) == "Incompatible data";
        }
        return false;
    };
    // fromMap insists on a map. Even null is refused, although parsing the text null gives an
    // empty object.
    QVERIFY(expectIncompatible([] { (void)JsonObjectV2::fromMap(5); }));
    QVERIFY(expectIncompatible([] { (void)JsonObjectV2::fromMap(JsonValue::list()); }));
    QVERIFY(expectIncompatible([] { (void)JsonObjectV2::fromMap(JsonValue()); }));

    JsonObjectV2 map = JsonObjectV2::fromJsonString(uR"({"a":1})");
    // A map takes no list and no scalar, and the refused calls leave it as it was.
    QVERIFY(expectIncompatible([&] { map.addAll(JsonValue::list({ 1 })); }));
    QVERIFY(expectIncompatible([&] { map.addAll(JsonValue(2)); }));
    QCOMPARE(map.toString(), QStringLiteral(R"({"a":1})"));

    // The other way round is refused too: a list does not take a map, and neither does a scalar.
    JsonObjectV2 list = JsonObjectV2::fromJsonString(u"[1]");
    QVERIFY(expectIncompatible([&] { list.addAll(map); }));
    QCOMPARE(list.toString(), QStringLiteral("[1]"));
    JsonObjectV2 scalar = JsonObjectV2::fromJsonString(u"1");
    QVERIFY(expectIncompatible([&] { scalar.addAll(map); }));
}

void TestJsonObjectV2::cloneIsDeep()
{
    // The parsed object is a temporary, but its map is held through a shared pointer and lives on
    // in typed.
    TypedFace typed(JsonValue(JsonObjectV2::fromJsonString(uR"({"o":{"l":[{"x":1}]}})").heldMap()));
    typed.put(QStringLiteral("when"), QDateTime(QDate(2024, 1, 31), QTime(12, 30), Qt::UTC));
    const JsonObjectV2 copy = typed.clone();
    QVERIFY(typeid(copy) == typeid(JsonObjectV2));
    QCOMPARE(copy.toString(), typed.toString());
    // The clone holds the date-time as the text it would be written as, so the copy is equal in
    // its JSON and not in its kinds.
    QCOMPARE(described(copy[QStringLiteral("when")]), QStringLiteral("text:2024-01-31T12:30:00.000Z"));
    // getObject and getObjects share what they give, so this put lands deep inside the copy,
    // through a map and a list. If any level were still shared with typed, "y" would show up
    // there.
    copy.getObject(QStringLiteral("o")).getObjects(QStringLiteral("l")).first().put(QStringLiteral("y"), 2);
    QCOMPARE(typed.toString(), QStringLiteral(R"({"o":{"l":[{"x":1}]},"when":"2024-01-31T12:30:00.000Z"})"));
}

void TestJsonObjectV2::deepValuesBuiltInCode()
{
    // Freed, written and wrapped without one stack frame per level.
    {
        // Too deep to be written, so toString throws. Leaving the block frees 200001 nested lists,
        // which would overflow the stack if each level called the next.
        const JsonObjectV2 deep(deepList(200000));
        QVERIFY_THROWS_EXCEPTION(JsonWriteError, (void)deep.toString());
        // Depth 1000 makes 1001 lists, each an opening and a closing bracket: 2002 characters.
        QCOMPARE(JsonObjectV2(deepList(1000)).toString().size(), 2002);
    }
    {
        // addAll does not wrap, so it takes a map of any depth and does not go down into it.
        JsonObjectV2 holder;
        holder.addAll(JsonValue::map({ { QStringLiteral("deep"), deepRawMap(200000) } }));
        QCOMPARE(holder.length(), 1);
    }
    // fromMap does wrap nested maps and gives up with an error of its own at 5000 levels, while
    // 500 pass.
    QVERIFY_THROWS_EXCEPTION(JsonNestingError, (void)JsonObjectV2::fromMap(deepRawMap(5000)));
    QVERIFY(JsonObjectV2::fromMap(deepRawMap(500)).doQuery<JsonObjectV2>(QStringLiteral("a/a/a")));
    QVERIFY(JsonValue(deepList(100000)).textForm().startsWith(QLatin1String("[[[")));
}

void TestJsonObjectV2::valuesSurviveCopyAndMove_data()
{
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("null") << JsonValue() << QStringLiteral("null:null");
    QTest::newRow("bool") << JsonValue(true) << QStringLiteral("bool:true");
    QTest::newRow("integer") << JsonValue(-7) << QStringLiteral("integer:-7");
    QTest::newRow("real") << JsonValue(5.0) << QStringLiteral("real:5.0");
    // Null, literal and heap texts differ in where Qt keeps their characters, so copying and
    // freeing takes a different path for each.
    QTest::newRow("null text") << JsonValue(QString()) << QStringLiteral("text:");
    QTest::newRow("literal text") << JsonValue(QStringLiteral("lit")) << QStringLiteral("text:lit");
    QTest::newRow("heap text") << JsonValue(QString(40, QLatin1Char('x')))
                               << QStringLiteral("text:") + QString(40, QLatin1Char('x'));
    QTest::newRow("list") << JsonValue::list({ 1, u"a" }) << QStringLiteral(R"(list:[1,"a"])");
    QTest::newRow("map") << JsonValue::map({ { QStringLiteral("k"), 2.5 } }) << QStringLiteral(R"(map:{"k":2.5})");
    QTest::newRow("object") << JsonValue(JsonObjectV2::fromJsonString(uR"({"b":[true]})"))
                            << QStringLiteral(R"(object:{"b":[true]})");
    // The blank between date and time comes from textForm; the JSON writer would put a T there.
    QTest::newRow("date-time") << JsonValue(QDateTime(QDate(2024, 1, 31), QTime(12, 30), Qt::UTC))
                               << QStringLiteral("date-time:2024-01-31 12:30:00.000Z");
}

void TestJsonObjectV2::valuesSurviveCopyAndMove()
{
    QFETCH(JsonValue, value);
    QFETCH(QString, expected);
    QCOMPARE(described(value), expected);

    const JsonValue copy = value;
    QVERIFY(copy == value); // containers: the same shared one
    // Not const, because a move from a const value would silently copy.
    JsonValue source = copy;
    const JsonValue moved(std::move(source));
    QVERIFY(moved == value);

    // Over every other kind, and from inside the container the target alone holds.
    const JsonValue others[] = { JsonValue(), JsonValue(1), JsonValue(QStringLiteral("t")),
        JsonValue::list({ JsonValue::map() }), JsonValue(QDateTime::currentDateTimeUtc()) };
    for (const JsonValue& other : others) {
        JsonValue target = other;
        target = JsonValue(value);
        QCOMPARE(described(target), expected);
        // The target is now the sole holder of a list, and inner refers to an item within it. The
        // assignment has to take the item over before it lets go of the list; the other order
        // would read freed memory.
        target = JsonValue::list({ value });
        JsonList& inner = *target.toList();
        target = std::move(inner.first());
        QCOMPARE(described(target), expected);
        QVERIFY(target == value);
    }

    // A custom value is the old content here, which the loop above does not cover.
    JsonValue custom = JsonValue::custom(QVariant(42));
    custom = value;
    QCOMPARE(described(custom), expected);
}

void TestJsonObjectV2::keysOutliveTheirMaps_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("short") << QStringLiteral("kept");
    QTest::newRow("empty") << QString();
    QTest::newRow("escaped") << QStringLiteral("a\"b\\c\u00e9");
    QTest::newRow("longer than a shared key") << QString(80, QLatin1Char('k'));
}

void TestJsonObjectV2::keysOutliveTheirMaps()
{
    QFETCH(QString, key);
    QString escaped = key;
    // Backslashes are doubled first. The other way round, the backslash just added before a quote
    // would be doubled as well, and the quote would end the key early.
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\")).replace(QLatin1String("\""), QLatin1String("\\\""));
    const QString text = QStringLiteral("{\"") + escaped + QStringLiteral("\":2}");

    JsonMap built;
    built.insert(QString(key), 1);
    JsonObjectV2 parsed = JsonObjectV2::fromJsonString(text);
    // A copy of the map itself, not of the pointer. The object it came from is replaced on the
    // next line, so the copied keys have to live without it.
    JsonMap copy = *parsed.heldMap();
    parsed = JsonObjectV2();
    QCOMPARE(copy.keys(), QStringList { key });
    QCOMPARE(described(copy.value(key)), QStringLiteral("integer:2"));

    // Both maps have the same key, so the value 2 gives way to 1 and the size stays 1. Then built
    // is cleared, and the key in copy must not go with it.
    copy.insertAll(built);
    built.clear();
    QCOMPARE(copy.size(), 1);
    QCOMPARE(copy.keyAt(0), key);
    // No key in the rows contains a 2, so the replacement touches only the value.
    QCOMPARE(JsonObjectV2(JsonValue(std::make_shared<JsonMap>(copy))).toString(), QString(text).replace(u'2', u'1'));
}

void TestJsonObjectV2::keyFromRawDataIsCopied()
{
    // A key's text is shared with later maps: one that only borrowed its characters must not lend them on.
    QChar buffer[] = { u'r', u'a', u'w', u'-', u'k', u'e', u'y', u'-', u'7' };
    const qsizetype length = qsizetype(std::size(buffer));
    auto first = std::make_shared<JsonMap>();
    // fromRawData makes a QString that points at the buffer without copying it. Overwriting the
    // buffer afterwards shows whether the map kept such a pointer: the key would then read as nine
    // x.
    first->insert(QString::fromRawData(buffer, length), 1);
    std::fill(std::begin(buffer), std::end(buffer), QLatin1Char('x'));

    QCOMPARE(first->keyAt(0), QStringLiteral("raw-key-7"));
    // The first map is still alive, so a key text shared between maps would turn up here with the
    // wrong characters.
    const JsonObjectV2 second = JsonObjectV2::fromJsonString(uR"({"raw-key-7":2})");
    QCOMPARE(second.keys(), QStringList { QStringLiteral("raw-key-7") });
    QCOMPARE(second.toString(), QStringLiteral(R"({"raw-key-7":2})"));
    QCOMPARE(second.getInteger(QStringLiteral("raw-key-7")), 2);
}

void TestJsonObjectV2::manyDistinctKeys()
{
    // Past the process's key table and past the map's search by order, every key is still its own.
    constexpr int count = 9000;
    QString text = QStringLiteral("{");
    for (int i = 0; i < count; ++i)
        text += (i ? QStringLiteral(",\"id-") : QStringLiteral("\"id-")) + QString::number(i) + QStringLiteral("\":")
            + QString::number(i);
    text += QLatin1Char('}');
    JsonObjectV2 object = JsonObjectV2::fromJsonString(text);
    QCOMPARE(object.length(), count);
    QCOMPARE(object.toString(), text);
    // Picks the first and last key and those on both sides of positions 64 and 8192. Position and
    // value are the same number, so a mix-up shows at once.
    for (const int i : { 0, 63, 64, 8191, 8192, count - 1 })
        QCOMPARE(object.getInteger(QStringLiteral("id-") + QString::number(i)), i);

    // Removing an entry moves all later ones forward by one: id-101 is now at 100, and the key put
    // back is the last. Look-ups through an index have to follow that shift, which the checks on
    // id-100 and id-101 show.
    QCOMPARE(object.remove(QStringLiteral("id-100")).toInteger(), 100);
    object.put(QStringLiteral("id-100"), -1);
    const QStringList keys = object.keys();
    QCOMPARE(keys.size(), count);
    QCOMPARE(keys.at(100), QStringLiteral("id-101"));
    QCOMPARE(keys.last(), QStringLiteral("id-100"));
    QCOMPARE(object.getInteger(QStringLiteral("id-100")), -1);
    QCOMPARE(object.getInteger(QStringLiteral("id-101")), 101);

    // Keys first seen once the key table is full have texts of their own; a later duplicate still wins in place.
    const JsonObjectV2 late = JsonObjectV2::fromJsonString(uR"({"late-key":1,"b":2,"late-key":3})");
    QCOMPARE(late.toString(), QStringLiteral(R"({"late-key":3,"b":2})"));
}

void TestJsonObjectV2::hintedLookUp_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qsizetype>("hint");
    // The position expected both as the result and as the hint left behind; -1 for a missing key.
    QTest::addColumn<qsizetype>("found");

    // Keys "k0", "k1", ... with the values 0, 1, ...; past 64 keys the map searches through its hash index.
    for (const int keys : { 5, 100 }) {
        // The return type is spelled out because a deduced one would drop the reference and copy
        // the QTestData, so the cells would not reach the row.
        const auto row = [keys](const char* what) -> QTestData& { return QTest::addRow("%d keys, %s", keys, what); };
        row("hint right") << keys << "k3" << qsizetype(3) << qsizetype(3);
        row("hint on another key") << keys << "k3" << qsizetype(1) << qsizetype(3);
        row("no hint") << keys << "k3" << qsizetype(-1) << qsizetype(3);
        // The hint equals the size, one past the last entry. It must be ignored and not read.
        row("hint past the end") << keys << "k4" << qsizetype(keys) << qsizetype(4);
        // "k" begins every key in the map but is none of them.
        row("missing key") << keys << "k" << qsizetype(2) << qsizetype(-1);
        // The same length as the key at the hint, another text.
        row("text differs at the hint") << keys << "x3" << qsizetype(3) << qsizetype(-1);
    }
}

void TestJsonObjectV2::hintedLookUp()
{
    QFETCH(int, keys);
    QFETCH(QString, key);
    QFETCH(qsizetype, hint);
    QFETCH(qsizetype, found);

    JsonMap map;
    for (int i = 0; i < keys; ++i)
        map.insert(QStringLiteral("k") + QString::number(i), i);
    // The hint goes in as a guess and comes out corrected: with k3 and a hint of 1 it becomes 3,
    // and for a missing key -1. A wrong guess must not change what is found.
    const JsonValue* value = map.find(key, hint);
    QCOMPARE(hint, found);
    if (found < 0) {
        QVERIFY(!value);
        return;
    }
    QVERIFY(value);
    QCOMPARE(value->toInteger(), found);
    // Compares pointers: with or without a hint the same entry has to be found.
    QCOMPARE(value, map.find(key));
    // The hint left behind finds the key in the next map at once.
    JsonMap next = map;
    // Replaces the value where it stands, so the hint still fits. Only next gets the -1; map keeps
    // its own value.
    next.insert(key, -1);
    QCOMPARE(next.find(key, hint)->toInteger(), -1);
    QCOMPARE(hint, found);
}

void TestJsonObjectV2::keyedLookUp_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<QString>("key");
    // Holds the value expected and not a position: -1 stands for a missing key, and -2 is the
    // value stored under the long key.
    QTest::addColumn<qsizetype>("found");

    // Keys "k0", "k1", ... with the values 0, 1, ..., then a key too long for the shared table with the value -2.
    const QString longKey = QString(70, u'l');
    for (const int keys : { 5, 100 }) {
        const auto row = [keys](const char* what) -> QTestData& { return QTest::addRow("%d keys, %s", keys, what); };
        row("first key") << keys << "k0" << qsizetype(0);
        row("last short key") << keys << QStringLiteral("k%1").arg(keys - 1) << qsizetype(keys - 1);
        row("missing key") << keys << "k" << qsizetype(-1);
        row("same length, another text") << keys << "x3" << qsizetype(-1);
        // Made apart from the map's own key of the same text: found by its text.
        row("key outside the shared table") << keys << longKey << qsizetype(-2);
        // 71 letters against the 70 of the stored key: the same beginning must not count as a
        // match.
        row("longer than the key outside the table") << keys << longKey + u'l' << qsizetype(-1);
    }
}

void TestJsonObjectV2::keyedLookUp()
{
    QFETCH(int, keys);
    QFETCH(QString, key);
    QFETCH(qsizetype, found);

    JsonMap map;
    for (int i = 0; i < keys; ++i)
        map.insert(QStringLiteral("k") + QString::number(i), i);
    map.insert(QString(70, u'l'), -2);
    // A key prepared once from its text, so that look-ups can use it in place of the text.
    const JsonKey sought(key);
    const JsonValue* value = map.find(sought);
    // Both ways of asking have to end at the same entry, or both at null when the key is missing.
    QCOMPARE(value, std::as_const(map).find(key));
    QCOMPARE(map.contains(sought), found != -1);
    if (found == -1)
        return;
    QVERIFY(value);
    QCOMPARE(value->toInteger(), found);
}

void TestJsonObjectV2::textViewIsTheValuesOwnText()
{
    const JsonValue text(QStringLiteral("Archiefstuk"));
    QCOMPARE(text.textView(), u"Archiefstuk");
    // Equal addresses show that the view points at the value's own characters and nothing is
    // copied. Such a view is good only while the text it points at lives.
    QCOMPARE(text.textView().constData(), text.toText().constData());
    QVERIFY(JsonValue(QString()).textView().isEmpty());
    // Other kinds give an empty view, not their text form: 12 does not read as "12" here, although
    // getString would give that.
    for (const JsonValue& other : { JsonValue(), JsonValue(12), JsonValue(true), JsonValue(1.5) })
        QVERIFY(other.textView().isEmpty());
}

// Runs the tests with a QCoreApplication, so no display is needed. The include after it brings in
// the generated meta-object code, which must be compiled here because the Q_OBJECT class is
// defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestJsonObjectV2)
#include "tst_json_object_v2.moc"
