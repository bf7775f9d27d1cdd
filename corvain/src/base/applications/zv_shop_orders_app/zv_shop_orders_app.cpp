/*
 * Shows the shop orders in a paged table, narrowed by two check boxes and a search field, and
 * opens an order in an editor or viewer slide-out. The constructor only prepares state and starts
 * reading the orders and the stored settings; the widgets follow in build(), once a scaffold model
 * is found above this one. Filters, settings and slide-out state then reach the screen through
 * rebuild() and applyListParameters(), which hand the list a full new set of parameters. Editing
 * runs in a fixed order: lock, read the order again from the store, launch. Launched slide-outs
 * are remembered by component id, so that the started and stopped events on the bus can hide and
 * show the edit button.
 */
#include "base/applications/zv_shop_orders_app/zv_shop_orders_app.h"
#include "base/slideouts/zv_record_panel_support.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_scaffold.h"
#include "base/applications/zv_administration_app.h"
#include "base/applications/zv_shop_orders_app/zv_shop_order_records.h"
#include "core/flux/record_store.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/customers_store.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/shop_carts_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>
#include <pkg_state_management/zv_provider.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

Q_LOGGING_CATEGORY(lcZVShopOrdersApp, "ZVShopOrdersApp", QtWarningMsg)

namespace {

const QString orderLimitChoices = QStringLiteral("10,15,20,25,50,100,250,500");
const QString finalizedKey = QStringLiteral("finalized");
const QString processedKey = QStringLiteral("processed");

// The registration runs as the initialiser of this constant, so the factory learns the tag without
// a call from elsewhere. The creator passes no parent, which leaves the building of the widgets to
// event().
const bool zvShopOrdersAppRegistered = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVShopOrdersApp::tag),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVShopOrdersApp::create(key, parameters);
    });

ZVApiUserModel* shopOrdersAppUserModel()
{
    return ServiceRegistry::find<ZVApiUserModel>();
}

// Accepts both forms a flag can arrive in: true stays true, the integer 1 gives true, 0 and -1
// give false. A value that is neither a boolean nor an integer counts as false.
bool shopOrdersFlagOf(const JsonValue& value)
{
    return value.isBool() ? value.toBool() : (value.isInteger() && value.toInteger() > 0);
}

} // namespace

// Nothing in here may count on the child widgets: until build() has run, m_list, m_fab and
// m_scaffold are null, and the handlers connected below test for that.
ZVShopOrdersApp::ZVShopOrdersApp(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZVShopOrdersApp"));
    if (parameters)
        m_id = parameters->getString(QStringLiteral("componentId"));
    trace("initState");
    const ZVApiUserModel* user = shopOrdersAppUserModel();
    _cookieSettingsName = QStringLiteral("zv-shop-orders-app-") + (user ? user->customerName() : QString());
    _filterEntity.put(finalizedKey, true);
    _filterEntity.put(processedKey, true);
    _slideoutOpen = false;
    _selectedRecordIds.clear();
    // These are the columns of the table, passed to the list as both its fields and its fixed
    // fields. They are written along with the settings, but _ON_CookieSettings() takes only the
    // two flags back. "name" is filled in by _doTransformRecord().
    _fields = { QStringLiteral("name"), QStringLiteral("active"), QStringLiteral("productionPath"),
        QStringLiteral("__username"), QStringLiteral("_persistTime"), QStringLiteral("reference"), finalizedKey,
        processedKey };
    _datapaging = std::make_unique<DataPagingStore>();
    _datapaging->actions.setPageLength.call(10);
    _datastore = ServiceRegistry::find<ShopCartsStore>();
    if (_datastore)
        m_storeWatch = _datastore->listen([this](ZVStore*) { updateEditButton(); });
    // The names are made from the cached customers: they are made again when those arrive or change.
    if (auto* customers = ServiceRegistry::find<CustomersStore>())
        m_customersWatch = customers->listen([this](ZVStore*) {
            if (m_list)
                m_list->_ON_Sort(m_list->sortColumn(), m_list->sortAscending());
        });
    // Can start before build(), as it touches the orders store and no widget.
    _ON_Refresh();
    if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>()) {
        ApplicationEventHandling& events = bus->ApplicationEventHandling;
        // Started and stopped events of other components arrive here too. Only this app's own id
        // and the ids that launch() put in m_openSlideouts are acted on.
        m_subscriptions << events.OnApplicationStarted(this, "shop-orders-started",
            [this](const ZVApplicationStartedEvent& event) {
                if (event.componentId == m_id)
                    rebuild();
                else if (m_openSlideouts.contains(event.componentId))
                    _ON_SlideoutOpened(true);
            });
        m_subscriptions << events.OnApplicationStopped(this, "shop-orders-stopped",
            [this](const ZVApplicationStoppedEvent& event) {
                // remove() gives false for an id that launch() did not add, so foreign events end
                // here. With an editor and a viewer open, the first stop leaves one id and changes
                // nothing; the second empties the set and brings the edit button back.
                if (m_openSlideouts.remove(event.componentId) && m_openSlideouts.isEmpty())
                    _ON_SlideoutOpened(false);
            });
    }
    // The same start values as _filterEntity holds at this point, put in before the load is
    // started.
    cookieSettings().put(QStringLiteral("fields"), textListValue(_fields));
    cookieSettings().put(finalizedKey, true);
    cookieSettings().put(processedKey, true);
    guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2& settings) {
        _ON_CookieSettings(settings);
    });
    // With a parent the build is tried at once; if no scaffold model is found yet, m_scaffold
    // stays null and event() tries again.
    if (parent)
        build();
}

