/*
 * Pins down the exact results of the colour, size, offset and rectangle helpers, plus the global
 * key that tracks the root widget. Most conversions are table-driven: a _data function supplies
 * rows and the function of the same name compares each row. The expected values include rounding,
 * clamping and special texts, so a changed formula shows up as a changed number.
 */
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_core_vantle/extensions/geometry_extension.h"
#include "pkg_core_vantle/extensions/navigator_key.h"

#include <QApplication>
#include <QTest>

#include <cmath>
#include <stdexcept>

class TestToolkitExtensions : public QObject
{
    Q_OBJECT

private slots:
    void hexTexts_data();
    void hexTexts();
    void fromHex_data();
    void fromHex();
    void fromHexRejectsNonHex();
    void valuesAndRgb();
    void lightenAndDarken_data();
    void lightenAndDarken();
    void greyAndContrast();
    void cmykText_data();
    void cmykText();
    void millimetresToPoints();
    void sizes();
    void toRatio_data();
    void toRatio();
    void pdflibText_data();
    void pdflibText();
    void navigatorKeyFollowsRoot();
};

// toHex puts alpha in front of red, green and blue, while toHtmlHex leaves it out. The word
// "transparent" stands for the colour with all four parts 0; red with alpha 0 is still written in
// digits.
void TestToolkitExtensions::hexTexts_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("hex");
    QTest::newRow("opaque red") << QColor(255, 0, 0) << "FF0000"
                                << "FFFF0000";
    QTest::newRow("transparent") << QColor(0, 0, 0, 0) << "transparent"
                                 << "transparent";
    QTest::newRow("red with alpha 0") << QColor(255, 0, 0, 0) << "FF0000"
                                      << "00FF0000";
    // Each part takes two digits, so (1, 2, 3, 4) gives 04 for alpha and then 01 02 03.
    QTest::newRow("leading zeros") << QColor(1, 2, 3, 4) << "010203"
                                   << "04010203";
}

void TestToolkitExtensions::hexTexts()
{
    QFETCH(QColor, color);
    QFETCH(QString, html);
    QFETCH(QString, hex);
    QCOMPARE(ColorExtension::toHtmlHex(color), html);
    QCOMPARE(ColorExtension::toHex(color), hex);
}

// Six digits get alpha 255, eight digits start with alpha (80 is 128). Other lengths are taken as
// a plain number: "abc" is 0x00000ABC, which gives red 0, green 0x0A = 10, blue 0xBC = 188 and
// alpha 0.
void TestToolkitExtensions::fromHex_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::newRow("six digits with hash") << "#FF0000" << QColor(255, 0, 0);
    QTest::newRow("six digits") << "00ff80" << QColor(0, 255, 128);
    QTest::newRow("eight digits keep alpha") << "80FF0000" << QColor(255, 0, 0, 128);
    QTest::newRow("eight digits with hash") << "#80FF0000" << QColor(255, 0, 0, 128);
    QTest::newRow("zero") << "0" << QColor(0, 0, 0, 0);
    QTest::newRow("hash zero") << "#0" << QColor(0, 0, 0, 0);
    QTest::newRow("transparent") << "transparent" << QColor(0, 0, 0, 0);
    // any other length is read unchanged: a low value with alpha 0
    QTest::newRow("short text") << "abc" << QColor(0, 10, 188, 0);
}

void TestToolkitExtensions::fromHex()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QCOMPARE(ColorExtension::fromHex(text), color);
}

void TestToolkitExtensions::fromHexRejectsNonHex()
{
    // The length and the hash are fine here; the digits alone cause the exception.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)ColorExtension::fromHex(QStringLiteral("#GG0000")));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)ColorExtension::fromHex(QString()));
    // what toHex writes reads back
    const QColor color(12, 34, 56, 78);
    QCOMPARE(ColorExtension::fromHex(ColorExtension::toHex(color)), color);
}

void TestToolkitExtensions::valuesAndRgb()
{
    QCOMPARE(ColorExtension::valueInt8(QColor(255, 255, 255)), 0xFFFFFFFFu);
    // Alpha fills the highest byte, followed by red, green and blue.
    QCOMPARE(ColorExtension::valueInt8(QColor(1, 2, 3, 4)), 0x04010203u);
    QCOMPARE(ColorExtension::toRGB(QColor(10, 20, 30, 40)), RGB(10, 20, 30, 40));
    // Out-of-range parts are not treated alike: 300 and -5 are clamped to 255 and 0, but alpha 384
    // keeps its low byte, 384 - 256 = 128.
    QCOMPARE(RgbExtension::toColor(RGB(300, -5, 16, 256 + 128)), QColor(255, 0, 16, 128));
}

