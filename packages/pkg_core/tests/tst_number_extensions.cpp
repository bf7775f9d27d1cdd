/*
 * Checks the number and list helpers of pkg_core at the values where rounding, wrapping and empty
 * input change the result. Qt Test runs a slot that has a partner named with _data once per row
 * that the partner adds. The data slot declares typed columns and streams rows into them; the test
 * slot fetches the columns by name, calls the helper and compares. Column names and types must
 * agree on both sides, so a double column needs 1.0 and not 1. The slots share no state, so their
 * order does not matter.
 */
#include "pkg_core/extensions/core_functions.h"
#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/extensions/int_extension.h"
#include "pkg_core/extensions/list_extension.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <stdexcept>

// Qt Test finds its tests through the meta-object, so a new test and its _data partner must be
// declared under private slots to be run.
class TestNumberExtensions : public QObject
{
    Q_OBJECT

private slots:
    void toInt8_data();
    void toInt8();
    void toPrecision_data();
    void toPrecision();
    void isInteger_data();
    void isInteger();
    void straighten_data();
    void straighten();
    void straightenOfNotANumberThrows();
    void formatBytes_data();
    void formatBytes();
    void formatDimensions_data();
    void formatDimensions();
    void chunk_data();
    void chunk();
    void firstAndLastOrNull();
};

void TestNumberExtensions::toInt8_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("channel");
    QTest::newRow("one") << 1.0 << 255;
    // 1.002 * 255 = 255.51 rounds to 256, of which only the low eight bits stay: 256 & 255 = 0.
    // The result wraps instead of being clamped to 255.
    QTest::newRow("just above one wraps") << 1.002 << 0;
    QTest::newRow("zero") << 0.0 << 0;
    QTest::newRow("half rounds away from zero") << 0.5 << 128;
    // Scaled by 255 this is -1, whose low eight bits are all set in two's complement, hence 255.
    QTest::newRow("negative keeps its low bits") << -1.0 / 255 << 255;
    QTest::newRow("not a number") << std::nan("") << 0;
}

void TestNumberExtensions::toInt8()
{
    QFETCH(double, x);
    QFETCH(int, channel);
    QCOMPARE(DoubleExtension::toInt8(x), channel);
}

void TestNumberExtensions::toPrecision_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<double>("expected");
    QTest::addColumn<QString>("fixedText");
    QTest::newRow("default six") << 1.23456789 << 6 << 1.234568 << QStringLiteral("1.234568");
    // 2.5, 0.125 and -2.5 are exact in binary, so these rows are true ties. Rounding half to even
    // would give 2, 0.12 and -2 instead.
    QTest::newRow("exact tie rounds up") << 2.5 << 0 << 3.0 << QStringLiteral("3");
    QTest::newRow("exact tie of a fraction") << 0.125 << 2 << 0.13 << QStringLiteral("0.13");
    QTest::newRow("negative tie away from zero") << -2.5 << 0 << -3.0 << QStringLiteral("-3");
    // The double nearest to 1.005 lies slightly below it, near 1.00499999999999989, so this is no
    // tie and rounds down.
    QTest::newRow("stored below itself") << 1.005 << 2 << 1.0 << QStringLiteral("1.00");
    QTest::newRow("carry through nines") << 9.9999 << 2 << 10.0 << QStringLiteral("10.00");
    QTest::newRow("mm to points") << 210 * 2.834645669291339 << 3 << 595.276 << QStringLiteral("595.276");
}

void TestNumberExtensions::toPrecision()
{
    QFETCH(double, x);
    QFETCH(int, decimals);
    QFETCH(double, expected);
    QFETCH(QString, fixedText);
    // The text shows what the number cannot: 9.9999 with two decimals must keep its zeros as
    // 10.00, while the double is just 10. QCOMPARE on doubles also tolerates a tiny relative
    // difference; on text it does not.
    QCOMPARE(DoubleExtension::toFixedText(x, decimals), fixedText);
    QCOMPARE(DoubleExtension::toPrecision(x, decimals), expected);
}

void TestNumberExtensions::isInteger_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<bool>("integer");
    QTest::newRow("whole") << 3.0 << true;
    QTest::newRow("negative whole") << -4.0 << true;
    QTest::newRow("fraction") << 3.5 << false;
    QTest::newRow("not a number") << std::nan("") << false;
    // Rounding infinity gives infinity again, so merely comparing a value with its rounded self
    // would call it whole.
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false;
}

void TestNumberExtensions::isInteger()
{
    QFETCH(double, x);
    QFETCH(bool, integer);
    QCOMPARE(DoubleExtension::isInteger(x), integer);
}

// The result is the nearest quarter turn from 0 up to, but not including, 360. Halfway angles go
// down: 45 gives 0 and 135 gives 90, while 46 and 136 go up.
void TestNumberExtensions::straighten_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("straight");
    QTest::newRow("-90") << -90.0 << 270.0;
    QTest::newRow("45 goes down") << 45.0 << 0.0;
    QTest::newRow("46 goes up") << 46.0 << 90.0;
    QTest::newRow("135 goes down") << 135.0 << 90.0;
    QTest::newRow("136 goes up") << 136.0 << 180.0;
    QTest::newRow("315") << 315.0 << 270.0;
    // The nearest quarter turn to 316 is 360, which has to come back as 0.
    QTest::newRow("316 wraps to 0") << 316.0 << 0.0;
    QTest::newRow("720") << 720.0 << 0.0;
    QTest::newRow("just above 0") << 0.5 << 0.0;
    // Two full turns are needed here: -450 + 720 = 270. Adding one turn would leave -90.
    QTest::newRow("-450") << -450.0 << 270.0;
}

