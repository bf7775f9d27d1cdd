/*
 * Lays out a side panel as a header bar, a stacked body that shows either a progress ring or the
 * content, and an optional footer bar. The constructor builds this tree once from the config;
 * later calls to the setters change the stored config and adjust the widgets that exist. Scrolling
 * changes go through placeContent, which moves the same content widget in or out of a scroll
 * container. Width changes go through applyWidth, which the setter for full width, the panel's own
 * resize and the filter on the window's resize events share. A modal panel stands beside a
 * transparent filler, while a non-modal one also fixes the width of the whole scaffold to the
 * panel's.
 */
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "application/zv_application_caption.h"

#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/misc/focus_cycle.h"
#include "pkg_widgets/misc/zv_focus_group.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// A bar painted in one colour, optionally with a shadow along its top edge.
class Bar : public QWidget
{
public:
    Bar(QColor color, bool shadowOnTop, QWidget* parent)
        : QWidget(parent)
        , m_color(std::move(color))
        , m_shadowOnTop(shadowOnTop)
    {
        setFixedHeight(ZVSlideoutScaffold::barHeight);
        setAutoFillBackground(false);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // With a shadow, m_color tints the shadow over the drawer's background; without one it
        // fills the whole bar.
        if (m_shadowOnTop) {
            painter.fillRect(rect(), ZVActiveTheme::theme().drawerBackground.isValid()
                    ? ZVActiveTheme::theme().drawerBackground
                    : QColor(Qt::white));
            ZVBorderDecoration::shadowTop(m_color).paint(painter, QRectF(rect()));
        } else {
            painter.fillRect(rect(), m_color);
        }
    }

private:
    QColor m_color;
    bool m_shadowOnTop;
};

// The transparent part of a modal panel's row: it takes every press and drag, so nothing starts beneath it.
class Filler : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
};

// The content area on the drawer's background.
class ContentArea : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        const ZVToolkitTheme& theme = ZVActiveTheme::theme();
        QPainter(this).fillRect(rect(),
            ColorExtension::orElse(theme.drawerBackground, ColorExtension::orElse(theme.dialogBackground, Qt::white)));
    }
};

} // namespace