ZVShopOrdersApp::~ZVShopOrdersApp()
{
    // The callbacks capture this and reach for the list and the buttons, so they are all cut off
    // before any widget is deleted.
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    m_storeWatch.cancel();
    m_customersWatch.cancel();
    // The list watches the store and the paging store until it goes.
    delete m_scaffold;
    m_scaffold = nullptr;
    // release() takes the store from the unique_ptr, which would otherwise delete it on the spot;
    // deleteLater() leaves that to the event loop.
    _datapaging.release()->deleteLater();
}

ZVShopOrdersApp* ZVShopOrdersApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVShopOrdersApp* ZVShopOrdersApp::fromMap(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVShopOrdersApp(parameters);
}

void ZVShopOrdersApp::trace(const char* method) const
{
    qCInfo(lcZVShopOrdersApp).noquote() << QStringLiteral("ZVShopOrdersApp.") + QLatin1String(method);
}

bool ZVShopOrdersApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// The returned function may be kept longer than either widget lives, hence the two guarded
// pointers. Once the context widget is gone the app itself supplies the language; once the app is
// gone the text is empty. The language is looked up at each call, so a switch shows without asking
// for a new function.
std::function<QString()> ZVShopOrdersApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context);
    QPointer<const ZVShopOrdersApp> self(this);
    return [where, self] {
        if (!self)
            return QString();
        const bool dutch = MelvaneText::of(where ? where.data() : self.data()).isDutch();
        return dutch ? QStringLiteral("Webwinkel orders") : QStringLiteral("Webshop orders");
    };
}

bool ZVShopOrdersApp::event(QEvent* event)
{
    // The base class handles the event first, so the parent is settled when build() looks for the
    // model. A build that found none is tried again at the next parent change or show.
    const bool result = QWidget::event(event);
    // The scaffold reads the window's scaffold model, which is there only once the container has taken us in.
    if (!m_scaffold && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && parentWidget())
        build();
    return result;
}

