#include "pkg_core_vantle/extensions/focus_return.h"

#include "pkg_core_vantle/extensions/widget_watch.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <optional>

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

// How many of the old steps come back among the new ones, in the same order.
qsizetype agreement(const QList<FocusReturn::Step>& old, const QList<FocusReturn::Step>& now)
{
    QList<qsizetype> row(now.size() + 1, 0);
    for (const FocusReturn::Step& was : old) {
        qsizetype diagonal = 0;
        for (qsizetype j = 0; j < now.size(); ++j) {
            const qsizetype above = row[j + 1];
            row[j + 1] = was.name == now.at(j).name && was.className == now.at(j).className ? diagonal + 1
                                                                                            : std::max(row[j], above);
            diagonal = above;
        }
    }
    return row.last();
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

// Where the cursor of a text field stands and what it selects, taken to the field made in its place when that
// shows the same text.
class TextPlace
{
public:
    explicit TextPlace(const QWidget* widget)
    {
        if (const auto* line = qobject_cast<const QLineEdit*>(widget)) {
            m_text = line->text();
            m_position = line->cursorPosition();
            m_anchor = m_position;
            if (line->hasSelectedText())
                m_anchor = m_position == line->selectionStart() ? line->selectionEnd() : line->selectionStart();
        } else if (const std::optional<QTextCursor> cursor = cursorOf(widget)) {
            m_text = cursor->document()->toPlainText();
            m_position = cursor->position();
            m_anchor = cursor->anchor();
        } else {
            return;
        }
        m_known = true;
    }

    void applyTo(QWidget* widget) const
    {
        if (!m_known)
            return;
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (line->text() != m_text)
                return;
            line->setCursorPosition(m_anchor);
            line->cursorForward(true, m_position - m_anchor);
        } else if (std::optional<QTextCursor> cursor = cursorOf(widget)) {
            if (cursor->document()->toPlainText() != m_text)
                return;
            cursor->setPosition(m_anchor);
            cursor->setPosition(m_position, QTextCursor::KeepAnchor);
            if (auto* edit = qobject_cast<QTextEdit*>(widget))
                edit->setTextCursor(*cursor);
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(widget))
                plain->setTextCursor(*cursor);
        }
    }

private:
    static std::optional<QTextCursor> cursorOf(const QWidget* widget)
    {
        if (const auto* edit = qobject_cast<const QTextEdit*>(widget))
            return edit->textCursor();
        if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
            return plain->textCursor();
        return std::nullopt;
    }

    bool m_known = false;
    QString m_text;
    int m_position = 0;
    int m_anchor = 0;
};

