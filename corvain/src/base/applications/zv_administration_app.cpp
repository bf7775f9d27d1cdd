/*
 * Runs a record administration screen that a profile configures: a pageable list with toolbar,
 * search field, edit button and a drawer of operations. The constructor sets the defaults,
 * subscribes to the event bus and loads the stored settings; build() creates the widgets once a
 * scaffold model is in reach. From then on handlers change member state and call rebuild() or
 * applyListParameters(), which hand the whole state to the list again. Operations on existing
 * records take locks before they open an editor or delete, while viewing, adding and duplicating
 * take none. Panels go through launch(), whose component ids let the bus events tell when the last
 * one has closed.
 */
#include "base/applications/zv_administration_app.h"
#include "base/slideouts/zv_record_panel_support.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_scaffold.h"
#include "base/dialogs/zv_field_select_dialog.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "base/sheets/zv_list_filter_edit_sheet_state.h"
#include "core/flux/record_store.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/entity_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/user_settings_store.h"
#include "core/flux/users_store.h"
#include "core/io/file_io.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/util/view_type_extension.h"
#include "core/vo/batch_record_parameters.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/pickers/zv_user_picker.h"
#include "widgets/zv_view_type_selector.h"

#include "pkg_core/extensions/date_time_extension.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/user_setting_persister.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>
#include <pkg_state_management/zv_provider.h>

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int drawerWidth = 500;
constexpr int drawerHeaderHeight = 56;
const QString limitChoices = QStringLiteral("10,15,20,25,50,100,250,500");

// Gives a future that is already finished and holds the error, so a caller can treat "could not
// even start" like a request that failed: result() rethrows the exception in the same handler.
template <typename T> QFuture<T> failedFuture(std::exception_ptr error)
{
    QPromise<T> promise;
    promise.start();
    promise.setException(error);
    promise.finish();
    return promise.future();
}

// Looked up again at each use and tested for null by the callers. Without a user model the screen
// still works, with empty names and ids in the places that need the user.
ZVApiUserModel* administrationAppUserModel()
{
    return ServiceRegistry::find<ZVApiUserModel>();
}

LocalEventBus* administrationAppLocalBus()
{
    return ServiceRegistry::find<LocalEventBus>();
}

ZVIcons iconOf(ZVAdministrationOperation operation)
{
    switch (operation) {
    case ZVAdministrationOperation::edit:
        return ZVIcons::edit;
    case ZVAdministrationOperation::add:
        return ZVIcons::add;
    case ZVAdministrationOperation::duplicate:
        return ZVIcons::copy;
    case ZVAdministrationOperation::metadata:
        return ZVIcons::metadata;
    case ZVAdministrationOperation::userGroups:
        return ZVIcons::userGroup;
    case ZVAdministrationOperation::remove:
        return ZVIcons::trash;
    case ZVAdministrationOperation::exportJson:
        return ZVIcons::export_;
    }
    // Reached only by a value outside the listed operations. A new operation needs its own case
    // here, in operationLabel() and in run().
    return ZVIcons::edit;
}

} // namespace

ZVAdministrationApp::ZVAdministrationApp(
    ZVAdministrationProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_loggerName(m_profile.componentClass.toUtf8())
{
    // QLoggingCategory keeps the pointer to its name and does not copy the text. The bytes
    // therefore live in m_loggerName, which must stay unchanged for as long as the category
    // exists.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_profile.componentClass);
    // Without parameters the id stays empty. It is the parent id of launched panels and the id by
    // which the started event of this screen is recognised.
    if (parameters)
        m_id = parameters->getString(QStringLiteral("componentId"));
    trace("initState");
    const ZVApiUserModel* user = administrationAppUserModel();
    // The customer's name is part of the settings name, so each customer has settings of its own.
    // Without a user model the name is just the prefix.
    _cookieSettingsName = m_profile.settingsPrefix + (user ? user->customerName() : QString());
    _slideoutOpen = false;
    _showInactive = true;
    // The start value follows the profile; _ON_CookieSettings() may later turn it off from the
    // stored settings, but not on where the profile forbids it.
    _multipleSelect = m_profile.multipleSelectAllowed;
    _selectedRecordIds.clear();
    _viewtype = ViewType::table;
    if (m_profile.perUser) {
        _selectedUser.reset();
        _selectedUserId = user ? user->userId() : QString();
    }
    _datapaging = std::make_unique<DataPagingStore>();
    // Ten a page until the page-size select reports the user's choice.
    _datapaging->actions.setPageLength.call(10);
    // Null when the profile names no store. The code that uses _datastore later tests it for that
    // reason.
    _datastore = store();
    _fields = m_profile.defaultFields;
    _filters.clear();

    if (m_profile.fetch) {
        QPointer<ZVAdministrationApp> self(this);
        // The data is requested without holding up the constructor. The continuation is there just
        // to report a failure; the handler takes the future itself, so it also runs when the
        // request failed.
        guarded(this, m_profile.fetch()).then([](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
    }
    if (LocalEventBus* bus = administrationAppLocalBus()) {
        ApplicationEventHandling& events = bus->ApplicationEventHandling;
        m_subscriptions << events.OnApplicationStarted(this, "administration-started",
            [this](const ZVApplicationStartedEvent& event) {
                // Two kinds of start matter: this screen's own, which redraws it, and that of a
                // panel it launched, which hides the edit button. A second panel finds
                // _slideoutOpen already true and causes no further rebuild.
                if (event.componentId == m_id) {
                    rebuild();
                } else if (m_openSlideouts.contains(event.componentId) && !_slideoutOpen) {
                    _slideoutOpen = true;
                    rebuild();
                }
            });
        m_subscriptions << events.OnApplicationStopped(this, "administration-stopped",
            [this](const ZVApplicationStoppedEvent& event) {
                // remove() stands first, so the id leaves the set whatever the other conditions
                // say. With panels A and B open, the stop of A leaves B in the set and the button
                // hidden; the stop of B empties the set and brings the button back.
                if (m_openSlideouts.remove(event.componentId) && m_openSlideouts.isEmpty() && _slideoutOpen) {
                    _slideoutOpen = false;
                    rebuild();
                }
            });
    }
    if (_datastore) {
        // The drawer and the edit button follow the records' lock states.
        m_storeWatch = _datastore->listen([this](ZVStore*) {
            // A store change can alter the lock state of the selected records while their number
            // stays the same, so the button is told its selection again. Before build() there is
            // no button.
            if (m_fab)
                m_fab->setSelection(int(_selectedRecordIds.size()), _multipleSelect);
        });
    }

    // The defaults are put in before the load is started. _ON_CookieSettings() falls back to the
    // member values for keys that the loaded settings lack.
    cookieSettings().put(QStringLiteral("showInactive"), _showInactive);
    cookieSettings().put(QStringLiteral("multipleSelect"), _multipleSelect);
    guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2& settings) {
        _ON_CookieSettings(settings);
    });
    // With a parent the scaffold model may be in reach already. Otherwise event() tries again when
    // the widget gets a parent or is shown.
    if (parent)
        build();
}

ZVAdministrationApp::~ZVAdministrationApp()
{
    // The subscribed handlers and the store watch capture this, so they are cancelled before the
    // members go.
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    m_storeWatch.cancel();
    // The filter sheet and the field dialog are opened on the window, not on this widget, and
    // their callbacks capture this. They are told to go here, together with the application.
    if (m_sheet)
        m_sheet->deleteLater();
    if (m_fieldSelect)
        m_fieldSelect->deleteLater();
    // Calls on the paging store may still be queued.
    _datapaging.release()->deleteLater();
}

const QLoggingCategory& ZVAdministrationApp::logger() const
{
    return *m_logger;
}

void ZVAdministrationApp::trace(const char* method) const
{
    // Info messages lie below the category's warning threshold, so these traces appear when a
    // logging rule enables them.
    qCInfo(logger()).noquote() << m_profile.componentClass + QLatin1Char('.') + QLatin1String(method);
}

EntityStore* ZVAdministrationApp::store() const
{
    return m_profile.store ? m_profile.store() : nullptr;
}

bool ZVAdministrationApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

bool ZVAdministrationApp::isRoot() const
{
    const ZVApiUserModel* user = administrationAppUserModel();
    return user && user->isOnRootScaffold();
}

// Returns a function that works out the caption at the moment it is called, so it follows a later
// change of language. Both widgets are held weakly: a vanished context falls back to this screen,
// and a vanished screen gives an empty text.
std::function<QString()> ZVAdministrationApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context);
    QPointer<const ZVAdministrationApp> self(this);
    return [where, self] {
        if (!self)
            return QString();
        const bool dutch = MelvaneText::of(where ? where.data() : self.data()).isDutch();
        return dutch ? self->m_profile.captionDutch : self->m_profile.captionEnglish;
    };
}

