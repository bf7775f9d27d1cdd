/*
 * Shows a picture element, with the loaded pictures kept in the canvas model's images map under a
 * key of image id and page index. Construction, and a model change that alters this key, run
 * _loadFromImageCache(), which finds the picture in the map or asks the nearest provider for it.
 * An arriving picture goes into the map; if the element has no stored image size yet, one is
 * derived from the pixels and written to the model in a microtask. Painting follows status(),
 * which is worked out anew from the map, the stored size and m_failed.
 */
#include "pkg_plumetta/elements/plumetta_image.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/painters/image_painter.h"
#include "pkg_plumetta/painters/shape_painters.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <cmath>

Q_LOGGING_CATEGORY(lcPlumettaImage, "PlumettaImage")

PlumettaImage::PlumettaImage(
    ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : PlumettaObject(model, canvasModel, parentObject, parentItem)
{
    _loadFromImageCache();
}

QString PlumettaImage::imageKey() const
{
    return CanvasModel::imageKey(m_properties->imageId, m_properties->pageIndex);
}

// A picture in the map counts as shown only once the stored image size is positive both ways;
// until then the element is still loading. The map is asked before m_failed, so a picture that
// turns up there later overrides an earlier failure.
PlumettaImage::Status PlumettaImage::status() const
{
    if (m_canvas && m_canvas->images.contains(m_key)) {
        const QSizeF size = m_properties->imageSize;
        return size.width() > 0 && size.height() > 0 ? Status::shown : Status::loading;
    }
    return m_failed ? Status::failed : Status::loading;
}

void PlumettaImage::setLoading(bool loading)
{
    if (!loading) {
        if (m_spinner)
            m_spinner->stop();
        return;
    }
    if (!m_spinner) {
        m_spinner = new QTimer(this);
        m_spinner->setInterval(50);
        connect(m_spinner, &QTimer::timeout, this, [this] {
            // 24 degrees every 50 ms make a full turn in 15 steps, or 750 ms.
            m_spin = (m_spin + 24) % 360;
            update();
        });
    }
    m_spinner->start();
}

void PlumettaImage::_loadFromImageCache()
{
    // The key is renewed before anything else, so that answers still under way for the former
    // picture no longer match it.
    m_key = imageKey();
    m_failed = false;
    if (!m_canvas)
        return;
    if (m_canvas->images.contains(m_key)) {
        setLoading(status() == Status::loading);
        return;
    }
    auto* provider = ZVProvider<PlumettaImageProvider>::maybeOf(this);
    if (!provider) {
        qCWarning(lcPlumettaImage) << "No image provider above the canvas for" << m_key;
        m_failed = true;
        return;
    }
    setLoading(true);
    // The request carries its own copy of the key. If the page index changes while a picture
    // loads, the late answer, good or failed, differs from m_key and is dropped instead of
    // replacing the newer state.
    const QString key = m_key;
    guarded(
        this, m_canvas->loadImage(*provider, m_properties->imageId, m_properties->pageIndex, m_properties->pageCount))
        .then([this, key](const std::optional<QImage>& image) {
            if (key == m_key)
                _ON_ImageArrived(image);
        })
        .onFailed([this, key] {
            if (key != m_key)
                return;
            m_failed = true;
            setLoading(false);
            update();
        });
}

void PlumettaImage::_ON_ImageArrived(const std::optional<QImage>& image)
{
    // Without a picture the loading figure stays.
    if (!image || !m_canvas)
        return;
    // The insertion has to precede status() below, which looks in the map. When the size is still
    // to be set by the microtask, status() stays at loading here, and a later modelChanged() stops
    // the spinner.
    m_canvas->images.insert(m_key, *image);
    const QSizeF size = m_properties->imageSize;
    if (!(size.width() > 0 && size.height() > 0))
        _doDetermineRealImageSize(*image);
    setLoading(status() == Status::loading);
    update();
}

void PlumettaImage::_doDetermineRealImageSize(const QImage& image)
{
    auto* bus = ZVProvider<PlumettaEventBus>::maybeOf(this);
    // A selected element that is not being edited is unselected before its size changes;
    // _setImageSize() selects it by id once the new size is in.
    if (bus && m_canvas && m_model && m_canvas->isSelected(m_model) && !m_model->isEditing())
        bus->fire(UnselectAllAction());
    const QSize pixels = image.size();
    if (pixels.width() <= 0 || pixels.height() <= 0)
        return;
    // The pixel size is captured by value, because the image is only a reference that need not
    // outlive this call.
    Microtasks::schedule(this, [this, pixels] {
        // Without a mounted root the canvas's own context serves, so that the picture still gets its size.
        QObject* context = navigatorKey.currentContext();
        _setImageSize(context ? context : static_cast<QObject*>(this), pixels);
    });
}

void PlumettaImage::_setImageSize(QObject* context, QSize pixels)
{
    if (!m_model)
        return;
    // Ten pixels become one canvas unit: a picture of 800 x 600 pixels gives an element of 80 x
    // 60, while the image size keeps 800 x 600.
    m_model->setSize(context, QSizeF(pixels) / 10);
    m_model->setImageSize(context, QSizeF(pixels));
    if (auto* bus = ZVProvider<PlumettaEventBus>::maybeOf(this))
        bus->fire(SelectByIdAction(id()));
}

void PlumettaImage::modelChanged()
{
    // Only another image id or page index starts a load. With the same key a failed picture stays
    // failed, and the spinner is merely brought in line with the status.
    if (imageKey() != m_key)
        _loadFromImageCache();
    else
        setLoading(status() == Status::loading && !m_failed);
    PlumettaObject::modelChanged();
}

double PlumettaImage::cropScale() const
{
    return m_properties->imageFit == BoxFit::none ? m_properties->imageScale : 1;
}

// The result is in the units of the stored image size. With pixels 1000 wide and a mediabox 200
// wide, k is 5; a trimbox starting 10 units in from the left and 180 wide gives left 50 and width
// 900. Without usable boxes the whole picture is taken, and the offset counts only for
// BoxFit::none.
QRectF PlumettaImage::cropRectOf(const ElementProperties& p)
{
    const bool isNone = p.imageFit == BoxFit::none;
    const QSizeF pixels = p.imageSize;
    const bool withPixels = pixels.width() > 0 && pixels.height() > 0;
    if (p.useTrimbox && !p.mediabox.isEmpty() && !p.trimbox.isEmpty() && withPixels && p.mediabox.width() != 0) {
        const double k = pixels.width() / p.mediabox.width();
        // Picture rows count downwards, so the vertical origin is measured between the upper edges
        // of the boxes, not the lower ones.
        QPointF origin(
            std::abs(p.trimbox.llx() - p.mediabox.llx()) * k, std::abs(p.mediabox.ury() - p.trimbox.ury()) * k);
        if (isNone)
            origin += p.imageOffset;
        return QRectF(origin, QSizeF(p.trimbox.width() * k, p.trimbox.height() * k));
    }
    return QRectF(isNone ? p.imageOffset : QPointF(0, 0), pixels);
}

QRectF PlumettaImage::imageArea() const
{
    const double inset = m_properties->strokeWidth + m_properties->spacing;
    return contentRect().adjusted(inset, inset, -inset, -inset);
}

QRectF PlumettaImage::loadingIndicatorRect(const QRectF& frame, double zoom)
{
    // Dividing by the zoom keeps the ring at 24 pixels on screen: at zoom 2 it is 12 units wide. A
    // zoom of zero or less counts as 1.
    const double side = 24 / (zoom > 0 ? zoom : 1);
    QRectF square(0, 0, side, side);
    square.moveCenter(frame.center());
    return square;
}

void PlumettaImage::paintLoadingPlaceholder(QPainter* painter, const QRectF& frame, double zoom, int spin)
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    ShapePaint::paintPlaceholderFigure(painter, frame, QColor(0xFF455A64u));
    const double z = zoom > 0 ? zoom : 1;
    const double line = 3 / z;
    // A pen straddles its path, so the ring is pulled in by half the line to stay within the
    // square.
    const QRectF ring = loadingIndicatorRect(frame, zoom).adjusted(line / 2, line / 2, -line / 2, -line / 2);
    QPen pen(QColor(0xFF4CAF50u), line);
    pen.setCapStyle(Qt::FlatCap);
    painter->setPen(pen);
    // Qt counts arcs in sixteenths of a degree, counterclockwise. The negative start makes the
    // ring turn clockwise as spin grows, with a quarter left open.
    painter->drawArc(ring, -spin * 16, 270 * 16);
    painter->restore();
}

