#include "canvas_host.h"

#include "pkg_plumetta/painters/page_cache.h"

#include <QGraphicsEffect>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QScreen>

namespace {

// Two pages side by side with shapes, a circle and a text, so that edges, curves and glyphs are all compared.
QString document()
{
    const QString shapes = QStringLiteral(R"(
        {"type":"rectangle","id":"r%1","offset":{"dx":10,"dy":10},"size":{"width":60,"height":40},
         "fillColors":["FF4CAF50"],"strokeWidth":0.5},
        {"type":"circle","id":"c%1","offset":{"dx":90,"dy":20},"size":{"width":45,"height":45},
         "fillColors":["FF2196F3"],"strokeWidth":1},
        {"type":"text","id":"t%1","offset":{"dx":10,"dy":80},"size":{"width":120,"height":30},"text":)")
        + QStringLiteral("\"<span><fs value=\\\"6.0\\\">Page %1 text</fs></span>\"}");
    return QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[
        {"type":"page","id":"p1","size":{"width":160,"height":140},"children":[%1]},
        {"type":"page","id":"p2","size":{"width":160,"height":140},"children":[%2]}]})")
        .arg(shapes.arg(1), shapes.arg(2));
}

// What the screen holds of the viewport now, without painting anew.
QImage shown(PlumettaCanvasView* view)
{
    QWidget* viewport = view->viewport();
    const QRect area(viewport->mapTo(viewport->window(), QPoint(0, 0)), viewport->size());
    const QPixmap window = viewport->screen()->grabWindow(viewport->window()->winId());
    return window.copy(area).toImage().convertToFormat(QImage::Format_RGB32);
}

// The viewport painted item by item, with no pictures at all.
QImage direct(PlumettaCanvasView* view)
{
    QList<QGraphicsEffect*> effects;
    for (QGraphicsItem* item : view->scene()->items()) {
        if (QGraphicsEffect* effect = item->graphicsEffect(); effect && effect->isEnabled()) {
            effect->setEnabled(false);
            effects << effect;
        }
    }
    view->viewport()->repaint();
    const QImage image = shown(view);
    for (QGraphicsEffect* effect : std::as_const(effects))
        effect->setEnabled(true);
    view->viewport()->repaint();
    return image;
}

// Pixels whose colour differs by more than antialiasing rounding.
int differingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const int d = std::max({ std::abs(qRed(pa[x]) - qRed(pb[x])), std::abs(qGreen(pa[x]) - qGreen(pb[x])),
                std::abs(qBlue(pa[x]) - qBlue(pb[x])) });
            if (d > 8)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestCanvasPageCache : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void restLooksAsPaintedDirectly_data();
    void restLooksAsPaintedDirectly();
    void picturesFollowEdits();
    void picturesStayWithinTheirLimit();
};

void TestCanvasPageCache::restLooksAsPaintedDirectly_data()
{
    using Steps = QList<std::pair<double, QPointF>>;
    QTest::addColumn<Steps>("steps");
    QTest::addColumn<qint64>("frameBudget");
    const qint64 normal = PageCache(nullptr).frameBudget();
    QTest::newRow("zoomed in by wheel steps")
        << Steps { { 1.1, { -44, -33 } }, { 1.25, { -50, -37.5 } }, { 1.4, { -56, -42 } }, { 1.6, { -64, -48 } },
               { 1.85, { -74, -55.5 } } }
        << normal;
    QTest::newRow("zoomed out by wheel steps")
        << Steps { { 0.9, { 0, 0 } }, { 0.8, { 0, 0 } }, { 0.7, { 0, 0 } }, { 0.6, { 0, 0 } } } << normal;
    QTest::newRow("a far jump in") << Steps { { 3.5, { -420, -280 } } } << normal;
    QTest::newRow("panned by fractions of a pixel")
        << Steps { { 1, { -10, -5 } }, { 1, { -10.4, -5.3 } }, { 1, { -17.7, -9.5 } } } << normal;
    QTest::newRow("zoomed about a point between pixels")
        << Steps { { 1.05, { -10.37, -5.61 } }, { 1.13, { -11.2, -6.04 } } } << normal;
    // A frame that may render one picture only asks for the next until every page is sharp.
    QTest::newRow("one picture a frame")
        << Steps { { 1.2, { -20, -10 } }, { 1.45, { -25, -12 } }, { 1.7, { -30, -14 } } } << qint64(0);
}