// Makes one check box from a field definition that exists only in memory, with the present filter
// value as its default. Any name other than finalizedKey is wired to the processed handler, so it
// serves just these two filters.
ZVMetadataEditorCheckBox* ZVShopOrdersApp::filterBox(const QString& name)
{
    DatabaseObject definition;
    definition.put(QStringLiteral("@rid"), QStringLiteral("#0:0"));
    definition.put(QStringLiteral("name"), name);
    JsonObjectV2 settings;
    settings.put(QStringLiteral("emptyAllowed"), true);
    settings.put(QStringLiteral("defaultValue"), _filterEntity.getBoolean(name));
    definition.put(QStringLiteral("settings"), JsonValue(settings));
    MetadataEditorParameters parameters;
    parameters.setEntity(_filterEntity);
    parameters.setMetadataDefinition(definition);
    parameters.setViewtype(ViewType::form);
    parameters.setDisabled(false);
    const bool finalized = name == finalizedKey;
    parameters.setOnValueChanged([this, finalized](IMetadataEditorComponent* component, IMetadataEditorState* state) {
        if (finalized)
            _ON_FilterFinalized(component, state);
        else
            _ON_FilterProcessed(component, state);
    });
    // Keyed by the value: a box the program changes is made afresh.
    const QString key = name + QLatin1Char('-') + (_filterEntity.getBoolean(name) ? u'1' : u'0');
    auto* box = new ZVMetadataEditorCheckBox(key, JsonObjectV2(JsonValue(parameters.toMap())));
    box->setObjectName(name + QStringLiteral("Filter"));
    // As wide as the box, not as a form's value column: the labels stand next to their boxes in the app bar.
    box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // At least 24 pixels wide: a size hint of 18 gives 24, a hint of 30 gives 30, and without an
    // inner check box it is 24.
    box->setFixedWidth(std::max(24, box->checkBox() ? box->checkBox()->sizeHint().width() : 24));
    return box;
}

void ZVShopOrdersApp::rebuildFilterBoxes()
{
    if (!m_filterBar)
        return;
    // The unchecked cast relies on build() having given the bar a QHBoxLayout. The two colon
    // labels must be in that row before the first call, since they mark where the boxes go.
    auto* row = static_cast<QHBoxLayout*>(m_filterBar->layout());
    const auto place = [this, row](QPointer<ZVMetadataEditorCheckBox>& box, const QString& name, QWidget* after) {
        // A box whose value the program did not change stays, so that a tap keeps its focus.
        const QString key = name + QLatin1Char('-') + (_filterEntity.getBoolean(name) ? u'1' : u'0');
        // The property records which value the box was made for. With the filter at true and the
        // property at "finalized-1" the box stays; when the filter turns false the key becomes
        // "finalized-0" and the box is replaced.
        if (box && box->property("filterKey").toString() == key)
            return;
        // Deleted later, not now, so a box that is still delivering its own event is not destroyed
        // under it. The new box goes directly behind the colon, in front of an old one that still
        // waits in the row.
        if (box)
            box->deleteLater();
        box = filterBox(name);
        box->setProperty("filterKey", key);
        row->insertWidget(row->indexOf(after) + 1, box);
    };
    place(m_finalizedBox, finalizedKey, m_filterBar->findChild<QWidget*>(QStringLiteral("finalizedColon")));
    place(m_processedBox, processedKey, m_filterBar->findChild<QWidget*>(QStringLiteral("processedColon")));
}

