/*
 * Checks the canvas painters by drawing into small images and reading single pixels back. paintMm
 * sets up a painter that works in millimetres, and at() turns a millimetre position into the pixel
 * beneath it, so expected values can be written in page units. Shape painters get bare
 * ElementProperties, while the grid and guide line painters need a canvas loaded from JSON, since
 * they depend on its selection. Placement, cropping and the loading indicator are compared as
 * rectangles, without drawing.
 */
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/elements/plumetta_image.h"
#include "pkg_plumetta/elements/plumetta_page.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/painters/image_painter.h"
#include "pkg_plumetta/painters/page_painters.h"
#include "pkg_plumetta/painters/selection_painters.h"
#include "pkg_plumetta/painters/shape_painters.h"

#include <QPainter>
#include <QTest>

#include <functional>

namespace {

// Pixels per millimetre in the test images; painters draw without antialiasing here, so edges are sharp.
constexpr int k = 4;
// Fill and outline colours that differ from each other and from the white background. With sharp
// edges a pixel holds exactly one of them, so the tests can compare colours for equality.
const QColor red(255, 0, 0);
const QColor blue(0, 0, 255);

// The size is in millimetres: 50 x 30 gives an image of 200 x 120 pixels. The scale on the painter
// lets draw() use the same millimetres.
QImage paintMm(QSizeF size, const std::function<void(QPainter*)>& draw, QColor background = Qt::white)
{
    QImage image(int(size.width() * k), int(size.height() * k), QImage::Format_ARGB32);
    image.fill(background);
    QPainter painter(&image);
    painter.scale(k, k);
    draw(&painter);
    return image;
}

// Rounds down to the pixel that contains the point: 47.9 mm is 191.6, so pixel 191, the last one
// before 48 mm. A point on the right or bottom border of the image would already lie outside it.
QColor at(const QImage& image, double x, double y)
{
    return image.pixelColor(int(x * k), int(y * k));
}

// Red fill and blue outline; whatever else a test needs, such as radius, angles or line mode, it
// sets on the returned copy.
ElementProperties shape(QSizeF size, double strokeWidth)
{
    ElementProperties p;
    p.size = size;
    p.fillColors = { red };
    p.strokeColor = blue;
    p.strokeWidth = strokeWidth;
    return p;
}

enum class Seen
{
    fill,
    stroke,
    background
};

// A colour that is none of the three, such as a blend, gives a value that equals no expected one,
// so the row fails instead of passing as the nearest match.
Seen classify(const QColor& c)
{
    if (c == red)
        return Seen::fill;
    if (c == blue)
        return Seen::stroke;
    if (c == QColor(Qt::white))
        return Seen::background;
    return Seen(-1);
}

// Element models are looked up in the returned canvas by id, and painters are given its plain
// pointer, so the caller has to keep the canvas while it uses either.
std::unique_ptr<CanvasModel> loadDocument(const QByteArray& json)
{
    auto canvas = std::make_unique<CanvasModel>();
    canvas->fromMap(nullptr, JsonObjectV2::fromJsonString(QString::fromUtf8(json)).heldMap());
    return canvas;
}

} // namespace

// Has to stand outside the unnamed namespace, because the macro specialises a Qt template at
// global scope.
Q_DECLARE_METATYPE(Seen)

class TestCanvasPainters : public QObject
{
    Q_OBJECT

private slots:
    void rectangle_data();
    void rectangle();
    void ovals_data();
    void ovals();
    void lineModes_data();
    void lineModes();
    void tints();
    void emptyFillDrawsNothing();
    void triangle();
    void gridRows_data();
    void gridRows();
    void gridAlpha();
    void cropMarks_data();
    void cropMarks();
    void pageColor();
    void guideLines();
    void imagePlacement_data();
    void imagePlacement();
    void trimboxCrop();
    void selectionMarks_data();
    void selectionMarks();
    void imageOpacity();
    void aPictureShownTwiceIsScaledDownOnce();
    void loadingIndicator_data();
    void loadingIndicator();
};