void TestToolkitExtensions::lightenAndDarken_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("amount");
    QTest::addColumn<QColor>("lighter");
    QTest::addColumn<QColor>("darker");
    QTest::newRow("no amount") << QColor(30, 144, 255) << 0 << QColor(30, 144, 255) << QColor(30, 144, 255);
    // 255 becomes 100 on the library's 0..255 scale: lightness 100/255
    QTest::newRow("black by all") << QColor(0, 0, 0) << 255 << QColor(100, 100, 100) << QColor(0, 0, 0);
    // An amount of 10 is about 4 on that scale. Pure red has lightness 0.5, and moving it by 4/255
    // shifts the channels by twice as much: 0 rises to 8 when lightened, 255 falls to 247 when
    // darkened.
    QTest::newRow("alpha kept") << QColor(255, 0, 0, 128) << 10 << QColor(255, 8, 8, 128) << QColor(247, 0, 0, 128);
}

void TestToolkitExtensions::lightenAndDarken()
{
    QFETCH(QColor, color);
    QFETCH(int, amount);
    QFETCH(QColor, lighter);
    QFETCH(QColor, darker);
    QCOMPARE(ColorExtension::lighten(color, amount), lighter);
    QCOMPARE(ColorExtension::darken(color, amount), darker);
}

void TestToolkitExtensions::greyAndContrast()
{
    // Grey 128 comes out as 127, one step lower, and alpha is carried over.
    QCOMPARE(ColorExtension::monochrome(QColor(128, 128, 128, 40)), QColor(127, 127, 127, 40));
    // Grey 160 still gets white, although it is lighter than the middle of the range. The next
    // line shows that the answer is opaque whatever the alpha of the input.
    QCOMPARE(ColorExtension::mostContrastingBlackOrWhite(QColor(160, 160, 160)), QColor(255, 255, 255));
    QCOMPARE(ColorExtension::mostContrastingBlackOrWhite(QColor(255, 255, 0, 3)), QColor(0, 0, 0));
}

void TestToolkitExtensions::cmykText_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("cmyk");
    // With blue at 255 the black part is 0, so cyan is 1 - 30/255 = 0.8824 and magenta is 1 -
    // 144/255 = 0.4353.
    QTest::newRow("dodger blue") << QColor(30, 144, 255) << "cmyk(0.8824,0.4353,0.0,0.0)";
    // Black and the all-zero colour are written with whole numbers, unlike white below. Their red,
    // green and blue are equal, so alpha alone decides between a last part of 1 and 0.
    QTest::newRow("opaque black") << QColor(0, 0, 0) << "cmyk(0,0,0,1)";
    QTest::newRow("transparent") << QColor(0, 0, 0, 0) << "cmyk(0,0,0,0)";
    QTest::newRow("white") << QColor(255, 255, 255) << "cmyk(0.0,0.0,0.0,0.0)";
}

void TestToolkitExtensions::cmykText()
{
    QFETCH(QColor, color);
    QFETCH(QString, cmyk);
    QCOMPARE(ColorExtension::toCmyk(color), cmyk);
}

void TestToolkitExtensions::millimetresToPoints()
{
    const QRectF a4 = RectExtension::mm2pt(QRectF(QPointF(0, 0), QPointF(210, 297)));
    // A point is 1/72 inch and an inch is 25.4 mm, so 210 mm becomes 210 * 72 / 25.4.
    QCOMPARE(a4.right(), 595.2755905511812);
    QCOMPARE(a4.bottom(), 841.8897637795277);
    // A rectangle away from the origin shows that position and extent are both scaled: left 10 and
    // width 30 - 10 = 20.
    const QRectF moved = RectExtension::mm2pt(QRectF(QPointF(10, 20), QPointF(30, 25)));
    QCOMPARE(moved.left(), 10 * kMillimetresToPoints);
    QCOMPARE(moved.width(), 20 * kMillimetresToPoints);
    QCOMPARE(SizeExtension::mm2pt(QSizeF(210, 297)), QSizeF(210 * kMillimetresToPoints, 297 * kMillimetresToPoints));
    QCOMPARE(OffsetExtension::mm2pt(QPointF(1, -2)), QPointF(kMillimetresToPoints, -2 * kMillimetresToPoints));
    // Rounds to six decimals, to the nearest value: 2.0000004 drops to 2.0, while -0.0000006 below
    // goes to -0.000001 and not to 0.
    QCOMPARE(SizeExtension::toPrecision(QSizeF(1.23456789, 2.0000004)), QSizeF(1.234568, 2.0));
    QCOMPARE(OffsetExtension::toPrecision(QPointF(-0.0000006, 3.5)), QPointF(-0.000001, 3.5));
}

