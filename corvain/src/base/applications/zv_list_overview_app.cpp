/*
 * Builds and drives a paged record table whose store, columns and actions come from a derived
 * class. Construction sets up the paging store, the bus subscriptions and a queued read of the
 * user's settings; the widgets are made later, once a parent with a scaffold model is present.
 * Either may come first: rebuild does nothing without the scaffold, and build ends with a rebuild
 * that looks at whether the settings are there. After that, settings, slideout changes and the
 * start event of this component go through rebuild, while a new search filter goes straight to the
 * list.
 */
#include "base/applications/zv_list_overview_app.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_scaffold.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/record_list_store.h"
#include "core/intl/intl.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/filters/zv_list_filter_simple.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_vantle_flux/microtasks.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QUuid>
#include <QVBoxLayout>

// The logger name is taken from m_profile and not from the parameter, which has been moved from by
// then; this relies on m_profile being declared before m_loggerName.
ZVListOverviewApp::ZVListOverviewApp(
    ZVListOverviewProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_loggerName(m_profile.componentClass.toUtf8())
{
    // QLoggingCategory keeps the name pointer without copying the text, so m_loggerName must stay
    // unchanged and outlive the logger. With the QtWarningMsg threshold, the info lines of trace
    // stay silent until a logging rule turns them on.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_profile.componentClass);
    if (parameters)
        m_id = parameters->getString(QStringLiteral("componentId"));
    trace("initState");
    _slideoutOpen = false;
    _datapaging = std::make_unique<DataPagingStore>();
    // Ten rows is the page length until another is chosen, and the same number
    // _ON_LimitSelectChanged falls back to.
    _datapaging->actions.setPageLength.call(10);
    // Without a bus in the registry the screen still works; it then gets no start or stop events.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        ApplicationEventHandling& events = bus->ApplicationEventHandling;
        m_subscriptions << events.OnApplicationStopped(this, "overview-stopped",
            [this](const ZVApplicationStoppedEvent& event) { _EB_ApplicationStopped(event); });
        m_subscriptions << events.OnApplicationStarted(this, "overview-started",
            [this](const ZVApplicationStartedEvent& event) { _EB_ApplicationStarted(event); });
    }
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    // With no user registered the settings name is the bare prefix. It must be set before the
    // queued read below and before build, which hands it to the limit select.
    _cookieSettingsName = m_profile.settingsPrefix + (user ? user->customerName() : QString());
    // Settings read earlier in the session come back at once, which would apply them before a derived screen is
    // made: they are read once the constructors have run.
    QMetaObject::invokeMethod(
        this,
        [this] {
            guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2& settings) {
                _ON_CookieSettings(settings);
            });
        },
        Qt::QueuedConnection);
}

ZVListOverviewApp::~ZVListOverviewApp()
{
    // The handlers capture this, so they are cancelled before any member goes. The child widgets
    // that were given the paging store are deleted later still, by the QWidget destructor, which
    // is another reason for the store to outlive this body.
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    // Calls on the paging store may still be queued.
    _datapaging.release()->deleteLater();
}

// The label holds both languages and is resolved when shown, so a definition does not depend on
// the current language. The other texts are read as Latin-1.
DatabaseObject ZVListOverviewApp::columnDefinition(const char* sortKey, const char* rid, const char* name,
    const char* inputType, const QString& english, const QString& dutch)
{
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), 1);
    definition.put(QStringLiteral("sortKey"), QString::fromLatin1(sortKey));
    definition.put(QStringLiteral("@rid"), QString::fromLatin1(rid));
    definition.put(QStringLiteral("name"), QString::fromLatin1(name));
    definition.put(QStringLiteral("inputType"), QString::fromLatin1(inputType));
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    return definition;
}

void ZVListOverviewApp::trace(const char* method) const
{
    qCInfo(logger()).noquote() << m_profile.componentClass + QLatin1Char('.') + QLatin1String(method);
}

