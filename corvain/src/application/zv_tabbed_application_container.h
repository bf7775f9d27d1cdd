#pragma once

#include "application/zv_application_events.h"
#include "core/flux/applications_store.h"
#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/utils/event_bus.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ZVTabbedApplication;
class ZVTabbedPages;
class ZVYesNoDialog;

struct ZVTabbedApplicationContainerOptions
{
    // Makes the component of a tag from the info's map; null when there is none for the tag.
    std::function<QWidget*(const QString& tag, const JsonMapPtr& parameters)> create {};
    // Found above the container, then in the service registry, when null.
    ApplicationsStore* store = nullptr;
    LocalEventBus* bus = nullptr;
};

// Shows the open applications as tabs. A start event opens the component it describes as a new tab (or, for an
// info whose parent is an open application, as that application's slide-out); an application already open under
// the same tag and uniqueness key is brought forward instead. It answers info requests and caption requests of
// its applications, keeps the open-applications store up to date, and fires started, stopped, activate,
// deactivate, tab-changed and push events as tabs open, close and change.
class ZVTabbedApplicationContainer : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVTabbedApplicationContainerOptions;

    // Throws ZVProviderNotFound when no ZVScaffoldModel is provided above parent, or no store is found.
    ZVTabbedApplicationContainer(Options options, QWidget* parent);
    ~ZVTabbedApplicationContainer() override;

    void activateApplication(const QString& id);
    // Closes a tab or a slide-out; the right-hand neighbour (or the new last tab) of a closed active tab becomes
    // active.
    void closeApplication(const QString& id);

    [[nodiscard]] QStringList openIds() const;
    [[nodiscard]] const QString& activeId() const { return m_activeId; }
    [[nodiscard]] ZVTabbedPages* tabs() const { return m_tabs; }
    [[nodiscard]] QWidget* component(const QString& id) const;

    // A tab's close control: edits of the application or its slide-outs that are not saved are asked about first.
    void _ON_CloseClick(const QString& id);
    void _EB_ApplicationStart(const ZVApplicationStartEvent& event);
    void _EB_ApplicationInfoRequest(const ZVApplicationInfoRequestEvent& event);
    void _EB_ApplicationStop(const ZVApplicationStopEvent& event);
    void _EB_ApplicationCaptionRequest(const ZVApplicationCaptionRequestEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPages(int selectedIndex);
    void tabChanged(int index);
    [[nodiscard]] int indexOf(const QString& id) const;
    [[nodiscard]] int indexOfUnique(const ZVApplicationInfo& info) const;
    void closeSlideout(const QString& id);
    // Once the tab that shows is on screen, the keys go into it, unless they are already there, stay on the tab bar,
    // or are with another window or a field outside the tabs that the user is typing in, or the user has pressed a
    // key or clicked since. before: where they were when the open, switch or close began.
    void giveKeysToShownTab(QWidget* before);
    void queueKeysCheck();
    void giveKeysOnScreen();
    // Keys that the tab bar holds for an application without controls yet go to its first one as it shows.
    void keysToFirstStop();
    // The last application closed with the keys in it: they go on to the desktop around it.
    void keysToDesktop();
    // Shows of widgets anywhere, and the user's keys and clicks, are watched only while the keys wait.
    void watchShows(bool watch);

    Options m_options;
    QPointer<ZVScaffoldModel> m_model;
    QPointer<ApplicationsStore> m_store;
    QPointer<LocalEventBus> m_bus;
    ZVTabbedPages* m_tabs = nullptr;
    QList<std::shared_ptr<ZVTabbedApplication>> m_applications;
    // Open slide-outs by identifier, with the identifier of the application that holds them.
    QHash<QString, QString> m_slideoutParents;
    QHash<QString, QPointer<QWidget>> m_slideouts;
    QString m_activeId;
    QList<EventBusSubscription> m_subscriptions;
    QPointer<ZVYesNoDialog> m_closeQuestion;
    // Keys that wait for the tab that shows to come on screen, and where they were when its open, switch or close
    // began; then, on the tab bar, for its application's first control.
    bool m_keysPending = false;
    QPointer<QWidget> m_keysBefore;
    // The keys were in the container, or nowhere, when they were last to be given on.
    bool m_keysWereHere = false;
    bool m_keysAwaitingStop = false;
    QMetaObject::Connection m_focusWatch;
    bool m_keysCheckQueued = false;
    bool m_watchingShows = false;
};
