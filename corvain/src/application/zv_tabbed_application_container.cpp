/*
 * Keeps a row of open applications, each a tab or a side panel of one, in step with the bus, the
 * store and the keyboard focus. Bus events come in through the _EB_ handlers; opening, switching
 * and closing meet in tabChanged, which moves m_activeId and tells bus and store. Focus is settled
 * later: giveKeysToShownTab records where it was and queues a check, and an application-wide event
 * filter repeats the check as widgets show. The record has to be made before the pages change,
 * because changing them can move the focus. Tabs are found by id at the time of use, since their
 * indexes shift as others close.
 */
#include "application/zv_tabbed_application_container.h"

#include "application/zv_tabbed_application.h"
#include "base/dialogs/unsaved_changes_question.h"
#include "core/application/unsaved_work.h"
#include "core/flux/applications_store.h"
#include "core/io/local_event_bus.h"
#include "pkg_core/extensions/guarded_future.h"

#include <pkg_core/extensions/string_extension.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/misc/focus_cycle.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>
#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVTabbedApplicationContainer, "ZVTabbedApplicationContainer")

namespace {

// The first match wins: the store handed in, then one provided above the context, then the
// registered one. It throws instead of returning null, so the constructor can rely on having a
// store.
ApplicationsStore* findStore(ApplicationsStore* given, const QObject* context)
{
    if (given)
        return given;
    if (auto* provided = ZVProvider<ApplicationsStore>::maybeOf(context))
        return provided;
    if (auto* registered = ServiceRegistry::find<ApplicationsStore>())
        return registered;
    throw ZVProviderNotFound(zvTypeNameOf<ApplicationsStore>());
}

// A control that takes typed text.
bool takesText(const QWidget* widget)
{
    // A read-only field doesn't count, since nobody can be in the middle of typing there;
    // giveKeysOnScreen relies on this to decide whether focus may be moved away.
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* text = qobject_cast<const QTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return !text->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->isEditable();
    // Date and time fields count here too, as QDateTimeEdit derives from QAbstractSpinBox.
    return qobject_cast<const QAbstractSpinBox*>(widget) != nullptr;
}

} // namespace