// However the view got where it stands, once it has settled the screen shows what painting item by item shows.
void TestCanvasPageCache::restLooksAsPaintedDirectly()
{
    using Steps = QList<std::pair<double, QPointF>>;
    QFETCH(Steps, steps);
    QFETCH(qint64, frameBudget);
    CanvasHost host;
    QVERIFY(host.loadAndWait(document()));
    CanvasModel* model = host.canvas->model();
    PlumettaCanvasView* view = host.canvas->view();
    PageCache* cache = view->pageCache();
    cache->setFrameBudget(frameBudget);
    view->viewport()->repaint();
    for (const auto& [scale, offset] : std::as_const(steps)) {
        model->setScale(host.canvas, scale);
        model->setOffset(host.canvas, offset);
        view->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    QVERIFY(cache->isMoving());
    QTRY_VERIFY(!cache->isMoving());
    QTRY_COMPARE(cache->approximatePictures(), 0);
    QVERIFY(cache->bytes() > 0);
    const QImage screen = shown(view);
    QCOMPARE(differingPixels(screen, direct(view)), 0);
}

// A picture never shows an element as it was before an edit: not while the view pans, nor once it stands still.
void TestCanvasPageCache::picturesFollowEdits()
{
    CanvasHost host;
    QVERIFY(host.loadAndWait(document()));
    CanvasModel* model = host.canvas->model();
    PlumettaCanvasView* view = host.canvas->view();
    PageCache* cache = view->pageCache();
    model->setOffset(host.canvas, QPointF(-5, -5));
    view->viewport()->repaint();
    QVERIFY(cache->bytes() > 0);

    host.model(QStringLiteral("r1"))->setFillColors(host.canvas, { QColor(0xFFE91E63u) });
    host.model(QStringLiteral("c2"))->setSize(host.canvas, QSizeF(30, 30));
    QCoreApplication::processEvents();
    model->setOffset(host.canvas, QPointF(-12, -9));
    QTRY_COMPARE(differingPixels(shown(view), direct(view)), 0);

    QTRY_VERIFY(!cache->isMoving());
    host.model(QStringLiteral("r2"))->setOffset(host.canvas, QPointF(70, 60));
    QTRY_COMPARE(differingPixels(shown(view), direct(view)), 0);
    model->setOffset(host.canvas, QPointF(-20, -9));
    QTRY_COMPARE(differingPixels(shown(view), direct(view)), 0);

    // A page dragged by a fraction of a pixel lands where it is, not on the nearest pixel.
    QTRY_VERIFY(!cache->isMoving());
    ElementModel* page = host.model(QStringLiteral("p2"));
    page->setOffset(host.canvas, page->properties()->offset + QPointF(3.4, 1.7));
    QTRY_COMPARE(differingPixels(shown(view), direct(view)), 0);
}

// Pictures of pages long out of view give way, so panning over a large document holds no picture of every page.
void TestCanvasPageCache::picturesStayWithinTheirLimit()
{
    QStringList pages;
    for (int i = 0; i < 12; ++i)
        pages << QStringLiteral(R"({"type":"page","id":"p%1","size":{"width":160,"height":140}})").arg(i);
    CanvasHost host({}, QSize(400, 300));
    QVERIFY(host.loadAndWait(QStringLiteral(R"({"type":"plumetta","id":"plumetta","children":[%1]})")
                                 .arg(pages.join(u','))));
    PlumettaCanvasView* view = host.canvas->view();
    PageCache* cache = view->pageCache();
    view->viewport()->repaint();
    const qint64 firstView = cache->bytes();
    QVERIFY(firstView > 0);
    cache->setByteLimit(2 * firstView);
    for (int y = 0; y < 12 * 200; y += 50) {
        host.canvas->model()->setOffset(host.canvas, QPointF(0, -y));
        view->viewport()->repaint();
        QVERIFY2(cache->bytes() <= 2 * firstView, qPrintable(QString::number(cache->bytes())));
    }
    QTRY_COMPARE(differingPixels(shown(view), direct(view)), 0);
}

QTEST_MAIN(TestCanvasPageCache)
#include "tst_canvas_page_cache.moc"
