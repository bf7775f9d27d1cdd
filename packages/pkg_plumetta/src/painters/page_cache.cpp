#include "pkg_plumetta/painters/page_cache.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Rows of device pixels a stretch is drawn in at a time.
constexpr int Band = 64;

double scaleOf(const QTransform& t)
{
    return std::sqrt(std::abs(t.determinant()));
}

bool nearlyEqual(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max({ 1.0, std::abs(a), std::abs(b) });
}

// The two transforms differ by a translation alone.
bool sameShape(const QTransform& a, const QTransform& b)
{
    return a.isAffine() && b.isAffine() && nearlyEqual(a.m11(), b.m11()) && nearlyEqual(a.m12(), b.m12())
        && nearlyEqual(a.m21(), b.m21()) && nearlyEqual(a.m22(), b.m22());
}

// A picture made at `made` lands on the device at `device` pixel for pixel.
bool asRendered(const QTransform& made, const QTransform& device)
{
    if (!sameShape(made, device))
        return false;
    const QTransform move = made.inverted() * device;
    return std::abs(move.dx() - std::round(move.dx())) < 1e-3 && std::abs(move.dy() - std::round(move.dy())) < 1e-3;
}

} // namespace

PageCache::PageCache(QWidget* viewport, QObject* parent)
    : QObject(parent)
    , m_viewport(viewport)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(SettleDelay);
    connect(&m_settle, &QTimer::timeout, this, [this] {
        m_zooming = false;
        // Pictures of another scale are renewed by the frames that follow.
        if (m_viewport)
            m_viewport->update();
    });
}

void PageCache::viewChanged(double scale, QPointF offset)
{
    if (scale == m_scale && offset == m_offset)
        return;
    if (scale != m_scale && m_scale != 0)
        m_zooming = true;
    m_scale = scale;
    m_offset = offset;
    m_settle.start();
}

void PageCache::frameStarted()
{
    ++m_frame;
    m_spent = 0;
    m_rendered = 0;
}

int PageCache::approximatePictures() const
{
    return int(std::count_if(m_effects.cbegin(), m_effects.cend(),
        [this](const PageCacheEffect* e) { return e->lastFrame() == m_frame && e->isApproximate(); }));
}

qint64 PageCache::bytes() const
{
    qint64 sum = 0;
    for (const PageCacheEffect* effect : m_effects)
        sum += effect->pictureBytes();
    return sum;
}

bool PageCache::serves(const QPainter* painter) const
{
    return m_viewport && painter->device() == m_viewport.data();
}

QRectF PageCache::visibleRect(const QPainter* painter) const
{
    QRectF visible = m_viewport ? QRectF(m_viewport->rect()) : QRectF();
    if (painter->hasClipping())
        visible &= painter->transform().mapRect(painter->clipBoundingRect());
    return visible;
}

void PageCache::requestFrame()
{
    if (m_framePending || !m_viewport)
        return;
    m_framePending = true;
    // Queued: an update asked for inside a paint may be merged into the paint that is running.
    QTimer::singleShot(0, this, [this] {
        m_framePending = false;
        if (m_viewport)
            m_viewport->update();
    });
}

void PageCache::add(PageCacheEffect* effect)
{
    m_effects.append(effect);
}

void PageCache::remove(PageCacheEffect* effect)
{
    m_effects.removeOne(effect);
}

void PageCache::trim()
{
    qint64 total = bytes();
    if (total <= m_byteLimit)
        return;
    QList<PageCacheEffect*> byAge = m_effects;
    std::sort(byAge.begin(), byAge.end(),
        [](const PageCacheEffect* a, const PageCacheEffect* b) { return a->lastFrame() < b->lastFrame(); });
    for (PageCacheEffect* effect : std::as_const(byAge)) {
        // What this frame shows stays.
        if (total <= m_byteLimit || effect->lastFrame() == m_frame)
            break;
        total -= effect->pictureBytes();
        effect->dropPicture();
    }
}

PageCacheEffect::PageCacheEffect(PageCache* cache, QObject* parent)
    : QGraphicsEffect(parent)
    , m_cache(cache)
{
    if (cache)
        cache->add(this);
}