void PlumettaImage::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    const ElementProperties& p = *m_properties;
    switch (status()) {
    case Status::failed:
        ShapePaint::paintPlaceholderFigure(painter, contentRect(), QColor(0xFFDC3545u));
        return;
    case Status::loading:
        paintLoadingPlaceholder(painter, contentRect(), canvasScale(), m_spin);
        return;
    case Status::shown:
        break;
    }
    const bool round = p.imageClipMode == ImageClipMode::round;
    if (round)
        CirclePainter(p).paint(painter, p.size);
    else
        RectanglePainter(p).paint(painter, p.size);
    const QRectF area = imageArea();
    // Stroke and spacing can use up the whole element: a width of 10 with an inset of 5 leaves
    // nothing, and only the frame is drawn.
    if (area.isEmpty())
        return;
    painter->save();
    painter->translate(area.topLeft());
    if (round) {
        QPainterPath oval;
        oval.addEllipse(QRectF(QPointF(0, 0), area.size()));
        // The oval starts at (0, 0) because the painter has already been moved to the area.
        // Intersecting keeps a clip that is already in force.
        painter->setClipPath(oval, Qt::IntersectClip);
    }
    const QImage& image = m_canvas->images[m_key];
    // The crop is in the units of the stored image size; the picture the provider gives may have other pixels (a
    // preview of another resolution, a size stored for another page), so it is taken over to the picture's own.
    QRectF crop = cropRect();
    if (p.imageSize.width() > 0 && p.imageSize.height() > 0 && !image.isNull()) {
        const double sx = image.width() / p.imageSize.width();
        const double sy = image.height() / p.imageSize.height();
        // With a stored size of 1000 x 800 and a preview of 500 x 400, both factors are 0.5, and a
        // crop starting at 100 starts at 50 in the preview.
        crop = QRectF(crop.left() * sx, crop.top() * sy, crop.width() * sx, crop.height() * sy);
    }
    ImagePainter(image, p.imageFit, crop, cropScale(), p.imageAlpha / 255.0).paint(painter, area.size(), &m_scaled);
    painter->restore();
}
