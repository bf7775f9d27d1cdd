/*
 * Checks the JSON shape tests, the hex colour test and the futures made by isNotNull() and
 * isNotNullOrEmpty(). The first two are plain calls compared with a table of rows. The futures
 * complete from the event loop, so those tests wait with QTRY_VERIFY before they read a result or
 * expect the stored exception.
 */
#include "pkg_core/extensions/core_functions.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/extensions/patterns.h"

#include <QTest>

class TestCoreFunctions : public QObject
{
    Q_OBJECT

private slots:
    void jsonShapes_data();
    void jsonShapes();
    void hexColor_data();
    void hexColor();
    void isNotNullCompletesLaterWithTheValue();
    void isNotNullFailsWithTheEmptyText();
    void isNotNullOrEmpty_data();
    void isNotNullOrEmpty();
    void isNotNullOrEmptyOfOptionalContainers();
};

void TestCoreFunctions::jsonShapes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("object");
    QTest::addColumn<bool>("array");
    QTest::addColumn<bool>("parsable");
    QTest::addColumn<bool>("json");
    // The shape tests go by the outer brackets and do not parse, so "{x}" counts as an object.
    // looksLikeJson() is true only in the rows that have a shape and also parse.
    QTest::newRow("bad object") << QStringLiteral("{x}") << true << false << false << false;
    QTest::newRow("empty array") << QStringLiteral("[]") << false << true << true << true;
    // The parser skips the blank, but the shape test wants the bracket as the first character, so
    // the text parses without looking like JSON.
    QTest::newRow("leading blank") << QStringLiteral(" {}") << false << false << true << false;
    QTest::newRow("number") << QStringLiteral("5") << false << false << true << false;
    QTest::newRow("string") << QStringLiteral("\"abc\"") << false << false << true << false;
    QTest::newRow("nested object") << QStringLiteral("{\"a\":[1,{\"b\":null}]}") << true << false << true << true;
    QTest::newRow("trailing comma") << QStringLiteral("[1,]") << false << true << false << false;
    // The text starts and ends with the right brackets, yet a second value after the first makes
    // it unparsable.
    QTest::newRow("two values") << QStringLiteral("[1] [2]") << false << true << false << false;
    QTest::newRow("empty") << QString() << false << false << false << false;
    QTest::newRow("unicode text") << QStringLiteral("[\"Kassa\u00e9\"]") << false << true << true << true;
}

void TestCoreFunctions::jsonShapes()
{
    QFETCH(QString, text);
    QFETCH(bool, object);
    QFETCH(bool, array);
    QFETCH(bool, parsable);
    QFETCH(bool, json);
    QCOMPARE(looksLikeJsonObject(text), object);
    QCOMPARE(looksLikeJsonArray(text), array);
    QCOMPARE(isJsonParsable(text), parsable);
    QCOMPARE(looksLikeJson(text), json);
}

void TestCoreFunctions::hexColor_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("hex");
    QTest::newRow("three digits") << QStringLiteral("#fff") << true;
    QTest::newRow("six mixed case") << QStringLiteral("#A0b1C2") << true;
    QTest::newRow("four digits") << QStringLiteral("#ffff") << false;
    QTest::newRow("no hash") << QStringLiteral("fff") << false;
    QTest::newRow("not hex") << QStringLiteral("#ggg") << false;
    // A pattern ended with a plain $ would accept this text, because $ also matches before a final
    // line break. The whole text has to match.
    QTest::newRow("trailing line break") << QStringLiteral("#fff\n") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("only the hash") << QStringLiteral("#") << false;
    QTest::newRow("five digits") << QStringLiteral("#abcde") << false;
    QTest::newRow("seven digits") << QStringLiteral("#abcdef0") << false;
    // These are decimal digits in Unicode, so a test by QChar::isDigit() or a Unicode-aware \d
    // would let them through.
    QTest::newRow("digits that are not ASCII") << QStringLiteral("#\u0661\u0662\u0663") << false;
    QTest::newRow("hash not first") << QStringLiteral("f#ff") << false;
}