bool ZVListOverviewApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVListOverviewApp::translated(const JsonValue& label, const QString& fallback) const
{
    // A null label skips the lookup, and a label that yields an empty text is treated the same
    // way: both give the fallback.
    const QString text = label.isNull()
        ? QString()
        : Intl::translationFromJsonStringForLocale(label, isDutch() ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
    return text.isEmpty() ? fallback : text;
}

std::function<QString()> ZVListOverviewApp::caption(QWidget* context) const
{
    // The returned function may outlive both widgets, hence the guarded pointers. It looks up the
    // language at each call, from the context while that exists and otherwise from this screen;
    // once the screen is gone it gives an empty text.
    QPointer<QWidget> where(context);
    QPointer<const ZVListOverviewApp> self(this);
    return [where, self] {
        if (!self)
            return QString();
        const bool dutch = MelvaneText::of(where ? where.data() : self.data()).isDutch();
        return dutch ? self->m_profile.captionDutch : self->m_profile.captionEnglish;
    };
}

void ZVListOverviewApp::reportFailure(QFuture<void> fetch, const std::optional<ActionText>& unreached)
{
    // The continuation takes the future itself rather than a value, so that it can look at a
    // failed fetch too. A fetch that succeeded passes through without a report.
    guarded(this, std::move(fetch)).then([this, unreached](QFuture<void> done) {
        try {
            // Rethrows the exception stored in the future, which is what leads into the catch
            // block.
            done.waitForFinished();
        } catch (...) {
            std::exception_ptr error = std::current_exception();
            // Just a fetch that came with an unreached text and failed to reach the server takes
            // this path; a server error, or an outage without that text, goes to the general
            // report below.
            if (unreached && ZVErrorHandlingMixin::isUnreached(error)) {
                ZVErrorHandlingMixin::doReportErrorResultOrLoss(error, LossTexts::alike(*unreached));
                return;
            }
            // The exception_ptr is captured by value, which keeps the exception alive after this
            // handler has returned.
            Microtasks::schedule([error] { (void)ZVErrorHandlingMixin::doReportErrorResult(error); });
        }
    });
}

// Placement is noticed here: a parent change or a show tries to build until the scaffold exists.
// The base class handles the event first.
bool ZVListOverviewApp::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    // The scaffold reads the window's scaffold model, which is there only once the container has taken us in.
    if (!m_scaffold && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && parentWidget())
        build();
    return result;
}

void ZVListOverviewApp::build()
{
    // A parent without a scaffold model leaves everything unbuilt, and a later parent change or
    // show tries again. Once m_scaffold is set, the widgets are never made a second time.
    if (m_scaffold || !ZVProvider<ZVScaffoldModel>::maybeOf(static_cast<QObject*>(parentWidget())))
        return;
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    const bool dutch = isDutch();
    QPointer<ZVListOverviewApp> self(this);
    m_limit = new ZVDataPagerLimitSelect(_datapaging.get(), QString::fromLatin1(limitChoices), _cookieSettingsName,
        [self](const QString& value) {
            if (self)
                self->_ON_LimitSelectChanged(value);
        },
        [dutch] { return dutch ? QStringLiteral("Aantal items") : QStringLiteral("Number of items"); });
    m_limit->setObjectName(QStringLiteral("limitSelect"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_pager = new ZVDataPager(_datapaging.get());
    m_pager->setObjectName(QStringLiteral("pager"));
    auto* bar = new ZVApplicationSubToolbar({ m_limit, gap, m_pager });
    bar->setObjectName(QStringLiteral("toolbar"));
    // The bar ends in a stretch of its own; the gap takes the room so that the pager stands at the right.
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout()))
        row->setStretchFactor(gap, 1000);
    column->addWidget(bar);

    ZVRecordList::Parameters list;
    list.liststore = store();
    list.datapaging = _datapaging.get();
    list.componentId = m_id;
    // The list starts as not ready; applyListParameters sets the real state from the settings at
    // the end of build.
    list.ready = false;
    m_list = new ZVRecordList(list);
    m_list->setObjectName(QStringLiteral("recordList"));
    column->addWidget(m_list, 1);

    m_search = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVListFilteringMixin::RecordFilter& filter) { _ON_ListFilterSimple(filter); } });
    m_search->setObjectName(QStringLiteral("searchField"));
    m_actions = new QWidget;
    m_actions->setObjectName(QStringLiteral("actions"));
    auto* actions = new QHBoxLayout(m_actions);
    actions->setContentsMargins(0, 0, 0, 0);
    actions->setSpacing(8);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new ZVApplicationScaffold({ .application = this,
                                               .appBarItems = { m_actions, m_search },
                                               .body = body,
                                               .menuIconEnabled = false,
                                               .onSlideoutChanged = [this](bool open) { _ON_SlideoutOpened(open); } },
        this);
    layout->addWidget(m_scaffold);
    // Both keyed states exist now: the search field's filter is the list's from the start.
    m_searchFilter = m_search->doApplyFilter();
    // Must come last: it needs m_scaffold, m_actions, m_list and the search filter. If the
    // settings arrived before the widgets, this is the call that brings them into view.
    rebuild();
}

// Asks the derived class for its actions again and swaps them in, then refreshes the list. Callers
// need not check whether the screen is built.
void ZVListOverviewApp::rebuild()
{
    if (!m_scaffold)
        return;
    QLayout* row = m_actions->layout();
    QList<QWidget*> previous;
    // takeAt removes the layout item but leaves its widget alive, so the item is deleted here and
    // the widget is kept aside until the new set is known.
    while (QLayoutItem* item = row->takeAt(0)) {
        if (QWidget* widget = item->widget())
            previous << widget;
        delete item;
    }
    const QList<QWidget*> actions = isCookieSettingsDone() ? renderActions() : QList<QWidget*>();
    for (QWidget* action : actions)
        row->addWidget(action);
    // An action made once and handed out again stays; the others go.
    for (QWidget* widget : std::as_const(previous)) {
        // With A and B shown before and A and C returned now, A stays, C is added and B is
        // deleted. The deletion is deferred, so a rebuild set off by a click on B does not destroy
        // B inside its own handler.
        if (!actions.contains(widget))
            widget->deleteLater();
    }
    m_actions->setVisible(row->count() > 0);
    applyListParameters();
}

