#pragma once

#include <QWidget>

#include <functional>

// One colour swatch: framed (a 2-pixel border, highlighted when selected, 8 pixels of space on its left) or a plain
// rectangle with 2 pixels of space right and below; a check mark when selected; a tooltip naming the colour.
class ZVColor : public QWidget
{
    Q_OBJECT

public:
    ZVColor(const QString& hex, double width, double height, bool framed, bool selected, std::function<void()> onTap,
        QWidget* parent = nullptr);

    // "<table>: <name>" of the first table that holds the colour, the table's name taken out of the colour's
    // name; the hex in place of an empty name; "?" for a colour in no table.
    [[nodiscard]] static QString tooltipText(const QString& hex);
    // Paints a swatch of that size at the origin, as the widget does; the chooser grid paints its cells with it.
    static void paintSwatch(QPainter& painter, const QColor& color, const QSizeF& size, bool framed, bool selected);

    [[nodiscard]] const QString& hex() const { return m_hex; }
    [[nodiscard]] bool isSelected() const { return m_selected; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString m_hex;
    QColor m_color;
    QSizeF m_size;
    bool m_framed;
    bool m_selected;
    std::function<void()> m_onTap;
};
