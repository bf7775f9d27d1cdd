#include "application/zv_tabbed_application.h"

#include "application/zv_application_caption.h"
#include "base/dialogs/unsaved_changes_question.h"
#include "core/application/unsaved_work.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_modal_route.h"

#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_icons/enums/zv_icons.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/misc/focus_cycle.h>
#include <pkg_widgets/misc/zv_inverse_icon_text_colors.h>
#include <pkg_widgets/misc/zv_keys_place.h>
#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kSlideoutMinWidth = 400;
// Room for a dozen letters of the caption beside the close button: with many applications open the bar moves its
// tabs along rather than cut every caption to a stub.
constexpr int kTabMinWidth = 176;

// The page of a tabbed application: the component, and over its right side the open slide-out.
class ApplicationPage : public QWidget
{
public:
    ApplicationPage(QWidget* component, std::function<void()> closeTab)
        : m_component(component)
        , m_closeTab(std::move(closeTab))
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (component)
            layout->addWidget(component);
    }

    void setSlideout(QWidget* slideout)
    {
        QWidget* focused = zvKeysHolder(this);
        const bool panelHadKeys = m_slideout && (m_slideout == focused || m_slideout->isAncestorOf(focused));
        if (m_slideout && m_slideout != slideout) {
            m_slideout->removeEventFilter(this);
            // The keys go back before the panel goes: once it is hidden they would go on to whatever comes next
            // in the window, the footer's indicators.
            if (!slideout && panelHadKeys) {
                const QList<QPointer<QWidget>> opener = m_opener;
                qsizetype found = 0;
                if (QWidget* target = keysBackTarget(&found)) {
                    target->setFocus(Qt::OtherFocusReason);
                    // An opener that the application draws anew once the panel is gone, as the Edit button of a
                    // selection, takes them when it is back, however late, unless the user moved them meanwhile.
                    if (found > 0)
                        ZVKeysHandOver::start(target, opener.mid(0, found));
                }
            } else if (!slideout) {
                handOnFromMessages();
            }
        }
        // What had the keys before the first of a row of panels; a panel that follows another comes from that one.
        if (slideout && !panelHadKeys && slideout != m_slideout)
            rememberOpener(focused);
        m_slideout = slideout;
        if (slideout) {
            slideout->setParent(this);
            slideout->installEventFilter(this);
            placeSlideout();
            slideout->show();
            slideout->raise();
            // The keyboard goes to the panel, whose fields Tab reaches from there.
            if (slideout->focusPolicy() == Qt::NoFocus)
                slideout->setFocusPolicy(Qt::ClickFocus);
            if (!slideout->isAncestorOf(zvKeysHolder(this))) {
                auto* frame = slideout->findChild<ZVSlideoutScaffold*>();
                (frame ? static_cast<QWidget*>(frame) : slideout)->setFocus(Qt::OtherFocusReason);
            }
        }
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        placeSlideout();
    }

    // Escape that nothing inside took is the Cancel or Close of the open panel, as a click on it, when it is
    // offered; after the question about its unsaved edits when that Cancel would throw them away without one, since
    // a stray key must not lose typed work. An application that offers one itself (an editor in a tab of its own)
    // closes as by its tab's cross: its Cancel would throw edits away without a word, the cross asks about them first.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
            const bool panel = m_slideout && m_slideout->isVisible();
            QWidget* shown = panel ? m_slideout.data() : m_component.data();
            for (const QString& name : { QStringLiteral("cancelButton"), QStringLiteral("closeButton") }) {
                for (auto* button : shown ? shown->findChildren<QAbstractButton*>(name) : QList<QAbstractButton*>()) {
                    if (button->isVisible() && button->isEnabled()) {
                        if (!panel && m_closeTab)
                            m_closeTab();
                        else
                            leavePanel(button);
                        event->accept();
                        return;
                    }
                }
            }
        }
        QWidget::keyPressEvent(event);
    }

    // A panel that widens or narrows itself (full width, back to its own width) grows from its left edge; it is
    // put back against the page's right edge each time.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_slideout) {
            if (event->type() == QEvent::Resize)
                placeSlideout();
            else if (event->type() == QEvent::LayoutRequest)
                QMetaObject::invokeMethod(this, [this] { placeSlideout(); }, Qt::QueuedConnection);
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    void leavePanel(QAbstractButton* button)
    {
        const QStringList unsaved = button->property(UnsavedWork::cancelAsksProperty).toBool()
            ? QStringList()
            : UnsavedWork::descriptionsWithin(m_slideout);
        UnsavedChangesQuestion::confirmThen(this, this, unsaved, m_question, [target = QPointer(button)] {
            if (target && target->isVisible() && target->isEnabled())
                target->click();
        });
    }

    // The widget that had the keys and the widgets it stands in, up to the page: a list that drew its rows anew
    // since has lost the row but not itself.
    void rememberOpener(QWidget* focused)
    {
        m_opener.clear();
        for (QWidget* widget = focused; widget && widget != this && isAncestorOf(widget);
             widget = widget->parentWidget())
            m_opener << widget;
    }

    // Where the keys go back to once the panel goes: what had them before it opened. Found, when given, tells how
    // far up the opener's line the target was found; the line's length when it was not in it.
    QWidget* keysBackTarget(qsizetype* found = nullptr)
    {
        const QList<QPointer<QWidget>> opener = std::exchange(m_opener, {});
        for (qsizetype i = 0; i < opener.size(); ++i) {
            if (QWidget* target = zvFirstStop(opener.at(i))) {
                if (found)
                    *found = i;
                return target;
            }
        }
        if (found)
            *found = opener.size();
        // Opened from nowhere: the page's own first stop.
        for (QWidget* stop : FocusCycle::stopsIn(this)) {
            if (!m_slideout->isAncestorOf(stop))
                return stop;
        }
        // A page with nothing left to use, as a cart just ordered: the keys wait on its tab, as when it opens so.
        for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
            if (auto* pages = qobject_cast<ZVTabbedPages*>(up); pages && pages->tabBar())
                return pages->tabBar();
        }
        return nullptr;
    }

    // A panel that closes as it tells its outcome, "1 file copied", has handed the keys to that message: they go
    // back where the panel's would, once the message is put away, and not to the panel's widgets that are gone.
    void handOnFromMessages()
    {
        QWidget* target = nullptr;
        bool found = false;
        for (ZVModalRoute* route : ZVModalRoute::openRoutes(window())) {
            QWidget* was = route->keysReturnTo();
            if (!was || (was != m_slideout && !m_slideout->isAncestorOf(was)))
                continue;
            if (!found) {
                target = keysBackTarget();
                found = true;
            }
            route->returnKeysTo(target);
        }
    }

    void placeSlideout()
    {
        if (!m_slideout)
            return;
        const int width = std::min(std::max(m_slideout->sizeHint().width(), kSlideoutMinWidth), this->width());
        const QRect place(this->width() - width, 0, width, height());
        if (m_slideout->geometry() != place)
            m_slideout->setGeometry(place);
    }

    QPointer<QWidget> m_component;
    std::function<void()> m_closeTab;
    QPointer<QWidget> m_slideout;
    QList<QPointer<QWidget>> m_opener;
    QPointer<ZVYesNoDialog> m_question;
};

} // namespace