void TestCanvasPainters::rectangle_data()
{
    QTest::addColumn<double>("radius");
    QTest::addColumn<double>("strokeWidth");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<Seen>("seen");
    // 50 x 30, stroke 2: the outline covers 0..2 mm on each side and the fill starts at 2.
    QTest::newRow("outer edge stroked") << 0.0 << 2.0 << QPointF(0.3, 15) << Seen::stroke;
    // Pixel 7, the last of the 8 pixels that 2 mm of outline cover.
    QTest::newRow("inside the outline") << 0.0 << 2.0 << QPointF(1.8, 15) << Seen::stroke;
    // Pixel 8 in both directions, the first one past the outline.
    QTest::newRow("fill starts at 2") << 0.0 << 2.0 << QPointF(2.1, 2.1) << Seen::fill;
    // Pixel (191, 111), the last of the fill, as 48 mm and 28 mm begin at pixels 192 and 112.
    QTest::newRow("fill ends at 48") << 0.0 << 2.0 << QPointF(47.9, 27.9) << Seen::fill;
    QTest::newRow("right outline") << 0.0 << 2.0 << QPointF(48.2, 15) << Seen::stroke;
    QTest::newRow("square corner") << 0.0 << 2.0 << QPointF(0.2, 0.2) << Seen::stroke;
    // Same outline as above, but the rounding leaves this point outside the shape.
    QTest::newRow("round corner is cut") << 5.0 << 2.0 << QPointF(0.3, 0.3) << Seen::background;
    QTest::newRow("round fill from the stroke box") << 5.0 << 2.0 << QPointF(25, 15) << Seen::fill;
    QTest::newRow("round outline on the side") << 5.0 << 2.0 << QPointF(0.3, 15) << Seen::stroke;
    // The outline colour is still set, so it is the width of 0 that must suppress the outline and
    // let the fill reach the edge.
    QTest::newRow("no stroke width: no outline") << 0.0 << 0.0 << QPointF(0.3, 15) << Seen::fill;
}

void TestCanvasPainters::rectangle()
{
    QFETCH(double, radius);
    QFETCH(double, strokeWidth);
    QFETCH(QPointF, point);
    QFETCH(Seen, seen);
    ElementProperties p = shape(QSizeF(50, 30), strokeWidth);
    p.radius = radius;
    const QImage image = paintMm(p.size, [&](QPainter* painter) { RectanglePainter(p).paint(painter, p.size); });
    QCOMPARE(classify(at(image, point.x(), point.y())), seen);
}

// The circle has its centre at (20, 20) and a radius of 20. In the quarter row, (28, 28) lies on
// the centre's side of the chord from (40, 20) to (20, 40), as 28 + 28 is less than 60. Finding
// fill there shows that the part is a sector reaching the centre, not a piece cut off by the
// chord.
void TestCanvasPainters::ovals_data()
{
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("end");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<Seen>("seen");
    QTest::newRow("full oval, upper left") << 0.0 << 360.0 << QPointF(12, 12) << Seen::fill;
    // About 26.9 mm from the centre, beyond the radius of 20.
    QTest::newRow("full oval, corner outside") << 0.0 << 360.0 << QPointF(1, 1) << Seen::background;
    // Clockwise from 3 o'clock to 6 o'clock: the lower right quarter.
    QTest::newRow("quarter, lower right") << 0.0 << 90.0 << QPointF(28, 28) << Seen::fill;
    QTest::newRow("quarter, upper right") << 0.0 << 90.0 << QPointF(28, 12) << Seen::background;
    QTest::newRow("quarter, lower left") << 0.0 << 90.0 << QPointF(12, 28) << Seen::background;
    // The point lies due left of the centre, at 180 degrees, in the middle of the range.
    QTest::newRow("half from 6 to 12 o'clock, left") << 90.0 << 270.0 << QPointF(8, 20) << Seen::fill;
    QTest::newRow("half from 6 to 12 o'clock, right") << 90.0 << 270.0 << QPointF(32, 20) << Seen::background;
}

