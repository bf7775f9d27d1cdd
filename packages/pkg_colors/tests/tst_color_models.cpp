/*
 * Tests the color models: hex reading and writing, clamping, greys, HSL and CMYK conversion,
 * ordering and text reading. Qt Test runs a slot once for each row that the slot of the same name
 * ending in _data has filled in. Expected values are written out, so a change in rounding shows as
 * a failure. Where clamping would hide a difference, the stored channels are compared instead of
 * the colors.
 */
#include "pkg_colors/models/color_conversions.h"

#include <QTest>

#include <cmath>
#include <limits>

// QCOMPARE calls this to print a color on failure. Alpha is added because RGB::toString leaves it
// out, and two colors differing only there would print alike.
char* toString(const RGB& color)
{
    return QTest::toString(color.toString() + QStringLiteral(" alpha ") + QString::number(color.alpha()));
}

class TestColorModels : public QObject
{
    Q_OBJECT

private slots:
    void shortHexForms_data();
    void shortHexForms();
    void hexToRgb_data();
    void hexToRgb();
    void rgbToHex_data();
    void rgbToHex();
    void channelsReadClamped();
    void greyAndContrast_data();
    void greyAndContrast();
    void hslRoundTrip_data();
    void hslRoundTrip();
    void hslRoundTripOverGrid();
    void hslHueWrapsAndClamps();
    void lightenAndDarken_data();
    void lightenAndDarken();
    void rgbToCmyk_data();
    void rgbToCmyk();
    void cmykEqualityRoundsToSixDecimals();
    void ordering();
    void fromString_data();
    void fromString();
};

void TestColorModels::shortHexForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("hash lower case") << "#ff00aa"
                                     << "FF00AA";
    // Eight digits lose their first two.
    QTest::newRow("alpha first") << "80FF00AA"
                                 << "FF00AA";
    // Three digits are not doubled to six.
    QTest::newRow("short") << "#abc"
                           << "ABC";
    QTest::newRow("transparent any case") << "TransParent"
                                          << "transparent";
    // Only the first hash cuts. The rest, "12#3456", has seven characters, so its first one goes
    // too.
    QTest::newRow("text after the first hash") << "x#12#3456"
                                               << "2#3456";
    QTest::newRow("empty") << ""
                           << "";
}

void TestColorModels::shortHexForms()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(shortHex(text), expected);
}

void TestColorModels::hexToRgb_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RGB>("expected");
    // Tells whether the text has to bring the log line about an invalid code.
    QTest::addColumn<bool>("logged");
    QTest::newRow("six digits") << "FF0010" << RGB(255, 0, 16) << false;
    QTest::newRow("lower case with hash") << "#f0f8ff" << RGB(240, 248, 255) << false;
    QTest::newRow("alpha digits dropped") << "80FF00AA" << RGB(255, 0, 170) << false;
    // Has four characters but is answered before the length check, so nothing is logged.
    QTest::newRow("null word") << "null" << RGB(0, 0, 0) << false;
    // Read as "AB", "C" and an empty pair.
    QTest::newRow("three digits") << "ABC" << RGB(171, 12, 0) << true;
    QTest::newRow("empty") << "" << RGB(0, 0, 0) << true;
    // shortHex returns the word whole. Its eleven characters bring the log line, and none of the
    // pairs "tr", "an" and "sp" reads as hex.
    QTest::newRow("transparent") << "transparent" << RGB(0, 0, 0) << true;
    // Each pair may have its own sign: "+F" is 15, "-1" is -1 and "+A" is 10. The length is six,
    // so nothing is logged.
    QTest::newRow("signed pairs") << "+F-1+A" << RGB(15, -1, 10) << false;
    // Only the length is checked for the log, so "GG" gives 0 without a message.
    QTest::newRow("unreadable pair") << "GG00FF" << RGB(0, 0, 255) << false;
}

