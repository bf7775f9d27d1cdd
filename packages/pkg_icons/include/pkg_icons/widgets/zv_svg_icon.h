#pragma once

#include "pkg_icons/assets/zv_lucide_icons_svg.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <optional>

// Draws one line drawing, strokes thinned to 1.6 of 24, every drawn pixel in one colour.
class ZVSvgIcon : public QWidget
{
    Q_OBJECT

public:
    ZVSvgIcon(const ZVLucideIconsSvg& svg, std::optional<QColor> color, double size, QWidget* parent = nullptr);

    [[nodiscard]] QSize sizeHint() const override;

    // The drawing at size x size logical pixels; colour black when none is given.
    [[nodiscard]] static QImage render(
        const ZVLucideIconsSvg& svg, std::optional<QColor> color, double size, qreal devicePixelRatio = 1.0);
    // Any SVG document tinted: each pixel takes the colour and keeps its coverage.
    [[nodiscard]] static QImage renderTinted(
        const QByteArray& svg, const QColor& color, double size, qreal devicePixelRatio = 1.0);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZVLucideIconsSvg m_svg;
    std::optional<QColor> m_color;
    double m_size;
};
