#include "pkg_widgets/scroll/zv_scroll_container.h"

#include "pkg_widgets/animations/zv_curves.h"
#include "pkg_widgets/display/zv_focus_ring.h"
#include "pkg_widgets/misc/focus_cycle.h"
#include "pkg_widgets/scroll/zv_custom_scroll_behavior.h"
#include "pkg_widgets/scroll/zv_scrollbar.h"

#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// What scrolls vertically takes its natural height: a resizable scroll area would otherwise squeeze it to its
// children's minimum heights once it is taller than the view, cutting off rows that need more.
class ScrollContent : public QWidget
{
public:
    explicit ScrollContent(bool vertical)
        : m_vertical(vertical)
    { }

    [[nodiscard]] QSize minimumSizeHint() const override
    {
        const QSize minimum = QWidget::minimumSizeHint();
        // Wrapping content is measured at the view's width by the scroll area itself.
        if (!m_vertical || !layout() || layout()->hasHeightForWidth())
            return minimum;
        return { minimum.width(), std::max(minimum.height(), sizeHint().height()) };
    }

private:
    bool m_vertical;
};

} // namespace

ZVScrollContainer::ZVScrollContainer(QWidget* child, Options options, QWidget* parent)
    : QScrollArea(parent)
    , m_child(child)
    , m_options(std::move(options))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBar(new ZVScrollbar(Qt::Vertical));
    setHorizontalScrollBar(new ZVScrollbar(Qt::Horizontal));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(m_options.bothAxes ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);

    // The padding lies inside the scrolled content, as part of what scrolls.
    auto* content = new ScrollContent(!m_options.bothAxes);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(padding());
    layout->setSizeConstraint(m_options.bothAxes ? QLayout::SetMinAndMaxSize : QLayout::SetDefaultConstraint);
    if (child)
        layout->addWidget(child);
    if (!m_options.bothAxes)
        layout->addStretch(0);
    setWidget(content);
    setWidgetResizable(!m_options.bothAxes);
    ZVCustomScrollBehavior::apply(this);

    m_jump.setSingleShot(true);
    connect(&m_jump, &QTimer::timeout, this, [this] {
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(m_jumpTo < 0 ? bar->maximum() : m_jumpTo);
    });

    m_prompt = new ZVScrollToTopPrompt(verticalScrollBar(), this);
    // The ring over the whole area while the area itself has the keys, which its arrows and page keys then scroll.
    m_focusMark = new ZVFocusMark(this);
    placePrompt();
}

QMargins ZVScrollContainer::padding() const
{
    const QMargins asked = m_options.padding.value_or(m_options.bothAxes ? QMargins(0, 0, 0, 20) : QMargins());
    if (!m_options.ringRoom)
        return asked;
    // The ring lies over the bars at the right and, with both axes, at the bottom; elsewhere over the content.
    const int bottom = m_options.bothAxes ? asked.bottom() : std::max(asked.bottom(), ringRoom);
    return { std::max(asked.left(), ringRoom), std::max(asked.top(), ringRoom), asked.right(), bottom };
}

QWidget* ZVScrollContainer::replaceChild(QWidget* child)
{
    QWidget* old = std::exchange(m_child, child);
    auto* layout = static_cast<QVBoxLayout*>(widget()->layout());
    if (old)
        delete layout->replaceWidget(old, child);
    else if (child)
        layout->insertWidget(0, child);
    return old;
}

void ZVScrollContainer::jump(int to)
{
    m_jumpTo = to;
}

std::optional<int> ZVScrollContainer::pendingJumpDelay() const
{
    return m_jump.isActive() ? std::optional<int>(m_jump.interval()) : std::nullopt;
}

void ZVScrollContainer::doScrollToTop()
{
    jump(0);
    m_jump.start(50);
}

void ZVScrollContainer::doScrollToBottom(bool force)
{
    const QScrollBar* bar = verticalScrollBar();
    const bool atEnd = bar->value() <= bar->minimum() || bar->value() >= bar->maximum();
    if (!force && !atEnd)
        return;
    // The bottom is read when the timer fires, so content added meanwhile is reached too.
    jump(-1);
    m_jump.start(force ? 50 : 250);
}

void ZVScrollContainer::placePrompt()
{
    const QRect area = viewport()->geometry();
    const int side = ZVScrollToTopPrompt::diameter;
    m_prompt->setGeometry(area.right() - side - 16, area.bottom() - side - 16, side, side);
    m_prompt->raise();
}

void ZVScrollContainer::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    placePrompt();
    m_focusMark->setGeometry(rect());
}

void ZVScrollContainer::focusInEvent(QFocusEvent* event)
{
    // Keys that come by Tab, or from a control that went, go on to the controls inside: the area takes them itself
    // only by a click, or when nothing inside can.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::OtherFocusReason) {
        const QList<QWidget*> stops = FocusCycle::stopsIn(this);
        if (!stops.isEmpty()) {
            (reason == Qt::BacktabFocusReason ? stops.last() : stops.first())->setFocus(reason);
            return;
        }
    }
    QScrollArea::focusInEvent(event);
    m_focusMark->showOver();
}

void ZVScrollContainer::focusOutEvent(QFocusEvent* event)
{
    QScrollArea::focusOutEvent(event);
    m_focusMark->hide();
}

ZVScrollToTopPrompt::ZVScrollToTopPrompt(QScrollBar* bar, QWidget* parent)
    : QWidget(parent)
    , m_bar(bar)
{
    setCursor(Qt::PointingHandCursor);
    m_grow.setDuration(ZVScrollContainer::promptMs);
    m_grow.setEasingCurve(ZVCurves::standard());
    connect(&m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_growth = v.toDouble();
        setVisible(m_growth > 0);
        update();
    });
    m_scrollBack.setDuration(ZVScrollContainer::promptMs);
    m_scrollBack.setEasingCurve(ZVCurves::standard());
    connect(&m_scrollBack, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        if (m_bar)
            m_bar->setValue(v.toInt());
    });
    connect(bar, &QScrollBar::valueChanged, this, &ZVScrollToTopPrompt::follow);
    hide();
}

void ZVScrollToTopPrompt::follow(int value)
{
    const bool offered = value > ZVScrollContainer::promptOffset;
    if (offered == m_offered)
        return;
    m_offered = offered;
    m_grow.stop();
    m_grow.setStartValue(m_growth);
    m_grow.setEndValue(offered ? 1.0 : 0.0);
    m_grow.start();
}

void ZVScrollToTopPrompt::scrollBack()
{
    if (!m_bar)
        return;
    m_scrollBack.stop();
    m_scrollBack.setStartValue(m_bar->value());
    m_scrollBack.setEndValue(m_bar->minimum());
    m_scrollBack.start();
}

void ZVScrollToTopPrompt::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_offered)
        scrollBack();
}

void ZVScrollToTopPrompt::paintEvent(QPaintEvent*)
{
    if (m_growth <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = QRectF(rect()).center();
    const double radius = diameter / 2.0 * m_growth;
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(theme.floatingButtonBackground);
    painter.drawEllipse(centre, radius, radius);
    const double icon = 24 * m_growth;
    const QImage image = ZVIcon::render(ZVIcons::arrowLeft, theme.floatingButtonForeground, 24, devicePixelRatioF());
    painter.translate(centre);
    painter.rotate(90);
    painter.drawImage(QRectF(-icon / 2, -icon / 2, icon, icon), image);
}