void TestCanvasPainters::ovals()
{
    QFETCH(double, start);
    QFETCH(double, end);
    QFETCH(QPointF, point);
    QFETCH(Seen, seen);
    ElementProperties p = shape(QSizeF(40, 40), 0);
    p.startAngle = start;
    p.endAngle = end;
    const QImage image = paintMm(p.size, [&](QPainter* painter) { CirclePainter(p).paint(painter, p.size); });
    QCOMPARE(classify(at(image, point.x(), point.y())), seen);
}

// A row names one point on the line and one off it, chosen so that another mode would fail. The
// two diagonals swap their points: (2, 9) is on north_east and (2, 1) is on south_east.
void TestCanvasPainters::lineModes_data()
{
    QTest::addColumn<LineMode>("mode");
    QTest::addColumn<QPointF>("on");
    QTest::addColumn<QPointF>("off");
    // A box of 20 x 10.
    QTest::newRow("north") << LineMode::north << QPointF(10, 1) << QPointF(2, 5);
    // The line rises from (0, 10) to (20, 0), losing half a millimetre of y for each millimetre of
    // x, so at x = 2 it is at y = 9.
    QTest::newRow("north_east") << LineMode::north_east << QPointF(2, 9) << QPointF(2, 1);
    QTest::newRow("east") << LineMode::east << QPointF(2, 5) << QPointF(10, 1);
    QTest::newRow("south_east") << LineMode::south_east << QPointF(2, 1) << QPointF(2, 9);
}

void TestCanvasPainters::lineModes()
{
    QFETCH(LineMode, mode);
    QFETCH(QPointF, on);
    QFETCH(QPointF, off);
    ElementProperties p = shape(QSizeF(20, 10), 1);
    p.lineMode = mode;
    const QImage image = paintMm(p.size, [&](QPainter* painter) { LinePainter(p).paint(painter, p.size); });
    QCOMPARE(at(image, on.x(), on.y()), blue);
    QCOMPARE(at(image, off.x(), off.y()), QColor(Qt::white));
    // Pixels cannot tell in which direction a line runs, so the end points are compared as well:
    // start at the lower left, end at the upper right.
    if (mode == LineMode::north_east)
        QCOMPARE(LinePainter::endPoints(mode, p.size), QLineF(0, 10, 20, 0));
}

void TestCanvasPainters::tints()
{
    ElementProperties p = shape(QSizeF(20, 20), 2);
    // The first tint, 128, stands for lightening by 255 - 128 = 127. The second tint and the
    // second colour must have no effect.
    p.fillTints = { 128, 0 };
    p.fillColors = { red, blue };
    // Tints the outline independently of the fill; the pixel at 0.3 mm, within the 2 mm outline,
    // must come out lighter than plain blue.
    p.strokeTint = 0;
    QImage image = paintMm(p.size, [&](QPainter* painter) { RectanglePainter(p).paint(painter, p.size); });
    const QColor fill = at(image, 10, 10);
    // Only the first colour and tint count; a lower tint lightens the colour.
    QCOMPARE(fill, ColorExtension::lighten(red, 127));
    QVERIFY(fill.lightnessF() > red.lightnessF());
    QVERIFY(at(image, 0.3, 10).lightnessF() > blue.lightnessF());
    // A line takes its colour as it is, whatever its tint.
    p.lineMode = LineMode::east;
    // strokeTint is still 0 here, yet the line must be pure blue, unlike the rectangle's outline.
    image = paintMm(p.size, [&](QPainter* painter) { LinePainter(p).paint(painter, p.size); });
    QCOMPARE(at(image, 10, 10), blue);
    // The top of the range: lightening by 255 - 255 = 0 leaves the red as it is.
    p.fillTints = { 255 };
    image = paintMm(p.size, [&](QPainter* painter) { RectanglePainter(p).paint(painter, p.size); });
    QCOMPARE(at(image, 10, 10), red);
}

