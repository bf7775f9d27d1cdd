#include "widgets/zv_rotated.h"

#include "widgets/zv_flipped_horizontal.h"

#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_disabled.h>

#include <QEvent>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

ZVTransformedButton::ZVTransformedButton(ZVIconButton* button, QTransform transform, QWidget* parent)
    : QWidget(parent)
    , m_button(button)
    , m_transform(transform)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(button);
    button->installEventFilter(this);
    dimWithButton();
}

void ZVTransformedButton::dimWithButton()
{
    // A dimming effect on the button is lost when it is drawn into the picture below: the holder is dimmed in its
    // place, and the button, inside a dimmed widget, is not dimmed again.
    ZVDisabled::apply(this, !m_button->isEnabled());
}

QTransform ZVTransformedButton::transformFor(const QSizeF& size) const
{
    const QPointF centre(size.width() / 2, size.height() / 2);
    return QTransform::fromTranslate(-centre.x(), -centre.y()) * m_transform
        * QTransform::fromTranslate(centre.x(), centre.y());
}

bool ZVTransformedButton::eventFilter(QObject* watched, QEvent* event)
{
    // The button draws only into the picture below; on screen the holder draws that picture transformed.
    if (watched == m_button && event->type() == QEvent::Paint && !m_rendering)
        return true;
    if (watched == m_button && event->type() == QEvent::EnabledChange)
        dimWithButton();
    return QWidget::eventFilter(watched, event);
}

void ZVTransformedButton::paintEvent(QPaintEvent*)
{
    const qreal ratio = devicePixelRatioF();
    QPixmap picture(m_button->size() * ratio);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    m_rendering = true;
    m_button->render(&picture, {}, {}, QWidget::DrawChildren);
    m_rendering = false;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(m_button->pos());
    painter.setTransform(transformFor(m_button->size()), true);
    painter.drawPixmap(0, 0, picture);
}

ZVRotated::ZVRotated(ZVIconButton* button, double angle, QWidget* parent)
    : ZVTransformedButton(button, QTransform().rotate(angle), parent)
    , m_angle(angle)
{ }

ZVFlippedHorizontal::ZVFlippedHorizontal(ZVIconButton* button, QWidget* parent)
    : ZVTransformedButton(button, QTransform::fromScale(-1, 1), parent)
{ }
