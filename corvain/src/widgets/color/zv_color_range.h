#pragma once

#include "widgets/color/zv_color_picker_base.h"

#include <QFuture>
#include <QImage>
#include <QPainter>

#include <optional>

// Paints the hue bar: red, yellow, green, cyan, blue, magenta and red again from left to right, and the cursor's
// line in the difference blend mode.
class ZVColorRangePainter
{
public:
    explicit ZVColorRangePainter(std::optional<int> cursor = {});

    void paint(QPainter& painter, const QSizeF& size) const;
    [[nodiscard]] QFuture<QImage> drawImage(const QSizeF& size) const;

private:
    std::optional<int> m_cursor;
};

// A 20 high hue bar that reports the colour under the pointer.
class ZVColorRange : public ZVColorPickerBase
{
    Q_OBJECT

public:
    ZVColorRange(const QString& hex, double width, Report onChanged, Report onChanging, QWidget* parent = nullptr);

    static constexpr int pickerHeight = 20;

protected:
    void paintEvent(QPaintEvent* event) override;
};