ZVTabbedApplication::ZVTabbedApplication(
    ZVApplicationInfo info, QWidget* component, LocalEventBus* bus, std::function<void()> onClose)
    : ZVTabPage(info.componentId, {}, component)
    , m_info(std::move(info))
    , m_component(component)
    , m_bus(bus)
    , m_onClose(std::move(onClose))
{ }

QWidget* ZVTabbedApplication::renderTab() const
{
    auto* tab = new QWidget;
    tab->setObjectName(u"tab_" + id());
    tab->setFixedHeight(56);
    tab->setMinimumWidth(kTabMinWidth);
    auto* layout = new QHBoxLayout(tab);
    layout->setContentsMargins(8, 0, 0, 0);
    layout->setSpacing(0);
    auto* caption = new ZVApplicationCaption(id(), true, true, m_bus);
    layout->addWidget(caption, 1);
    if (m_onClose) {
        auto* close = new ZVIconButton(ZVIcons::close, m_onClose);
        close->setObjectName(QStringLiteral("closeTab"));
        layout->addWidget(close, 0, Qt::AlignVCenter);
    }
    ZVInverseIconTextColors::apply(tab);
    return tab;
}

void ZVTabbedApplication::releaseWidgets() const
{
    ZVTabPage::releaseWidgets();
    if (m_slideout)
        m_slideout->setParent(nullptr);
}

QWidget* ZVTabbedApplication::renderPage() const
{
    releaseWidgets();
    auto* page = new ApplicationPage(m_component, m_onClose);
    page->setObjectName(u"page_" + id());
    if (m_slideout)
        page->setSlideout(m_slideout);
    m_pageBox = page;
    return page;
}

void ZVTabbedApplication::setSlideout(QWidget* slideout)
{
    // The page hands the keys on while the panel that had them is still there.
    if (auto* page = static_cast<ApplicationPage*>(m_pageBox.data()))
        page->setSlideout(slideout);
    if (m_slideout && m_slideout != slideout)
        m_slideout->setParent(nullptr);
    m_slideout = slideout;
}

void ZVTabbedApplication::keysCameTo(QWidget* widget)
{
    if (m_component && widget && m_component->isAncestorOf(widget))
        m_keysPlace = FocusReturn::pathOf(widget);
}

bool ZVTabbedApplication::holds(const QWidget* widget) const
{
    return widget
        && ((m_component && m_component->isAncestorOf(widget))
            || (m_slideout && (m_slideout == widget || m_slideout->isAncestorOf(widget))));
}

QWidget* ZVTabbedApplication::keysTarget() const
{
    // Where they were last, as each widget remembers the child that had them.
    const auto usable = [](QWidget* root) {
        QWidget* last = root ? root->focusWidget() : nullptr;
        return last && last != root && last->isVisible() && last->isEnabled() ? last : nullptr;
    };
    if (m_slideout && m_slideout->isVisible()) {
        if (QWidget* last = usable(m_slideout))
            return last;
        auto* frame = m_slideout->findChild<ZVSlideoutScaffold*>();
        return frame ? static_cast<QWidget*>(frame) : m_slideout.data();
    }
    // Where the application had them before another tab took them, or what took the place of that since, as a list
    // drawn anew while its tab was hidden.
    if (QWidget* kept = FocusReturn::successorOf(m_keysPlace);
        kept && m_component && m_component->isAncestorOf(kept) && kept->isEnabled())
        return kept;
    if (QWidget* last = usable(m_component))
        return last;
    return m_component ? FocusCycle::stopsIn(m_component).value(0) : nullptr;
}