// Without a fill colour the outline is dropped too, although its colour and a width of 2 are set.
// Whole images are compared, so a single stray pixel fails the test.
void TestCanvasPainters::emptyFillDrawsNothing()
{
    ElementProperties p = shape(QSizeF(20, 20), 2);
    p.fillColors = {};
    const QImage blank = paintMm(p.size, [](QPainter*) { });
    QCOMPARE(paintMm(p.size, [&](QPainter* painter) { RectanglePainter(p).paint(painter, p.size); }), blank);
    QCOMPARE(paintMm(p.size, [&](QPainter* painter) { CirclePainter(p).paint(painter, p.size); }), blank);
    QCOMPARE(paintMm(p.size, [&](QPainter* painter) { TrianglePainter(p).paint(painter, p.size); }), blank);
}

// The points fit an apex at the top centre and a base along the bottom. At y = 2 the shape spans
// about 18 to 22, so x = 20 is inside and x = 2 is not; at y = 19.5 it spans about 0.5 to 39.5, so
// x = 2 is inside.
void TestCanvasPainters::triangle()
{
    ElementProperties p = shape(QSizeF(40, 20), 0);
    const QImage image = paintMm(p.size, [&](QPainter* painter) { TrianglePainter(p).paint(painter, p.size); });
    QCOMPARE(at(image, 20, 2), red);
    QCOMPARE(at(image, 2, 2), QColor(Qt::white));
    QCOMPARE(at(image, 2, 19.5), red);
}

void TestCanvasPainters::gridRows_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("line");
    // A grid of 30 x 20; rows at 0, 6, 12 and 18, the edges down to 18.
    QTest::newRow("row at 6") << 6.0 << QPointF(10, 6) << true;
    QTest::newRow("row at 18") << 6.0 << QPointF(10, 18) << true;
    // Halfway between the rows at 6 and 12.
    QTest::newRow("between rows") << 6.0 << QPointF(10, 9) << false;
    QTest::newRow("left edge above the last row") << 6.0 << QPointF(0.05, 17) << true;
    // The next row would be at 24, below the height of 20, so the side edges end at 18 and leave
    // the last 2 mm empty.
    QTest::newRow("left edge stops at the last row") << 6.0 << QPointF(0.05, 19) << false;
    // With a spacing of 0 or less there are no rows to step through, and the plain outline is
    // drawn. Its sides run the full height, so this point, empty at spacing 6, now has a line.
    QTest::newRow("no spacing: the box") << 0.0 << QPointF(0.05, 19) << true;
    QTest::newRow("no spacing: no rows") << 0.0 << QPointF(10, 6) << false;
    QTest::newRow("negative spacing: the box") << -3.0 << QPointF(10, 0.05) << true;
}

void TestCanvasPainters::gridRows()
{
    QFETCH(double, spacing);
    QFETCH(QPointF, point);
    QFETCH(bool, line);
    auto canvas = loadDocument(R"({"type":"plumetta","id":"plumetta","children":[{"type":"page","id":"p",
        "size":{"width":100,"height":100},"children":[{"type":"grid","id":"g","size":{"width":30,"height":20}}]}]})");
    ElementModel* grid = canvas->modelById(QStringLiteral("g"));
    // Set on the properties directly, so zero and negative values reach the painter whatever
    // loading would make of them.
    grid->properties()->spacing = spacing;
    const QImage image
        = paintMm(QSizeF(30, 20), [&](QPainter* painter) { GridPainter(canvas.get(), grid).paint(painter, QSizeF(30, 20)); });
    // Nothing is selected, and gridAlpha expects a faint alpha of 10 in that state, so the test
    // asks whether the pixel differs from white rather than for a certain colour.
    QCOMPARE(at(image, point.x(), point.y()) != QColor(Qt::white), line);
}

