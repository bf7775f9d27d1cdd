#include "pkg_widgets/misc/zv_keys_place.h"

#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QApplication>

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