ZVSlideoutScaffold::ZVSlideoutScaffold(Config config, QWidget* parent)
    : QWidget(parent)
    , m_config(std::move(config))
{
    setObjectName(QStringLiteral("slideoutScaffold"));
    // The panel's keyboard starts here, so that Tab goes on in the panel's order.
    setFocusPolicy(Qt::ClickFocus);
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    const ZVColorScheme& scheme = theme.colorScheme;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    if (m_config.modal) {
        m_filler = new Filler(this);
        m_filler->setObjectName(QStringLiteral("slideoutFiller"));
        // Stretch 1 gives the filler all the width that the fixed-width panel leaves over.
        row->addWidget(m_filler, 1);
    }
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("slideoutPanel"));
    row->addWidget(m_panel);
    auto* column = new QVBoxLayout(m_panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_header = new Bar(ColorExtension::orElse(scheme.tertiary, scheme.secondary), false, m_panel);
    m_header->setObjectName(QStringLiteral("slideoutHeader"));
    auto* headerRow = new QHBoxLayout(m_header);
    headerRow->setContentsMargins(20, 0, 20, 0);
    auto* caption = new ZVApplicationCaption(m_config.componentId, false, false, nullptr, m_header);
    caption->setObjectName(QStringLiteral("slideoutCaption_") + m_config.componentId);
    headerRow->addWidget(caption);
    headerRow->addStretch(1);
    column->addWidget(m_header);

    auto* body = new QWidget(m_panel);
    m_body = new QStackedLayout(body);
    m_progress = new QWidget(body);
    auto* progressLayout = new QVBoxLayout(m_progress);
    progressLayout->addWidget(new ZVCircularProgressIndicator(), 0, Qt::AlignCenter);
    m_contentArea = new ContentArea(body);
    // placeContent casts this layout to QVBoxLayout, so it must be installed before the call
    // below.
    new QVBoxLayout(m_contentArea);
    placeContent();
    m_body->addWidget(m_contentArea);
    m_body->addWidget(m_progress);
    m_body->setCurrentWidget(m_config.isLoading ? m_progress : m_contentArea);
    column->addWidget(body, 1);

    // Without footer items neither the bar nor the busy ring is created, which is why setBusy
    // tests the ring for null. The items themselves must not be null, as the loop reads their size
    // policy.
    if (!m_config.footer.isEmpty()) {
        m_footer = new Bar(ColorExtension::orElse(scheme.secondaryContainer, scheme.secondary), true, m_panel);
        m_footer->setObjectName(QStringLiteral("slideoutFooter"));
        auto* items = new QWidget;
        auto* itemRow = new QHBoxLayout(items);
        itemRow->setContentsMargins(0, 0, 0, 0);
        m_busyRing = busyRing(items);
        bool flexible = false;
        for (QWidget* item : std::as_const(m_config.footer)) {
            itemRow->addWidget(item);
            if (flexible || !(item->sizePolicy().expandingDirections() & Qt::Horizontal))
                continue;
            flexible = true;
            // The ring stands in the middle of the first flexible gap, between the buttons that wait.
            itemRow->addWidget(m_busyRing);
            // A second gap with the same size policy follows the ring, so both sides share the
            // free space. Items A, gap, B thus become A, gap, ring, rest, B. Later flexible items
            // are added as they are, since the flag is already set.
            auto* rest = new QWidget;
            rest->setSizePolicy(item->sizePolicy());
            itemRow->addWidget(rest);
        }
        // A flexible gap among the items takes the free space; without one the items stand at the start.
        if (!flexible) {
            itemRow->addWidget(m_busyRing);
            itemRow->addStretch(1);
        }
        auto* group = new ZVFocusGroup(items, m_footer);
        auto* footerRow = new QHBoxLayout(m_footer);
        footerRow->setContentsMargins(20, 0, 20, 0);
        footerRow->addWidget(group);
        column->addWidget(m_footer);
    }

    m_widthAnimation.setDuration(animationMs);
    m_widthAnimation.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&m_widthAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_panel->setFixedWidth(value.toInt());
        // Without a filler nothing else should take width, so the scaffold follows the panel at
        // each animation step.
        if (!m_config.modal)
            setFixedWidth(value.toInt());
    });
    // The window is looked up once, at construction. Without a parent window() returns this widget
    // itself, and no filter is needed because resizeEvent already sees its changes.
    m_window = window();
    if (m_window && m_window != this)
        m_window->installEventFilter(this);
    applyWidth(false);
}

bool ZVSlideoutScaffold::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = FocusCycle::stopsIn(m_panel);
    if (stops.isEmpty()) {
        // Every control is off while the panel works: the panel keeps the keys, so that they do not go to the screen
        // behind it and its Escape still reaches it once it is done.
        QWidget* focused = QApplication::focusWidget();
        if (focused == this || isAncestorOf(focused)) {
            setFocus(Qt::OtherFocusReason);
            return true;
        }
        return QWidget::focusNextPrevChild(next);
    }
    FocusCycle::step(stops, next);
    // Returning true tells Qt that the focus move is done, so Tab cycles among the panel's stops
    // and does not leave it.
    return true;
}

