#pragma once

#include <QFuture>
#include <QImage>
#include <QPen>
#include <QPoint>
#include <QWidget>

#include <functional>
#include <optional>

class QPainter;

// The pointer-driven colour pickers' common part. The colour under the pointer is read from a pick image, the
// picker's painting without cursor rendered off-screen at its own size; until that image has arrived nothing is
// reported. Pointer down and move report through on changing, pointer up through on changed.
class ZVColorPickerBase : public QWidget
{
    Q_OBJECT

public:
    using Report = std::function<void(const QString&)>;

    [[nodiscard]] bool isPickImageReady() const { return !m_pickImage.isNull(); }
    [[nodiscard]] const QImage& pickImage() const { return m_pickImage; }
    [[nodiscard]] const std::optional<QPoint>& cursor() const { return m_cursor; }
    // The first position of each distinct colour, walking column by column (only the top row when rowOnly), and
    // of these the position of the colour the library finds nearest to the hex; none for an empty image.
    [[nodiscard]] static std::optional<QPoint> initialCursor(const QImage& image, const QString& hex, bool rowOnly);
    // A painting rendered off-screen into an image of the size's whole pixels, handed over from the event loop.
    [[nodiscard]] static QFuture<QImage> renderLater(
        const QSizeF& size, std::function<void(QPainter&, const QSizeF&)> paint);
    // White, 1 wide; drawn in the difference blend mode.
    [[nodiscard]] static QPen cursorPen();

protected:
    ZVColorPickerBase(double width, int height, QString hex, bool rowOnly, Report onChanged, Report onChanging,
        QWidget* parent);
    // Starts rendering the pick image; the subclass calls it once it is constructed.
    void preparePickImage(QFuture<QImage> image);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pointer(const QPointF& position, const Report& report);

    double m_width;
    int m_height;
    QString m_hex;
    bool m_rowOnly;
    Report m_onChanged;
    Report m_onChanging;
    QImage m_pickImage;
    std::optional<QPoint> m_cursor;
};