void TestNumberExtensions::straighten()
{
    QFETCH(double, angle);
    QFETCH(double, straight);
    const double result = DoubleExtension::straighten(angle);
    QCOMPARE(result, straight);
    // -0.0 compares equal to 0.0, so the comparison above would accept a negative zero; the sign
    // bit tells them apart.
    QVERIFY(!std::signbit(result));
}

void TestNumberExtensions::straightenOfNotANumberThrows()
{
    // No quarter turn is nearest to NaN, so an exception is required, unlike toInt8, which maps
    // NaN to 0. The cast to void marks the result as dropped on purpose.
    QVERIFY_THROWS_EXCEPTION(std::domain_error, (void)DoubleExtension::straighten(std::nan("")));
}

void TestNumberExtensions::formatBytes_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << qint64(0) << QStringLiteral("0 B");
    QTest::newRow("negative") << qint64(-5) << QStringLiteral("-5 B");
    QTest::newRow("999") << qint64(999) << QStringLiteral("999 B");
    QTest::newRow("1000") << qint64(1000) << QStringLiteral("1.0 KB");
    QTest::newRow("1499") << qint64(1499) << QStringLiteral("1.5 KB");
    // Units step by 1000, not 1024: 1536 / 1000 = 1.536 shows as 1.5, where a step of 1024 would
    // also give 1.5, but the row for 1000 would then still read in bytes.
    QTest::newRow("1536") << qint64(1536) << QStringLiteral("1.5 KB");
    // 1250 / 1000 = 1.25 is an exact tie, and half to even would print 1.2.
    QTest::newRow("tie rounds up") << qint64(1250) << QStringLiteral("1.3 KB");
    // The unit is chosen before rounding: 999999 is below 1000000 and stays in KB, although
    // 999.999 then rounds to 1000.0.
    QTest::newRow("999999 stays in KB") << qint64(999999) << QStringLiteral("1000.0 KB");
    QTest::newRow("1000000") << qint64(1000000) << QStringLiteral("1.0 MB");
    QTest::newRow("10^18") << qint64(1000000000000000000) << QStringLiteral("1.0 EB");
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << QStringLiteral("9.2 EB");
}

void TestNumberExtensions::formatBytes()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(IntExtension::formatBytes(bytes), text);
}

void TestNumberExtensions::formatDimensions_data()
{
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("text");
    QTest::newRow("A4 near whole") << 210.2 << 296.8 << QStringLiteral("210x297");
    // Sizes round to halves: 10.26 * 2 = 20.52 becomes 21, and 21 / 2 = 10.5. A whole result is
    // written without decimals, hence 20.
    QTest::newRow("half") << 10.26 << 20.0 << QStringLiteral("10.5x20");
    QTest::newRow("quarter rounds away from zero") << 10.25 << 0.75 << QStringLiteral("10.5x1");
    // -0.1 * 2 = -0.2 rounds to a negative zero, whose minus sign must not reach the text.
    QTest::newRow("tiny negative is 0") << -0.1 << 0.0 << QStringLiteral("0x0");
}

void TestNumberExtensions::formatDimensions()
{
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, text);
    // The leading :: is needed because inside the class the slot of the same name hides the free
    // function.
    QCOMPARE(::formatDimensions(width, height), text);
}

void TestNumberExtensions::chunk_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("size");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("seven by three") << 7 << 3 << QList<int> { 3, 3, 1 };
    QTest::newRow("exact multiple") << 6 << 3 << QList<int> { 3, 3 };
    // A size of zero or less yields no chunks at all, even though the list has seven elements.
    QTest::newRow("size zero") << 7 << 0 << QList<int> {};
    QTest::newRow("negative size") << 7 << -1 << QList<int> {};
    QTest::newRow("empty list") << 0 << 3 << QList<int> {};
    QTest::newRow("size beyond length") << 2 << 5 << QList<int> { 2 };
}

void TestNumberExtensions::chunk()
{
    QFETCH(int, length);
    QFETCH(int, size);
    QFETCH(QList<int>, sizes);
    QList<int> list;
    // Distinct values let the flattened list reveal a lost, repeated or moved element, which the
    // chunk sizes alone would miss.
    for (int i = 0; i < length; ++i)
        list.append(i);
    const QList<QList<int>> chunks = ListExtension::chunk(list, size);
    QList<int> chunkSizes;
    QList<int> flattened;
    for (const QList<int>& part : chunks) {
        chunkSizes.append(int(part.size()));
        flattened.append(part);
    }
    QCOMPARE(chunkSizes, sizes);
    // With size 0 or -1 the seven elements appear in no chunk, so the flattened list cannot equal
    // the input there.
    if (!sizes.isEmpty())
        QCOMPARE(flattened, list);
}

void TestNumberExtensions::firstAndLastOrNull()
{
    const QList<QString> names { QStringLiteral("a"), QStringLiteral("b") };
    QCOMPARE(ListExtension::firstOrNull(names), std::optional<QString>(QStringLiteral("a")));
    QCOMPARE(ListExtension::lastOrNull(names), std::optional<QString>(QStringLiteral("b")));
    // An empty list gives an empty optional, not an empty string that could pass for a stored
    // element.
    QVERIFY(!ListExtension::firstOrNull(QList<QString>()).has_value());
    QVERIFY(!ListExtension::lastOrNull(QList<QString>()).has_value());
}

// Supplies a main with a QCoreApplication and no GUI. The include after it brings in the
// meta-object code that a Q_OBJECT class defined in a .cpp file needs.
QTEST_GUILESS_MAIN(TestNumberExtensions)
#include "tst_number_extensions.moc"
