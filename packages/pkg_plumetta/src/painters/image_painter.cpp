/*
 * Works out which part of an image goes where in an element's box and draws it, from a reduced
 * copy when the image has far more pixels than the screen can show. paint takes its rectangles
 * from place, which starts from the size fittedSize gives for the crop. A reduced copy is looked
 * up first in the caller's Scaled slot and then in a cache shared by all painters, so a repaint at
 * an unchanged size rescales nothing.
 */
#include "pkg_plumetta/painters/image_painter.h"

#include <QCache>
#include <QPainter>

#include <algorithm>
#include <cmath>

QSizeF ImagePainter::fittedSize(BoxFit fit, QSizeF input, QSizeF box)
{
    // Empty or negative sizes end here, which keeps the ratios below from dividing by zero.
    if (input.width() <= 0 || input.height() <= 0 || box.width() <= 0 || box.height() <= 0)
        return QSizeF(0, 0);
    const double inputRatio = input.width() / input.height();
    const double boxRatio = box.width() / box.height();
    // The tighter side decides: a 200x100 input in a 100x100 box has ratio 2 against 1, so the
    // width limits it and the result is 100x50.
    const QSizeF contained = boxRatio > inputRatio ? QSizeF(box.height() * inputRatio, box.height())
                                                   : QSizeF(box.width(), box.width() / inputRatio);
    switch (fit) {
    case BoxFit::fill:
    case BoxFit::cover:
        return box;
    case BoxFit::contain:
        return contained;
    case BoxFit::fitWidth:
        return QSizeF(box.width(), box.width() / inputRatio);
    case BoxFit::fitHeight:
        return QSizeF(box.height() * inputRatio, box.height());
    case BoxFit::none:
        return QSizeF(std::min(input.width(), box.width()), std::min(input.height(), box.height()));
    case BoxFit::scaleDown:
        // Shrinks like contain but never enlarges: an input that already fits keeps its own size.
        return contained.width() < input.width() ? contained : input;
    }
    return box;
}

ImagePainter::Placement ImagePainter::place(QSizeF size) const
{
    const QRectF box(QPointF(0, 0), size);
    const QSizeF fitted = fittedSize(m_fit, m_crop.size(), size);
    QRectF dest(QPointF(0, 0), fitted);
    dest.moveCenter(box.center());
    QRectF src = m_crop;
    // Keeps the full crop height and takes a width with the destination's proportions, centred on
    // the crop. byWidth does the same with the axes swapped.
    const auto byHeight = [&] {
        const double width = dest.height() > 0 ? dest.width() * m_crop.height() / dest.height() : 0;
        return QRectF(m_crop.center().x() - width / 2, m_crop.top(), width, m_crop.height());
    };
    const auto byWidth = [&] {
        const double height = dest.width() > 0 ? dest.height() * m_crop.width() / dest.width() : 0;
        return QRectF(m_crop.left(), m_crop.center().y() - height / 2, m_crop.width(), height);
    };
    switch (m_fit) {
    case BoxFit::fitHeight:
        src = byHeight();
        break;
    case BoxFit::fitWidth:
        src = byWidth();
        break;
    case BoxFit::cover: {
        const double cropRatio = m_crop.height() > 0 ? m_crop.width() / m_crop.height() : 0;
        const double destRatio = dest.height() > 0 ? dest.width() / dest.height() : 0;
        // Cover fills the box and cuts off the excess. A 200x100 crop for a 100x100 box has ratio
        // 2 against 1, so byHeight keeps the middle 100 of the 200 columns.
        src = cropRatio < destRatio ? byWidth() : byHeight();
        break;
    }
    case BoxFit::none:
        dest = box;
        break;
    case BoxFit::fill:
    case BoxFit::contain:
    case BoxFit::scaleDown:
        break;
    }
    // Only the size is divided, so the top left corner of the source stays put. A scale of 2
    // halves both sides, and the same destination then shows that part twice as large.
    if (m_cropScale > 0)
        src.setSize(src.size() / m_cropScale);
    return { src, dest };
}

namespace {

// The next power of two at or above n, at least 8.
int bucket(double n)
{
    int size = 8;
    // Growth stops at 16384, which is also the answer for any larger n. A width of 100 gives 128.
    while (size < n && size < (1 << 14))
        size *= 2;
    return size;
}

// Identifies a reduced copy. QImage's cacheKey changes when its pixels are altered, so a modified
// image does not find a copy of its former content.
struct ScaledKey
{
    qint64 image;
    QRectF source;
    QSize size;
    bool operator==(const ScaledKey&) const = default;
};

size_t qHash(const ScaledKey& key, size_t seed = 0)
{
    return qHashMulti(seed, key.image, key.source.x(), key.source.y(), key.source.width(), key.source.height(),
        key.size.width(), key.size.height());
}

// Copies made for one element serve every other element that shows the same part at the same size; the cost is
// in kilobytes.
QCache<ScaledKey, QImage>& sharedCopies()
{
    // The limit is 65536 units of one kilobyte, about 64 MB; beyond it QCache drops the entries
    // used least recently.
    static QCache<ScaledKey, QImage> copies(64 * 1024);
    return copies;
}

QImage scaledCopy(const QImage& image, const QRectF& source, QSize target)
{
    const ScaledKey key { image.cacheKey(), source, target };
    if (const QImage* known = sharedCopies().object(key))
        return *known;
    const QRect whole = source.toAlignedRect().intersected(image.rect());
    auto* copy = new QImage(image.copy(whole).scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Taken before the insert, because the cache then owns the object and deletes it at once if
    // its cost exceeds the limit. QImage shares its pixels, so this costs no real copy.
    const QImage result = *copy;
    // The cost is at least 1, so copies under a kilobyte still count towards the limit.
    sharedCopies().insert(key, copy, std::max<qsizetype>(1, copy->sizeInBytes() / 1024));
    return result;
}

} // namespace

void ImagePainter::paint(QPainter* painter, QSizeF size, Scaled* scaled) const
{
    if (m_image.isNull() || m_crop.isEmpty())
        return;
    const Placement placement = place(size);
    if (placement.destination.isEmpty() || placement.source.isEmpty())
        return;
    painter->save();
    // Multiplied into the opacity already set, so that an enclosing transparency is kept.
    painter->setOpacity(painter->opacity() * std::clamp(m_opacity, 0.0, 1.0));
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    const QTransform& t = painter->worldTransform();
    // The root of the determinant is the mean scale of both axes and ignores rotation: a zoom of 2
    // has determinant 4 and gives 2.
    const double deviceScale = std::sqrt(std::abs(t.determinant()));
    const QSizeF onDevice = placement.destination.size() * deviceScale;
    const QSize target(bucket(onDevice.width()), bucket(onDevice.height()));
    // A destination 150x75 on the device asks for a 256x128 copy, used only if the source part is
    // larger in both directions. Rounding to powers of two lets a range of zoom levels share one
    // copy.
    if (scaled && target.width() < placement.source.width() && target.height() < placement.source.height()) {
        if (scaled->imageKey != m_image.cacheKey() || scaled->source != placement.source || scaled->size != target) {
            scaled->imageKey = m_image.cacheKey();
            scaled->source = placement.source;
            scaled->size = target;
            scaled->image = scaledCopy(m_image, placement.source, target);
        }
        painter->drawImage(placement.destination, scaled->image);
    } else {
        painter->drawImage(placement.destination, m_image, placement.source);
    }
    painter->restore();
}