void ZVShopOrdersApp::build()
{
    // Makes the widgets at most once. Without a scaffold model above this widget it leaves
    // everything untouched, so a later call can still do the whole job.
    if (m_scaffold || !ZVProvider<ZVScaffoldModel>::maybeOf(parentWidget() ? static_cast<QObject*>(parentWidget()) : this))
        return;
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_toolbarSlot = new QWidget;
    m_toolbarSlot->setObjectName(QStringLiteral("toolbarSlot"));
    auto* slotLayout = new QVBoxLayout(m_toolbarSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_toolbarSlot);

    ZVRecordList::Parameters list;
    list.datastore = _datastore;
    list.datapaging = _datapaging.get();
    list.componentId = m_id;
    // The list starts as not ready; applyListParameters() sends the full set and raises this once
    // the settings are loaded.
    list.ready = false;
    m_list = new ZVRecordList(list);
    m_list->setObjectName(QStringLiteral("recordList"));
    column->addWidget(m_list, 1);
    // Every build may show or hide the selected order.
    connect(m_list, &ZVRecordList::built, this, &ZVShopOrdersApp::updateEditButton);

    auto* refresh = new ZVRefreshButton({ .onPressed = [this] { _ON_Refresh(true); } });
    refresh->setObjectName(QStringLiteral("refreshButton"));
    m_filterBar = new QWidget;
    m_filterBar->setObjectName(QStringLiteral("stateFilters"));
    m_filterBar->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(m_filterBar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    // Read when shown, so that a language switch reaches the labels.
    const auto text = [this](const QString& english, const QString& nl) {
        return [this, english, nl] { return isDutch() ? nl : english; };
    };
    const auto colon = [](const char* name) {
        auto* label = new ZVLabel([] { return QStringLiteral(": "); }, ViewType::form);
        label->setObjectName(QString::fromLatin1(name));
        return label;
    };
    row->addWidget(new ZVLabel(text(QStringLiteral("Finalized"), QStringLiteral("Afgerond")), ViewType::form));
    row->addWidget(colon("finalizedColon"));
    row->addSpacing(12);
    row->addWidget(new ZVLabel(text(QStringLiteral("Processed"), QStringLiteral("Verwerkt")), ViewType::form));
    row->addWidget(colon("processedColon"));
    // Catches the captions and the colons alike, as all four are in the bar by now. With their
    // widths fixed, spare room goes to the stretch added below.
    for (ZVLabel* label : m_filterBar->findChildren<ZVLabel*>())
        label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    row->addStretch(1);
    rebuildFilterBoxes();

    m_search = new ZVListFilterSimple({ .width = 200,
        .onChange = [this](const ZVListFilterSimple::RecordFilter& filter) { _ON_ListFilterSimple(filter); } });
    m_search->setObjectName(QStringLiteral("searchField"));

    m_fab = new ZVEditFab(0, false, [this] { _ON_EditClick(); });
    m_fab->setObjectName(QStringLiteral("editFab"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new ZVApplicationScaffold(
        { .application = this,
            .appBarItems = { refresh, m_filterBar, m_search },
            .body = m_body,
            .drawer = [this] { return renderDrawer(); },
            .floatingButton = m_fab,
            .menuIconEnabled = true,
            .onSlideoutChanged = {} },
        this);
    layout->addWidget(m_scaffold);
    // The search field's filter is in force from the start.
    m_textFilter = m_search->doApplyFilter();
    // The settings may have arrived before the widgets or may still be on their way. Either way
    // this makes the state filter from the present values and gives it to the list together with
    // the text filter.
    _doUpdateFilters();
    rebuild();
}

// The parameters are filled from scratch each time, so a setting left out here falls back to its
// default and does not keep its former value. Whatever the list must go on doing has to be named
// below.
void ZVShopOrdersApp::applyListParameters()
{
    if (!m_list)
        return;
    ZVRecordList::Parameters p;
    p.datastore = _datastore;
    p.componentId = m_id;
    p.datapaging = _datapaging.get();
    p.viewtype = ViewType::table;
    p.showInactive = true;
    p.multipleSelect = false;
    p.fields = _fields;
    p.fixedFields = _fields;
    p.fakeMetadataDefinitions = ShopOrderRecords::columnDefinitions();
    p.showSystemFields = false;
    // False until the stored settings are in, so that the list is not declared ready while the
    // filters still hold their start values.
    p.ready = isCookieSettingsDone();
    p.showItemInfoIcon = true;
    p.showResourceLockIcon = true;
    p.showFileContentIcon = false;
    p.sortable = true;
    p.sortAscending = false;
    // The list's own selection is read back and put in the new set, which would otherwise carry an
    // empty one after every filter change.
    p.selectedIds = m_list->selectedIds();
    p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).shopOrderCount(n); };
    p.transformRecord = [this](DatabaseObject order) { return _doTransformRecord(order); };
    p.onInfoClick = [this](const QString& id) { _ON_ItemInfo(id); };
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_SelectionChanged(ids); };
    // The two filters use separate slots, so changing the check boxes leaves the search text in
    // force and the other way round.
    p.regioFilterImpl = m_stateFilter;
    p.simpleFilterImpl = m_textFilter;
    m_list->setParameters(std::move(p));
    m_list->doRedraw();
}