bool ZVAdministrationApp::event(QEvent* event)
{
    // The base class handles the event first, so that the new parent is in force when build()
    // looks for the model. m_scaffold keeps later show events from building twice.
    const bool result = QWidget::event(event);
    // The scaffold reads the window's scaffold model, which is there only once the container has taken us in.
    if (!m_scaffold && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && parentWidget())
        build();
    return result;
}

void ZVAdministrationApp::build()
{
    // Returning here without a scaffold is no failure: nothing has been created yet, and the next
    // parent change or show event comes back to try once more.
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

    // Shows its progress indicator until applyListParameters gives the whole configuration.
    ZVRecordList::Parameters list;
    // A first, unready set of parameters. The list keeps it until the rebuild() at the end of this
    // method supplies the full one, which becomes ready once the settings are in.
    list.datastore = _datastore;
    list.datapaging = _datapaging.get();
    list.componentId = m_id;
    list.ready = false;
    m_list = new ZVRecordList(list);
    m_list->setObjectName(QStringLiteral("recordList"));
    column->addWidget(m_list, 1);

    // The search text has a filter of its own beside that of the filter sheet. Both are handed to
    // the list, so changing one leaves the other in force.
    m_search = new ZVListFilterSimple({ .width = 200, .onChange = [this](const ZVListFilterSimple::RecordFilter& filter) {
        qCDebug(logger()) << "filter on: simple";
        m_searchFilter = filter;
        applyListParameters();
    } });
    m_search->setObjectName(QStringLiteral("searchField"));

    // Starts with nothing selected; rebuild() and _ON_SelectionChanged() keep the count up to date
    // from here on.
    m_fab = new ZVEditFab(0, _multipleSelect, [this] { _ON_EditClick(); });
    m_fab->setObjectName(QStringLiteral("editFab"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // List, search field and button have to exist by now, since the scaffold takes them over as
    // its parts. The drawer is given as a function, so its entries are worked out when it is asked
    // for and match the selection of that moment.
    m_scaffold = new ZVApplicationScaffold(
        { .application = this,
            .appBarItems = { m_search },
            .body = m_body,
            .drawer = [this] { return renderDrawer(); },
            .floatingButton = m_fab,
            .menuIconEnabled = true,
            .onSlideoutChanged = {} },
        this);
    layout->addWidget(m_scaffold);
    // The search field's filter is in force from the start.
    m_searchFilter = m_search->doApplyFilter();
    // Has to follow the creation of the scaffold, because rebuild() returns at once without one.
    rebuild();
}

// Fills a fresh parameter set from the members each time instead of changing single values in the
// list. A handler therefore changes its member first and calls this afterwards; a new setting that
// is not copied here does not reach the list.
void ZVAdministrationApp::applyListParameters()
{
    if (!m_list)
        return;
    ZVRecordList::Parameters p;
    p.datastore = _datastore;
    p.componentId = m_id;
    p.datapaging = _datapaging.get();
    p.viewtype = _viewtype;
    // Where the profile reserves inactive records for the root scaffold, the user's choice counts
    // there alone: with _showInactive true, a user outside it still gets false. Other profiles
    // follow the choice directly.
    p.showInactive = m_profile.inactiveOnlyOnRoot ? (isRoot() && _showInactive) : _showInactive;
    p.multipleSelect = _multipleSelect;
    p.fields = _fields;
    p.fixedFields = m_profile.fixedFields;
    p.ensuredDefinitions = m_profile.listDefinitions;
    p.fakeMetadataDefinitions = m_profile.extraColumnDefinitions;
    p.showSystemFields = m_profile.showSystemFields;
    // Until the stored settings are in, the list stays unready, so it is not shown first with
    // default fields and then again with the user's own.
    p.ready = isCookieSettingsDone();
    p.showItemInfoIcon = true;
    p.showResourceLockIcon = true;
    p.showFileContentIcon = false;
    p.sortable = true;
    p.sortAscending = true;
    // The selection is read from the list and handed back to it. A fresh parameter set would
    // otherwise come with an empty selection, and a mere change of filter or fields would drop
    // what the user had ticked.
    p.selectedIds = m_list->selectedIds();
    // Copied into the callback, which therefore does not depend on this object. A profile without
    // a count label gives an empty text.
    const auto count = m_profile.countLabel;
    p.countLabel = [count](QWidget* context, qint64 n) { return count ? count(MelvaneText::of(context), n) : QString(); };
    p.onInfoClick = [this](const QString& id) { _ON_ItemInfo(id); };
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_SelectionChanged(ids); };
    p.onSelectAll = [this](bool checked) { _ON_DataTableSelectAll(checked); };
    p.sheetFilterImpl = m_sheetFilter;
    p.simpleFilterImpl = m_searchFilter;
    if (m_profile.perUser) {
        // No value until a user has been picked. After that it is the cached user, or an empty
        // object when the picked id is not in the users store.
        p.parent = _selectedUser;
        // A chosen id that is no cached user lists nothing rather than every cached setting.
        if (_selectedUser && !_selectedUser->isRecord() && !_selectedUserId.isEmpty()) {
            DatabaseObject unknown = DatabaseObject::forKlass(QStringLiteral("User"));
            unknown.setRecordId(_selectedUserId);
            unknown.setName(QString());
            p.parent = unknown;
        }
        p.labelProvider = [](const DatabaseObject& definition) { return definition.name(); };
        p.tooltipProvider = [this](const DatabaseObject& definition) {
            DatabaseObject copy = definition;
            // The language is looked up at each call, so a tooltip follows a change of language
            // without new list parameters.
            const JsonObjectV2 help = copy.help();
            return help.getString(isDutch() ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
        };
    }
    m_list->setParameters(std::move(p));
    m_list->doRedraw();
}

// Brings everything that depends on member state up to date: it replaces the toolbar, sets the
// edit button and passes the parameters to the list. Handlers that change just the list's content
// call applyListParameters() alone and leave the toolbar standing.
void ZVAdministrationApp::rebuild()
{
    if (!m_scaffold)
        return;
    // Deleted later and not at once, because a control of this very toolbar may have called us, as
    // the view type selector does, and must outlive its own handler. It also gives the reused user
    // picker time to move to the new bar.
    if (m_toolbar)
        m_toolbar->deleteLater();
    m_toolbar = nullptr;
    // No toolbar before the settings are loaded, as its controls show their values. The slot stays
    // in the layout, so the bar appears above the list whenever it comes.
    if (isCookieSettingsDone()) {
        m_toolbar = buildToolbar();
        m_toolbarSlot->layout()->addWidget(m_toolbar);
    }
    m_fab->setSelection(int(_selectedRecordIds.size()), _multipleSelect);
    // While a launched panel is open the edit button is hidden, so no second edit is started with
    // it.
    m_fab->setVisible(!_slideoutOpen);
    applyListParameters();
}

// Creates a new bar from the current state at each call; the user picker alone is kept. The
// controls show the members' values as they are now, which is why a changed option needs a
// rebuild() to become visible.
QWidget* ZVAdministrationApp::buildToolbar()
{
    const bool dutch = isDutch();
    // Makes the label functions the widgets expect. The language is fixed when the bar is built,
    // and the next bar picks up a new one.
    const auto text = [dutch](const QString& english, const QString& nl) {
        return [=] { return dutch ? nl : english; };
    };
    QList<QWidget*> items;
    QPointer<ZVAdministrationApp> self(this);
    // It gets the settings name, so the page size is kept by the control itself;
    // _doSaveCookieSettings() does not write it. The choice comes back as text.
    auto* limit = new ZVDataPagerLimitSelect(_datapaging.get(), limitChoices, _cookieSettingsName,
        [self](const QString& value) {
            if (self)
                self->_ON_LimitSelectChanged(value);
        },
        text(QStringLiteral("Number of items"), QStringLiteral("Aantal items")));
    limit->setObjectName(QStringLiteral("limitSelect"));
    items << limit;
    // The selection menu makes sense with several selectable rows only. Its entries are commands,
    // not states: the value passed to them is ignored.
    if (_multipleSelect) {
        QList<ZVDropdownOption<bool>> selection {
            { .label = text(QStringLiteral("Select all"), QStringLiteral("Selecteer alles")),
                .value = true,
                .onSelected = [this](const bool&) { _ON_SelectAllClick(); },
                .icon = ZVIcons::checkboxChecked },
            { .label = text(QStringLiteral("Select none"), QStringLiteral("Selecteer niets")),
                .value = true,
                .onSelected = [this](const bool&) { _ON_SelectNoneClick(); },
                .icon = ZVIcons::checkboxUnchecked },
            { .label = text(QStringLiteral("Toggle selection"), QStringLiteral("Selectie omkeren")),
                .value = true,
                .onSelected = [this](const bool&) { _ON_ToggleSelectionClick(); },
                .icon = ZVIcons::toggle },
        };
        auto* menu = new ZVDropdown<bool>(selection, ZVIcons::check, ZVDropdownMode::icon,
            { .tooltip = text(QStringLiteral("Selection"), QStringLiteral("Selectie")) });
        menu->setObjectName(QStringLiteral("selectionMenu"));
        items << menu;
    }
    if (m_profile.perUser) {
        // The picker is made once and put into each new bar. A new one per rebuild would lose the
        // chosen user from view while _selectedUser still holds it.
        if (!m_userPicker) {
            m_userPicker = new ZVUserPicker([self](const QString& id) {
                if (self)
                    self->_ON_UserSelect(id);
            });
            m_userPicker->setObjectName(QStringLiteral("userPicker"));
        }
        items << m_userPicker;
    }
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    items << gap;
    auto* fieldSelect = new ZVIconButton(ZVIcons::fieldSelect, [this] { _ON_FieldSelectClick(); },
        { .tooltip = text(QStringLiteral("Selected fields"), QStringLiteral("Velden selecteren")) });
    fieldSelect->setObjectName(QStringLiteral("fieldSelectButton"));
    items << fieldSelect;
    // The first row decides whether the list counts as filtered. The result colours the button and
    // is also set as a property, where it can be read without comparing colours.
    const bool filtering = !_filters.isEmpty() && _filters.constFirst().isValid();
    auto* filter = new ZVIconButton(ZVIcons::listFilter, [this] { _ON_FilterEditClick(); },
        { .tooltip = text(QStringLiteral("Filter list"), QStringLiteral("Lijst filteren")),
            .color = filtering ? std::optional<QColor>(QColor(0xFF198754)) : std::nullopt });
    filter->setObjectName(QStringLiteral("filterButton"));
    filter->setProperty("filtering", filtering);
    items << filter;
    auto* views = new ZVViewTypeSelector(
        _viewtype, { ViewType::table, ViewType::tile }, [this](ViewType viewType) { _ON_ViewTypeChanged(viewType); });
    views->setObjectName(QStringLiteral("viewTypeSelector"));
    items << views;
    // These entries show a state as a checkbox. Selecting one calls a toggle handler, which flips
    // the member itself and does not use the value passed in.
    QList<ZVDropdownOption<bool>> options;
    if (m_profile.multipleSelectAllowed)
        options << ZVDropdownOption<bool> { .label = text(QStringLiteral("Multiple select"), QStringLiteral("Selecteer meerdere")),
            .value = _multipleSelect,
            .onSelected = [this](const bool&) { _ON_ToggleMultipleSelect(); } };
    options << ZVDropdownOption<bool> { .label = text(QStringLiteral("Show inactive items"), QStringLiteral("Bekijk inactieve items")),
        .value = _showInactive,
        .onSelected = [this](const bool&) { _ON_ToggleShowInactive(); } };
    auto* optionsMenu = new ZVDropdown<bool>(options, ZVIcons::check, ZVDropdownMode::checkbox,
        { .tooltip = text(QStringLiteral("Options"), QStringLiteral("Opties")) });
    optionsMenu->setObjectName(QStringLiteral("optionsMenu"));
    items << optionsMenu;
    auto* pager = new ZVDataPager(_datapaging.get());
    pager->setObjectName(QStringLiteral("pager"));
    items << pager;
    auto* bar = new ZVApplicationSubToolbar(items);
    bar->setObjectName(QStringLiteral("toolbar"));
    // The bar ends in a stretch of its own; the gap takes the room so that the tools stand at the right.
    if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout()))
        row->setStretchFactor(gap, 1000);
    return bar;
}

