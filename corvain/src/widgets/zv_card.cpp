/*
 * Lays out one child and paints the card's shadow, background and border behind it. The layout
 * margins and paintEvent() both build on shadowSpace and borderWidth(), and must change together
 * or the child covers the border. Colours are looked up at each paint, so a theme change needs no
 * more than an update().
 */
#include "widgets/zv_card.h"

#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/animations/zv_animation_wrapper.h>

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {
constexpr double radius = 5;
constexpr int shadowSpace = 2;
} // namespace

ZVCard::ZVCard(QWidget* child, bool highlighted, bool animated, QWidget* parent)
    : QWidget(parent)
    , m_highlighted(highlighted)
{
    setProperty(ZVAnimationWrapper::cardProperty, true);
    auto* layout = new QVBoxLayout(this);
    const int inset = int(borderWidth()) + shadowSpace;
    // A plain card gets 1 + 2 = 3 pixels and 5 at the bottom; a highlighted one 4 and 6. The extra
    // room below is for the shadow.
    layout->setContentsMargins(inset, inset, inset, inset + shadowSpace);
    if (animated)
        layout->addWidget(new ZVAnimationWrapper(child, true));
    else
        layout->addWidget(child);
    connect(&ZVActiveTheme::instance(), &ZVActiveTheme::changed, this, qOverload<>(&QWidget::update));
}

QColor ZVCard::borderColor() const
{
    return m_highlighted ? ZVActiveTheme::theme().colorScheme.primary : QColor(0xFFCFD8DC);
}

QColor ZVCard::backgroundColor() const
{
    return m_highlighted ? QColor(0xFFEAEAEA) : ZVActiveTheme::theme().cardColor;
}

void ZVCard::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(shadowSpace, shadowSpace, -shadowSpace, -2 * shadowSpace);
    // Elevation 2: a soft shadow a little below the card.
    for (int i = 1; i <= 2; ++i) {
        // The first pass has alpha 18 and lies 1 pixel down; the second has alpha 9, lies 2 down
        // and is 1 wider on each side.
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 18 / i));
        painter.drawRoundedRect(box.translated(0, i).adjusted(-i / 2.0, 0, i / 2.0, i / 2.0), radius, radius);
    }
    // A pen is centred on its path, hence the inset by half its width.
    const double width = borderWidth();
    // The border lies inside the card's edge.
    const QRectF inner = box.adjusted(width / 2, width / 2, -width / 2, -width / 2);
    painter.setBrush(backgroundColor());
    painter.setPen(QPen(borderColor(), width));
    painter.drawRoundedRect(inner, radius, radius);
}