void ZVShopOrdersApp::rebuild()
{
    // Callers need not check whether the widgets exist: the settings or a bus event may come
    // before build(), which ends with a rebuild of its own.
    if (!m_scaffold)
        return;
    if (m_toolbar)
        m_toolbar->deleteLater();
    m_toolbar = nullptr;
    // The toolbar is made anew on each rebuild and is left out until the settings are loaded.
    if (isCookieSettingsDone()) {
        m_toolbar = buildToolbar();
        m_toolbarSlot->layout()->addWidget(m_toolbar);
    }
    rebuildFilterBoxes();
    updateEditButton();
    // The edit button is hidden for as long as one of the launched slide-outs is open.
    m_fab->setVisible(!_slideoutOpen);
    applyListParameters();
}

QWidget* ZVShopOrdersApp::buildToolbar()
{
    // A replaced toolbar lives on until the event loop deletes it, so its callbacks hold a guarded
    // pointer and check it.
    QPointer<ZVShopOrdersApp> self(this);
    auto* limit = new ZVDataPagerLimitSelect(
        _datapaging.get(), orderLimitChoices, _cookieSettingsName,
        [self](const QString& value) {
            if (self)
                self->_ON_LimitSelectChanged(value);
        },
        [self] {
            return self && self->isDutch() ? QStringLiteral("Aantal items") : QStringLiteral("Number of items");
        });
    limit->setObjectName(QStringLiteral("limitSelect"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* pager = new ZVDataPager(_datapaging.get());
    pager->setObjectName(QStringLiteral("pager"));
    auto* bar = new ZVApplicationSubToolbar({ limit, gap, pager });
    bar->setObjectName(QStringLiteral("toolbar"));
    // The large stretch factor gives the gap nearly all the spare width, which keeps the limit
    // select and the pager at opposite ends.
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout()))
        row->setStretchFactor(gap, 1000);
    return bar;
}

DatabaseObject ZVShopOrdersApp::_doTransformRecord(const DatabaseObject& order) const
{
    // The mark makes a second pass harmless: a prepared copy comes back as it is and keeps the
    // name it was given. An unmarked order gets its name here, also when no customers store is
    // registered and null is passed on.
    if (order.getBoolean(ShopOrderRecords::preparedKey))
        return order;
    return ShopOrderRecords::prepared(order, ServiceRegistry::find<CustomersStore>());
}

// Filters

void ZVShopOrdersApp::_doUpdateFilters()
{
    // The values are copied into the filter, so a change in _filterEntity has no effect on the
    // list until this method runs again.
    const bool finalized = _filterEntity.getBoolean(finalizedKey);
    const bool processed = _filterEntity.getBoolean(processedKey);
    m_stateFilter = [finalized, processed](const QList<DatabaseObject>& records, const auto&) {
        QList<DatabaseObject> kept;
        for (const DatabaseObject& record : records) {
            // Both flags must match exactly; an unticked box does not mean "show either". With
            // finalized true and processed false, an order that is finalized but not processed
            // stays, and one with both flags set drops out.
            if (record.getBoolean(finalizedKey) == finalized && record.getBoolean(processedKey) == processed)
                kept << record;
        }
        return kept;
    };
    if (!m_list)
        return;
    applyListParameters();
}

