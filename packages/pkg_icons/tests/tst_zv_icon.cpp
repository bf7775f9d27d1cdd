/*
 * Checks that the icon vocabulary can be drawn and that size, colour and stroke weight come out as
 * asked. The tests render into images and measure pixels, through coverage counts, column sums and
 * sampled colours, instead of comparing with stored pictures. Others check the tables and asset
 * texts that the drawing code relies on.
 */
#include "pkg_icons/assets/zv_icon_tables.h"
#include "pkg_icons/assets/zv_imposition_icons.h"
#include "pkg_icons/assets/zv_lucide_icons_svg.h"
#include "pkg_icons/assets/zv_material_icons_font.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_icons/widgets/zv_svg_icon.h"

#include <QTest>

namespace {

// Counts pixels with any coverage at all, the faint edge pixels of smoothed strokes included.
int coveredPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    }
    return count;
}

// Sum of coverage down one column, in pixels: the drawn width of a horizontal stroke.
double strokeWidthAt(const QImage& image, int x)
{
    // Partly covered pixels add their fraction: rows of 0.3, 1 and 0.3 make a width of 1.6.
    double sum = 0;
    for (int y = 0; y < image.height(); ++y)
        sum += qAlpha(image.pixel(x, y)) / 255.0;
    return sum;
}

} // namespace