// Watches the widget that got the keys back until the user's next key or click, or until something else takes
// them: when it goes meanwhile, or is put away with its form, its successor gets them once whatever made it anew has
// finished, also when that form builds its parts a moment later. What is watched is that widget and what holds it, the
// window the user works in, the widget the keys are on and, while a successor is awaited, the part of the form it can
// come in: not every event of the application.
class Succession : public QObject
{
public:
    Succession(QList<FocusReturn::Step> path, QWidget* window)
        : QObject(window)
        , m_path(std::move(path))
        , m_place(m_path.value(0).widget)
    {
        // A key or click of the user passes the window first; one sent to a widget itself, only that widget.
        if (QWindow* handle = window->windowHandle())
            handle->installEventFilter(this);
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
            if (now)
                now->installEventFilter(this);
            if (!m_giving)
                handOnLater();
        });
        watchKeysHolder();
        watch();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (m_ended)
            return QObject::eventFilter(watched, event);
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            end();
            break;
        case QEvent::Hide:
            // Qt hands the keys of a widget put away to the next one; that is no choice of anybody's.
            if (watched == m_path.value(0).widget) {
                m_lost = true;
                handOnLater();
            }
            break;
        case QEvent::Show:
        case QEvent::LayoutRequest:
            // What is shown now, or shown in a watched widget's layout, may be the successor, or the widget itself
            // placed again.
            if (m_lost && watched->isWidgetType())
                handOnLater();
            break;
        case QEvent::ChildAdded:
            // A part made where the successor may come.
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); m_lost && child->isWidgetType()) {
                WidgetWatch::below(static_cast<QWidget*>(child), this);
                handOnLater();
            }
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void end()
    {
        // A hand-on already due, as the click that ends the wait moved the keys first, must not follow.
        m_ended = true;
        disconnect(qApp, nullptr, this, nullptr);
        deleteLater();
    }

    void watch()
    {
        QWidget* widget = m_path.value(0).widget;
        if (!widget) {
            end();
            return;
        }
        WidgetWatch::chain(widget, this);
        connect(widget, &QObject::destroyed, this, [this] { handOnLater(); });
    }

    // Keys go to the widget that has them, also in a window that no window manager made the active one.
    void watchKeysHolder()
    {
        QWidget* holder = QApplication::focusWidget();
        if (!holder)
            holder = static_cast<QWidget*>(parent())->focusWidget();
        if (holder)
            holder->installEventFilter(this);
    }

    // The part of the form the successor can come in: below the nearest of the old widget's holders still shown.
    void watchWhereItMayCome()
    {
        for (const FocusReturn::Step& step : std::as_const(m_path)) {
            if (step.widget && step.widget->isVisible()) {
                WidgetWatch::below(step.widget, this);
                return;
            }
        }
    }

    void handOnLater()
    {
        if (m_handOnDue || m_ended)
            return;
        m_handOnDue = true;
        QTimer::singleShot(0, this, [this] {
            m_handOnDue = false;
            if (!m_ended)
                handOn();
        });
    }

    void handOn()
    {
        watchKeysHolder();
        QWidget* watched = m_path.value(0).widget;
        const QWidget* focused = QApplication::focusWidget();
        if (!m_lost) {
            // The keys moved on from a widget still there: whoever moved them chose their place.
            if (watched && watched->isVisible()) {
                if (focused != watched)
                    end();
                return;
            }
            m_lost = true;
        }
        QWidget* successor = watched && watched->isVisible() ? watched : FocusReturn::successorOf(m_path);
        // Nothing in its place yet: the next widget shown may be it.
        if (!successor || !successor->isEnabled()) {
            watchWhereItMayCome();
            return;
        }
        // A window opened meanwhile keeps the keys it took.
        if (focused && focused->window() != successor->window()) {
            end();
            return;
        }
        if (successor != watched) {
            m_path = FocusReturn::pathOf(successor);
            watch();
        }
        m_lost = false;
        if (focused == successor)
            return;
        m_giving = true;
        giveKeysTo(successor);
        m_place.applyTo(successor);
        m_giving = false;
    }

    QList<FocusReturn::Step> m_path;
    TextPlace m_place;
    // The watched widget went, or was put away, since it had the keys.
    bool m_lost = false;
    bool m_giving = false;
    bool m_handOnDue = false;
    bool m_ended = false;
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

void FocusReturn::keepThrough(QWidget* focused)
{
    if (focused && focused->window())
        new Succession(pathOf(focused), focused->window());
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
    // A part between was made anew under another name: of the widgets like this one, the one whose named
    // ancestors agree most with the old ones.
    const QList<Step> between = path.mid(1, at - 1);
    QWidget* best = nullptr;
    qsizetype bestAgreed = between.isEmpty() ? -1 : 0;
    for (QWidget* child : anchor->findChildren<QWidget*>(path.first().name)) {
        if (child->metaObject()->className() != path.first().className || !shownOrComing(child, anchor))
            continue;
        QList<Step> steps = pathOf(child);
        steps.erase(std::find_if(steps.begin(), steps.end(), [anchor](const Step& s) { return s.widget == anchor; }),
            steps.end());
        const qsizetype agreed = agreement(between, steps.mid(1));
        if (agreed > bestAgreed) {
            best = child;
            bestAgreed = agreed;
        }
    }
    if (best)
        return best;
    // The nearest part of the form that is still there takes the keys on its first field, in the order Tab takes.
    for (QWidget* w : found->findChildren<QWidget*>()) {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->focusProxy() && shownOrComing(w, anchor))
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