// The initialisers for store and bus read m_options, so it has to stay declared ahead of them in
// the class.
ZVTabbedApplicationContainer::ZVTabbedApplicationContainer(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_model(&ReadContext::read<ZVScaffoldModel>(parent))
    , m_store(findStore(m_options.store, parent))
    , m_bus(m_options.bus ? m_options.bus : ServiceRegistry::find<LocalEventBus>())
{
    setObjectName(QStringLiteral("tabbedApplicationContainer"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_tabs = new ZVTabbedPages({}, 0, [this](int index) {
        tabChanged(index);
        giveKeysToShownTab(QApplication::focusWidget());
    });
    // Every open application keeps its tab, with its caption and its close control, also when it is alone.
    m_tabs->setAlwaysShowTabBar(true);
    layout->addWidget(m_tabs);
    connect(m_model, &ZVChangeNotifier::changed, this, qOverload<>(&QWidget::update));
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        // The application is told of each focus change inside it, so that keysTarget can later
        // bring the user back to the same control.
        for (const auto& application : m_applications) {
            if (application->holds(now))
                application->keysCameTo(now);
        }
        // Focus moving to a control other than the bar ends the wait for a first control. A null
        // now, as when the window loses activation, doesn't end it. The filter stays on if a check
        // is still pending.
        if (m_keysAwaitingStop && now && now != m_tabs->tabBar()) {
            m_keysAwaitingStop = false;
            watchShows(m_keysPending);
        }
    });
    // Without a bus the container still shows, but subscribes to nothing, so no start event
    // reaches it.
    if (!m_bus) {
        qCWarning(lcZVTabbedApplicationContainer) << "No local event bus: no application can be launched";
        return;
    }
    ApplicationEventHandling& events = m_bus->ApplicationEventHandling;
    m_subscriptions << events.OnApplicationStart(this, &ZVTabbedApplicationContainer::_EB_ApplicationStart)
                    << events.OnApplicationInfoRequest(this, &ZVTabbedApplicationContainer::_EB_ApplicationInfoRequest)
                    << events.OnApplicationStop(this, &ZVTabbedApplicationContainer::_EB_ApplicationStop)
                    << events.OnApplicationCaptionRequest(
                           this, &ZVTabbedApplicationContainer::_EB_ApplicationCaptionRequest);
}

ZVTabbedApplicationContainer::~ZVTabbedApplicationContainer()
{
    // The focus moves while the pages below are taken down, after this part of the container is gone.
    disconnect(m_focusWatch);
    // Takes the filter off the application object, if it is on, before the members that
    // eventFilter reads are destroyed.
    watchShows(false);
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
}

QStringList ZVTabbedApplicationContainer::openIds() const
{
    QStringList ids;
    for (const auto& application : m_applications)
        ids << application->id();
    return ids;
}

QWidget* ZVTabbedApplicationContainer::component(const QString& id) const
{
    const int index = indexOf(id);
    // Tabs are looked up before slide-outs. An unknown id gives null, and so does a slide-out
    // whose widget has already been deleted, through its QPointer.
    if (index >= 0)
        return m_applications[index]->component();
    return m_slideouts.value(id).data();
}

int ZVTabbedApplicationContainer::indexOf(const QString& id) const
{
    for (qsizetype i = 0; i < m_applications.size(); ++i) {
        if (m_applications[i]->id() == id)
            return int(i);
    }
    return -1;
}

// Tag and uniqueness key must both match; the first such tab in tab order is taken. Slide-outs
// aren't searched.
int ZVTabbedApplicationContainer::indexOfUnique(const ZVApplicationInfo& info) const
{
    for (qsizetype i = 0; i < m_applications.size(); ++i) {
        const ZVApplicationInfo& open = m_applications[i]->info();
        if (open.componentTag == info.componentTag && open.componentUnique == info.componentUnique)
            return int(i);
    }
    return -1;
}

void ZVTabbedApplicationContainer::_EB_ApplicationStart(const ZVApplicationStartEvent& event)
{
    // Read before the component is created or a page changes, as either may move the focus.
    QWidget* before = QApplication::focusWidget();
    ZVApplicationInfo info = event.info;
    if (StringExtension::isBlank(info.componentTag))
        return;
    // The info's own id comes first, then the event's id, then a fresh UUID, so from here on the
    // id isn't empty unless copyWith leaves it so.
    if (info.componentId.isEmpty())
        info = info.copyWith(event.id.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : event.id);
    const QString id = info.componentId;
    const QString parentId = info.parentId.value_or(QString());
    // A parent id that names no open tab doesn't fail the start: the application then opens as a
    // tab of its own.
    const bool asSlideout = !parentId.isEmpty() && indexOf(parentId) >= 0;

    if (!asSlideout) {
        // The same id takes precedence over the same tag and key. With tabs a and b open, a start
        // with id b selects b even if its tag and key match a.
        const int open = indexOf(id) >= 0 ? indexOf(id) : indexOfUnique(info);
        if (open >= 0) {
            // Brought forward instead of opened twice; a push value goes to the one that is open.
            const QString openId = m_applications[open]->id();
            // Has to precede the switch: the tab callback calls this again with the focus of that
            // moment, and the call made first is the one whose record is kept.
            giveKeysToShownTab(before);
            activateApplication(openId);
            if (StringExtension::isNotBlank(info.pushValue))
                m_bus->ApplicationEventHandling.FireApplicationPush(openId, JsonValue(info.pushValue));
            m_bus->ApplicationEventHandling.FireApplicationStarted(id);
            return;
        }
    } else if (m_slideouts.contains(id)) {
        // Starting a panel that is already open changes nothing and fires no started event.
        return;
    }

    QWidget* component = nullptr;
    try {
        // A factory that is unset, returns null or throws a std::exception ends the same way:
        // logged, with no tab and no started event.
        component = m_options.create ? m_options.create(info.componentTag, info.toMap()) : nullptr;
    } catch (const std::exception& error) {
        qCCritical(lcZVTabbedApplicationContainer) << "Creating" << info.componentTag << "failed:" << error.what();
    }
    if (!component) {
        qCCritical(lcZVTabbedApplicationContainer).noquote() << "No component for " + info.componentTag;
        return;
    }

    if (asSlideout) {
        const int parent = indexOf(parentId);
        if (parent < 0) {
            // The application closed while its panel was being made.
            delete component;
            return;
        }
        const auto& holder = m_applications[parent];
        if (QWidget* previous = holder->slideout()) {
            // One side panel per application: the new one takes the place of the last.
            const QString previousId = m_slideouts.key(previous);
            // The old panel leaves the holder and both maps before its stopped event, so a
            // listener asking for its component gets null.
            holder->setSlideout(nullptr);
            m_slideouts.remove(previousId);
            m_slideoutParents.remove(previousId);
            previous->deleteLater();
            m_bus->ApplicationEventHandling.FireApplicationStopped(previousId);
        }
        holder->setSlideout(component);
        m_slideouts.insert(id, component);
        m_slideoutParents.insert(id, parentId);
        // The panel lies over its parent's page, so the parent is brought forward with it.
        activateApplication(parentId);
        m_model->setSlideoutOpen(true);
    } else {
        // The close callback captures the id and not the index, which would go stale once a tab to
        // the left closes.
        auto application
            = std::make_shared<ZVTabbedApplication>(info, component, m_bus, [this, id] { _ON_CloseClick(id); });
        // The list must hold the application before showPages and tabChanged run, since both read
        // it.
        m_applications << application;
        m_store->actions.add.call(ZVOpenApplication { id, component });
        giveKeysToShownTab(before);
        showPages(int(m_applications.size()) - 1);
        tabChanged(int(m_applications.size()) - 1);
    }
    // Started goes out before the push, so a listener hears of the application before its value.
    m_bus->ApplicationEventHandling.FireApplicationStarted(id);
    if (StringExtension::isNotBlank(info.pushValue))
        m_bus->ApplicationEventHandling.FireApplicationPush(id, JsonValue(info.pushValue));
}

void ZVTabbedApplicationContainer::_ON_CloseClick(const QString& id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    QStringList unsaved = UnsavedWork::descriptionsWithin(m_applications[index]->component());
    for (const QString& slideoutId : m_slideoutParents.keys(id))
        unsaved << UnsavedWork::descriptionsWithin(m_slideouts.value(slideoutId));
    // The close button asks as any stop does, so that the stop's listeners hear of it.
    UnsavedChangesQuestion::confirmThen(this, this, unsaved, m_closeQuestion, [this, id] {
        // The answer may come after the application was closed by other means, so the id is
        // checked again. The stop event then returns through _EB_ApplicationStop to
        // closeApplication.
        if (indexOf(id) >= 0)
            m_bus->ApplicationEventHandling.FireApplicationStop(id);
    });
}

void ZVTabbedApplicationContainer::_EB_ApplicationInfoRequest(const ZVApplicationInfoRequestEvent& event)
{
    // The reply carries the info that came with the request; no open application is looked up.
    m_bus->ApplicationEventHandling.FireApplicationInfoResponse(event.componentId, event.info);
}

void ZVTabbedApplicationContainer::_EB_ApplicationStop(const ZVApplicationStopEvent& event)
{
    closeApplication(event.componentId);
}

void ZVTabbedApplicationContainer::_EB_ApplicationCaptionRequest(const ZVApplicationCaptionRequestEvent& event)
{
    // Applications that carry their own caption are answered here; slide-outs answer for themselves.
    const int index = indexOf(event.componentId);
    if (index < 0)
        return;
    auto* application = dynamic_cast<ZVApplicationComponentMixin*>(m_applications[index]->component());
    if (!application)
        return;
    m_bus->ApplicationEventHandling.FireApplicationCaptionResponse(event.componentId, application->caption(this));
}

void ZVTabbedApplicationContainer::showPages(int selectedIndex)
{
    QList<ZVTabPagePtr> pages;
    for (const auto& application : m_applications)
        pages << application;
    // With no tabs left, or an active id that isn't found, the index arrives as -1 and is raised
    // to 0.
    m_tabs->setPages(pages, std::max(0, selectedIndex));
}

void ZVTabbedApplicationContainer::activateApplication(const QString& id)
{
    const int index = indexOf(id);
    if (index < 0)
        return;
    // Moving to another tab reaches tabChanged through the callback given to the tabs. When the
    // tab is already current there is no move, so tabChanged is called directly.
    if (m_tabs->currentIndex() != index)
        m_tabs->navigateTo(index);
    else
        tabChanged(index);
}

void ZVTabbedApplicationContainer::tabChanged(int index)
{
    if (index < 0 || index >= m_applications.size())
        return;
    const QString id = m_applications[index]->id();
    // Makes repeated calls harmless: the callback and an explicit call for the same tab fire one
    // deactivate and activate pair between them.
    if (id == m_activeId)
        return;
    ApplicationEventHandling& events = m_bus->ApplicationEventHandling;
    if (!m_activeId.isEmpty())
        events.FireApplicationDeactivate(m_activeId);
    // Set between the two events, so activeId() still names the old tab during deactivate and
    // already names the new one during activate.
    m_activeId = id;
    events.FireApplicationActivate(id);
    events.FireApplicationTabChanged();
    m_store->actions.activate.call(id);
}

void ZVTabbedApplicationContainer::closeSlideout(const QString& id)
{
    // Both entries are taken out first, so the stopped event finds the panel gone from the maps.
    QPointer<QWidget> slideout = m_slideouts.take(id);
    const QString parentId = m_slideoutParents.take(id);
    const int parent = indexOf(parentId);
    // The holder is cleared only if it still shows this panel. When its application is being
    // closed it has already left the list, and this step is skipped.
    if (parent >= 0 && m_applications[parent]->slideout() == slideout)
        m_applications[parent]->setSlideout(nullptr);
    if (slideout)
        slideout->deleteLater();
    m_model->setSlideoutOpen(false);
    m_bus->ApplicationEventHandling.FireApplicationStopped(id);
}

void ZVTabbedApplicationContainer::closeApplication(const QString& id)
{
    QWidget* before = QApplication::focusWidget();
    if (m_slideouts.contains(id)) {
        closeSlideout(id);
        return;
    }
    const int index = indexOf(id);
    if (index < 0)
        return;
    // The shared pointer keeps the tab object alive until the end of this method, past the point
    // where the pages are rebuilt without it.
    const std::shared_ptr<ZVTabbedApplication> closed = m_applications.takeAt(index);
    // A copy of the ids, because closeSlideout removes entries from the map they come from.
    const QStringList held = m_slideoutParents.keys(id);
    for (const QString& slideoutId : held)
        closeSlideout(slideoutId);
    const bool wasActive = id == m_activeId;
    ApplicationEventHandling& events = m_bus->ApplicationEventHandling;
    giveKeysToShownTab(before);

    // Looked up after the removal, as indexes have shifted: with C active at 2 of A, B, C, closing
    // A gives 1.
    int selected = indexOf(m_activeId);
    if (wasActive) {
        events.FireApplicationDeactivate(id);
        m_activeId.clear();
        // The index stays, capped to the new last tab. Of A, B, C, closing B gives min(1, 1) = 1,
        // which is C; closing C gives min(2, 1) = 1, which is B; closing the last one left gives
        // -1.
        selected = m_applications.isEmpty() ? -1 : std::min(index, int(m_applications.size()) - 1);
    }
    showPages(selected);
    if (QWidget* component = closed->component())
        component->deleteLater();
    events.FireApplicationStopped(id);

    // The store activates the removed tab's neighbour by its own rule; it then learns the tab really shown.
    QPointer<ApplicationsStore> store = m_store;
    // If an inactive tab closed, m_activeId is unchanged and tabChanged would return early, so the
    // store is told directly once the removal is done. If the active one closed, this stays empty
    // and tabChanged below tells the store.
    const QString shown = wasActive ? QString() : m_activeId;
    guarded(this, m_store->actions.remove.call(id)).then([store, shown] {
        if (store && !shown.isEmpty())
            store->actions.activate.call(shown);
    });
    if (wasActive && selected >= 0)
        tabChanged(selected);
}

void ZVTabbedApplicationContainer::giveKeysToShownTab(QWidget* before)
{
    // While a check is pending the first record stands, so one open, switch or close that calls
    // this several times keeps the place where the user really was.
    if (!m_keysPending) {
        m_keysBefore = before;
        m_keysWereHere = !before || isAncestorOf(before);
    }
    m_keysPending = true;
    m_keysAwaitingStop = false;
    // Decided once the tab that shows is on screen: a page made anew shows after the event that made it, and the
    // desktop shows the container only once an application has started.
    watchShows(true);
    queueKeysCheck();
}

void ZVTabbedApplicationContainer::queueKeysCheck()
{
    // Several requests before the event loop runs collapse into one check.
    if (m_keysCheckQueued)
        return;
    m_keysCheckQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the work, so that a Show caused by the check itself can queue
            // another.
            m_keysCheckQueued = false;
            if (m_keysPending)
                giveKeysOnScreen();
            else if (m_keysAwaitingStop)
                keysToFirstStop();
            watchShows(m_keysPending || m_keysAwaitingStop);
        },
        Qt::QueuedConnection);
}