void TestCanvasPainters::gridAlpha()
{
    auto canvas = loadDocument(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p","children":[{"type":"grid","id":"g","spacing":5},{"type":"text","id":"t"}]},
        {"type":"page","id":"q","children":[{"type":"text","id":"u"}]}]})");
    // One painter serves all the checks below, so lineAlpha() has to follow the canvas's current
    // selection rather than the one at construction.
    const GridPainter painter(canvas.get(), canvas->modelById(QStringLiteral("g")));
    QCOMPARE(painter.lineAlpha(), 10);
    // The text is on the same page as the grid, which brings the lines out.
    canvas->setSelected(nullptr, { canvas->modelById(QStringLiteral("t")) });
    QCOMPARE(painter.lineAlpha(), 100);
    // Selecting the page itself does not count as selecting something on it.
    canvas->setSelected(nullptr, { canvas->modelById(QStringLiteral("p")) });
    QCOMPARE(painter.lineAlpha(), 10);
    // An element on another page leaves this grid faint.
    canvas->setSelected(nullptr, { canvas->modelById(QStringLiteral("u")) });
    QCOMPARE(painter.lineAlpha(), 10);
}

// With the sheet of 210 x 297 starting at (10, 10), its right edge is at x = 220 and its bottom
// edge at y = 307. Marks lie in the margin in line with these edges and stop short of the corners.
void TestCanvasPainters::cropMarks_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("black");
    // An A4 page: its item is 230 x 317 with the sheet at (10, 10).
    QTest::newRow("top left mark") << QPointF(10, 3.5) << true;
    // 1.5 mm above the corner, where the mark has already ended.
    QTest::newRow("gap before the corner") << QPointF(10, 8.5) << false;
    // Far from any corner: the edge of the sheet is drawn as well as the marks.
    QTest::newRow("left edge") << QPointF(10, 100) << true;
    QTest::newRow("top right side mark") << QPointF(226, 10) << true;
    QTest::newRow("gap right of the corner") << QPointF(221.5, 10) << false;
    QTest::newRow("bottom right mark") << QPointF(220, 312) << true;
    QTest::newRow("bottom left side mark") << QPointF(3, 307) << true;
    QTest::newRow("margin corner") << QPointF(3, 3) << false;
}

void TestCanvasPainters::cropMarks()
{
    QFETCH(QPointF, point);
    QFETCH(bool, black);
    const QSizeF size(230, 317);
    const QImage image = paintMm(size, [&](QPainter* painter) { RegistrationMarksPainter().paint(painter, size); });
    QCOMPARE(at(image, point.x(), point.y()) == QColor(Qt::black), black);
}

void TestCanvasPainters::pageColor()
{
    ElementProperties page;
    // A page without a fill colour is white, whereas the shape painters draw nothing in that case.
    page.fillColors = {};
    QCOMPARE(PlumettaPage::pageColor(page), QColor(Qt::white));
    page.fillColors = { red };
    page.fillTints = { 255 };
    QCOMPARE(PlumettaPage::pageColor(page), red);
    // As with shapes, a tint below 255 lightens the colour.
    page.fillTints = { 100 };
    QVERIFY(PlumettaPage::pageColor(page).lightnessF() > red.lightnessF());
}

