#include "pkg_widgets/misc/zv_keys_place.h"

#include "pkg_widgets/misc/focus_cycle.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <pkg_core_vantle/extensions/widget_watch.h>

#include <QApplication>
#include <QChildEvent>
#include <QEvent>

#include <algorithm>
#include <utility>

QWidget* zvKeysHolder(const QWidget* widget)
{
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    QWidget* window = widget ? widget->window() : nullptr;
    return window && window->isVisible() ? window->focusWidget() : nullptr;
}

ZVKeysPlace ZVKeysPlace::in(const QWidget* root)
{
    ZVKeysPlace keys;
    QWidget* focus = QApplication::focusWidget();
    if (!root || !focus || !root->isAncestorOf(focus))
        return keys;
    keys.m_from = focus;
    keys.m_className = focus->metaObject()->className();
    keys.m_name = focus->objectName();
    keys.m_place = 0;
    for (const QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget == focus)
            break;
        if (widget->objectName() == keys.m_name && keys.m_className == widget->metaObject()->className())
            ++keys.m_place;
    }
    return keys;
}

bool ZVKeysPlace::handTo(QWidget* root, Work work) const
{
    if (!root || isEmpty())
        return false;
    qsizetype place = m_place;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->objectName() != m_name || m_className != widget->metaObject()->className() || place-- > 0)
            continue;
        auto* from = qobject_cast<TouchSpin*>(m_from.data());
        if (auto* spin = qobject_cast<TouchSpin*>(widget); spin && from && spin != from) {
            if (work == Work::goesOn)
                spin->carryOn(*from);
            else
                from->forgetTyping();
        }
        widget->setFocus(Qt::OtherFocusReason);
        return true;
    }
    return false;
}

namespace {

// The waits under way, one at most on each holder.
QList<ZVKeysHandOver*>& waits()
{
    static QList<ZVKeysHandOver*> all;
    return all;
}

} // namespace

QWidget* zvFirstStop(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return nullptr;
    return (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() ? widget
                                                                         : FocusCycle::stopsIn(widget).value(0);
}

void ZVKeysHandOver::start(QWidget* holder, QWidget* wanted, Options options)
{
    begin(holder, { wanted }, false, std::move(options));
}

void ZVKeysHandOver::start(QWidget* holder, const QList<QPointer<QWidget>>& line, Options options)
{
    begin(holder, line, true, std::move(options));
}

void ZVKeysHandOver::begin(QWidget* holder, QList<QPointer<QWidget>> line, bool orBelow, Options options)
{
    stop(holder);
    line.removeIf([](const QPointer<QWidget>& widget) { return widget.isNull(); });
    if (line.isEmpty()) {
        if (options.fallback && holder && zvKeysHolder(holder) == holder)
            if (QWidget* instead = options.fallback())
                instead->setFocus(Qt::OtherFocusReason);
        return;
    }
    auto* handOver = new ZVKeysHandOver(holder, std::move(line), orBelow, std::move(options));
    handOver->handOverWhenThere();
    if (!handOver->m_ended && handOver->m_options.fallback)
        QMetaObject::invokeMethod(handOver, &ZVKeysHandOver::fallBack, Qt::QueuedConnection);
}

QWidget* ZVKeysHandOver::awaitedOn(const QWidget* holder)
{
    for (const ZVKeysHandOver* wait : std::as_const(waits())) {
        if (holder && wait->m_holder == holder && !wait->m_ended)
            return wait->anchor();
    }
    return nullptr;
}

void ZVKeysHandOver::stop(const QWidget* holder)
{
    if (!holder)
        return;
    const QList<ZVKeysHandOver*> all = waits();
    for (ZVKeysHandOver* wait : all) {
        if (wait->m_holder == holder)
            wait->end();
    }
}

// Owned by the outermost widget it waits for, so that it goes with what it waits for and not with the holder.
ZVKeysHandOver::ZVKeysHandOver(QWidget* holder, QList<QPointer<QWidget>> line, bool orBelow, Options options)
    : QObject(line.last())
    , m_holder(holder)
    , m_holderPath(holder ? FocusReturn::pathOf(holder) : QList<FocusReturn::Step>())
    , m_line(std::move(line))
    , m_orBelow(orBelow)
    , m_options(std::move(options))
{
    waits() << this;
    if (holder)
        holder->installEventFilter(this);
    // The keys moved by a click or a key elsewhere. Looked at a turn later: a holder that is being deleted gives up
    // the keys before it is gone, and then the widget made in its place may hold them.
    connect(qApp, &QApplication::focusChanged, this, [this] {
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (!m_ended && !keysStillWait())
                    end();
            },
            Qt::QueuedConnection);
    });
    watchChain();
}