void ZVTabbedApplicationContainer::giveKeysOnScreen()
{
    const int index = indexOf(m_activeId);
    // Returns with m_keysPending still set, which keeps the filter on; the page's Show event then
    // queues the next try.
    if (index >= 0 && !m_applications[index]->isOnScreen())
        return;
    m_keysPending = false;
    QWidget* focused = QApplication::focusWidget();
    // Another window has them; a popup over this one keeps them by itself.
    if (focused && focused->window() != window())
        return;
    // Also while the window is not the active one.
    if (!focused)
        focused = window()->focusWidget();
    if (index < 0) {
        if (m_applications.isEmpty() && m_keysWereHere)
            keysToDesktop();
        return;
    }
    const ZVTabbedApplication& shown = *m_applications[index];
    if (shown.holds(focused))
        return;
    // Left and Right on the bar go on from tab to tab; an application that came by itself leaves the user typing
    // where they were.
    if (focused && focused == m_keysBefore && focused->isVisible()
        && (focused == m_tabs->tabBar() || takesText(focused)))
        return;
    if (QWidget* target = shown.keysTarget()) {
        target->setFocus(Qt::OtherFocusReason);
        return;
    }
    // An application that makes its controls once its data is in: the bar holds the keys on its tab meanwhile.
    if (QWidget* bar = m_tabs->tabBar()) {
        bar->setFocus(Qt::OtherFocusReason);
        m_keysAwaitingStop = true;
    }
}