void TestCanvasPainters::guideLines()
{
    const char* document = R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p","size":{"width":100,"height":60},"children":[{"type":"rectangle","id":"r"}]},
        {"type":"page","id":"q","children":[{"type":"rectangle","id":"s"}]}]})";
    auto canvas = loadDocument(document);
    const GuideLinesPainter painter(canvas.get(), canvas->modelById(QStringLiteral("p")));
    // The page of 100 x 60 with a margin of 10 on all sides.
    const QSizeF size(120, 80);
    // Samples (60, 20): on the vertical centre line, as 60 is half of 120, but away from the
    // horizontal one at 40. A hit therefore comes from the vertical guide.
    const auto centre = [&] {
        const QImage image = paintMm(size, [&](QPainter* p) { painter.paint(p, size); });
        return at(image, 60, 20);
    };
    QVERIFY(!painter.isShowing());
    canvas->setSelected(nullptr, { canvas->modelById(QStringLiteral("r")) });
    QVERIFY(painter.isShowing());
    QVERIFY(centre() != QColor(Qt::white));
    // Rotating hides the guides even though the selection has not changed.
    canvas->setRotating(nullptr, true);
    QVERIFY(!painter.isShowing());
    canvas->setRotating(nullptr, false);
    // Snapping is switched off through the document, so a second canvas is loaded from the same
    // text with withSnap added after the root's id.
    auto withoutSnap = loadDocument(QByteArray(document).replace("\"id\":\"plumetta\",", "\"id\":\"plumetta\",\"withSnap\":false,"));
    withoutSnap->setSelected(nullptr, { withoutSnap->modelById(QStringLiteral("r")) });
    QVERIFY(!withoutSnap->withSnap());
    QVERIFY(!GuideLinesPainter(withoutSnap.get(), withoutSnap->modelById(QStringLiteral("p"))).isShowing());
    // The selected element now belongs to page q, so the guides of page p must disappear.
    canvas->setSelected(nullptr, { canvas->modelById(QStringLiteral("s")) });
    QVERIFY(!painter.isShowing());
    // Calls paint() while isShowing() is false, so painting itself must leave the pixel white and
    // not rely on the caller to check first.
    QCOMPARE(centre(), QColor(Qt::white));
}

void TestCanvasPainters::imagePlacement_data()
{
    QTest::addColumn<BoxFit>("fit");
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<double>("cropScale");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<QRectF>("destination");
    const QRectF whole(0, 0, 1200, 800);
    // The width decides: 60 / 1200 = 0.05, so the height is 800 x 0.05 = 40, and the 20 mm left
    // over are split into 10 above and 10 below.
    QTest::newRow("contain") << BoxFit::contain << whole << 1.0 << QSizeF(60, 60) << whole << QRectF(0, 10, 60, 40);
    QTest::newRow("fill") << BoxFit::fill << whole << 1.0 << QSizeF(60, 60) << whole << QRectF(0, 0, 60, 60);
    // The height decides: 40 / 800 = 0.05, so the box shows 40 / 0.05 = 800 pixels of the width.
    // The other 400 are cut evenly, which starts the source at 200.
    QTest::newRow("cover a square") << BoxFit::cover << whole << 1.0 << QSizeF(40, 40) << QRectF(200, 0, 800, 800)
                                    << QRectF(0, 0, 40, 40);
    // At 0.05 the image is 40 high in a box of 30. The source stays whole and the destination
    // overhangs by 5 at the top and at the bottom.
    QTest::newRow("fit width") << BoxFit::fitWidth << whole << 1.0 << QSizeF(60, 30) << QRectF(0, 0, 1200, 800)
                               << QRectF(0, -5, 60, 40);
    // Box fit none: from the offset, half the crop at scale 2, over the whole box.
    QTest::newRow("none with offset and scale 2") << BoxFit::none << QRectF(100, 50, 1200, 800) << 2.0
                                                  << QSizeF(60, 40) << QRectF(100, 50, 600, 400)
                                                  << QRectF(0, 0, 60, 40);
}

void TestCanvasPainters::imagePlacement()
{
    QFETCH(BoxFit, fit);
    QFETCH(QRectF, crop);
    QFETCH(double, cropScale);
    QFETCH(QSizeF, box);
    QFETCH(QRectF, source);
    QFETCH(QRectF, destination);
    // The pixels are left unset, since just the rectangles are compared.
    const QImage image(1200, 800, QImage::Format_RGB32);
    const ImagePainter::Placement placement = ImagePainter(image, fit, crop, cropScale, 1).place(box);
    QCOMPARE(placement.source, source);
    QCOMPARE(placement.destination, destination);
}