// Turning finalized off also turns processed off: (true, true) becomes (false, false). Turning it
// on leaves processed as it was. A missing state counts as off.
void ZVShopOrdersApp::_ON_FilterFinalized(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace("_ON_FilterFinalized");
    const bool value = state && shopOrdersFlagOf(state->getValue());
    _filterEntity.put(finalizedKey, value);
    if (!value)
        _filterEntity.put(processedKey, false);
    // Once set during loading the flag stays set, whatever else is tapped, until
    // _ON_CookieSettings() has used it. The save further down does nothing while loading, so that
    // method also does the storing.
    m_filterSetEarly = m_filterSetEarly || !isCookieSettingsDone();
    // The processed box shows the new value; the tapped one is rebuilt once its handler has returned.
    QMetaObject::invokeMethod(this, [this] { rebuildFilterBoxes(); }, Qt::QueuedConnection);
    _doSaveCookieSettings();
    _doUpdateFilters();
}

void ZVShopOrdersApp::_ON_FilterProcessed(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    trace("_ON_FilterProcessed");
    _filterEntity.put(processedKey, state && shopOrdersFlagOf(state->getValue()));
    m_filterSetEarly = m_filterSetEarly || !isCookieSettingsDone();
    // The tapped box already shows the new value, so its record is brought in line, say from
    // "processed-1" to "processed-0". Without this the next rebuildFilterBoxes() would take it for
    // outdated and replace it.
    if (m_processedBox)
        m_processedBox->setProperty("filterKey",
            QString(processedKey + QLatin1Char('-') + (_filterEntity.getBoolean(processedKey) ? u'1' : u'0')));
    _doSaveCookieSettings();
    _doUpdateFilters();
}

void ZVShopOrdersApp::_ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter)
{
    qCDebug(lcZVShopOrdersApp) << "filter on: simple";
    m_textFilter = filter;
    applyListParameters();
}

void ZVShopOrdersApp::_ON_LimitSelectChanged(const QString& value)
{
    bool ok = false;
    // " 25 " gives 25. Empty text, text that is not a whole number, or a number too large for 64
    // bits gives 10, the page length the constructor starts with.
    const qint64 length = value.trimmed().toLongLong(&ok, 10);
    _datapaging->actions.setPageLength.call(ok ? length : 10);
}

void ZVShopOrdersApp::_ON_CookieSettings(const JsonObjectV2& settings)
{
    trace("_ON_CookieSettings");
    // Reads the flag and clears it in one step, so an early choice wins only once. The save in
    // this branch writes something only if isCookieSettingsDone() already holds when this handler
    // runs.
    if (std::exchange(m_filterSetEarly, false)) {
        // The box shows what the user chose while loading; that choice is kept and stored.
        _doSaveCookieSettings();
    } else {
        // A flag missing from the settings reads as false here, not as the true the constructor
        // began with.
        _filterEntity.put(finalizedKey, settings.getBoolean(finalizedKey, false));
        _filterEntity.put(processedKey, settings.getBoolean(processedKey, false));
    }
    // The state filter comes first because rebuild() hands it to the list. The signal goes out
    // last, when boxes, toolbar and list already follow the settings.
    _doUpdateFilters();
    rebuild();
    emit settingsApplied();
}

void ZVShopOrdersApp::_doSaveCookieSettings()
{
    // Writing before the load is done would put the start values over what the user had stored.
    if (!isCookieSettingsDone())
        return;
    JsonObjectV2& settings = cookieSettings();
    settings.put(QStringLiteral("fields"), textListValue(_fields));
    settings.put(finalizedKey, _filterEntity.getBoolean(finalizedKey));
    settings.put(processedKey, _filterEntity.getBoolean(processedKey));
    (void)doSaveCookieSettings();
}

// Selection, slide-outs

void ZVShopOrdersApp::_ON_SelectionChanged(const QStringList& ids)
{
    _selectedRecordIds = ids;
    updateEditButton();
}

QStringList ZVShopOrdersApp::shownSelection() const
{
    // The list keeps the selection of an order that its filters hide, or that left the store; only what it shows
    // is there to be edited.
    if (!m_list || _selectedRecordIds.isEmpty())
        return {};
    // Asks the list for what is left after its filters. If order A is selected and a filter hides
    // it, the result is empty and editing is not offered, while _selectedRecordIds still holds A.
    const QStringList shown = m_list->getFilteredIds();
    QStringList selected;
    for (const QString& id : _selectedRecordIds) {
        if (shown.contains(id))
            selected << id;
    }
    return selected;
}