void TestToolkitExtensions::sizes()
{
    QCOMPARE(SizeExtension::centerOffset(QSizeF(10, 5)), QPointF(5, 2.5));
    // The amount is the total change per dimension, not per side: 10 - 2 = 8 and 5 - 2 = 3.
    QCOMPARE(SizeExtension::deflate(QSizeF(10, 5), 2), QSizeF(8, 3));
    QCOMPARE(SizeExtension::inflate(QSizeF(10, 5), 2), QSizeF(12, 7));
    QVERIFY(!SizeExtension::isNotEmpty(QSizeF(0, 10)));
    QVERIFY(!SizeExtension::isNotEmpty(QSizeF(10, -1)));
    QVERIFY(SizeExtension::isNotEmpty(QSizeF(1, 1)));
    // NaN counts as not empty. Comparisons with NaN are false, so rewriting the check from "not <=
    // 0" to "> 0" would turn this answer round.
    QVERIFY(SizeExtension::isNotEmpty(QSizeF(std::nan(""), 1)));
}

// The image keeps its proportions and is scaled by one of the two side ratios. For 200 x 200 in
// 100 x 50 these are 0.5 and 0.25: fitting takes the smaller (50 x 50), covering the larger (100 x
// 100).
void TestToolkitExtensions::toRatio_data()
{
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QSizeF>("image");
    QTest::addColumn<bool>("larger");
    QTest::addColumn<QSizeF>("expected");
    QTest::newRow("fit") << QSizeF(100, 50) << QSizeF(200, 200) << false << QSizeF(50, 50);
    QTest::newRow("cover") << QSizeF(100, 50) << QSizeF(200, 200) << true << QSizeF(100, 100);
    // Small images are enlarged too: the ratios are 10 and 2.5, and 2.5 gives 25 x 50.
    QTest::newRow("fit upwards") << QSizeF(100, 50) << QSizeF(10, 20) << false << QSizeF(25, 50);
}

void TestToolkitExtensions::toRatio()
{
    QFETCH(QSizeF, box);
    QFETCH(QSizeF, image);
    QFETCH(bool, larger);
    QFETCH(QSizeF, expected);
    QCOMPARE(SizeExtension::toRatio(box, image, larger), expected);
}

void TestToolkitExtensions::pdflibText_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole values") << QRectF(0, 0, 1, 1) << "0.0 0.0 1.0 1.0";
    // The last two numbers are the right and bottom edges; width and height would read 20.5 and
    // 20.0. Whole values keep one decimal.
    QTest::newRow("mixed") << QRectF(QPointF(10, 20), QPointF(30.5, 40)) << "10.0 20.0 30.5 40.0";
    QTest::newRow("rounded to 6 decimals") << QRectF(QPointF(0.12345678, 0), QPointF(1, 2)) << "0.123457 0.0 1.0 2.0";
}

void TestToolkitExtensions::pdflibText()
{
    QFETCH(QRectF, rect);
    QFETCH(QString, text);
    QCOMPARE(RectExtension::toPdflib(rect), text);
}

void TestToolkitExtensions::navigatorKeyFollowsRoot()
{
    // The key is global, so this holds as long as no earlier test leaves a widget in it.
    QCOMPARE(navigatorKey.currentContext(), nullptr);
    auto* root = new QWidget;
    navigatorKey.setCurrentContext(root);
    QCOMPARE(navigatorKey.currentContext(), root);
    // Deleting the widget must clear the key by itself, otherwise it would hand out a dangling
    // pointer.
    delete root;
    QCOMPARE(navigatorKey.currentContext(), nullptr);
}

QTEST_MAIN(TestToolkitExtensions)
#include "tst_toolkit_extensions.moc"