// Settings

void ZVAdministrationApp::_ON_CookieSettings(const JsonObjectV2& settings)
{
    trace("_ON_CookieSettings");
    _showInactive = settings.getBoolean(QStringLiteral("showInactive"), _showInactive);
    // The profile outranks the stored choice: a stored true is ignored where selecting several
    // records is not allowed.
    _multipleSelect = m_profile.multipleSelectAllowed
        ? settings.getBoolean(QStringLiteral("multipleSelect"), _multipleSelect)
        : false;
    // Has to come before the fields are cleaned below, since the excluded fields depend on the
    // view type. An absent setting is replaced by the name of the current type.
    _viewtype = safeViewTypeFromName(settings.getString(QStringLiteral("viewType"), viewTypeName(_viewtype)));
    if (settings.containsKey(QStringLiteral("fields")))
        _fields = settings.getStrings(QStringLiteral("fields"));
    // Stored fields may include some that this view type does not show. They are taken out of the
    // loaded list here, and out of the default fields when none were stored.
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const QString& excluded : definitions->fetchExcludedViewerFieldsForViewType(_viewtype))
            _fields.removeOne(excluded);
    }
    // Three cases: without the key the rows stay as they are, text that cannot be read gives no
    // rows, and text that reads as an empty list gives one default row.
    if (settings.containsKey(QStringLiteral("filters"))) {
        std::optional<ZVListFilterEditSheetState::Rows> rows
            = ZVListFilterEditSheetState::rowsFromJsonText(settings.getString(QStringLiteral("filters")));
        ZVListFilterEditSheetState::Rows loaded = rows.value_or(ZVListFilterEditSheetState::Rows {});
        if (rows && rows->isEmpty())
            loaded << ZVListFilterEditSheetState::defaultRow();
        _filters = loaded;
    }
    // The filter function is bound to the rows just loaded. It has to be set before rebuild(),
    // which passes it to the list.
    m_sheetFilter = ZVListFilterEditSheetState::bind(&ZVListFilterEditSheetState::doApplyFilter, _filters);
    rebuild();
    // Sent last, so a receiver finds the toolbar and the list already in their loaded state.
    emit settingsApplied();
}

