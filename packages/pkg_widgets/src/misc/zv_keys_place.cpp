#include "pkg_widgets/misc/zv_keys_place.h"

#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QApplication>
#include <QEvent>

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

void ZVKeysHandOver::start(QWidget* holder, std::function<QWidget*()> wanted, std::function<void(QWidget*)> take)
{
    if (!holder || !wanted)
        return;
    for (auto* earlier : holder->findChildren<ZVKeysHandOver*>(QString(), Qt::FindDirectChildrenOnly))
        earlier->end();
    auto* handOver = new ZVKeysHandOver(holder, std::move(wanted), std::move(take));
    handOver->handOverWhenThere();
}

ZVKeysHandOver::ZVKeysHandOver(QWidget* holder, std::function<QWidget*()> wanted, std::function<void(QWidget*)> take)
    : QObject(holder)
    , m_holder(holder)
    , m_wanted(std::move(wanted))
    , m_take(std::move(take))
{
    qApp->installEventFilter(this);
}

bool ZVKeysHandOver::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
        end();
        break;
    // The wanted widget, or a part of the window that holds it, has come into view or can be used now.
    case QEvent::Show:
    case QEvent::EnabledChange:
        if (watched->isWidgetType())
            handOverWhenThere();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

void ZVKeysHandOver::handOverWhenThere()
{
    if (m_ended)
        return;
    if (!m_holder || zvKeysHolder(m_holder) != m_holder) {
        end();
        return;
    }
    QWidget* wanted = m_wanted();
    if (!wanted || !wanted->isVisible() || !wanted->isEnabled())
        return;
    end();
    if (m_take)
        m_take(wanted);
    else
        wanted->setFocus(Qt::OtherFocusReason);
}

void ZVKeysHandOver::end()
{
    if (std::exchange(m_ended, true))
        return;
    qApp->removeEventFilter(this);
    deleteLater();
}