bool ZVShopOrdersApp::isEditOffered() const
{
    return !shownSelection().isEmpty();
}

void ZVShopOrdersApp::updateEditButton()
{
    // The button does not exist before build(), yet the store's watcher can already call this.
    if (m_fab)
        m_fab->setSelection(int(shownSelection().size()), false);
}

void ZVShopOrdersApp::_ON_SlideoutOpened(bool open)
{
    // A second slide-out that starts while one is open changes nothing, so the list and toolbar
    // are not rebuilt for it.
    if (open == _slideoutOpen)
        return;
    _slideoutOpen = open;
    rebuild();
}

void ZVShopOrdersApp::_ON_Refresh(bool asked)
{
    trace("_ON_Refresh");
    if (!_datastore)
        return;
    QFuture<void> fetch = _datastore->actions.fetch.call(ShopCartsFetchOptions { 500, QString() });
    guarded(this, fetch).then([this, asked](QFuture<void> done) {
        try {
            // The continuation receives the future itself and so also runs after a failure. The
            // fetch has ended by then: this call does not wait, but throws the stored error again.
            done.waitForFinished();
        } catch (...) {
            const std::exception_ptr error = std::current_exception();
            // The banner tells of the outage, not that the press did nothing; the store reads the orders again
            // once the connection is back.
            if (asked && ZVErrorHandlingMixin::isUnreached(error)) {
                const ActionText notRefreshed { QStringLiteral("The orders were not refreshed: there is no connection "
                                                               "to the server. They are read again once the connection "
                                                               "is back."),
                    QStringLiteral("De orders zijn niet ververst: er is geen verbinding met de server. Ze worden "
                                   "opnieuw gelezen zodra de verbinding terug is.") };
                ZVErrorHandlingMixin::doReportErrorResultOrLoss(error, LossTexts::alike(notRefreshed));
                return;
            }
            (void)ZVErrorHandlingMixin::doReportErrorResult(error);
        }
    });
}

void ZVShopOrdersApp::launch(const QString& tag, const DatabaseObject& order, bool modal)
{
    const QString componentId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The id is made here and remembered before the launch, so the started event finds it in the
    // set, however soon it comes.
    m_openSlideouts.insert(componentId);
    DatabaseObject copy = _doTransformRecord(order);
    // The slide-out receives the order as text, name and mark included, and so works on its own
    // copy and not on the cached record.
    const QString payload = copy.toString();
    auto* launcher = new ApplicationLauncherService(ServiceRegistry::find<LocalEventBus>(), this);
    launcher->componentId = m_id;
    launcher->info = ZVApplicationInfo { .parentId = m_id,
        .componentId = componentId,
        .componentTag = tag,
        .componentUnique = QString(),
        .payload = payload,
        .pushValue = QString(),
        .modal = modal,
        .fullWidth = false,
        .ignorePayload = false,
        .requestEditNext = false };
    launcher->doLaunch();
    emit slideoutLaunched(tag, payload);
}

void ZVShopOrdersApp::_ON_ItemInfo(const QString& recordId)
{
    trace("_ON_ItemInfo");
    // Viewing takes no lock. An id that is no longer in the store is passed over silently.
    const std::optional<DatabaseObject> order = _datastore ? _datastore->fetch(recordId) : std::nullopt;
    if (order)
        launch(QString::fromLatin1(viewerTag), *order, false);
}