// Starts from the list's present parameters, so whatever is not set here or by configureList keeps
// its value.
void ZVListOverviewApp::applyListParameters()
{
    if (!m_list)
        return;
    ZVRecordList::Parameters p = m_list->parameters();
    p.liststore = store();
    p.componentId = m_id;
    p.datapaging = _datapaging.get();
    p.viewtype = ViewType::table;
    p.fields = _fields;
    p.ready = isCookieSettingsDone();
    p.showInactive = false;
    p.multipleSelect = false;
    p.showItemInfoIcon = true;
    p.enterOpensInfo = true;
    p.showResourceLockIcon = true;
    p.showFileContentIcon = false;
    p.showSystemFields = false;
    p.sortable = true;
    // Carries the current selection over, so that a rebuild does not clear it.
    p.selectedIds = m_list->selectedIds();
    p.onInfoClick = [this](const QString& id) { _ON_ItemInfo(id); };
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_SelectionChanged(ids); };
    p.simpleFilterImpl = m_searchFilter;
    // Comes after the shared values, so a derived screen can override any of them, and before
    // setParameters, so its changes reach the list.
    configureList(p);
    m_list->setParameters(std::move(p));
    m_list->doRedraw();
}

void ZVListOverviewApp::_ON_CookieSettings(const JsonObjectV2& settings)
{
    trace("_ON_CookieSettings");
    // The derived class must take in the settings before the rebuild, since renderActions and
    // configureList may depend on them.
    applySettings(settings);
    rebuild();
    emit settingsApplied();
}

void ZVListOverviewApp::_ON_LimitSelectChanged(const QString& value)
{
    trace("_ON_LimitSelectChanged");
    bool ok = false;
    const qint64 length = value.trimmed().toLongLong(&ok, 10);
    // " 25 " gives 25; an empty text, "abc" or a number too large for 64 bits gives 10. Zero and
    // negative numbers parse and are passed on as they are.
    _datapaging->actions.setPageLength.call(ok ? length : 10);
}

void ZVListOverviewApp::_ON_SelectionChanged(const QStringList&)
{
    trace("_ON_SelectionChanged");
}

void ZVListOverviewApp::_ON_ItemInfo(const QString& id)
{
    trace("_ON_ItemInfo");
    RecordListStore* records = store();
    // The record is read from the store at the click, so the viewer gets its current content; a
    // missing store is handled like an unknown id.
    std::optional<DatabaseObject> record = records ? records->fetch(id) : std::nullopt;
    if (!record)
        return;
    // A fresh id for each click, so opening the same row twice gives two distinct viewer
    // components.
    const QString componentId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString payload = record->toString();
    // Goes with the application when it closes before the launch is due.
    auto* launcher = new ApplicationLauncherService(ServiceRegistry::find<LocalEventBus>(), this);
    launcher->componentId = m_id;
    launcher->info = ZVApplicationInfo { .parentId = m_id,
        .componentId = componentId,
        .componentTag = m_profile.viewerTag,
        .componentUnique = QString(),
        .payload = payload,
        .pushValue = QString(),
        .modal = false,
        .fullWidth = false,
        .ignorePayload = false,
        .requestEditNext = false };
    launcher->doLaunch();
    // Carries the same id and payload as the launch request, so a listener can match the viewer to
    // it.
    emit viewerLaunched(componentId, payload);
}

void ZVListOverviewApp::_ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter)
{
    trace("_ON_ListFilterSimple");
    qCDebug(logger()) << "filter on: simple";
    // Kept before the check on the list, because applyListParameters puts this filter back at each
    // rebuild.
    m_searchFilter = filter;
    if (!m_list)
        return;
    // Changes the filter alone; the actions and the derived configuration are left as they are.
    ZVRecordList::Parameters p = m_list->parameters();
    p.simpleFilterImpl = filter;
    m_list->setParameters(std::move(p));
    m_list->doRedraw();
}

void ZVListOverviewApp::_ON_SlideoutOpened(bool open)
{
    trace("_ON_SlideoutOpened");
    // A repeated report of the same state would otherwise remake the actions and redraw the list
    // for nothing.
    if (open == _slideoutOpen)
        return;
    _slideoutOpen = open;
    rebuild();
}

void ZVListOverviewApp::_EB_ApplicationStarted(const ZVApplicationStartedEvent& event)
{
    trace("_EB_ApplicationStarted");
    // Start events of other components, such as the viewers launched from here, are ignored.
    if (event.componentId == m_id)
        rebuild();
}

void ZVListOverviewApp::_EB_ApplicationStopped(const ZVApplicationStoppedEvent&)
{
    trace("_EB_ApplicationStopped");
}
