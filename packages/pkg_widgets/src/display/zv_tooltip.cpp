#include "pkg_widgets/display/zv_tooltip.h"

#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/qt/zv_theme_applier.h>
#include <pkg_themes/theme/zv_toolkit_theme.h>

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <algorithm>

namespace {

// A disabled widget lets the pointer through, so the toolkit asks the widget below it for a tooltip: the disabled
// one's is shown from there.
class DisabledWidgetTooltips : public QObject
{
public:
    using QObject::QObject;

    static void watch()
    {
        static QPointer<DisabledWidgetTooltips> watcher;
        if (!watcher && qApp) {
            watcher = new DisabledWidgetTooltips(qApp);
            qApp->installEventFilter(watcher);
        }
    }

    // Whether the pointer has moved since the last press or release of a button: a widget that a click puts under
    // a resting pointer was not pointed at.
    [[nodiscard]] static bool pointerMoved() { return s_moved; }

protected:
    bool eventFilter(QObject* receiver, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseMove:
            // As the window has it: before the widget under the pointer hears of its coming.
            if (receiver->isWindowType()) {
                const QPoint at = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
                s_moved = s_moved || at != s_pressedAt;
            }
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
            // Whoever hears of it first: the window, or a widget that a press was sent to straight away.
            s_pressedAt = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
            s_moved = false;
            return false;
        default:
            break;
        }
        if (event->type() != QEvent::ToolTip || !receiver->isWidgetType())
            return false;
        const auto* help = static_cast<QHelpEvent*>(event);
        ZVTooltip* tooltip = disabledTooltipAt(static_cast<QWidget*>(receiver), help->pos());
        if (!tooltip)
            return false;
        tooltip->showAt(help->globalPos(), static_cast<QWidget*>(receiver));
        return true;
    }

private:
    static inline bool s_moved = true;
    static inline QPoint s_pressedAt;

    // The topmost disabled widget with a tooltip at pos among those that let the pointer through to widget.
    static ZVTooltip* disabledTooltipAt(QWidget* widget, const QPoint& pos)
    {
        const QObjectList& children = widget->children();
        for (auto it = children.crbegin(); it != children.crend(); ++it) {
            auto* child = qobject_cast<QWidget*>(*it);
            if (!child || child->isWindow() || !child->isVisible() || !child->geometry().contains(pos)
                || !child->testAttribute(Qt::WA_TransparentForMouseEvents))
                continue;
            if (ZVTooltip* below = disabledTooltipAt(child, pos - child->pos()))
                return below;
            if (ZVTooltip* own = ZVTooltip::of(child); own && !child->isEnabled())
                return own;
        }
        return nullptr;
    }
};

} // namespace

ZVTooltip* ZVTooltip::install(QWidget* widget, Message message)
{
    if (!widget)
        return nullptr;
    if (ZVTooltip* existing = of(widget))
        delete existing;
    return new ZVTooltip(widget, std::move(message));
}

ZVTooltip* ZVTooltip::of(const QWidget* widget)
{
    return widget ? widget->findChild<ZVTooltip*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

ZVTooltip::ZVTooltip(QWidget* widget, Message message)
    : QObject(widget)
    , m_widget(widget)
    , m_message(std::move(message))
{
    m_delay.setSingleShot(true);
    m_delay.setInterval(500);
    connect(&m_delay, &QTimer::timeout, this, &ZVTooltip::show);
    widget->installEventFilter(this);
    widget->setAttribute(Qt::WA_Hover);
    widget->setCursor(Qt::WhatsThisCursor);
    DisabledWidgetTooltips::watch();
}

QString ZVTooltip::styleSheet()
{
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    const ZVColorScheme& s = theme.colorScheme;
    ZVTooltipLook look = ZVThemeApplier::tooltipLook(theme);
    look.background = s.onSurfaceVariant.isValid() ? s.onSurfaceVariant : s.onSurface;
    look.border = Qt::transparent;
    look.borderWidth = 0;
    look.cornerRadius = 5;
    look.paddingVertical = 8;
    look.paddingHorizontal = 12;
    return ZVThemeApplier::tooltipRule(look);
}

QWidget* ZVTooltip::shownLabel()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (widget->inherits("QTipLabel") && widget->isVisible())
            return widget;
    }
    return nullptr;
}

void ZVTooltip::show()
{
    if (m_widget && m_widget->underMouse())
        showAt(QCursor::pos());
}

void ZVTooltip::showAt(const QPoint& globalPos, QWidget* below)
{
    const QString text = message();
    if (!m_widget || text.isEmpty())
        return;
    if (below)
        QToolTip::showText(globalPos, text, below, QRect(m_widget->mapTo(below, QPoint()), m_widget->size()));
    else
        QToolTip::showText(globalPos, text, m_widget);
    // The label is shared by all tooltips, so its own sheet is set on every showing. The label was sized for the
    // application's sheet: its padding changes with this one, so it takes its size again, or the text is pushed
    // out of it.
    if (QWidget* label = shownLabel()) {
        label->setStyleSheet(styleSheet());
        label->resize(label->sizeHint());
        if (const QScreen* screen = label->screen()) {
            const QRect room = screen->availableGeometry();
            QPoint place = label->pos();
            place.setX(std::max(room.left(), std::min(place.x(), room.right() + 1 - label->width())));
            place.setY(std::max(room.top(), std::min(place.y(), room.bottom() + 1 - label->height())));
            label->move(place);
        }
    }
}

bool ZVTooltip::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_widget) {
        switch (event->type()) {
        case QEvent::Enter:
            // Put under the pointer by a click, as a list made anew puts a row there: not until the pointer moves.
            m_awaitsMove = !DisabledWidgetTooltips::pointerMoved();
            if (!m_awaitsMove && !message().isEmpty())
                m_delay.start();
            break;
        case QEvent::HoverMove:
            if (m_awaitsMove && DisabledWidgetTooltips::pointerMoved()) {
                m_awaitsMove = false;
                if (!message().isEmpty())
                    m_delay.start();
            }
            break;
        case QEvent::Leave:
            m_awaitsMove = false;
            m_delay.stop();
            QToolTip::hideText();
            break;
        case QEvent::ToolTip:
            // The toolkit's own immediate tooltip is replaced by the delayed one.
            return true;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