void ZVTabbedApplicationContainer::keysToDesktop()
{
    // The first control around the container, where the desktop starts: the container hides once it is empty, and
    // the keys would otherwise fall to whatever follows it, the footer.
    for (QWidget* stop : FocusCycle::stopsIn(window())) {
        if (stop != this && !isAncestorOf(stop)) {
            stop->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ZVTabbedApplicationContainer::keysToFirstStop()
{
    const int index = indexOf(m_activeId);
    QWidget* bar = m_tabs->tabBar();
    // The user took the keys from the bar meanwhile.
    if (index < 0 || !bar || window()->focusWidget() != bar) {
        m_keysAwaitingStop = false;
        return;
    }
    // A null target leaves the wait in force, and the next Show inside the application tries
    // again.
    if (QWidget* target = m_applications[index]->keysTarget()) {
        m_keysAwaitingStop = false;
        target->setFocus(Qt::OtherFocusReason);
    }
}

void ZVTabbedApplicationContainer::watchShows(bool watch)
{
    // The filter on the application object sees the events of all its objects, so it is installed
    // once and taken off as soon as nothing waits.
    if (watch == m_watchingShows)
        return;
    m_watchingShows = watch;
    if (watch)
        qApp->installEventFilter(this);
    else
        qApp->removeEventFilter(this);
}

bool ZVTabbedApplicationContainer::eventFilter(QObject* watched, QEvent* event)
{
    // A key or a click of the user's own meanwhile: the keys stay where that takes them.
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress) {
        m_keysPending = false;
        m_keysAwaitingStop = false;
        watchShows(false);
    } else if (event->type() == QEvent::Show && (m_keysPending || m_keysAwaitingStop)) {
        // Shows elsewhere are ignored. The check is queued and not run here, because a filter is
        // called before the widget has handled its own event.
        const int index = indexOf(m_activeId);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (index >= 0 && widget
            && (widget == m_applications[index]->component() || m_applications[index]->holds(widget)))
            queueKeysCheck();
    }
    // The filter just observes: the base implementation lets the event go on to its receiver.
    return QWidget::eventFilter(watched, event);
}