void TestColorModels::hexToRgb()
{
    QFETCH(QString, text);
    QFETCH(RGB, expected);
    QFETCH(bool, logged);
    // Has to be announced before the call. The test also fails if the announced message does not
    // come.
    if (logged)
        QTest::ignoreMessage(QtInfoMsg, qPrintable(QStringLiteral("colors Invalid hex color ") + text));
    const RGB color = HEX2RGB(text);
    // == reads clamped channels and would take the -1 of the signed pairs for 0.
    QCOMPARE(color.storedRed(), expected.storedRed());
    QCOMPARE(color.storedGreen(), expected.storedGreen());
    QCOMPARE(color.storedBlue(), expected.storedBlue());
    QCOMPARE(color.alpha(), 255);
}

void TestColorModels::rgbToHex_data()
{
    QTest::addColumn<RGB>("color");
    QTest::addColumn<QString>("hex");
    QTest::newRow("plain") << RGB(255, 0, 16) << "FF0010";
    // Written from the clamped channels: 300 as FF and -5 as 00.
    QTest::newRow("out of range channels") << RGB(300, -5, 16) << "FF0010";
    QTest::newRow("transparent") << RGB(0, 0, 0, 0) << "transparent";
    // Alpha 0 alone does not make a color transparent; a channel that is not 0 keeps the hex code.
    QTest::newRow("alpha 0 with a channel") << RGB(0, 0, 1, 0) << "000001";
    QTest::newRow("opaque black") << RGB(0, 0, 0) << "000000";
}

void TestColorModels::rgbToHex()
{
    QFETCH(RGB, color);
    QFETCH(QString, hex);
    QCOMPARE(color.toHex(), hex);
    QCOMPARE(color.isTransparent(), hex == u"transparent");
}

void TestColorModels::channelsReadClamped()
{
    // The constructor keeps 300 and -5 as they are; the clamping happens in red(), green() and
    // blue().
    const RGB color(300, -5, 16, 7);
    QCOMPARE(color.storedRed(), 300);
    QCOMPARE(color.red(), 255);
    QCOMPARE(color.green(), 0);
    QCOMPARE(color.toString(), QStringLiteral("RGB(255, 0, 16)"));
    QCOMPARE(color, RGB(255, 0, 16, 7));
    // Follows from the line above: equal colors have to share a hash, or a QHash would hold both.
    QCOMPARE(qHash(color), qHash(RGB(255, 0, 16, 7)));
    // Alpha takes part in equality.
    QVERIFY(!(color == RGB(255, 0, 16, 255)));
}

void TestColorModels::greyAndContrast_data()
{
    QTest::addColumn<RGB>("color");
    QTest::addColumn<RGB>("grey");
    QTest::addColumn<RGB>("blackOrWhite");
    QTest::addColumn<RGB>("contrasting");
    const RGB white(255, 255, 255);
    const RGB black(0, 0, 0);
    QTest::newRow("white") << white << white << black << black;
    // the sum in reals is just below 128
    QTest::newRow("mid grey keeps alpha") << RGB(128, 128, 128, 40) << RGB(127, 127, 127, 40) << white << black;
    // This row and the next fix the threshold of 161 from both sides.
    QTest::newRow("below the threshold") << RGB(160, 160, 160) << RGB(160, 160, 160) << white << black;
    QTest::newRow("at the threshold") << RGB(161, 161, 161) << RGB(161, 161, 161) << black << black;
    // The luma is 76.245 + 149.685 = 225.93, cut to 225.
    QTest::newRow("yellow") << RGB(255, 255, 0) << RGB(225, 225, 225) << black << RGB(0, 0, 255);
    // 127 flips to 255 and 128 to 0. The luma is 37.973 + 75.136 = 113.109.
    QTest::newRow("channels either side of 128") << RGB(127, 128, 0) << RGB(113, 113, 113) << white << RGB(255, 0, 255);
}

void TestColorModels::greyAndContrast()
{
    QFETCH(RGB, color);
    QFETCH(RGB, grey);
    QFETCH(RGB, blackOrWhite);
    QFETCH(RGB, contrasting);
    // Only the grey carries the alpha over; the two contrasting colors are opaque.
    QCOMPARE(color.monochrome(), grey);
    QCOMPARE(color.mostContrastingBlackOrWhite(), blackOrWhite);
    QCOMPARE(color.mostContrastingColor(), contrasting);
}

