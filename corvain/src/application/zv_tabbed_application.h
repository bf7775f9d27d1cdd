#pragma once

#include "application/zv_application_info.h"

#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QPointer>

#include <functional>

class LocalEventBus;

// The tab of one open application: the application's caption as label, the application's component as page,
// and a side panel over the page for the slide-outs it opens. Its id is the application's component identifier.
class ZVTabbedApplication : public ZVTabPage
{
public:
    ZVTabbedApplication(
        ZVApplicationInfo info, QWidget* component, LocalEventBus* bus, std::function<void()> onClose = {});

    [[nodiscard]] const ZVApplicationInfo& info() const { return m_info; }
    [[nodiscard]] QWidget* component() const { return m_component; }

    [[nodiscard]] QWidget* renderTab() const override;
    [[nodiscard]] QWidget* renderPage() const override;
    void releaseWidgets() const override;

    // Shows a slide-out over the page; null takes the shown one away (the caller deletes it). A panel that goes with
    // the keys gives them back to where they were when it came.
    void setSlideout(QWidget* slideout);
    [[nodiscard]] QWidget* slideout() const { return m_slideout; }

    // Whether the widget lies in the application or its panel, where the keys of this tab are.
    [[nodiscard]] bool holds(const QWidget* widget) const;
    [[nodiscard]] bool isOnScreen() const { return m_component && m_component->isVisible(); }
    // Where the keys go when this tab comes forward: into its open panel, else where they were last in the
    // application, else to its first stop; null while the application shows none.
    [[nodiscard]] QWidget* keysTarget() const;
    // The keys came to the widget; in the application itself, that is where they go back to.
    void keysCameTo(QWidget* widget);

private:
    ZVApplicationInfo m_info;
    QPointer<QWidget> m_component;
    QPointer<QWidget> m_slideout;
    LocalEventBus* m_bus;
    std::function<void()> m_onClose;
    mutable QPointer<QWidget> m_pageBox;
    QList<FocusReturn::Step> m_keysPlace;
};