void TestCanvasPainters::trimboxCrop()
{
    ElementProperties p;
    p.useTrimbox = true;
    // Both boxes are given by their corners, not by width and height: the trimbox runs from 3 to
    // 207, so it is 204 wide, and 204 x 4 = 816.
    p.mediabox = PdfRect(0, 0, 210, 297);
    p.trimbox = PdfRect(3, 3, 207, 294);
    p.imageSize = QSizeF(840, 1188);
    // 4 pixels a unit: the crop starts 12 pixels in and is 816 x 1164.
    QCOMPARE(PlumettaImage::cropRectOf(p), QRectF(12, 12, 816, 1164));
    // With this fit the image offset is added to the trimbox corner, 12 + 5 = 17 and 12 + 7 = 19,
    // and the size stays the same.
    p.imageFit = BoxFit::none;
    p.imageOffset = QPointF(5, 7);
    QCOMPARE(PlumettaImage::cropRectOf(p), QRectF(17, 19, 816, 1164));
    // Without the trimbox the crop has the full image size and is moved by the offset alone.
    p.useTrimbox = false;
    QCOMPARE(PlumettaImage::cropRectOf(p), QRectF(5, 7, 840, 1188));
    // The offset is still (5, 7), but this fit ignores it.
    p.imageFit = BoxFit::contain;
    QCOMPARE(PlumettaImage::cropRectOf(p), QRectF(0, 0, 840, 1188));
}

void TestCanvasPainters::imageOpacity()
{
    QImage white(10, 10, QImage::Format_RGB32);
    white.fill(Qt::white);
    const QImage image = paintMm(QSizeF(10, 10),
        [&](QPainter* painter) {
            ImagePainter(white, BoxFit::fill, QRectF(0, 0, 10, 10), 1, 128 / 255.0).paint(painter, QSizeF(10, 10));
        },
        Qt::black);
    // White at 128 / 255 over black gives 255 x 128 / 255 = 128; the tolerance of 2 allows for
    // rounding in the blend.
    QVERIFY(qAbs(at(image, 5, 5).red() - 128) <= 2);
}

void TestCanvasPainters::aPictureShownTwiceIsScaledDownOnce()
{
    QImage large(2000, 1000, QImage::Format_RGB32);
    large.fill(QColor(0x20, 0x80, 0x40));
    ImagePainter::Scaled first;
    ImagePainter::Scaled second;
    QImage shown;
    // Both passes use a new painter and an empty Scaled of their own, so the second can get the
    // first one's picture only from something they share beyond that slot.
    for (ImagePainter::Scaled* scaled : { &first, &second }) {
        shown = paintMm(QSizeF(20, 10), [&](QPainter* painter) {
            ImagePainter(large, BoxFit::fill, QRectF(0, 0, 2000, 1000), 1, 1).paint(painter, QSizeF(20, 10), scaled);
        });
    }
    QVERIFY(!first.image.isNull());
    // The target is 20 x 10 mm, or 80 x 40 pixels, so a picture 2000 pixels wide has to be
    // reduced.
    QVERIFY(first.image.width() < large.width());
    // Equal cache keys mean that both hold the same image data, not merely two scalings that look
    // alike.
    QCOMPARE(second.image.cacheKey(), first.image.cacheKey());
    QCOMPARE(at(shown, 10, 5), QColor(0x20, 0x80, 0x40));
}

// The side is 24 / zoom, so the indicator keeps a constant size on the screen: 24 / 2 = 12 and 24
// / 0.5 = 48.
void TestCanvasPainters::loadingIndicator_data()
{
    QTest::addColumn<double>("zoom");
    QTest::addColumn<double>("side");
    QTest::newRow("zoom 2") << 2.0 << 12.0;
    QTest::newRow("zoom 1") << 1.0 << 24.0;
    QTest::newRow("zoom 0.5") << 0.5 << 48.0;
}

void TestCanvasPainters::loadingIndicator()
{
    QFETCH(double, zoom);
    QFETCH(double, side);
    const QRectF frame(0, 0, 100, 60);
    // Centred on (50, 30), the middle of the frame. At zoom 0.5 the rectangle starts at (26, 6)
    // and measures 48 x 48.
    QCOMPARE(PlumettaImage::loadingIndicatorRect(frame, zoom), QRectF(50 - side / 2, 30 - side / 2, side, side));
}