void TestColorModels::hslRoundTrip_data()
{
    QTest::addColumn<RGB>("color");
    QTest::addColumn<QString>("hsl");
    QTest::newRow("red") << RGB(255, 0, 0) << "HSL(0.0, 1.0, 0.5)";
    QTest::newRow("green") << RGB(0, 255, 0) << "HSL(120.0, 1.0, 0.5)";
    // The lightness is half of 128 / 255, as the smallest channel is 0.
    QTest::newRow("navy") << RGB(0, 0, 128) << "HSL(240.0, 1.0, 0.25098039215686274)";
    QTest::newRow("white") << RGB(255, 255, 255) << "HSL(0.0, 0.0, 1.0)";
    QTest::newRow("black") << RGB(0, 0, 0) << "HSL(0.0, 0.0, 0.0)";
    QTest::newRow("alice blue") << RGB(240, 248, 255) << "HSL(208.00000000000003, 1.0, 0.9705882352941176)";
    QTest::newRow("dodger blue") << RGB(30, 144, 255) << "HSL(209.6, 1.0, 0.5588235294117647)";
    // Blue is strongest, so the hue is 64 / 136 + 4 = 4.4706 sixths, which is 268.235 degrees.
    QTest::newRow("purple") << RGB(128, 64, 200) << "HSL(268.2352941176471, 0.5528455284552845, 0.5176470588235293)";
    // Green minus blue is negative here, which needs the added 6 in RGB2HSL.
    QTest::newRow("blue below green hue wraps") << RGB(255, 0, 128) << "HSL(329.88235294117646, 1.0, 0.5)";
    QTest::newRow("dark") << RGB(12, 34, 56) << "HSL(210.0, 0.6470588235294118, 0.13333333333333333)";
}

void TestColorModels::hslRoundTrip()
{
    QFETCH(RGB, color);
    QFETCH(QString, hsl);
    // The alpha of 17 goes in to show that RGB2HSL does not pass it on.
    const HSL converted = RGB2HSL(RGB(color.red(), color.green(), color.blue(), 17));
    // Compares the full digits, so a reordered calculation that changes the last one fails here.
    QCOMPARE(converted.toString(), hsl);
    QCOMPARE(converted.alpha, 255);
    QCOMPARE(HSL2RGB(converted), color);
}

void TestColorModels::hslRoundTripOverGrid()
{
    // 255 is a multiple of 15, so both ends are reached: 18 values a channel, 5832 colors in all.
    for (int r = 0; r < 256; r += 15) {
        for (int g = 0; g < 256; g += 15) {
            for (int b = 0; b < 256; b += 15) {
                const RGB color(r, g, b);
                // A plain comparison instead of QCOMPARE; QFAIL names the first color that does
                // not come back and leaves the slot.
                if (HSL2RGB(RGB2HSL(color)) != color)
                    QFAIL(qPrintable(color.toString()));
            }
        }
    }
}

void TestColorModels::hslHueWrapsAndClamps()
{
    // 360 scales to 1.0 and not to 0, and the wrap in the channel calculation brings it back to
    // the same red.
    QCOMPARE(HSL2RGB(HSL { 360.0, 1.0, 0.5, 255 }), HSL2RGB(HSL { 0.0, 1.0, 0.5, 255 }));
    // saturation and lightness are clamped to 0..1
    QCOMPARE(HSL2RGB(HSL { 0.0, 2.0, 1.5, 0 }), RGB(255, 255, 255));
    // Saturation -1 becomes 0, which gives a grey of 0.5 * 255 = 127.5, rounded to 128.
    QCOMPARE(HSL2RGB(HSL { 0.0, -1.0, 0.5, 0 }), RGB(128, 128, 128));
}