void ZVAdministrationApp::_doSaveCookieSettings()
{
    // Before the load has finished the members hold defaults, and saving them would overwrite what
    // the user had stored.
    if (!isCookieSettingsDone())
        return;
    JsonObjectV2& settings = cookieSettings();
    settings.put(QStringLiteral("showInactive"), _showInactive);
    settings.put(QStringLiteral("multipleSelect"), _multipleSelect);
    settings.put(QStringLiteral("viewType"), viewTypeName(_viewtype));
    // Fields and filters are stored in the forms _ON_CookieSettings() reads back, a list of texts
    // and one JSON text. Change both sides together.
    settings.put(QStringLiteral("fields"), textListValue(_fields));
    settings.put(QStringLiteral("filters"), ZVListFilterEditSheetState::rowsToJsonText(_filters));
    (void)doSaveCookieSettings();
}

// Toolbar handlers

void ZVAdministrationApp::_ON_LimitSelectChanged(const QString& value)
{
    bool ok = false;
    // Text that is no whole number falls back to ten, the same length the constructor sets: " 25 "
    // gives 25, "abc" gives 10.
    const qint64 length = value.trimmed().toLongLong(&ok, 10);
    _datapaging->actions.setPageLength.call(ok ? length : 10);
}

void ZVAdministrationApp::_ON_ViewTypeChanged(ViewType viewType)
{
    trace("_ON_ViewTypeChanged");
    _viewtype = viewType;
    // Rebuilt directly, unlike the menu toggles below: the selector that called us lives on until
    // the event loop runs, because rebuild() deletes the old toolbar later.
    rebuild();
    _doSaveCookieSettings();
}

void ZVAdministrationApp::_ON_ToggleMultipleSelect()
{
    // Turning it off works under any profile, turning it on just where the profile allows it.
    _multipleSelect = !_multipleSelect && m_profile.multipleSelectAllowed;
    // Rebuilt after the menu has closed.
    QMetaObject::invokeMethod(this, [this] {
        rebuild();
        _doSaveCookieSettings();
    }, Qt::QueuedConnection);
}

// The flag flips at once, while rebuilding and saving wait for the event loop, since the options
// menu belongs to the toolbar that is about to be replaced.
void ZVAdministrationApp::_ON_ToggleShowInactive()
{
    _showInactive = !_showInactive;
    QMetaObject::invokeMethod(this, [this] {
        rebuild();
        _doSaveCookieSettings();
    }, Qt::QueuedConnection);
}

void ZVAdministrationApp::_ON_SelectionChanged(const QStringList& ids)
{
    // Drawer entries, operations and export all work from this copy of the list's selection. The
    // list reports through this handler, so it is the place to react to a changed selection.
    _selectedRecordIds = ids;
    if (m_fab)
        m_fab->setSelection(int(ids.size()), _multipleSelect);
}

void ZVAdministrationApp::_ON_DataTableSelectAll(bool checked)
{
    if (checked)
        _ON_SelectAllClick();
    else
        _ON_SelectNoneClick();
}

// Asks the list to change its selection and leaves _selectedRecordIds alone; that copy is written
// in _ON_SelectionChanged(). The two handlers below work the same way.
void ZVAdministrationApp::_ON_SelectAllClick()
{
    if (m_list)
        m_list->doSelectAll();
}

void ZVAdministrationApp::_ON_SelectNoneClick()
{
    if (m_list)
        m_list->doSelectNone();
}

void ZVAdministrationApp::_ON_ToggleSelectionClick()
{
    if (m_list)
        m_list->doSelectInverted();
}

void ZVAdministrationApp::_ON_FieldSelectClick()
{
    trace("_ON_FieldSelectClick");
    // One dialog at a time: a second click while it is open does nothing.
    if (m_fieldSelect)
        return;
    // The default fields and those the view type does not show are passed as excluded.
    QStringList excluded = m_profile.defaultFields;
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>())
        excluded << definitions->fetchExcludedViewerFieldsForViewType(_viewtype);
    // Used for adding, removing and reordering alike. The list follows each change at once, while
    // the settings are written when the user applies.
    const auto take = [this](const QStringList& names) {
        _fields = names;
        applyListParameters();
    };
    m_fieldSelect = ZVFieldSelectDialog::open(window(),
        { .cookieSettingsName = _cookieSettingsName,
            .className = m_profile.fieldSelectClass,
            .excludedFields = excluded,
            .fields = _fields,
            .onApply =
                [this] {
                    if (m_fieldSelect)
                        m_fieldSelect->close();
                    _doSaveCookieSettings();
                    qCDebug(logger()) << "DIALOG RETURNED true";
                },
            .onCancel =
                [this] {
                    if (m_fieldSelect)
                        m_fieldSelect->close();
                    qCDebug(logger()) << "DIALOG RETURNED false";
                },
            .onChanged = take,
            .onReordered = take });
}

void ZVAdministrationApp::_ON_FilterEditClick()
{
    trace("_ON_FilterEditClick");
    // As with the field dialog, a sheet that is still open is left as it is.
    if (m_sheet)
        return;
    const auto close = [this] {
        if (m_sheet)
            m_sheet->deleteLater();
    };
    m_sheet = ZVListFilterEditSheet::open(window(),
        { .cookieSettingsName = _cookieSettingsName,
            .onListFilter =
                [this](const ZVListFilterEditSheet::RecordFilter& filter) {
                    qCDebug(logger()) << "filter on: sheet";
                    // The rows are taken from the sheet, as the callback brings just the filter
                    // function. Both are kept: the rows for saving and for the button's colour,
                    // the bound function for the list. rebuild() then refreshes all of these, not
                    // the list alone.
                    _filters = m_sheet ? m_sheet->filters() : ZVListFilterEditSheetState::Rows {};
                    m_sheetFilter = ZVListFilterEditSheetState::bind(filter, _filters);
                    rebuild();
                },
            .onClose = close,
            .onSaved = close,
            .onUndone = [] { } });
}

