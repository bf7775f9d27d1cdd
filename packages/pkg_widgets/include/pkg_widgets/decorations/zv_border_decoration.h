#pragma once

#include <QColor>
#include <QPointF>

#include <optional>

class QPainter;
class QRectF;

struct ZVBoxShadow
{
    QColor color;
    double spread = 0;
    double blur = 0;
    QPointF offset;
    bool operator==(const ZVBoxShadow&) const = default;
};

// A box decoration: background, single border lines on chosen sides, rounded corners and an optional shadow.
struct ZVBoxDecoration
{
    QColor backgroundColor = Qt::transparent;
    // A side without a line has width 0 there.
    QColor borderColor;
    double topWidth = 0, rightWidth = 0, bottomWidth = 0, leftWidth = 0;
    double topLeftRadius = 0, topRightRadius = 0, bottomLeftRadius = 0, bottomRightRadius = 0;
    std::optional<ZVBoxShadow> shadow;

    [[nodiscard]] bool isRounded() const
    {
        return topLeftRadius > 0 || topRightRadius > 0 || bottomLeftRadius > 0 || bottomRightRadius > 0;
    }
    bool operator==(const ZVBoxDecoration&) const = default;

    void paint(QPainter& painter, const QRectF& rect) const;
};

struct ZVBorderArgs
{
    QColor backgroundColor = Qt::transparent;
    QColor borderColor = QColor(0xCF, 0xD8, 0xDC);
    double borderWidth = 1;
    double borderRadius = 0;
    bool top = true, right = true, bottom = true, left = true;
    bool topLeft = false, topRight = false, bottomLeft = false, bottomRight = false;
    bool shadow = false;
};

// The box decorations drawn around panels, bars, dialogs and swatches; every preset is a form of all().
namespace ZVBorderDecoration {

[[nodiscard]] ZVBoxDecoration all(const ZVBorderArgs& args = {});
[[nodiscard]] ZVBoxDecoration top();
[[nodiscard]] ZVBoxDecoration bottom(
    const QColor& backgroundColor = Qt::transparent, const QColor& borderColor = QColor(0xCF, 0xD8, 0xDC));
[[nodiscard]] ZVBoxDecoration left();
[[nodiscard]] ZVBoxDecoration topBottom();
[[nodiscard]] ZVBoxDecoration shadow();
[[nodiscard]] ZVBoxDecoration shadowTop(const QColor& color);
[[nodiscard]] ZVBoxDecoration shadowLeft(const QColor& color);
[[nodiscard]] ZVBoxDecoration shadowRound(const QColor& color, double borderRadius = 10);
[[nodiscard]] ZVBoxDecoration allRound(const QColor& color, double radius);
[[nodiscard]] ZVBoxDecoration topRound(const QColor& color);
[[nodiscard]] ZVBoxDecoration bottomRound(const QColor& color, double radius);

} // namespace ZVBorderDecoration