void TestColorModels::lightenAndDarken_data()
{
    QTest::addColumn<RGB>("color");
    QTest::addColumn<int>("amount");
    QTest::addColumn<RGB>("lighter");
    QTest::addColumn<RGB>("darker");
    // 255 moves the lightness by 1, the whole range, so it ends at white or black from any start.
    QTest::newRow("black by all") << RGB(0, 0, 0) << 255 << RGB(255, 255, 255) << RGB(0, 0, 0);
    QTest::newRow("color by all") << RGB(30, 144, 255) << 255 << RGB(255, 255, 255) << RGB(0, 0, 0);
    // Even an amount of 0 goes through HSL and comes back with alpha 255.
    QTest::newRow("alpha is not kept") << RGB(255, 0, 0, 0) << 0 << RGB(255, 0, 0) << RGB(255, 0, 0);
    // lightness 0.5 moves by 51/255 = 0.2
    QTest::newRow("red by a fifth") << RGB(255, 0, 0) << 51 << RGB(255, 102, 102) << RGB(153, 0, 0);
}

void TestColorModels::lightenAndDarken()
{
    QFETCH(RGB, color);
    QFETCH(int, amount);
    QFETCH(RGB, lighter);
    QFETCH(RGB, darker);
    QCOMPARE(lighten(color, amount), lighter);
    QCOMPARE(darken(color, amount), darker);
}

void TestColorModels::rgbToCmyk_data()
{
    QTest::addColumn<RGB>("color");
    QTest::addColumn<QString>("cmyk");
    // The missing decimals are part of the test: black has integer components, unlike the rows
    // with decimals below.
    QTest::newRow("black as integers") << RGB(0, 0, 0) << "CMYK(0, 0, 0, 1)";
    // Negative channels read as 0, so this takes the same branch as black.
    QTest::newRow("clamped black") << RGB(-4, -1, -9) << "CMYK(0, 0, 0, 1)";
    QTest::newRow("white") << RGB(255, 255, 255) << "CMYK(0.0, 0.0, 0.0, 0.0)";
    QTest::newRow("red") << RGB(255, 0, 0) << "CMYK(0.0, 1.0, 1.0, 0.0)";
    // Blue is full, so black is 0 and cyan is 1 - 30 / 255 = 0.88235, rounded to 0.8824.
    QTest::newRow("four decimals") << RGB(30, 144, 255) << "CMYK(0.8824, 0.4353, 0.0, 0.0)";
    // Black is 1 - 102 / 255 = 0.6, and magenta is (0.8 - 0.6) / 0.4 = 0.5.
    QTest::newRow("with black") << RGB(102, 51, 0) << "CMYK(0.0, 0.5, 1.0, 0.6)";
}

void TestColorModels::rgbToCmyk()
{
    QFETCH(RGB, color);
    QFETCH(QString, cmyk);
    const CMYK converted = RGB2CMYKv2(color);
    QCOMPARE(converted.toString(), cmyk);
    QCOMPARE(converted.alpha, 255);
}

void TestColorModels::cmykEqualityRoundsToSixDecimals()
{
    const auto real = CmykComponent::real;
    const CMYK a { real(0.1234564), real(0), real(0), real(1), 255 };
    const CMYK b { real(0.1234561), real(0), real(0), CmykComponent::integer(1), 255 };
    // Both cyans round to 0.123456, and a real 1 equals an integer 1.
    QVERIFY(a == b);
    // 0.123458 still differs in the sixth decimal.
    QVERIFY(!(a == CMYK { real(0.123458), real(0), real(0), real(1), 255 }));
    // Alpha has no tolerance: 254 is not 255.
    QVERIFY(!(a == CMYK { real(0.1234564), real(0), real(0), real(1), 254 }));
    QCOMPARE(toFixed(0.00005), 0.0001);
    // Halves go away from zero on the negative side too.
    QCOMPARE(toFixed(-0.00005), -0.0001);
}