// Records

DatabaseObject ZVAdministrationApp::_doTransformRecord(const DatabaseObject& record) const
{
    // The cached record stays as the server sent it.
    DatabaseObject copy = DatabaseObject(record).clone();
    // The record's own definitions come first and the profile's are added behind them without
    // duplicates: with a and b demanded and a present, the list becomes a, b.
    QStringList ids = copy.metadataDefinitions();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    for (const QString& name : m_profile.transformDefinitions) {
        const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(name) : std::nullopt;
        // A missing definition is logged and passed over, so the panel still opens with the
        // definitions that were found. Without a definitions store this happens for each name.
        if (!definition) {
            qCWarning(logger()).noquote() << name + QStringLiteral(" is absent");
            continue;
        }
        const QString rid = definition->recordId();
        if (!rid.isEmpty() && !ids.contains(rid))
            ids << rid;
    }
    copy.setMetadataDefinitions(ids);
    return copy;
}

void ZVAdministrationApp::launch(const QString& tag, const QString& payload, bool modal, bool fullWidth)
{
    // A new id for each launch. The panel's started and stopped events carry it, which is how the
    // constructor's handlers recognise panels opened from here.
    const QString componentId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A panel whose kind is not built shows what it was given.
    const QString shownTag = ZVWidgetFactory()._contains(tag) ? tag : ZVWidgetFactory::tagOf(QStringLiteral("ZVUnknownSlideout"));
    // Registered before the launch, so that the started event already finds the id in the set,
    // however soon it arrives.
    m_openSlideouts.insert(componentId);
    // Goes with the application when it closes before the launch is due.
    auto* launcher = new ApplicationLauncherService(administrationAppLocalBus(), this);
    launcher->componentId = m_id;
    launcher->info = ZVApplicationInfo { .parentId = m_id,
        .componentId = componentId,
        .componentTag = shownTag,
        .componentUnique = QString(),
        .payload = payload,
        .pushValue = QString(),
        .modal = modal,
        .fullWidth = fullWidth,
        .ignorePayload = false,
        .requestEditNext = false };
    launcher->doLaunch();
    // Reports the tag that was asked for, even when the placeholder panel was launched in its
    // stead.
    emit slideoutLaunched(tag, payload);
}

void ZVAdministrationApp::_ON_ItemInfo(const QString& id)
{
    trace("_ON_ItemInfo");
    // Viewing needs no lock and opens a panel that is not modal. A record that has left the store
    // in the meantime is passed over without a message.
    const std::optional<DatabaseObject> record = _datastore ? _datastore->fetch(id) : std::nullopt;
    if (!record)
        return;
    launch(m_profile.viewerTag, _doTransformRecord(*record).toString(), false, m_profile.viewerFullWidth);
}

void ZVAdministrationApp::_doCloseDrawer()
{
    if (m_scaffold && m_scaffold->isDrawerOpen())
        m_scaffold->doCloseDrawerOrSlideout();
}

void ZVAdministrationApp::fireError(const QString& english, const QString& dutch) const
{
    if (LocalEventBus* bus = administrationAppLocalBus())
        bus->ErrorEventHandling.FireError(isDutch() ? dutch : english);
}

// Tests and tells the user in one step, so callers just return on false. The drawer can offer an
// entry without a selection, depending on the profile's rule for it.
bool ZVAdministrationApp::_checkSelectionNotEmpty()
{
    if (!_selectedRecordIds.isEmpty())
        return true;
    fireError(QStringLiteral("Select something first"), QStringLiteral("Selecteer eerst iets"));
    return false;
}

// A quick check against the cached state of the first selected record, made before any request
// goes out. The lock requests themselves settle the matter for the rest and for locks the cache
// does not show yet. An empty selection passes, as the check above deals with it.
bool ZVAdministrationApp::_checkSelectionNotLocked()
{
    if (_selectedRecordIds.isEmpty() || !_datastore)
        return true;
    const std::optional<DatabaseObject> first = _datastore->fetch(_selectedRecordIds.constFirst());
    if (first && first->isLocked()) {
        fireError(QStringLiteral("Item is locked"), QStringLiteral("Element is vergrendeld"));
        return false;
    }
    return true;
}

QFuture<QString> ZVAdministrationApp::_doLockEntity(const QString& id)
{
    const ZVApiUserModel* user = administrationAppUserModel();
    // Without a session there is nobody to hold the lock. The error is returned as a failed future
    // and not thrown, so callers have a single path for failures.
    if (!user)
        return failedFuture<QString>(std::make_exception_ptr(std::runtime_error("no session")));
    EntityLocksLockParameters parameters;
    parameters.customer(user->customerId());
    parameters.sessionId(user->sessionId());
    parameters.user(user->userId());
    parameters.klass(m_profile.klass);
    parameters.id(id);
    // The continuation takes the plain result, so it is skipped on failure and the exception
    // passes on to the caller's future. On success the caller gets the id from the answer.
    return RecordStore::takeLock(parameters).then(
        QtFuture::Launch::Sync, [](const EntityLocksLockResult& result) { return result.id(); });
}

void ZVAdministrationApp::_doUnlockEntity(const QString& id, const QString& klass)
{
    // Callers that know the record's class can pass it; an empty one means the class of this
    // administration.
    RecordPanels::unlock(klass.isEmpty() ? m_profile.klass : klass, id);
}

void ZVAdministrationApp::_doReportLockingFailure()
{
    fireError(QStringLiteral("Not all entities could be locked"), QStringLiteral("Niet alle records konden worden vergrendeld"));
}

// Asks for the locks of all selected records at once and calls next when every one was granted. If
// one fails, the others are released again and the user is told, so next never runs with a partial
// set. The selection must not be empty: without any request no answer comes in, and neither next
// nor the report would be reached.
void ZVAdministrationApp::_doLockAllEntities(std::function<void(const QStringList& lockedIds)> next)
{
    // Copied, because the selection may change while the answers are on their way. The copy keeps
    // positions in ids and in the outcome matching.
    const QStringList ids = _selectedRecordIds;
    struct Outcome
    {
        QList<std::optional<QString>> locked;
        int pending = 0;
    };
    // Shared by the continuations, which finish after this method has returned.
    auto outcome = std::make_shared<Outcome>();
    outcome->locked.resize(ids.size());
    outcome->pending = int(ids.size());
    QPointer<ZVAdministrationApp> self(this);
    const auto finish = [self, outcome, ids, next] {
        if (!self)
            return;
        QStringList locked;
        bool all = true;
        for (const auto& id : outcome->locked) {
            if (id)
                locked << *id;
            else
                all = false;
        }
        // An exception thrown by next is treated like a refused lock: control falls through to the
        // release below, so an operation that did not start leaves no records locked.
        if (all) {
            try {
                next(locked);
                return;
            } catch (...) {
            }
        }
        // Only what this session holds is given back; another session's lock stays its own.
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // With A, B and C selected and B refused, A and C are released and B is left alone.
            if (outcome->locked.at(i))
                self->_doUnlockEntity(ids.at(i));
        }
        self->_doReportLockingFailure();
    };
    for (qsizetype i = 0; i < ids.size(); ++i) {
        // The handler takes the future itself, so it runs for a refused lock as well. Otherwise
        // one refusal would keep pending above zero and the outcome would never be settled.
        guarded(this, _doLockEntity(ids.at(i))).then([outcome, i, finish](QFuture<QString> done) {
            try {
                outcome->locked[i] = done.result();
            } catch (...) {
                outcome->locked[i] = std::nullopt;
            }
            // The answers may come in any order; the last one triggers the evaluation. The slot is
            // filled before the count goes down, so finish() sees the complete outcome.
            if (--outcome->pending == 0)
                finish();
        });
    }
}

