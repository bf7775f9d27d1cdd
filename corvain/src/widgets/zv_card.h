#pragma once

#include <QWidget>

// A card around one child: elevation 2, corners of radius 5; highlighted it has a 2-pixel border in the scheme's
// primary colour on 0xFFEAEAEA, otherwise a 1-pixel border in 0xFFCFD8DC on the theme's card colour. Animated
// cards are played in by the entry animation.
class ZVCard : public QWidget
{
    Q_OBJECT

public:
    ZVCard(QWidget* child, bool highlighted = false, bool animated = false, QWidget* parent = nullptr);

    [[nodiscard]] bool isHighlighted() const { return m_highlighted; }
    [[nodiscard]] QColor borderColor() const;
    [[nodiscard]] double borderWidth() const { return m_highlighted ? 2 : 1; }
    [[nodiscard]] QColor backgroundColor() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool m_highlighted;
};