void TestCoreFunctions::hexColor()
{
    QFETCH(QString, text);
    QFETCH(bool, hex);
    QCOMPARE(looksLikeHexColor(text), hex);
    // The helper and the regular expression are two ways to the same answer and must agree for
    // each row.
    QCOMPARE(hexColorRegexp().match(text).hasMatch(), hex);
}

void TestCoreFunctions::isNotNullCompletesLaterWithTheValue()
{
    // Zero is a value like another; only an optional without a value counts as null.
    QFuture<int> future = isNotNull(std::optional<int>(0));
    // completes from the event loop, never inside the call
    QVERIFY(!future.isFinished());
    QTRY_VERIFY(future.isFinished());
    QCOMPARE(future.result(), 0);
}

void TestCoreFunctions::isNotNullFailsWithTheEmptyText()
{
    // The optional tells "no failure yet" from a failure whose message is empty, which a plain
    // QString could not.
    std::optional<QString> error;
    bool continued = false;
    // The lambdas hold references to the two locals, so the wait below has to come before the end
    // of the function.
    guarded(this, isNotNull(std::optional<QString>()))
        .then([&continued](const QString&) { continued = true; })
        .onFailed([&error](const MessageException& failure) { error = failure.message(); });
    QTRY_VERIFY(error.has_value());
    QCOMPARE(*error, QString());
    QVERIFY(!continued);

    QFuture<QVariant> null = isNotNull(QVariant());
    QTRY_VERIFY(null.isFinished());
    // waitForFinished() throws the exception stored in the future again, so a null QVariant is
    // seen to fail like the empty optional.
    QVERIFY_THROWS_EXCEPTION(MessageException, null.waitForFinished());
}

void TestCoreFunctions::isNotNullOrEmpty_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<bool>("passes");
    QTest::newRow("null") << QVariant() << false;
    QTest::newRow("empty text") << QVariant(QString()) << false;
    QTest::newRow("empty list") << QVariant(QVariantList()) << false;
    QTest::newRow("empty map") << QVariant(QVariantMap()) << false;
    // Zero and false pass: emptiness is asked of texts, lists and maps, not of numbers or
    // booleans.
    QTest::newRow("zero") << QVariant(0) << true;
    QTest::newRow("false") << QVariant(false) << true;
    QTest::newRow("text") << QVariant(QStringLiteral("x")) << true;
    QTest::newRow("list") << QVariant(QVariantList { 1 }) << true;
}

void TestCoreFunctions::isNotNullOrEmpty()
{
    QFETCH(QVariant, value);
    QFETCH(bool, passes);
    // The leading :: is needed, since the test slot of the same name hides the free function
    // inside this class.
    QFuture<QVariant> future = ::isNotNullOrEmpty(value);
    QTRY_VERIFY(future.isFinished());
    // result() would throw on a failed future, so the two outcomes need separate checks.
    if (passes)
        QCOMPARE(future.result(), value);
    else
        QVERIFY_THROWS_EXCEPTION(MessageException, future.waitForFinished());
}

void TestCoreFunctions::isNotNullOrEmptyOfOptionalContainers()
{
    // The optionals here do hold a value; it is the container inside that is empty and makes the
    // future fail. A double cannot be empty, so 0.0 passes.
    QFuture<QStringList> empty = ::isNotNullOrEmpty(std::optional<QStringList>(QStringList()));
    QFuture<QSet<int>> emptySet = ::isNotNullOrEmpty(std::optional<QSet<int>>(QSet<int>()));
    QFuture<double> zero = ::isNotNullOrEmpty(std::optional<double>(0.0));
    QTRY_VERIFY(empty.isFinished() && emptySet.isFinished() && zero.isFinished());
    QVERIFY_THROWS_EXCEPTION(MessageException, empty.waitForFinished());
    QVERIFY_THROWS_EXCEPTION(MessageException, emptySet.waitForFinished());
    QCOMPARE(zero.result(), 0.0);
}

QTEST_GUILESS_MAIN(TestCoreFunctions)
#include "tst_core_functions.moc"