// The common path of editing, metadata and user groups. One selected record is locked and its
// content sent to the single panel; several are locked together and just their ids go to the batch
// panel.
void ZVAdministrationApp::lockAndOpen(const QString& singleTag, bool singleFullWidth, const QString& batchTag, bool withFields)
{
    // The drawer goes first, so that neither a message nor the new panel appears behind it.
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked())
        return;
    if (_selectedRecordIds.size() == 1) {
        QPointer<ZVAdministrationApp> self(this);
        guarded(this, _doLockEntity(_selectedRecordIds.constFirst())).then([self, singleTag, singleFullWidth](QFuture<QString> done) {
            QString id;
            try {
                id = done.result();
            } catch (...) {
                // Asked for by the user, so also a lock that could not be asked for is told, not left to the banner.
                ZVErrorHandlingMixin::doReportErrorResultOrLoss(std::current_exception(),
                    { .unreached = ActionText { .english
                          = QStringLiteral("The server cannot be reached: the record was not opened for editing."),
                          .dutch = QStringLiteral(
                              "De server is niet bereikbaar: het record is niet geopend om te bewerken.") } });
                return;
            }
            if (!self || !self->_datastore)
                return;
            // Read from the store after the lock was granted, so the panel starts from the state
            // cached at that moment and not from the one at the click.
            if (const std::optional<DatabaseObject> record = self->_datastore->fetch(id))
                self->launch(singleTag, self->_doTransformRecord(*record).toString(), true, singleFullWidth);
        });
        return;
    }
    _doLockAllEntities([this, batchTag, withFields](const QStringList& locked) {
        ZVBatchRecordEditorParameters payload;
        payload.setIds(locked);
        // The batch record editor is told which fields the list shows; the connector panels work
        // on one fixed property and get no fields.
        if (withFields)
            payload.setFields(_fields);
        launch(batchTag, payload.toString(), true, false);
    });
}

void ZVAdministrationApp::_ON_EditClick()
{
    trace("_ON_EditClick");
    // The editor for one record comes from the profile, the one for several is the same for all
    // administrations.
    lockAndOpen(m_profile.editorTag, m_profile.editorFullWidth, QStringLiteral("zv-batch-record-editor-slideout"), true);
}

void ZVAdministrationApp::_ON_MetadataClick()
{
    trace("_ON_MetadataClick");
    lockAndOpen(QStringLiteral("zv-metadata-connector-slideout"), false,
        QStringLiteral("zv-batch-metadata-connector-slideout"), false);
}

void ZVAdministrationApp::_ON_UserGroupsClick()
{
    trace("_ON_UserGroupsClick");
    lockAndOpen(QStringLiteral("zv-user-group-connector-slideout"), false,
        QStringLiteral("zv-batch-user-group-connector-slideout"), false);
}

void ZVAdministrationApp::_ON_DuplicateClick()
{
    trace("_ON_DuplicateClick");
    _doCloseDrawer();
    // Works from the first selected record. No lock is requested, since the original is read but
    // not changed.
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked() || !_datastore)
        return;
    const std::optional<DatabaseObject> record = _datastore->fetch(_selectedRecordIds.constFirst());
    if (!record)
        return;
    // The name and record id are emptied on a clone, which keeps the cached original intact.
    // Without the id the editor does not take the copy for the existing record.
    DatabaseObject copy = DatabaseObject(*record).clone();
    copy.put(QStringLiteral("name"), QString());
    copy.put(QStringLiteral("@rid"), QString());
    launch(m_profile.editorTag, _doTransformRecord(copy).toString(), true, m_profile.editorFullWidth);
}

// Builds the starting values for the editor, in layers: what every record has, then what the
// profile's switches add, then the profile's own function. Nothing is stored here.
DatabaseObject ZVAdministrationApp::newRecord() const
{
    DatabaseObject record = DatabaseObject::forKlass(m_profile.klass);
    record.put(QStringLiteral("name"), isDutch() ? m_profile.singularDutch : m_profile.singularEnglish);
    record.put(QStringLiteral("active"), 1);
    if (m_profile.addSetsCustomer) {
        const ZVApiUserModel* user = administrationAppUserModel();
        record.put(QStringLiteral("customer"), user ? user->customerId() : QString());
    }
    // In a per-user administration the new record belongs to the user picked in the toolbar; with
    // none picked the id is the one set at the start, that of the signed-in user.
    if (m_profile.perUser)
        record.put(QStringLiteral("user"), _selectedUserId);
    record.put(QStringLiteral("metadataDefinitions"), textListValue({}));
    // Called last, so that the profile sees the filled record and can replace any of the values
    // above.
    if (m_profile.completeNewRecord)
        m_profile.completeNewRecord(record, isDutch());
    return record;
}

// Copies preset values from the user named "*" into a new record. Without such a user the record
// stays as it is.
void ZVAdministrationApp::_mergeJokerFields(DatabaseObject& record) const
{
    auto* users = ServiceRegistry::find<UsersStore>();
    std::optional<DatabaseObject> joker = users ? users->fetchByName(QStringLiteral("*")) : std::nullopt;
    if (!joker)
        return;
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const QStringList attached = joker->metadataDefinitions();
    for (const QString& key : joker->keys()) {
        const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(key) : std::nullopt;
        // A field is copied when a definition of that name exists and is attached to the "*" user.
        // If "phone" is attached and "fax" is merely present, phone is copied and fax is not.
        if (definition && attached.contains(definition->recordId()))
            record.put(key, (*joker)[key]);
    }
    // User groups are taken over whether or not a definition of that name is attached, replacing
    // those in the record.
    if (joker->containsKey(QStringLiteral("userGroups")))
        record.put(QStringLiteral("userGroups"), textListValue(joker->userGroups()));
    // Comes after the copying, because name and password may have been among the copied fields and
    // must not be handed on. The name that newRecord() filled in is emptied as well, so the user
    // has to type one.
    for (const QString& key : { QStringLiteral("name"), QStringLiteral("password") }) {
        if (joker->containsKey(key) && record.containsKey(key))
            record.put(key, QString());
    }
}

void ZVAdministrationApp::_ON_AddClick()
{
    trace("_ON_AddClick");
    _doCloseDrawer();
    // The profile's definitions are added first; the preset values go on top of the completed
    // record.
    DatabaseObject record = _doTransformRecord(newRecord());
    if (m_profile.mergesJoker)
        _mergeJokerFields(record);
    launch(m_profile.editorTag, record.toString(), true, m_profile.editorFullWidth);
}

// Export