class TstZVIcon : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One row per icon, labelled with its name, so that a failure points at the icon. The value
    // travels as an int and is cast back in the test.
    void everyIconIsDrawn_data()
    {
        QTest::addColumn<int>("index");
        for (const ZVIcons icon : ZVIconsHelper::values())
            QTest::newRow(qPrintable(ZVIconsHelper::name(icon))) << int(icon);
    }

    void everyIconIsDrawn()
    {
        QFETCH(int, index);
        const auto icon = ZVIcons(index);
        const bool drawing = ZVIconTables::svgTable().contains(icon);
        // An icon in neither table would render as a null image. When it is in the drawing table
        // its name must also resolve, or render would quietly fall back to a glyph.
        QVERIFY(drawing || ZVIconTables::glyphTable().contains(icon));
        if (drawing)
            QVERIFY(ZVLucideIconsSvg::byName(ZVIconTables::svgTable().value(icon)));
        const QImage image = ZVIcon::render(icon, QColor(Qt::black), 24);
        QCOMPARE(image.size(), QSize(24, 24));
        // More than 12 of the 576 pixels must be touched, which rules out a blank or almost blank
        // picture.
        QVERIFY2(coveredPixels(image) > 12, qPrintable(ZVIconsHelper::toString(icon)));
        // Every drawn pixel takes the colour.
        const QImage red = ZVIcon::render(icon, QColor(Qt::red), 24).convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                const QRgb p = red.pixel(x, y);
                // Compares fully opaque pixels, because premultiplied storage rounds the colour of
                // faint ones. The mask drops the alpha byte before the comparison.
                if (qAlpha(p) == 255)
                    QCOMPARE(p & 0xFFFFFF, QRgb(0xFF0000));
            }
        }
    }

    void drawingsKeepTheirFrame()
    {
        // With an empty list the loop below would pass without checking anything.
        QVERIFY(!ZVLucideIconsSvg::all().isEmpty());
        for (const ZVLucideIconsSvg& drawing : ZVLucideIconsSvg::all()) {
            // The thinning step searches for this exact stroke-width text; a drawing that wrote it
            // otherwise would keep its heavier strokes.
            for (const char* attribute :
                { "width=\"24\"", "height=\"24\"", "viewBox=\"0 0 24 24\"", "fill=\"none\"", "stroke=\"#000000\"",
                    "stroke-width=\"2\"", "stroke-linecap=\"round\"", "stroke-linejoin=\"round\"" })
                QVERIFY2(drawing.svg.contains(QLatin1String(attribute)), qPrintable(drawing.name + u' ' + attribute));
            QVERIFY(!drawing.svg.contains(QLatin1String("<!--")));
        }
        QVERIFY(ZVLucideIconsSvg::licence().contains(QLatin1String("ISC License")));
        QVERIFY(ZVMaterialIconsFont::licence().contains(QLatin1String("Apache License")));
    }

    void svgTableWins()
    {
        // This icon stands in both tables, which makes it fit to show which one is preferred.
        QVERIFY(ZVIconTables::glyphTable().contains(ZVIcons::add));
        QCOMPARE(ZVIconTables::svgTable().value(ZVIcons::add), QStringLiteral("square-plus"));
        QCOMPARE(ZVIconTables::svgTable().value(ZVIcons::compose), QStringLiteral("puzzle"));
        QCOMPARE(ZVIconTables::svgTable().value(ZVIcons::application), QStringLiteral("settings"));
        const QImage viaIcon = ZVIcon::render(ZVIcons::add, QColor(Qt::black), 24);
        // The empty colour means black here, the same as the explicit black passed to ZVIcon
        // above, so the images must match pixel for pixel.
        const QImage drawing = ZVSvgIcon::render(*ZVLucideIconsSvg::byName(QStringLiteral("square-plus")), {}, 24);
        QCOMPARE(viaIcon, drawing);
    }

    void strokesAreThinnedAndScale()
    {
        const ZVLucideIconsSvg* minus = ZVLucideIconsSvg::byName(QStringLiteral("minus"));
        QVERIFY(minus);
        // Column 12 is the middle of a 24 pixel image and crosses the horizontal stroke. The
        // tolerance leaves room for 8-bit coverage.
        QVERIFY(qAbs(strokeWidthAt(ZVSvgIcon::render(*minus, {}, 24), 12) - 1.6) < 0.15);
        // Twice the size doubles the stroke, 1.6 to 3.2, since it scales with the drawing.
        QVERIFY(qAbs(strokeWidthAt(ZVSvgIcon::render(*minus, {}, 48), 24) - 3.2) < 0.25);
    }

    // Drawings are kept once drawn: each colour and size still gets its own.
    void drawingsFollowColourAndSize()
    {
        const ZVLucideIconsSvg* minus = ZVLucideIconsSvg::byName(QStringLiteral("minus"));
        QVERIFY(minus);
        // The colour of the most covered pixel, its coverage taken out.
        const auto inked = [](const QImage& image) {
            // Starts fully transparent, so the first pixel with any coverage replaces it.
            QColor most(Qt::transparent);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    if (c.alpha() > most.alpha())
                        most = c;
                }
            }
            // pixelColor() has already divided the alpha out; leaving it off here makes the result
            // comparable with an opaque colour.
            return QColor(most.red(), most.green(), most.blue());
        };
        QCOMPARE(inked(ZVSvgIcon::render(*minus, QColor(Qt::red), 24)), QColor(Qt::red));
        QCOMPARE(inked(ZVSvgIcon::render(*minus, QColor(Qt::blue), 24)), QColor(Qt::blue));
        // Red once more after blue: a cache that left the colour out of its key would return the
        // wrong picture in this sequence.
        QCOMPARE(inked(ZVSvgIcon::render(*minus, QColor(Qt::red), 24)), QColor(Qt::red));
        QCOMPARE(ZVSvgIcon::render(*minus, QColor(Qt::red), 48).size(), QSize(48, 48));
        // Size 24 at ratio 2 has as many pixels as size 48 at ratio 1, yet must carry its own
        // ratio. That is why the ratio is part of the cache key beside the side.
        const QImage sharp = ZVSvgIcon::render(*minus, QColor(Qt::red), 24, 2.0);
        QCOMPARE(sharp.size(), QSize(48, 48));
        QCOMPARE(sharp.devicePixelRatio(), 2.0);
    }

    void defaultSizeAndColour()
    {
        ZVIcon icon(ZVIcons::folder);
        QCOMPARE(icon.sizeHint(), QSize(24, 24));
        QCOMPARE(ZVIcon::render(ZVIcons::folder).size(), QSize(24, 24));
        // The size hint follows the size given to the constructor, without the widget being shown.
        QCOMPARE(ZVIcon(ZVIcons::folder, {}, 40.0).sizeHint(), QSize(40, 40));
        QVERIFY(ZVIcon::defaultColor().isValid());
    }

    void impositionGlyphs()
    {
        // Ties the icon table to the code points of the drawn set: the two are kept separately and
        // must agree. The casts to uint let QCOMPARE compare plain numbers.
        const ZVIconGlyph glyph = ZVIconTables::glyphTable().value(ZVIcons::anchorHLeft);
        QVERIFY(glyph.font == ZVIconGlyph::Font::Imposition);
        QCOMPARE(uint(glyph.codePoint), 0xF105u);
        QCOMPARE(uint(ZVIconTables::glyphTable().value(ZVIcons::anchorCenterBottom).codePoint), 0xF101u);
        QCOMPARE(uint(ZVIconTables::glyphTable().value(ZVIcons::anchorVBottom).codePoint), 0xF10Du);
        QCOMPARE(ZVImpositionIcons::glyphName(0xF105), QStringLiteral("anchorHLeft"));
        QCOMPARE(ZVImpositionIcons::fontFamily, QStringLiteral("ZVImpositionIcons"));
        // Each glyph is its own picture.
        QSet<QByteArray> pictures;
        // The set drops duplicates, so equal counts mean that no two code points share a document.
        for (const char32_t point : ZVImpositionIcons::codePoints())
            pictures.insert(ZVImpositionIcons::svg(point));
        QCOMPARE(pictures.size(), ZVImpositionIcons::codePoints().size());
    }

    void textForm() { QCOMPARE(ZVIconsHelper::toString(ZVIcons::zoomToggle), QStringLiteral("ZVIcons.zoomToggle")); }
};

// The widgets and the font need a running application object, which this macro creates before the
// tests.
QTEST_MAIN(TstZVIcon)
#include "tst_zv_icon.moc"