void TestColorModels::ordering()
{
    // Red decides before green and blue are looked at.
    QVERIFY(RGB(1, 0, 0).compareTo(RGB(0, 255, 255)) > 0);
    // Ordering uses the clamped channels and so agrees with ==.
    QVERIFY(RGB(300, 0, 0).compareTo(RGB(255, 0, 0)) == 0);
    QVERIFY(RGB(0, 0, 0, 1).compareTo(RGB(0, 0, 0, 2)) < 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto hsl = [](double hue, double saturation, double lightness) { return HSL { hue, saturation, lightness, 255 }; };
    // The two zeros are equal by value; only the sign bit orders them.
    QVERIFY(hsl(-0.0, 0, 0).compareTo(hsl(0.0, 0, 0)) < 0);
    QVERIFY(hsl(nan, 0, 0).compareTo(hsl(1e300, 0, 0)) > 0);
    // NaN ties with itself here, although nan == nan is false.
    QVERIFY(hsl(nan, 0, 0).compareTo(hsl(nan, 0, 0)) == 0);
    // Saturation decides although the lightness points the other way.
    QVERIFY(hsl(1, 0.5, 0).compareTo(hsl(1, 0.25, 1)) > 0);
    const CMYK integral { CmykComponent::integer(0), CmykComponent::integer(0), CmykComponent::integer(0),
        CmykComponent::integer(1), 255 };
    const CMYK real { CmykComponent::real(0), CmykComponent::real(0), CmykComponent::real(0), CmykComponent::real(1),
        255 };
    // Only the values are ordered, not whether a component is an integer or a real.
    QCOMPARE(integral.compareTo(real), 0);
    // Magenta differs first, so the components after it do not matter.
    const CMYK moreMagenta { CmykComponent::real(0), CmykComponent::real(0.1), {}, {}, 255 };
    QVERIFY(real.compareTo(moreMagenta) < 0);
}

void TestColorModels::fromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<RGB>("expected");
    QTest::newRow("transparent any case") << "TRANSPARENT" << RGB(0, 0, 0, 0);
    // A null QString, unlike the empty one in the next row; both read as black.
    QTest::newRow("missing") << QString() << RGB(0, 0, 0);
    QTest::newRow("empty") << "" << RGB(0, 0, 0);
    QTest::newRow("rgb zero") << "rgb(0,0,0)" << RGB(0, 0, 0);
    // 50% is 127.5 and rounds up to 128; percentages and plain numbers may be mixed.
    QTest::newRow("percentages") << "rgb(50%, 100%, 0)" << RGB(128, 255, 0);
    QTest::newRow("rgba ignores alpha") << "rgba(10, 20, 30, 0.5)" << RGB(10, 20, 30);
    // The hash is removed before the name is looked up.
    QTest::newRow("name after hash") << "#AliceBlue" << RGB(240, 248, 255);
    QTest::newRow("name") << "AliceBlue" << RGB(240, 248, 255);
    QTest::newRow("hex with hash") << "#F0F8FF" << RGB(240, 248, 255);
    QTest::newRow("hex lower case") << "f0f8ff" << RGB(240, 248, 255);
    // A part that does not read gives 0 without spoiling the others.
    QTest::newRow("unreadable parts") << "x,y,z" << RGB(0, 0, 0);
    // Without a percent sign only whole numbers read, so 12.5 gives 0 and not 12.
    QTest::newRow("decimal without percent") << "rgb(12.5,0,0)" << RGB(0, 0, 0);
    // 12.5 * 2.55 is 31.875, rounded to 32.
    QTest::newRow("decimal percent") << "rgb(12.5%,0,0)" << RGB(32, 0, 0);
    // Parentheses are not needed, and the missing third part gives 0.
    QTest::newRow("two parts") << "7, 8" << RGB(7, 8, 0);
    // Reading does not clamp; the values stay in the stored channels.
    QTest::newRow("out of range kept") << "rgb(300,-5,0)" << RGB(300, -5, 0);
    QTest::newRow("print color name") << "Yellow 012 C" << RGB(255, 215, 0);
}

void TestColorModels::fromString()
{
    QFETCH(QString, text);
    QFETCH(RGB, expected);
    const RGB color = RGB::fromString(text);
    // Stored channels again, as the out of range row would pass with clamped ones.
    QCOMPARE(color.storedRed(), expected.storedRed());
    QCOMPARE(color.storedGreen(), expected.storedGreen());
    QCOMPARE(color.storedBlue(), expected.storedBlue());
    QCOMPARE(color.alpha(), expected.alpha());
}

// Runs without a GUI application, as nothing here needs a window.
QTEST_GUILESS_MAIN(TestColorModels)
#include "tst_color_models.moc"
