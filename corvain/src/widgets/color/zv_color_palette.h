#pragma once

#include "widgets/color/zv_color_picker_base.h"

#include <QFuture>
#include <QImage>
#include <QPainter>
#include <QPointF>

#include <optional>

// Paints the saturation/value square: the base colour (the toolkit's red without one), white fading out to the
// right, black fading out to the top, and the cursor's two lines in the difference blend mode.
class ZVColorPalettePainter
{
public:
    explicit ZVColorPalettePainter(std::optional<QString> hex = {}, std::optional<QPointF> cursor = {});

    void paint(QPainter& painter, const QSizeF& size) const;
    // The painting rendered off-screen into floor(width) x floor(height) pixels, delivered from the event loop.
    [[nodiscard]] QFuture<QImage> drawImage(const QSizeF& size) const;

    static const QColor defaultBase;

private:
    std::optional<QString> m_hex;
    std::optional<QPointF> m_cursor;
};

// A 60 high saturation/value square over a base colour that reports the colour under the pointer.
class ZVColorPalette : public ZVColorPickerBase
{
    Q_OBJECT

public:
    ZVColorPalette(const QString& baseHex, double width, Report onChanged, Report onChanging,
        QWidget* parent = nullptr);

    static constexpr int pickerHeight = 60;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_baseHex;
};
