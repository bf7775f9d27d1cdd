/*
 * Rasterises SVG documents in a single colour and remembers the results. The widget and the line
 * drawing renderer both end in renderTinted, which looks in a shared cache and on a miss draws the
 * document, recolours it and stores a copy. The cache is guarded by a mutex that is held for the
 * look-up and the insertion, not for the drawing.
 */
#include "pkg_icons/widgets/zv_svg_icon.h"

#include <QCache>
#include <QMutex>
#include <QPainter>
#include <QSvgRenderer>

#include <cmath>

namespace {

// Drawn icons by document, colour and pixel size: a list paints the same few icons on every row of every frame,
// and reading the document is what costs.
struct TintedKey
{
    QByteArray svg;
    QRgb color;
    int side;
    qreal devicePixelRatio;
    bool operator==(const TintedKey&) const = default;
};

// Must hash no field that equality ignores, or equal keys could miss each other.
size_t qHash(const TintedKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.svg, key.color, key.side, key.devicePixelRatio);
}

// Look-ups need the lock too: QCache::object() reorders its entries by last use.
QMutex tintedLock;
// Costs in kB; some hundreds of icons.
QCache<TintedKey, QImage> tinted(4096);

} // namespace

ZVSvgIcon::ZVSvgIcon(const ZVLucideIconsSvg& svg, std::optional<QColor> color, double size, QWidget* parent)
    : QWidget(parent)
    , m_svg(svg)
    , m_color(std::move(color))
    , m_size(size)
{ }

QSize ZVSvgIcon::sizeHint() const
{
    const int side = int(std::ceil(m_size));
    return QSize(side, side);
}

QImage ZVSvgIcon::renderTinted(const QByteArray& svg, const QColor& color, double size, qreal devicePixelRatio)
{
    const int side = std::max(1, int(std::ceil(size * devicePixelRatio)));
    const TintedKey key { svg, color.rgba(), side, devicePixelRatio };
    {
        const QMutexLocker locker(&tintedLock);
        // The image is copied while the lock is held, since the cache owns the pointer and may
        // delete it on a later insertion. The copy shares its pixels.
        if (const QImage* known = tinted.object(key))
            return *known;
    }
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(svg);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, side, side));
    // SourceIn keeps the alpha already drawn and takes the colour from the fill; a translucent
    // colour thins the result further.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    painter.end();
    image.setDevicePixelRatio(devicePixelRatio);
    const QMutexLocker locker(&tintedLock);
    // A 24 x 24 image takes 2304 bytes and costs 2; an 8 x 8 one would round to 0, so the minimum
    // of 1 makes it count. If another thread stored the same key meanwhile, this entry replaces
    // it.
    tinted.insert(key, new QImage(image), std::max<qsizetype>(1, image.sizeInBytes() / 1024));
    return image;
}

QImage ZVSvgIcon::render(const ZVLucideIconsSvg& svg, std::optional<QColor> color, double size, qreal devicePixelRatio)
{
    QString text = svg.svg;
    const QString wide = QStringLiteral("stroke-width=\"2\"");
    // Replaces the first occurrence; a document without it is drawn as it stands. The edited text
    // goes into the cache key.
    if (const qsizetype at = text.indexOf(wide); at >= 0)
        text.replace(at, wide.size(), QStringLiteral("stroke-width=\"1.6\""));
    return renderTinted(text.toUtf8(), color.value_or(QColor(Qt::black)), size, devicePixelRatio);
}

void ZVSvgIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QImage image = render(m_svg, m_color, m_size, devicePixelRatioF());
    painter.drawImage(QPointF((width() - m_size) / 2, (height() - m_size) / 2), image);
}
