#pragma once

#include <QMargins>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QWidget>

// Holds one child and draws it faded, scaled, turned and shifted about its centre. While the transform is the
// identity the live child is shown; otherwise a snapshot of it is painted, so that any widget can be animated.
class ZVTransformBox : public QWidget
{
    Q_OBJECT

public:
    explicit ZVTransformBox(QWidget* child, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* child() const { return m_child; }

    [[nodiscard]] double opacity() const { return m_opacity; }
    [[nodiscard]] double scale() const { return m_scale; }
    [[nodiscard]] double rotationDegrees() const { return m_rotation; }
    [[nodiscard]] QPointF offset() const { return m_offset; }
    [[nodiscard]] bool isIdentity() const;

    void setTransform(double opacity, double scale, double rotationDegrees = 0, QPointF offset = {});
    // Free space around the child inside the box.
    void setChildMargins(const QMargins& margins);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void sync();

    QPointer<QWidget> m_child;
    QPixmap m_snapshot;
    double m_opacity = 1;
    double m_scale = 1;
    double m_rotation = 0;
    QPointF m_offset;
    QMargins m_margins;
};