QString ZVAdministrationApp::exportFileName(const QDateTime& time) const
{
    const QString stamp = DateTimeExtension::toPathSuitableString(time);
    // A fixed prefix such as "users" gives users_, the time stamp and .json. Otherwise the
    // customer's name and the profile's export word come before the stamp; without a user model
    // the customer part is empty.
    if (!m_profile.exportFixedPrefix.isEmpty())
        return m_profile.exportFixedPrefix + QLatin1Char('_') + stamp + QStringLiteral(".json");
    const ZVApiUserModel* user = administrationAppUserModel();
    return (user ? user->customerName() : QString()) + QLatin1Char('_') + m_profile.exportWord + QLatin1Char('_')
        + stamp + QStringLiteral(".json");
}

// Turns the cached records into a JSON array, leaving out server-side and private fields and
// writing names in place of ids. An empty selection means all records, not none.
QString ZVAdministrationApp::exportText(const QStringList& selection) const
{
    if (!_datastore)
        return QStringLiteral("[]");
    QList<DatabaseObject> records;
    if (m_profile.perUser) {
        // The per-user store is asked for the picked user's settings. A picked user that is no
        // record is passed as no user, and a store of another type leaves the list empty, which
        // gives "[]".
        if (auto* settings = qobject_cast<UserSettingsStore*>(_datastore.data()))
            records = settings->fetchAllImmutable(_selectedUser && _selectedUser->isRecord() ? _selectedUser : std::nullopt);
    } else {
        records = _datastore->fetchAllImmutable();
    }
    auto* groups = ServiceRegistry::find<UserGroupsStore>();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const ZVApiUserModel* user = administrationAppUserModel();
    QStringList texts;
    for (DatabaseObject record : records) {
        // Has to be tested before the fields are removed, because the record id is held in one of
        // those that go.
        if (!selection.isEmpty() && !selection.contains(record.recordId()))
            continue;
        for (const QString& key : record.keys()) {
            // From a record with @rid, @class, __state, name, customer and password, just @class
            // and name are left.
            if ((key.startsWith(u'@') && key != QLatin1String("@class")) || key.startsWith(QLatin1String("__"))
                || key == QLatin1String("customer") || key == QLatin1String("password"))
                record.remove(key);
        }
        if (m_profile.exportDropsUserSettings)
            record.remove(QStringLiteral("userSettings"));
        // The name written is that of the signed-in user, whoever the setting belongs to, and an
        // empty text without a user model.
        if (m_profile.exportWritesUserName)
            record.put(QStringLiteral("user"), user ? user->userName() : QString());
        // Groups are written by their value and definitions by their name, since the ids belong to
        // this database. An id that the store does not know is left out of the list.
        if (m_profile.exportMapsUserGroups && record.containsKey(QStringLiteral("userGroups"))) {
            QStringList values;
            for (const QString& id : record.userGroups()) {
                if (const std::optional<DatabaseObject> group = groups ? groups->fetch(id) : std::nullopt)
                    values << group->getString(QStringLiteral("value"));
            }
            // Sorting makes the order independent of the one stored in the record, so two exports
            // of the same data can be compared.
            if (m_profile.exportSortsLists)
                values.sort();
            record.put(QStringLiteral("userGroups"), textListValue(values));
        }
        if (record.containsKey(QStringLiteral("metadataDefinitions"))) {
            QStringList names;
            for (const QString& id : record.metadataDefinitions()) {
                if (const std::optional<DatabaseObject> definition = definitions ? definitions->fetch(id) : std::nullopt)
                    names << definition->name();
            }
            if (m_profile.exportSortsLists)
                names.sort();
            record.put(QStringLiteral("metadataDefinitions"), textListValue(names));
        }
        texts << record.toString(2);
    }
    // The brackets and commas are added by hand around the finished texts: two records give
    // [first, second] and none gives [].
    return QLatin1Char('[') + texts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

void ZVAdministrationApp::_ON_JsonExportClick()
{
    trace("_ON_JsonExportClick");
    _doCloseDrawer();
    // The selection is taken as it stands, so a click without any selected rows exports everything
    // in the store.
    FileIo::instance().writeStringToDownloadFolderWithNotification(
        exportText(_selectedRecordIds), exportFileName(QDateTime::currentDateTime()), &MelvaneText::of(this));
}

// User settings

void ZVAdministrationApp::_ON_UserSelect(const QString& id)
{
    trace("_ON_UserSelect");
    auto* users = ServiceRegistry::find<UsersStore>();
    const std::optional<DatabaseObject> user = users ? users->fetch(id) : std::nullopt;
    // An unknown id leaves an empty object here while _selectedUserId keeps the id.
    // applyListParameters() recognises that pair and lists nothing.
    _selectedUser = user ? *user : DatabaseObject();
    _selectedUserId = id;
    auto* settings = qobject_cast<UserSettingsStore*>(_datastore.data());
    // A known user has the settings fetched and an empty id clears the store. An unknown id does
    // neither, since there is no user to ask for.
    if (settings && !_selectedUserId.isEmpty() && user) {
        guarded(this, settings->actions.fetch.call(_selectedUser)).then([](QFuture<void> done) {
            try {
                done.waitForFinished();
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
    } else if (settings && _selectedUserId.isEmpty()) {
        settings->actions.clear.call();
    }
    // Runs without waiting for the fetch, so the list switches to the picked user at once.
    applyListParameters();
}

void ZVAdministrationApp::_ON_DeleteClick()
{
    trace("_ON_DeleteClick");
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked())
        return;
    // The locks are taken before the question is asked, so the records cannot be changed by others
    // while the user decides.
    _doLockAllEntities([this](const QStringList&) {
        const QStringList ids = _selectedRecordIds;
        const std::optional<DatabaseObject> first = _datastore ? _datastore->fetch(ids.constFirst()) : std::nullopt;
        const QString name = first ? first->name() : QStringLiteral("--");
        const bool dutch = isDutch();
        const qsizetype count = ids.size();
        const auto question = [dutch, count, name] {
            // One record is named in the question, several are counted: "Delete 3 user settings".
            if (count == 1)
                return dutch ? QString(QStringLiteral("Verwijder gebruikers instelling '") + name + QLatin1Char('\''))
                             : QString(QStringLiteral("Delete user setting '") + name + QLatin1Char('\''));
            return dutch ? QStringLiteral("Verwijder %1 gebruikers instellingen").arg(count)
                         : QStringLiteral("Delete %1 user settings").arg(count);
        };
        QPointer<ZVAdministrationApp> self(this);
        guarded(this, ZVYesNoDialog::open(window(),
                          { .header = [dutch] { return dutch ? QStringLiteral("Verwijderen") : QStringLiteral("Delete"); },
                              .question = question,
                              .icon = ZVIcons::trash }))
            .then([self, ids](const QString& answer) {
                if (!self)
                    return;
                for (const QString& id : ids) {
                    // The record leaves this loop on one of two paths, and each looks after its
                    // lock: a deletion releases it when the answer is in, and any answer other
                    // than "yes" releases it right away.
                    if (answer == QLatin1String("yes"))
                        self->_deleteUserSetting(id);
                    else
                        self->_doUnlockEntity(id);
                }
            });
    });
}

void ZVAdministrationApp::_deleteUserSetting(const QString& id)
{
    const std::optional<DatabaseObject> setting = _datastore ? _datastore->fetch(id) : std::nullopt;
    if (!setting)
        return;
    UserSettingPersisterDeleteUserSettingByIdParameters parameters;
    parameters.userSetting(setting->recordId());
    QPointer<ZVAdministrationApp> self(this);
    guarded(this, Melvane::_singleton().UserSettingPersister().DeleteUserSettingById(parameters))
        .then([self, id](QFuture<UserSettingPersisterDeleteUserSettingByIdResult> done) {
            // Asking for the result is what brings a failure to light; the value itself is not
            // needed.
            try {
                (void)done.result();
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
            // A setting that was not deleted is given back as well, so nobody is kept out of it.
            if (self)
                self->_doUnlockEntity(id, QStringLiteral("UserSetting"));
        });
}

// Drawer

bool ZVAdministrationApp::shown(ZVAdministrationShown rule) const
{
    // Evaluated when the drawer is rendered. With two records selected, the selection rule passes
    // and the single rules do not.
    switch (rule) {
    case ZVAdministrationShown::always:
        return true;
    case ZVAdministrationShown::selection:
        return !_selectedRecordIds.isEmpty();
    case ZVAdministrationShown::single:
        return _selectedRecordIds.size() == 1;
    case ZVAdministrationShown::root:
        return isRoot();
    case ZVAdministrationShown::rootAndSingle:
        return isRoot() && _selectedRecordIds.size() == 1;
    }
    return false;
}

QList<ZVAdministrationOperation> ZVAdministrationApp::drawerOperations() const
{
    QList<ZVAdministrationOperation> operations;
    // The drawer shows the operations in the order the profile lists them; the rules take entries
    // out but do not reorder.
    for (const ZVAdministrationProfile::Entry& entry : m_profile.drawer) {
        if (shown(entry.shown))
            operations << entry.operation;
    }
    return operations;
}

// The language is passed in and not looked up, so the label functions in the drawer can use it
// without access to this object.
QString ZVAdministrationApp::operationLabel(ZVAdministrationOperation operation, bool dutch)
{
    switch (operation) {
    case ZVAdministrationOperation::edit:
        return dutch ? QStringLiteral("Bewerken") : QStringLiteral("Edit");
    case ZVAdministrationOperation::add:
        return dutch ? QStringLiteral("Toevoegen") : QStringLiteral("Add");
    case ZVAdministrationOperation::duplicate:
        return dutch ? QStringLiteral("Dupliceren") : QStringLiteral("Duplicate");
    case ZVAdministrationOperation::metadata:
        return QStringLiteral("Metadata");
    case ZVAdministrationOperation::userGroups:
        return dutch ? QStringLiteral("Gebruikersgroepen") : QStringLiteral("User-groups");
    case ZVAdministrationOperation::remove:
        return dutch ? QStringLiteral("Verwijderen") : QStringLiteral("Delete");
    case ZVAdministrationOperation::exportJson:
        return dutch ? QStringLiteral("Exporteren") : QStringLiteral("Export");
    }
    return {};
}

void ZVAdministrationApp::run(ZVAdministrationOperation operation)
{
    // The one way from a drawer entry to its handler. Each handler closes the drawer itself or
    // through lockAndOpen().
    switch (operation) {
    case ZVAdministrationOperation::edit:
        _ON_EditClick();
        break;
    case ZVAdministrationOperation::add:
        _ON_AddClick();
        break;
    case ZVAdministrationOperation::duplicate:
        _ON_DuplicateClick();
        break;
    case ZVAdministrationOperation::metadata:
        _ON_MetadataClick();
        break;
    case ZVAdministrationOperation::userGroups:
        _ON_UserGroupsClick();
        break;
    case ZVAdministrationOperation::remove:
        _ON_DeleteClick();
        break;
    case ZVAdministrationOperation::exportJson:
        _ON_JsonExportClick();
        break;
    }
}

// A free function without ties to the administration class: the caller supplies the caption, a
// function for the entries and the object name. The entries function is not called while the
// server connection is closed, as just a short notice is shown then.
QWidget* administrationDrawer(QWidget* host, const std::function<QString()>& caption,
    const std::function<QList<std::optional<ZVDrawerMenuItem>>(const ZVToolkitTheme& theme)>& entries,
    const QString& objectName)
{
    const auto* bus = ServiceRegistry::find<VertxEventBus>();
    if (!bus || !bus->isOpen()) {
        auto* closed = new QWidget;
        closed->setObjectName(QStringLiteral("drawerNotOpen"));
        auto* layout = new QVBoxLayout(closed);
        layout->addWidget(new ZVLabel([] { return QStringLiteral("not open"); }, ViewType::form));
        return closed;
    }
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("drawerHeader"));
    header->setFixedHeight(drawerHeaderHeight);
    header->setAttribute(Qt::WA_StyledBackground);
    // The selector names the object name set above; the two have to stay equal. It limits the
    // border and background to the header itself, so the label inside does not get them too.
    header->setStyleSheet(QStringLiteral("#drawerHeader { background: %1; border-bottom: 1px solid black; }")
                              .arg(theme.colorScheme.secondary.name()));
    auto* headerLayout = new QHBoxLayout(header);
    headerLayout->addWidget(new ZVLabel(caption, ViewType::form,
                                { .style = { .fontSize = theme.textTheme.titleLarge.size,
                                      .weight = theme.textTheme.titleLarge.weight,
                                      .color = theme.colorScheme.onSecondary } }),
        0, Qt::AlignCenter);
    const int height = host->window() ? host->window()->height() : host->height();
    // The menu is at least as high as its header, even if the window is still smaller than that.
    auto* menu = new ZVDrawerMenu(header, ZVDrawerMenuItem::present(entries(theme)), QColor(0xFFCFD8DC), 56,
        QSize(drawerWidth, qMax(height, drawerHeaderHeight)));
    menu->setObjectName(objectName);
    // It stays as high as the window while the window is resized under it.
    if (host->window())
        menu->followHeightOf(host->window());
    return menu;
}

QWidget* ZVAdministrationApp::renderDrawer()
{
    // Language and entries are settled each time the drawer is rendered, so they fit the state at
    // that moment. The caption works out its language by itself.
    const bool dutch = isDutch();
    QPointer<ZVAdministrationApp> self(this);
    return administrationDrawer(this, caption(this), [this, self, dutch](const ZVToolkitTheme& theme) {
        QList<std::optional<ZVDrawerMenuItem>> entries;
        for (const ZVAdministrationOperation operation : drawerOperations()) {
            entries << ZVDrawerMenuItem::render<ZVApplicationInfo>(
                iconOf(operation), ZVApplicationInfo {},
                [operation, dutch] { return operationLabel(operation, dutch); },
                [self, operation](const ZVApplicationInfo&) {
                    // The menu is not owned by this object and may still deliver a click after it
                    // has gone; then nothing is run.
                    if (self)
                        self->run(operation);
                },
                true, {}, theme);
        }
        return entries;
    }, QStringLiteral("administrationDrawer"));
}

void ZVAdministrationApp::openDrawer()
{
    // Does nothing before build() has created the scaffold, or when the drawer is already open.
    if (m_scaffold && !m_scaffold->isDrawerOpen())
        m_scaffold->openDrawer();
}
