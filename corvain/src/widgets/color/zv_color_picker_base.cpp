/*
 * Turns pointer positions into colours for the pickers built on it. A subclass hands its rendered
 * painting to preparePickImage, which stores it and places the first cursor; from then on pointer
 * reads the pixel under the mouse and reports its hex. The cursor is shared state: the subclass
 * draws it, and the mouse handlers move it even before the image is there.
 */
#include "widgets/color/zv_color_picker_base.h"

#include "pkg_core/extensions/guarded_future.h"

#include <pkg_colors/color/colors.h>
#include <pkg_colors/models/rgb.h>

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <memory>

ZVColorPickerBase::ZVColorPickerBase(
    double width, int height, QString hex, bool rowOnly, Report onChanged, Report onChanging, QWidget* parent)
    : QWidget(parent)
    , m_width(width)
    , m_height(height)
    , m_hex(std::move(hex))
    , m_rowOnly(rowOnly)
    , m_onChanged(std::move(onChanged))
    , m_onChanging(std::move(onChanging))
{
    // The widget rounds the width up while renderLater rounds it down: 200.5 gives a widget of 201
    // and an image of 200 columns.
    setFixedSize(int(std::ceil(width)), height);
    setCursor(Qt::CrossCursor);
}

void ZVColorPickerBase::preparePickImage(QFuture<QImage> image)
{
    guarded(this, std::move(image)).then([this](const QImage& ready) {
        m_pickImage = ready;
        // A cursor the user has already placed wins over the computed one.
        if (m_cursor)
            return;
        m_cursor = initialCursor(m_pickImage, m_hex, m_rowOnly);
        update();
    });
}

std::optional<QPoint> ZVColorPickerBase::initialCursor(const QImage& image, const QString& hex, bool rowOnly)
{
    ColorEntries entries;
    QHash<QString, QPoint> first;
    const int rows = rowOnly ? std::min(1, image.height()) : image.height();
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < rows; ++y) {
            const QRgb pixel = image.pixel(x, y);
            const QString text = RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)).toHex();
            // Keeping the first position makes the leftmost column win, and within it the topmost
            // row.
            if (first.contains(text))
                continue;
            first.insert(text, QPoint(x, y));
            entries.append(std::make_shared<ColorEntry>(text, text, false, text));
        }
    }
    if (entries.isEmpty())
        return std::nullopt;
    const ColorTable table(entries, QString(), 1, 1, Colorspace::Custom);
    const QStringList nearest = findNearest(table, RGB::fromString(hex), 10);
    if (nearest.isEmpty())
        return std::nullopt;
    QPoint at = first.value(nearest.first());
    if (rowOnly)
        at.setY(0);
    return at;
}

void ZVColorPickerBase::pointer(const QPointF& position, const Report& report)
{
    // While a button is held Qt also sends positions outside the widget, so they are clamped to
    // its edges.
    const double x = std::clamp(position.x(), 0.0, m_width);
    const double y = std::clamp(position.y(), 0.0, double(m_height));
    m_cursor = QPoint(int(x), int(y));
    update();
    // The clamp's upper end is one past the last pixel: at width 200 x can be 200, while the
    // columns end at 199. There the cursor moves but nothing is read.
    if (m_pickImage.isNull() || !m_pickImage.rect().contains(*m_cursor))
        return;
    const QRgb pixel = m_pickImage.pixel(*m_cursor);
    if (report)
        report(RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)).toHex());
}

void ZVColorPickerBase::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pointer(event->position(), m_onChanging);
}

void ZVColorPickerBase::mouseMoveEvent(QMouseEvent* event)
{
    // In a move event button() is empty; buttons() holds what is pressed.
    if (event->buttons() & Qt::LeftButton)
        pointer(event->position(), m_onChanging);
}

void ZVColorPickerBase::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        pointer(event->position(), m_onChanged);
}

QPen ZVColorPickerBase::cursorPen()
{
    return QPen(Qt::white, 1);
}

QFuture<QImage> ZVColorPickerBase::renderLater(const QSizeF& size, std::function<void(QPainter&, const QSizeF&)> paint)
{
    // A QPromise cannot be copied, so the timer's closure shares ownership and keeps it alive
    // until the image is delivered.
    auto promise = std::make_shared<QPromise<QImage>>();
    promise->start();
    QFuture<QImage> future = promise->future();
    QTimer::singleShot(0, [promise, size, paint = std::move(paint)] {
        // 32 bits a pixel, no colour management: the channels read back as painted.
        QImage image(int(std::floor(size.width())), int(std::floor(size.height())), QImage::Format_ARGB32);
        // A new QImage has undefined pixels.
        image.fill(Qt::transparent);
        {
            // The inner scope ends the painter before the image is handed over.
            QPainter painter(&image);
            paint(painter, size);
        }
        promise->addResult(image);
        promise->finish();
    });
    return future;
}
