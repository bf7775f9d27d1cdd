/*
 * Sizes itself to the image that the base class holds and paints it scaled. imageChanged() sets
 * the width that paintEvent() later reads back, so the 20 and the 42 have to be the same in both.
 */
#include "base/desktop/header/zv_selectable_customer_logo.h"

#include <QPainter>

ZVSelectableCustomerLogo::ZVSelectableCustomerLogo(QWidget* parent)
    : ZVSelectableImage(QStringLiteral("customer_logo"), parent)
{
    setObjectName(QStringLiteral("selectableCustomerLogo"));
    setFixedSize(0, 0);
}

QWidget* ZVSelectableCustomerLogo::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    auto* logo = new ZVSelectableCustomerLogo;
    if (!key.isEmpty())
        logo->setObjectName(key);
    return logo;
}

void ZVSelectableCustomerLogo::imageChanged()
{
    if (!isShown() || image().isNull()) {
        setFixedSize(0, 0);
        return;
    }
    // The width keeps the image's proportions in whole pixels: 200 by 100 gives 84, and the widget
    // is then 104 wide.
    const int width = image().height() > 0 ? image().width() * 42 / image().height() : 42;
    setFixedSize(width + 20, 42);
    update();
}

void ZVSelectableCustomerLogo::paintEvent(QPaintEvent*)
{
    if (!isShown() || image().isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(QRect(0, 0, width() - 20, 42), image());
}
