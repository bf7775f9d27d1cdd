#pragma once

#include "pkg_icons/enums/zv_icons.h"

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QWidget>

#include <optional>

// Shows one icon of the program's vocabulary: its line drawing when it has one, else its font glyph. Without a
// colour it takes the icon colour in effect for it (see defaultColorFor) and repaints when the theme changes;
// without a size, 24.
class ZVIcon : public QWidget
{
    Q_OBJECT

public:
    explicit ZVIcon(
        ZVIcons icon, std::optional<QColor> color = {}, std::optional<double> size = {}, QWidget* parent = nullptr);

    [[nodiscard]] ZVIcons icon() const { return m_icon; }
    void setIcon(ZVIcons icon);
    void setColor(std::optional<QColor> color);
    [[nodiscard]] std::optional<QColor> color() const { return m_color; }
    [[nodiscard]] double iconSize() const;

    [[nodiscard]] QSize sizeHint() const override;

    [[nodiscard]] static QImage render(
        ZVIcons icon, std::optional<QColor> color = {}, std::optional<double> size = {}, qreal devicePixelRatio = 1.0);
    [[nodiscard]] static QIcon toQIcon(ZVIcons icon, std::optional<QColor> color = {}, double size = 24);
    [[nodiscard]] static QColor defaultColor();
    // A widget may set this property to a QColor to give the icons inside it their default colour.
    static constexpr char colorProperty[] = "zvIconColor";
    // The default icon colour for widget: the nearest colorProperty of it or an ancestor, else the theme's.
    [[nodiscard]] static QColor defaultColorFor(const QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    ZVIcons m_icon;
    std::optional<QColor> m_color;
    std::optional<double> m_size;
};