PageCacheEffect::~PageCacheEffect()
{
    if (m_cache)
        m_cache->remove(this);
}

double PageCacheEffect::pictureScale() const
{
    return hasPicture() ? scaleOf(m_transform) : 0;
}

qint64 PageCacheEffect::pictureBytes() const
{
    return hasPicture() ? qint64(m_picture.width()) * m_picture.height() * m_picture.depth() / 8 : 0;
}

bool PageCacheEffect::isApproximate() const
{
    return hasPicture() && !asRendered(m_transform, m_lastDevice);
}

void PageCacheEffect::dropPicture()
{
    m_picture = QPixmap();
    m_current = false;
}

void PageCacheEffect::sourceChanged(ChangeFlags flags)
{
    if (flags & (SourceInvalidated | SourceBoundingRectChanged | SourceDetached))
        m_current = false;
}

void PageCacheEffect::draw(QPainter* painter)
{
    PageCache* cache = m_cache.data();
    const QTransform device = painter->worldTransform();
    const QRectF area = sourceBoundingRect(Qt::DeviceCoordinates);
    if (!cache || !cache->serves(painter)) {
        drawSource(painter);
        return;
    }
    if (area.width() * area.height() > double(PageCache::MaxPicturePixels)) {
        dropPicture();
        drawSource(painter);
        return;
    }
    // The view leaves a page with no content of its own to its effect, in view or not.
    if (!area.intersects(cache->visibleRect(painter)))
        return;
    m_lastFrame = cache->frame();
    m_lastDevice = device;
    if (m_current) {
        const double stretch = scaleOf(device) / scaleOf(m_transform);
        // While the view moves, a picture serves moved to the nearest pixel, and while it zooms, stretched a little.
        const bool serves = asRendered(m_transform, device)
            || (cache->isMoving() && sameShape(m_transform, device))
            || (cache->isZooming() && stretch <= PageCache::MaxStretch && stretch >= 1 / PageCache::MaxShrink);
        if (serves || !cache->mayRender()) {
            show(painter, device);
            if (!serves)
                cache->requestFrame();
            return;
        }
    } else if (!cache->isMoving()) {
        // An edit at rest repaints only the part it touched.
        drawSource(painter);
        return;
    }
    render(painter);
    show(painter, device);
}

void PageCacheEffect::render(QPainter* painter)
{
    QElapsedTimer timer;
    timer.start();
    m_picture = sourcePixmap(Qt::DeviceCoordinates, &m_origin, QGraphicsEffect::NoPad);
    m_transform = painter->worldTransform();
    m_current = true;
    if (m_cache) {
        m_cache->spend(timer.nsecsElapsed());
        m_cache->trim();
    }
}

void PageCacheEffect::show(QPainter* painter, const QTransform& device) const
{
    if (m_picture.isNull())
        return;
    const QTransform move = m_transform.inverted() * device;
    painter->save();
    if (sameShape(m_transform, device)) {
        // Whole pixels, so that the picture stays as sharp as it was rendered.
        painter->setWorldTransform(QTransform::fromTranslate(std::round(move.dx()), std::round(move.dy())));
        painter->drawPixmap(m_origin, m_picture);
    } else {
        // In bands of rows, one span a row: Qt hands a fill of more spans to its thread pool, and for pictures of a
        // page's size the hand-off costs more than the stretch. The picture's edge is its transparent margin, so
        // it needs no antialiasing.
        const QRect target = move.mapRect(QRectF(m_origin, m_picture.deviceIndependentSize())).toAlignedRect();
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->setRenderHint(QPainter::Antialiasing, false);
        const int band = std::max(1, int(Band / painter->device()->devicePixelRatio()));
        for (int top = target.top(); top <= target.bottom(); top += band) {
            painter->save();
            painter->resetTransform();
            painter->setClipRect(QRect(target.left(), top, target.width(), band), Qt::IntersectClip);
            painter->setWorldTransform(move);
            painter->drawPixmap(m_origin, m_picture);
            painter->restore();
        }
    }
    painter->restore();
}
