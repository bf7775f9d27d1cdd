#include "pkg_core_vantle/extensions/focus_return.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Shown, or about to be: a widget just put into a shown layout is shown on the next turn of the event loop.
bool shownOrComing(const QWidget* widget, const QWidget* below)
{
    for (const QWidget* w = widget; w && w != below; w = w->parentWidget()) {
        if (w->isHidden() && w->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return true;
}

// Takes the keys now, shown first where its layout has not got round to it yet: a hidden widget passes them on.
void giveKeysTo(QWidget* widget)
{
    QList<QWidget*> unshown;
    for (QWidget* w = widget; w && !w->isVisible(); w = w->parentWidget())
        unshown.prepend(w);
    for (QWidget* w : std::as_const(unshown))
        w->show();
    widget->setFocus(Qt::PopupFocusReason);
}

// Watches the widget that got the keys back until the user's next key or click: when it goes meanwhile, its
// successor gets them, once whatever made it anew has finished.
class Succession : public QObject
{
public:
    Succession(QList<FocusReturn::Step> path, QWidget* window)
        : QObject(window)
        , m_path(std::move(path))
    {
        qApp->installEventFilter(this);
        watch();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            deleteLater();
            qApp->removeEventFilter(this);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void watch()
    {
        QWidget* widget = m_path.value(0).widget;
        if (!widget) {
            deleteLater();
            return;
        }
        connect(widget, &QObject::destroyed, this, [this] { QTimer::singleShot(0, this, [this] { handOn(); }); });
    }

    void handOn()
    {
        QWidget* successor = FocusReturn::successorOf(m_path);
        // A window opened meanwhile keeps the keys it took.
        const QWidget* focused = QApplication::focusWidget();
        if (!successor || !successor->isEnabled() || (focused && focused->window() != successor->window())) {
            deleteLater();
            return;
        }
        giveKeysTo(successor);
        m_path = FocusReturn::pathOf(successor);
        watch();
    }

    QList<FocusReturn::Step> m_path;
};

} // namespace

FocusReturn::FocusReturn(QWidget* window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
}

void FocusReturn::install(QWidget* window)
{
    if (window && !window->findChild<FocusReturn*>(QString(), Qt::FindDirectChildrenOnly))
        new FocusReturn(window);
}

QList<FocusReturn::Step> FocusReturn::pathOf(QWidget* widget)
{
    QList<Step> path;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (w == widget || !w->objectName().isEmpty() || w->isWindow())
            path.append({ w, w->objectName(), QByteArray(w->metaObject()->className()) });
        if (w->isWindow())
            break;
    }
    return path;
}

QWidget* FocusReturn::successorOf(const QList<Step>& path)
{
    if (path.isEmpty())
        return nullptr;
    if (path.first().widget && path.first().widget->isVisible())
        return path.first().widget;
    qsizetype at = 1;
    while (at < path.size() && !(path.at(at).widget && path.at(at).widget->isVisible()))
        ++at;
    if (at >= path.size())
        return nullptr;
    QWidget* anchor = path.at(at).widget;
    QWidget* found = anchor;
    for (qsizetype step = at - 1; step >= 0 && found; --step) {
        QWidget* next = nullptr;
        for (QWidget* child : found->findChildren<QWidget*>(path.at(step).name)) {
            if (child->metaObject()->className() == path.at(step).className && shownOrComing(child, anchor)) {
                next = child;
                break;
            }
        }
        if (!next)
            break;
        found = next;
        if (step == 0)
            return found;
    }
    // The nearest part of the form that is still there takes the keys on its first field.
    for (QWidget* w = found->nextInFocusChain(); w && w != found && found->isAncestorOf(w); w = w->nextInFocusChain()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && shownOrComing(w, anchor))
            return w;
    }
    return nullptr;
}

bool FocusReturn::eventFilter(QObject* watched, QEvent* event)
{
    // A window system's own hide (minimising) gives nothing back.
    if (watched == m_window && !event->spontaneous()) {
        if (event->type() == QEvent::Show) {
            QWidget* focused = QApplication::focusWidget();
            m_opener = focused && focused->window() != m_window ? pathOf(focused) : QList<Step>();
        } else if (event->type() == QEvent::Hide) {
            giveBack();
        }
    }
    return QObject::eventFilter(watched, event);
}

void FocusReturn::giveBack()
{
    QWidget* opener = successorOf(m_opener);
    m_opener.clear();
    // Without a widget to return to, the window under this one takes the keys where it last had them.
    QWidget* under = opener ? opener : m_window->parentWidget();
    if (!under || !under->isVisible())
        return;
    QWidget* top = under->window();
    if (top == m_window)
        return;
    top->activateWindow();
    if (!opener || !opener->isEnabled())
        return;
    giveKeysTo(opener);
    // What closes with this window often draws the opener's form anew at once.
    new Succession(pathOf(opener), top);
}