ZVKeysHandOver::~ZVKeysHandOver()
{
    waits().removeOne(this);
}

bool ZVKeysHandOver::eventFilter(QObject* watched, QEvent* event)
{
    if (m_ended)
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    // The user works in the holder, unless it only keeps the keys for want of a place: a hidden layer, or a panel
    // that takes none of its own, where a key does nothing.
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        if (watched == m_holder && m_holder->isVisible() && m_holder->focusPolicy() != Qt::NoFocus)
            end();
        break;
    // The wanted widget, or a widget that holds it, has come into view or can be used now.
    case QEvent::Show:
    case QEvent::EnabledChange:
        handOverWhenThere();
        break;
    case QEvent::ParentChange:
        watchChain();
        handOverWhenThere();
        break;
    // A control made anew where a line's widget was.
    case QEvent::ChildAdded:
        if (QObject* child = static_cast<QChildEvent*>(event)->child();
            m_orBelow && child->isWidgetType() && isBelowLine(watched))
            WidgetWatch::below(static_cast<QWidget*>(child), this);
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

QWidget* ZVKeysHandOver::anchor() const
{
    for (const QPointer<QWidget>& widget : m_line) {
        if (widget)
            return widget;
    }
    return nullptr;
}

QWidget* ZVKeysHandOver::ready() const
{
    for (const QPointer<QWidget>& widget : m_line) {
        if (!widget)
            continue;
        if (!m_orBelow)
            return widget->isVisible() && widget->isEnabled() ? widget.data() : nullptr;
        if (QWidget* stop = zvFirstStop(widget))
            return stop;
    }
    return nullptr;
}

bool ZVKeysHandOver::keysStillWait() const
{
    if (m_holder)
        return zvKeysHolder(m_holder) == m_holder;
    const QWidget* at = anchor();
    if (!at)
        return false;
    const QWidget* focused = zvKeysHolder(at);
    return !focused || (!m_holderPath.isEmpty() && focused == FocusReturn::successorOf(m_holderPath));
}

bool ZVKeysHandOver::isBelowLine(const QObject* object) const
{
    if (!object->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(object);
    return std::any_of(m_line.cbegin(), m_line.cend(), [widget](const QPointer<QWidget>& member) {
        return member && (member == widget || member->isAncestorOf(widget));
    });
}

// The line and its ancestors up to the window, and for a line what is below it.
void ZVKeysHandOver::watchChain()
{
    for (const QPointer<QWidget>& member : std::as_const(m_line)) {
        if (!member)
            continue;
        WidgetWatch::chain(member, this);
        if (m_orBelow)
            WidgetWatch::below(member, this);
    }
}

void ZVKeysHandOver::handOverWhenThere()
{
    if (m_ended)
        return;
    if (!keysStillWait()) {
        end();
        return;
    }
    QWidget* widget = ready();
    if (!widget) {
        if (!anchor())
            end();
        return;
    }
    end();
    if (m_options.take)
        m_options.take(widget);
    else
        widget->setFocus(Qt::OtherFocusReason);
}

void ZVKeysHandOver::fallBack()
{
    handOverWhenThere();
    if (m_ended)
        return;
    end();
    if (QWidget* instead = m_options.fallback())
        instead->setFocus(Qt::OtherFocusReason);
}

void ZVKeysHandOver::end()
{
    if (std::exchange(m_ended, true))
        return;
    waits().removeOne(this);
    deleteLater();
}