void ZVShopOrdersApp::fireError(const QString& english, const QString& dutch) const
{
    if (LocalEventBus* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(isDutch() ? dutch : english);
}

void ZVShopOrdersApp::_doCloseDrawer()
{
    if (m_scaffold && m_scaffold->isDrawerOpen())
        m_scaffold->doCloseDrawerOrSlideout();
}

QFuture<QString> ZVShopOrdersApp::_doLockEntity(const QString& id)
{
    const ZVApiUserModel* user = shopOrdersAppUserModel();
    EntityLocksLockParameters parameters;
    parameters.customer(user ? user->customerId() : QString());
    parameters.sessionId(user ? user->sessionId() : QString());
    parameters.user(user ? user->userId() : QString());
    parameters.klass(QStringLiteral("ShopCart"));
    parameters.id(id);
    // Only a lock that was granted reaches this step; a refusal or failure skips it and stays in
    // the returned future, where _ON_EditClick() catches it.
    return RecordStore::takeLock(parameters).then(
        QtFuture::Launch::Sync, [](const EntityLocksLockResult& result) { return result.id(); });
}

void ZVShopOrdersApp::_doUnlockEntity(const QString& id)
{
    RecordPanels::unlock(QStringLiteral("ShopCart"), id);
}

void ZVShopOrdersApp::_ON_EditClick()
{
    trace("_ON_EditClick");
    // The drawer's Edit entry leads here too, so the drawer is closed first. The rebuild gives the
    // list its current parameters before the selection is read.
    _doCloseDrawer();
    rebuild();
    const QStringList shown = shownSelection();
    if (shown.isEmpty()) {
        fireError(QStringLiteral("Select something first"), QStringLiteral("Selecteer eerst iets"));
        return;
    }
    // The list allows a single selection, so the first id is the one the user picked.
    const QString selected = shown.constFirst();
    const std::optional<DatabaseObject> cached = _datastore ? _datastore->fetch(selected) : std::nullopt;
    // Spares a lock request when the cached order is already known to be locked. An order missing
    // from the cache goes on, and is looked up once more after locking.
    if (cached && cached->isLocked()) {
        fireError(QStringLiteral("Item is locked"), QStringLiteral("Element is vergrendeld"));
        return;
    }
    QPointer<ZVShopOrdersApp> self(this);
    guarded(this, _doLockEntity(selected)).then([self, selected](QFuture<QString> done) {
        QString id;
        try {
            // result() throws here if the lock was not obtained, and the editor stays closed.
            id = done.result();
        } catch (...) {
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            return;
        }
        if (!self)
            return;
        // The store is read again because the order may have changed or vanished while the lock
        // was being taken; the editor must start from the present version.
        const std::optional<DatabaseObject> order = self->_datastore ? self->_datastore->fetch(id) : std::nullopt;
        if (!order) {
            // Nobody else would give this lock back: the order left the list while it was being locked.
            self->_doUnlockEntity(id.isEmpty() ? selected : id);
            return;
        }
        // Modal, unlike the viewer. The lock stays in place when this method ends, since the edit
        // is only beginning.
        self->launch(QString::fromLatin1(editorTag), *order, true);
    });
}

// Drawer

QWidget* ZVShopOrdersApp::renderDrawer()
{
    // The language is read once per drawer and copied into the entry's text, whereas caption()
    // looks it up whenever it is called. Whether Edit is enabled is decided when the entries are
    // made.
    const bool dutch = isDutch();
    QPointer<ZVShopOrdersApp> self(this);
    return administrationDrawer(this, caption(this), [this, self, dutch](const ZVToolkitTheme& theme) {
        QList<std::optional<ZVDrawerMenuItem>> entries;
        entries << ZVDrawerMenuItem::render<ZVApplicationInfo>(
            ZVIcons::edit, ZVApplicationInfo {},
            [dutch] { return dutch ? QStringLiteral("Bewerken") : QStringLiteral("Edit"); },
            [self](const ZVApplicationInfo&) {
                if (self)
                    self->_ON_EditClick();
            },
            isEditOffered(), {}, theme);
        return entries;
    }, QStringLiteral("shopOrdersDrawer"));
}

void ZVShopOrdersApp::openDrawer()
{
    if (m_scaffold && !m_scaffold->isDrawerOpen())
        m_scaffold->openDrawer();
}
