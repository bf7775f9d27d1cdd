#include "application/zv_tabbed_application.h"

#include "application/zv_application_caption.h"
#include "widgets/focus_cycle.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include <pkg_icons/enums/zv_icons.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/misc/zv_inverse_icon_text_colors.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace {

constexpr int kSlideoutMinWidth = 400;

// The page of a tabbed application: the component, and over its right side the open slide-out.
class ApplicationPage : public QWidget
{
public:
    explicit ApplicationPage(QWidget* component)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        if (component)
            layout->addWidget(component);
    }

    void setSlideout(QWidget* slideout)
    {
        if (m_slideout && m_slideout != slideout)
            m_slideout->removeEventFilter(this);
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
            if (!slideout->isAncestorOf(QApplication::focusWidget())) {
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

    // Escape that nothing inside took is the open panel's Cancel or Close, as a click on it, when it is offered.
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier && m_slideout
            && m_slideout->isVisible()) {
            for (const QString& name : { QStringLiteral("cancelButton"), QStringLiteral("closeButton") }) {
                for (auto* button : m_slideout->findChildren<QAbstractButton*>(name)) {
                    if (button->isVisible() && button->isEnabled()) {
                        button->click();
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
    void placeSlideout()
    {
        if (!m_slideout)
            return;
        const int width = std::min(std::max(m_slideout->sizeHint().width(), kSlideoutMinWidth), this->width());
        const QRect place(this->width() - width, 0, width, height());
        if (m_slideout->geometry() != place)
            m_slideout->setGeometry(place);
    }

    QPointer<QWidget> m_slideout;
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
    auto* page = new ApplicationPage(m_component);
    page->setObjectName(u"page_" + id());
    if (m_slideout)
        page->setSlideout(m_slideout);
    m_pageBox = page;
    return page;
}

void ZVTabbedApplication::setSlideout(QWidget* slideout)
{
    QWidget* focused = QApplication::focusWidget();
    const bool panelHadKeys
        = m_slideout && m_slideout != slideout && (m_slideout == focused || m_slideout->isAncestorOf(focused));
    // A panel that takes the place of another goes back where that one would have.
    if (slideout && slideout != m_slideout && !panelHadKeys)
        m_keysBefore = focused;
    if (panelHadKeys)
        giveKeysBack();
    if (m_slideout && m_slideout != slideout)
        m_slideout->setParent(nullptr);
    m_slideout = slideout;
    if (auto* page = static_cast<ApplicationPage*>(m_pageBox.data()))
        page->setSlideout(slideout);
}

void ZVTabbedApplication::giveKeysBack()
{
    // Before the panel goes: once it has, the window would pass them on to its next stop, wherever that lies.
    QWidget* back = m_keysBefore;
    if (!back || !back->isVisible() || !back->isEnabled())
        back = m_component ? FocusCycle::stopsIn(m_component).value(0) : nullptr;
    if (back)
        back->setFocus(Qt::OtherFocusReason);
}