void TestCanvasPainters::selectionMarks_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("scale 1") << 1.0;
    QTest::newRow("scale 2") << 2.0;
}

void TestCanvasPainters::selectionMarks()
{
    QFETCH(double, scale);
    // An element of 100 × 50 screen units with its band: 112 × 62 on the screen, 1 / scale as large in mm.
    const QSizeF area(112 / scale, 62 / scale);
    // Tests lightness rather than an exact colour, so the marks may have any dark shade.
    const auto dark = [](const QImage& image, double x, double y) { return at(image, x, y).lightness() < 100; };
    // One screen unit in millimetres. Positions multiplied by u must hit the same part of a mark
    // at both scales, which shows that marks keep their screen size.
    const double u = 1 / scale;
    const QImage frames = paintMm(area, [&](QPainter* p) { SelectedPainter(scale).paint(p, area); });
    // Two frames with a light gap: the outer one at 3 units, the inner one at 6, where the element
    // begins.
    QVERIFY(dark(frames, 3 * u, 30 * u));
    QVERIFY(!dark(frames, 4.5 * u, 30 * u));
    QVERIFY(dark(frames, 6 * u, 30 * u));
    // The outer frame at the bottom, 62 - 3 = 59.
    QVERIFY(dark(frames, 60 * u, 59 * u));
    QVERIFY(!dark(frames, 60 * u, 30 * u));
    const QImage handles = paintMm(area, [&](QPainter* p) { SizeHandlePainter(scale, true, true).paint(p, area); });
    // The fixed 0.05 falls on pixel 0 at either scale and so hits the handle's outermost line. The
    // next check, at the handle's middle, finds it hollow.
    QVERIFY(dark(handles, 0.05, 3 * u));
    QVERIFY(!dark(handles, 3 * u, 3 * u));
    // The handles are 6 units wide, so the right-hand one begins at 112 - 6 = 106.
    QVERIFY(dark(handles, 106 * u, 3 * u));
    // The handle in the middle of the left side, as 31 is half of 62; the one at the top is at 56,
    // half of 112.
    QVERIFY(dark(handles, 0.05, 31 * u));
    QVERIFY(!dark(handles, 3 * u, 31 * u));
    QVERIFY(dark(handles, 56 * u, 0.05));
    QVERIFY(!dark(handles, 56 * u, 3 * u));
    QVERIFY(!dark(handles, 56 * u, 31 * u));
    // With the last argument false the corner handles stay and those in the middle of the sides
    // go.
    const QImage corners = paintMm(area, [&](QPainter* p) { SizeHandlePainter(scale, true, false).paint(p, area); });
    QVERIFY(dark(corners, 0.05, 3 * u));
    QVERIFY(!dark(corners, 0.05, 31 * u));
    const QImage rotate = paintMm(area, [&](QPainter* p) { RotateHandlePainter(scale).paint(p, area); });
    // The ring about (88, 31), 18 units inside the element's right edge, and the line to the centre dot.
    QVERIFY(dark(rotate, 88 * u, 25 * u));
    // The ring has a radius of 6: this is its right end, 88 + 6 = 94, and the check before it hits
    // the top, 31 - 6 = 25.
    QVERIFY(dark(rotate, 94 * u, 31 * u));
    // Halfway between the ring and its centre, which has to stay open.
    QVERIFY(!dark(rotate, 88 * u, 28 * u));
    QVERIFY(dark(rotate, 70 * u, 31 * u));
    // The line ends at the centre, x = 56, so nothing is drawn on the left half.
    QVERIFY(!dark(rotate, 20 * u, 31 * u));
    // A change in which handles are shown calls for a repaint; an equal painter, as in the next
    // check, does not.
    QVERIFY(SizeHandlePainter(1, true, true).shouldRepaint(SizeHandlePainter(1, true, false)));
    QVERIFY(!SelectedPainter(1).shouldRepaint(SelectedPainter(1)));
}

QTEST_MAIN(TestCanvasPainters)
#include "tst_canvas_painters.moc"
