#include "widgets/zv_modal_route.h"

#include "widgets/toast/toast_overlay.h"

#include <pkg_widgets/animations/zv_animation_wrapper.h>
#include <pkg_widgets/misc/focus_cycle.h>
#include <pkg_widgets/misc/zv_keys_place.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

ZVModalRoute::ZVModalRoute(QWidget* content, const Options& options)
    : m_content(content)
    , m_options(options)
{
    setObjectName(QStringLiteral("modalRoute"));
    setFocusPolicy(Qt::StrongFocus);
    if (content)
        content->setProperty(ZVAnimationWrapper::dialogProperty, true);
    m_frame = new ZVAnimationWrapper(content, options.animate, this);
    m_frame->setObjectName(QStringLiteral("modalRouteFrame"));
    // Content that grows or shrinks once shown, such as a dialog that tells a failure of several lines, is placed
    // again at its new size.
    if (content)
        content->installEventFilter(this);
}

ZVModalRoute* ZVModalRoute::open(QWidget* context, QWidget* content, const Options& options)
{
    auto* route = new ZVModalRoute(content, options);
    route->m_previousFocus = zvKeysHolder(context);
    QWidget* window = context ? context->window() : nullptr;
    ToastOverlay* overlay = context ? ToastOverlay::of(context) : nullptr;
    // A modal dialog of a window of its own, as the account's, takes every key and click: what opens meanwhile, its
    // own answers among them, lies over that dialog, or it would lie behind it, out of sight, with the keys.
    if (QWidget* modal = QApplication::activeModalWidget(); window && modal && modal != window && modal->isVisible()) {
        window = modal;
        overlay = nullptr;
    }
    if (!overlay && window)
        overlay = window->findChild<ToastOverlay*>();
    if (overlay) {
        overlay->addLayer(route);
    } else if (window) {
        route->setParent(window);
        window->installEventFilter(route);
        route->setGeometry(window->rect());
        route->show();
        route->raise();
    } else {
        // Nothing to lie over: a window of its own.
        route->resize(800, 600);
        route->show();
    }
    route->place();
    route->takeFocus();
    // What opens below the barrier later (an editor that puts the keyboard on a field it found wrong) must not
    // take the keys: Escape there would act on the screen below.
    route->m_focusWatch = connect(qApp, &QApplication::focusChanged, route, [route](QWidget*, QWidget* now) {
        if (!now || now->window() != route->window() || route->isAncestorOf(now) || now == route)
            return;
        const QList<ZVModalRoute*> routes = openRoutes(route->window());
        if (!routes.isEmpty() && routes.last() == route)
            route->takeFocus();
    });
    return route;
}

QList<ZVModalRoute*> ZVModalRoute::openRoutes(const QWidget* window)
{
    QList<ZVModalRoute*> routes;
    if (!window)
        return routes;
    for (ZVModalRoute* route : window->findChildren<ZVModalRoute*>()) {
        if (route->isOpen())
            routes << route;
    }
    return routes;
}

ZVModalRoute::~ZVModalRoute()
{
    // The focus moves while the widget below is taken down, after this part of the route is gone.
    disconnect(m_focusWatch);
}

void ZVModalRoute::dismiss()
{
    if (m_closed)
        return;
    m_closed = true;
    disconnect(m_focusWatch);
    hide();
    // The keys go back where they were, as long as that lies in the route now on top; else to that route. One opened
    // while another window had the keys (a native file dialog) knows no earlier focus, and would keep it hidden.
    const QList<ZVModalRoute*> routes = openRoutes(window());
    ZVModalRoute* top = routes.isEmpty() ? nullptr : routes.last();
    if (m_previousFocus && m_previousFocus->isVisible() && (!top || top->isAncestorOf(m_previousFocus)))
        m_previousFocus->setFocus(Qt::OtherFocusReason);
    else if (top)
        top->takeFocus();
    emit closed();
    deleteLater();
}

void ZVModalRoute::place()
{
    const QRect free = rect().adjusted(insetPadding, insetPadding, -insetPadding, -insetPadding);
    QSize size = m_frame->sizeHint();
    if (m_content) {
        // The content's own bounds hold; wrapped text takes the height it needs at that width.
        size = m_content->sizeHint().expandedTo(m_content->minimumSize()).boundedTo(m_content->maximumSize());
        if (free.isValid())
            size.setWidth(std::min(size.width(), free.width()));
        if (m_content->hasHeightForWidth())
            size.setHeight(std::max(m_content->heightForWidth(size.width()), m_content->minimumHeight()));
    }
    if (free.isValid())
        size = size.boundedTo(free.size());
    m_frame->setGeometry(QRect(QPoint(0, 0), size).translated(rect().center() - QRect(QPoint(0, 0), size).center()));
}

void ZVModalRoute::takeFocus()
{
    for (QWidget* widget : m_frame->findChildren<QWidget*>()) {
        if ((widget->focusPolicy() & Qt::TabFocus) && widget->isVisibleTo(this) && widget->isEnabled()) {
            widget->setFocus(Qt::PopupFocusReason);
            return;
        }
    }
    setFocus(Qt::PopupFocusReason);
}

void ZVModalRoute::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_options.barrierColor);
}

void ZVModalRoute::mousePressEvent(QMouseEvent* event)
{
    event->accept();
    m_pressedOnBarrier = !m_frame->geometry().contains(event->position().toPoint());
}

void ZVModalRoute::mouseReleaseEvent(QMouseEvent* event)
{
    event->accept();
    const bool onBarrier = !m_frame->geometry().contains(event->position().toPoint());
    if (m_pressedOnBarrier && onBarrier && m_options.barrierDismissible && event->button() == Qt::LeftButton)
        dismiss();
    m_pressedOnBarrier = false;
}

void ZVModalRoute::keyPressEvent(QKeyEvent* event)
{
    // Keys stop here, so that nothing below the barrier hears them.
    event->accept();
    if (event->key() == Qt::Key_Escape && m_options.barrierDismissible)
        dismiss();
}

void ZVModalRoute::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    place();
}

bool ZVModalRoute::focusNextPrevChild(bool next)
{
    const QList<QWidget*> stops = FocusCycle::stopsIn(m_frame);
    if (!stops.isEmpty())
        FocusCycle::step(stops, next);
    return true;
}

bool ZVModalRoute::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget())
        setGeometry(parentWidget()->rect());
    if (event->type() == QEvent::LayoutRequest && watched == m_content)
        QMetaObject::invokeMethod(
            this, [this] { place(); }, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}