void ZVSlideoutScaffold::placeContent()
{
    auto* layout = static_cast<QVBoxLayout*>(m_contentArea->layout());
    QWidget* content = m_config.content;
    // A widget loses its focus and its visibility when it changes parent: both are given back after the move.
    QPointer<QWidget> focused = QApplication::focusWidget();
    // Focus outside the content is not affected by the move, so it is dropped here and not set
    // again below.
    if (!content || !focused || !(focused == content || content->isAncestorOf(focused)))
        focused = nullptr;
    const bool shown = content && content->isVisible();
    const int pad = m_config.padded ? 20 : 0;
    if (m_config.scrollable) {
        if (content)
            layout->removeWidget(content);
        // The scroll bar stays at the panel's edge: the right-hand space is inside the scrolling area.
        layout->setContentsMargins(pad, pad, 0, pad);
        ZVScrollContainer::Options options;
        options.padding = QMargins(0, 0, pad, 0);
        m_scroll = new ZVScrollContainer(content ? content : new QWidget, options, m_contentArea);
        m_scroll->setObjectName(QStringLiteral("slideoutScroll"));
        layout->addWidget(m_scroll);
        // Qt does not show a child that is added to an already visible parent, so a switch made
        // while the panel is open needs this call.
        if (m_contentArea->isVisible())
            m_scroll->show();
    } else {
        layout->setContentsMargins(pad, pad, pad, pad);
        if (m_scroll) {
            // The content must leave the container before the delete, because a QWidget destroys
            // its children with it.
            if (content)
                content->setParent(m_contentArea);
            delete m_scroll;
            m_scroll = nullptr;
        }
        if (content)
            layout->addWidget(content);
    }
    if (shown)
        content->show();
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

void ZVSlideoutScaffold::setScrollable(bool scrollable)
{
    // Besides saving work, this keeps placeContent from wrapping the content in a second container
    // when scrolling is already on.
    if (scrollable == m_config.scrollable)
        return;
    m_config.scrollable = scrollable;
    placeContent();
}

int ZVSlideoutScaffold::windowWidth() const
{
    const QWidget* top = window();
    // A scaffold that is its own window uses its own width, but not less than panelWidth.
    return top && top != this ? top->width() : std::max(width(), panelWidth);
}

int ZVSlideoutScaffold::targetWidth() const
{
    return m_config.fullWidth ? windowWidth() : panelWidth;
}

void ZVSlideoutScaffold::applyWidth(bool animate)
{
    const int target = targetWidth();
    if (animate && m_config.animated) {
        m_widthAnimation.stop();
        // Starting from the current width lets a reversal run on smoothly: if the panel has
        // reached 900 pixels when the mode flips, the new animation begins at 900.
        m_widthAnimation.setStartValue(m_panel->width());
        m_widthAnimation.setEndValue(target);
        m_widthAnimation.start();
        return;
    }
    // A running animation would overwrite the fixed width with its next step, so it is stopped
    // first.
    m_widthAnimation.stop();
    m_panel->setFixedWidth(target);
    if (!m_config.modal)
        setFixedWidth(target);
}

QWidget* ZVSlideoutScaffold::busyRing(QWidget* parent)
{
    auto* ring = new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 24, 4, parent);
    ring->setObjectName(QStringLiteral("busyIndicator"));
    ring->hide();
    return ring;
}

void ZVSlideoutScaffold::setBusy(bool busy)
{
    if (m_busyRing)
        m_busyRing->setVisible(busy);
}

void ZVSlideoutScaffold::setLoading(bool loading)
{
    // The body switches pages only; the content widget stays in place while the ring is shown.
    m_config.isLoading = loading;
    m_body->setCurrentWidget(loading ? m_progress : m_contentArea);
}

void ZVSlideoutScaffold::setFullWidth(bool fullWidth)
{
    if (fullWidth == m_config.fullWidth)
        return;
    m_config.fullWidth = fullWidth;
    applyWidth(true);
}

void ZVSlideoutScaffold::doScrollToTop()
{
    // While the progress page covers the content the container is not visible, and the call does
    // nothing.
    if (m_scroll && m_scroll->isVisible())
        m_scroll->doScrollToTop();
}

void ZVSlideoutScaffold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Each animation step resizes the widget; applying the width then would stop the animation and
    // jump to the target. Outside full width the target is the constant panelWidth, so a resize
    // changes nothing.
    if (m_widthAnimation.state() != QAbstractAnimation::Running && m_config.fullWidth)
        applyWidth(false);
}

bool ZVSlideoutScaffold::eventFilter(QObject* watched, QEvent* event)
{
    // A non-modal scaffold has a fixed width and would not be resized along with its window, so
    // full width has to follow the window's own events. The event is only observed and passes on
    // to the base class.
    if (watched == m_window && event->type() == QEvent::Resize && m_config.fullWidth
        && m_widthAnimation.state() != QAbstractAnimation::Running)
        applyWidth(false);
    return QWidget::eventFilter(watched, event);
}
