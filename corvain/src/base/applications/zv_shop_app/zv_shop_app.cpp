/*
 * Runs the web shop catalogue: it finds the customer's "Shop" folder, lists the files of the
 * chosen folder as tiles and opens viewers in a slide-out. Two chains run side by side. One goes
 * from folder lookup through cookie settings to fetching files; the other waits for the folder
 * tree and a parent with a scaffold model, then builds the frame once. They meet in rebuild(),
 * which copies the shared state (_folderForFiles, _isBusy, m_filter, _fields) to the widgets and
 * does nothing before the frame exists, so either chain may finish first.
 */
#include "base/applications/zv_shop_app/zv_shop_app.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_scaffold.h"
#include "base/applications/zv_shop_app/models/zv_shop_folders_model.h"
#include "base/applications/zv_shop_app/widgets/zv_shop_folders.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/input_types.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_folder_path.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_vantle_flux/microtasks.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVShopApp, "ZVShopApp", QtWarningMsg)

namespace {

// The constant exists for its initialiser, which registers the creator while static objects are
// set up, before a widget is asked for by its tag.
const bool zvShopAppRegistered = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVShopApp::tag),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVShopApp::create(key, parameters);
    });

const QStringList shopNames { QStringLiteral("name"), QStringLiteral("approved"), QStringLiteral("media_omschrijving"),
    QStringLiteral("media_type") };
const QStringList shopPrefixes { QStringLiteral("shop_"), QStringLiteral("trunk_"), QStringLiteral("stock_") };
const QStringList shopInputTypes { QStringLiteral("ShopItemOrderButton"), QStringLiteral("ShopMetadataFieldComboBox"),
    QStringLiteral("ShopOrderAmountLimitInput"), QStringLiteral("ShopTrunkOrderButton"),
    QStringLiteral("ShopUserItemOrderButton") };

// One match is enough: an exact name, a shop input type, or a prefix. "stock_count" passes by its
// prefix, while "stock" does not, as the underscore is part of it.
bool isShopField(const DatabaseObject& definition)
{
    const QString name = definition.getString(QStringLiteral("name"));
    if (shopNames.contains(name) || shopInputTypes.contains(definition.inputType()))
        return true;
    return std::any_of(shopPrefixes.begin(), shopPrefixes.end(), [&name](const QString& p) { return name.startsWith(p); });
}

// Makes a new widget at each call, since the outer stack and the body each need their own. The
// caller's stack becomes its owner.
QWidget* centredProgress()
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(new ZVCircularProgressIndicator, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

} // namespace

// Sets up state and stores first, then the progress page, and starts the asynchronous work last.
// The frame is left to build(), as a parent may not be there yet.
ZVShopApp::ZVShopApp(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_id(parameters ? parameters->getString(QStringLiteral("componentId")) : QString())
    , m_parameters(parameters)
{
    setObjectName(key.isEmpty() ? QStringLiteral("ZVShopApp") : key);
    qCInfo(lcZVShopApp) << "initState";
    m_foldersModel = (new ZVProvider<ZVShopFoldersModel>(this, [](QObject*) { return new ZVShopFoldersModel; }))->value();
    // build() uses m_stack, which is made further down. That order holds because the model loads
    // from the event loop, so changed() does not arrive during construction.
    connect(m_foldersModel, &ZVShopFoldersModel::changed, this, [this] { build(); });

    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    _cookieSettingsName = QStringLiteral("zv-shop-app-") + (user ? user->customerName() : QString());
    _slideoutOpen = false;
    _isBusy = false;
    _datapaging = std::make_unique<DataPagingStore>();
    // The page length until the limit select reports a choice; _ON_LimitSelectChanged() falls back
    // to the same 10.
    _datapaging->actions.setPageLength.call(10);
    _datastore = ServiceRegistry::find<FilesStore>();
    // A folder object without a record stands in until the lookup answers. Its isNotRecord() state
    // is what keeps _doFetchFiles() from asking for files and what lets a resumed session repeat
    // the lookup.
    _folderForFiles = DatabaseObject::forKlass(QStringLiteral("Folder"));

    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        m_subscriptions << bus->ApplicationEventHandling.OnApplicationStarted(
            this, "shop-started", [this](const ZVApplicationStartedEvent& event) { _EB_ApplicationStarted(event); });
        // The shop cart button asks for the shop with an order line to show; an open catalogue is brought forward
        // instead of a new one, so the open one shows the line, at every ask. The start that makes this shop is not
        // heard here (the bus delivers to the listeners of the moment of firing): its payload is the parameters'.
        m_subscriptions << bus->ApplicationEventHandling.OnApplicationStart(
            this, "shop-start", [this](const ZVApplicationStartEvent& event) {
                if (event.info.componentTag != QLatin1String(tag) || !m_scaffold)
                    return;
                openViewerOf(event.info.payload);
            });
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget;
    m_stack->addWidget(centredProgress());
    layout->addWidget(m_stack);

    _initFields();
    _initShopFolder();
    _initListFilter();
    // Looked for while the connection was away, the "Shop" folder is looked for again once it is back; a folder
    // found is read again by the files store.
    if (auto* records = ServiceRegistry::find<RecordStore>())
        connect(records, &RecordStore::sessionResumed, this, [this] {
            if (_folderForFiles.isNotRecord())
                _initShopFolder();
        });
}

// The bus and the files store can outlive this widget, so both are told to forget it before its
// members go.
ZVShopApp::~ZVShopApp()
{
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    if (_datastore)
        _datastore->unwatch(this);
    // Calls on the paging store may still be queued.
    _datapaging.release()->deleteLater();
}

ZVShopApp* ZVShopApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVShopApp(key, parameters);
}

// The title is worked out at each call of the returned function, so it follows a change of
// language. The function may be kept longer than either widget, hence the weak pointers; once the
// context is gone, the app itself is used to find the language.
std::function<QString()> ZVShopApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context);
    QPointer<const ZVShopApp> self(this);
    return [where, self] {
        const QWidget* at = where ? where.data() : static_cast<const QWidget*>(self.data());
        return MelvaneText::of(at).isDutch() ? QStringLiteral("Webwinkel") : QStringLiteral("Webshop");
    };
}

// Null until build() has made the frame, as are recordList() and searchField(). limitSelect()
// stays null longer, until the cookie settings are done as well.
ZVApplicationScaffold* ZVShopApp::scaffold() const
{
    return m_scaffold;
}

ZVRecordList* ZVShopApp::recordList() const
{
    return m_list;
}

ZVListFilterSimple* ZVShopApp::searchField() const
{
    return m_search;
}

ZVDataPagerLimitSelect* ZVShopApp::limitSelect() const
{
    return m_limit;
}

bool ZVShopApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// Picks the fields to show on a tile in three steps: keep the shop fields that have a usable
// viewer, sort them, and return their names. The order of the result is the order handed to the
// list.
QStringList ZVShopApp::tileFields(const QList<DatabaseObject>& definitions)
{
    QList<DatabaseObject> taken;
    for (const DatabaseObject& definition : definitions) {
        if (!isShopField(definition))
            continue;
        const IMetadataType* type = InputTypes::instance().find(definition.inputType());
        if (!type)
            continue;
        // A field whose input type names no viewer, or one with "dummy" in its tag in whatever
        // case, has nothing to show on a tile.
        const QString viewer = type->viewerTagName();
        if (viewer.isEmpty() || viewer.toLower().contains(QLatin1String("dummy")))
            continue;
        taken << definition;
    }
    // Sort key "B" with name "approved" compares as "b.approved". The comparison is by text, so
    // sort key "10" comes before "2", and the name decides between equal sort keys. Entries equal
    // in both keep the order of the store.
    std::stable_sort(taken.begin(), taken.end(), [](const DatabaseObject& a, const DatabaseObject& b) {
        const auto key = [](const DatabaseObject& d) -> QString {
            return d.sortKey().toLower() + QLatin1Char('.') + d.getString(QStringLiteral("name"));
        };
        return key(a) < key(b);
    });
    QStringList names;
    for (const DatabaseObject& definition : std::as_const(taken))
        names << definition.getString(QStringLiteral("name"), QStringLiteral("--"));
    return names;
}

// Fills _fields before a list exists; rebuild() passes them on later. Without a definitions store
// the tiles get no fields.
void ZVShopApp::_initFields()
{
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    _fields = definitions ? tileFields(definitions->fetchAll()) : QStringList();
}

// Looks up the folder, then loads the cookie settings whatever the outcome, because
// _ON_CookieSettings() is the step that fetches files and lets the page controls appear. A path
// that skipped loadSettings would leave the catalogue without them.
void ZVShopApp::_initShopFolder()
{
    const auto loadSettings = [this] {
        guarded(this, doLoadCookieSettings(this)).then([this](const JsonObjectV2&) { _ON_CookieSettings(); });
    };
    // The try block covers what is thrown while the request is put together or started; onFailed
    // covers a request that fails later. Both end in loadSettings.
    try {
        FolderPersisterGetFolderByPhysicalPathParameters parameters;
        parameters.customer(SessionIds::customerId());
        parameters.path(QStringLiteral("Shop"));
        guarded(this, Melvane::_singleton().FolderPersister().GetFolderByPhysicalPath(parameters))
            .then([this, loadSettings](const FolderPersisterGetFolderByPhysicalPathResult& answer) {
                // The folder is set before the settings load, since _doFetchFiles() reads it at
                // the end of that chain.
                _folderForFiles = DatabaseObject::fromMap(answer.json().clone());
                rebuild();
                watchFolder();
                loadSettings();
            })
            .onFailed([this, loadSettings] {
                qCWarning(lcZVShopApp) << "No folder \"Shop\"";
                loadSettings();
            });
    } catch (...) {
        loadSettings();
    }
}

// Takes the search field's filter once the current call stack is done. If the frame is not built
// by then, nothing happens here and buildScaffold() takes the filter itself. The weak pointer
// covers an app destroyed before the microtask runs.
void ZVShopApp::_initListFilter()
{
    QPointer<ZVShopApp> self(this);
    Microtasks::schedule([self] {
        if (self && self->m_list && self->m_search) {
            self->m_filter = self->m_search->doApplyFilter();
            self->rebuild();
        }
    });
}

// Has to follow an assignment of a new folder to _folderForFiles, otherwise the watch stays with
// the folder shown before.
void ZVShopApp::watchFolder()
{
    if (_datastore)
        static_cast<void>(_datastore->watch(this, _folderForFiles));
}

// Runs after the folder lookup has ended, with or without a folder, so the fetch can rely on
// _folderForFiles being final for this start.
void ZVShopApp::_ON_CookieSettings()
{
    qCInfo(lcZVShopApp) << "_ON_CookieSettings";
    _doFetchFiles();
    rebuild();
}

// Shows the progress page, fetches the files of the current folder and shows the list.
// filesFetched() is emitted on success, on failure and when there is no folder, so a listener must
// not take it as a sign that files are there.
void ZVShopApp::_doFetchFiles()
{
    _isBusy = true;
    rebuild();
    watchFolder();
    // Without the "Shop" folder there is nothing to list; asking for the files of no folder would load every file.
    if (!_datastore || _folderForFiles.isNotRecord()) {
        // The flag is cleared before rebuild(), which picks the page by it; the other way round
        // the progress page would stay.
        _isBusy = false;
        rebuild();
        emit filesFetched();
        return;
    }
    guarded(this, _datastore->actions.fetch.call(_folderForFiles))
        .then([this] {
            // A folder without files offers nothing to order, so the drawer opens to let the
            // customer choose another one.
            if (_datastore && _datastore->fetchAll(_folderForFiles).isEmpty())
                _openDrawerDelayed();
            _isBusy = false;
            rebuild();
            emit filesFetched();
        })
        .onFailed([this] {
            _isBusy = false;
            rebuild();
            emit filesFetched();
            // The exception has to be taken here, inside the handler. By the time the microtask
            // runs, there is no current exception to ask for.
            const std::exception_ptr error = std::current_exception();
            Microtasks::schedule([error] { static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(error)); });
        });
}

// The timer has this widget as its context, so it lapses when the app is destroyed. Whether the
// drawer is open is asked when the timer fires, as the customer may have opened it in the
// meantime.
void ZVShopApp::_openDrawerDelayed()
{
    QTimer::singleShot(drawerDelayMs, this, [this] {
        if (m_scaffold && !m_scaffold->isDrawerOpen())
            m_scaffold->openDrawer();
    });
}

// Being given a parent or being shown are the moments at which a scaffold model may have come
// within reach, so the build is tried again. Once the frame exists, these events cause nothing
// more here.
bool ZVShopApp::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (!m_scaffold && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && parentWidget())
        build();
    return result;
}

// Builds the frame once, when the folder tree is ready and a parent offers a scaffold model. These
// can come true in either order, so the model's changed() and event() both call this and the early
// return sorts out calls that come too soon or too late.
void ZVShopApp::build()
{
    if (m_scaffold || m_foldersModel->isNotReady() || !parentWidget()
        || !ZVProvider<ZVScaffoldModel>::maybeOf(static_cast<QObject*>(parentWidget())))
        return;
    buildScaffold();
    // Page 0 is the progress indicator from the constructor, page 1 the host that buildScaffold()
    // has just added.
    m_stack->setCurrentIndex(1);
    rebuild();
    openPayloadViewer();
}

// Creates the widgets that last as long as the app; what depends on the folder or the settings is
// left to rebuild(). The three pages of m_body go in as progress, blank and list, and rebuild()
// chooses by these positions, so their order must not change on its own.
void ZVShopApp::buildScaffold()
{
    m_pathSlot = new QWidget;
    m_pathSlot->setObjectName(QStringLiteral("shopFolderPath"));
    m_pathSlot->setMinimumWidth(320);
    auto* pathLayout = new QHBoxLayout(m_pathSlot);
    pathLayout->setContentsMargins(0, 0, 0, 0);
    m_search = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVListFilteringMixin::RecordFilter& filter) { _ON_ListFilterSimple(filter); } });
    m_search->setObjectName(QStringLiteral("searchField"));

    m_body = new QStackedWidget;
    m_body->setObjectName(QStringLiteral("shopBody"));
    m_body->addWidget(centredProgress());
    m_body->addWidget(new QWidget);
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    m_toolbarSlot = new QWidget;
    auto* toolbarLayout = new QVBoxLayout(m_toolbarSlot);
    toolbarLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->addWidget(m_toolbarSlot);
    ZVRecordList::Parameters list;
    list.datastore = _datastore;
    list.datapaging = _datapaging.get();
    list.componentId = m_id;
    list.viewtype = ViewType::shop;
    // Holds the list back until rebuild() finds the cookie settings done and sets this to true.
    list.ready = false;
    m_list = new ZVRecordList(list);
    m_list->setObjectName(QStringLiteral("recordList"));
    columnLayout->addWidget(m_list, 1);
    m_body->addWidget(column);

    std::function<QWidget*()> drawer;
    // A tree with nothing to choose from gets neither a drawer nor the menu icon that would open
    // it.
    const bool withDrawer = !m_foldersModel->isEmpty();
    if (withDrawer) {
        QPointer<ZVShopApp> self(this);
        // Called when the frame wants the drawer's content, so columns and height are those of
        // that moment. Each column gets 240 pixels: 6 blocks make 3 columns and a minimum width of
        // 720.
        drawer = [self]() -> QWidget* {
            if (!self)
                return nullptr;
            auto* folders = new ZVShopFolders(
                [self](const QString& id) {
                    if (self)
                        self->_ON_NavigateTo(id);
                },
                self->m_foldersModel);
            const int columns = self->m_foldersModel->columnCount();
            const QWidget* window = self->window();
            folders->setMinimumSize(240 * columns, window ? window->height() : self->height());
            return folders;
        };
    }
    // The frame reads the window's scaffold model through its parent, so its host is placed first.
    auto* host = new QWidget;
    auto* hostLayout = new QVBoxLayout(host);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(host);
    m_scaffold = new ZVApplicationScaffold({ .application = this,
                                               .appBarItems = { m_pathSlot, m_search },
                                               .body = m_body,
                                               .drawer = std::move(drawer),
                                               .menuIconEnabled = withDrawer,
                                               .onSlideoutChanged = [this](bool open) { _ON_SlideoutOpened(open); } },
        host);
    hostLayout->addWidget(m_scaffold);
    // Gives the first rebuild() a filter to pass on without waiting for the customer to type.
    m_filter = m_search->doApplyFilter();
}

// Brings the widgets in line with the current state and can be called at will: the path is
// replaced only when its key differs, and the page controls are made once. With withList false the
// list keeps its parameters, which suits changes that do not concern it.
void ZVShopApp::rebuild(bool withList)
{
    if (!m_scaffold)
        return;
    // The folder path, without the pseudo root, every element clickable; made anew only for another folder.
    const QString shownPath = _folderForFiles.recordId() + QLatin1Char('@') + QString::number(_folderForFiles.version());
    if (QLayout* pathLayout = m_pathSlot->layout(); pathLayout && shownPath != m_shownPath) {
        // The key holds the version too, so going from "#30:5@2" to "#30:5@3" draws the path anew
        // although the folder is the same, and a changed name gets through.
        m_shownPath = shownPath;
        // Deleting a layout item does not delete its widget, so both are handled. The widget goes
        // by deleteLater because this can run from a click inside that very path, through
        // _ON_FolderPathClick().
        while (QLayoutItem* item = pathLayout->takeAt(0)) {
            if (QWidget* widget = item->widget())
                widget->deleteLater();
            delete item;
        }
        if (_folderForFiles.isRecord()) {
            auto* path = new ZVFolderPath(_folderForFiles,
                { .onFolderClick = [this](const DatabaseObject& folder) { _ON_FolderPathClick(folder); },
                    .skipRoot = true,
                    .clickable = true });
            path->setObjectName(QStringLiteral("folderPath"));
            pathLayout->addWidget(path);
        }
    }
    // The limit select works with the cookie settings, so it waits for them. The test on m_limit
    // keeps later calls from adding a second bar.
    if (isCookieSettingsDone() && !m_limit) {
        QPointer<ZVShopApp> self(this);
        m_limit = new ZVDataPagerLimitSelect(
            _datapaging.get(), QString::fromLatin1(limitChoices), _cookieSettingsName,
            [self](const QString& value) {
                if (self)
                    self->_ON_LimitSelectChanged(value);
            },
            // Read at each showing: the language may change while the catalogue is open.
            [self] {
                return self && self->isDutch() ? QStringLiteral("Aantal items") : QStringLiteral("Number of items");
            });
        m_limit->setObjectName(QStringLiteral("limitSelect"));
        auto* gap = new QWidget;
        // The expanding gap, with its large stretch factor, pushes the pager to the far end of the
        // bar.
        gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_pager = new ZVDataPager(_datapaging.get());
        m_pager->setObjectName(QStringLiteral("pager"));
        auto* bar = new ZVApplicationSubToolbar({ m_limit, gap, m_pager });
        bar->setObjectName(QStringLiteral("toolbar"));
        if (auto* row = qobject_cast<QHBoxLayout*>(bar->layout()))
            row->setStretchFactor(gap, 1000);
        m_toolbarSlot->layout()->addWidget(bar);
    }
    // Busy wins over everything, then a missing folder gives the blank page, and only a real
    // folder shows the list.
    m_body->setCurrentIndex(_isBusy ? 0 : (_folderForFiles.isEmpty() || _folderForFiles.isNotRecord() ? 1 : 2));
    if (!m_list || !withList)
        return;
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    // Starts from the list's present parameters, so a setting not named below keeps its value.
    ZVRecordList::Parameters p = m_list->parameters();
    p.datastore = _datastore;
    p.parent = _folderForFiles.isRecord() ? std::optional<DatabaseObject>(_folderForFiles) : std::nullopt;
    p.datapaging = _datapaging.get();
    p.componentId = m_id;
    p.viewtype = ViewType::shop;
    p.showFileContentIcon = true;
    p.fields = _fields;
    p.excludedFields = definitions ? definitions->fetchExcludedViewerFieldsForViewType(ViewType::shop) : QStringList();
    p.rootFolder = QStringLiteral("Shop");
    p.ready = isCookieSettingsDone();
    p.countLabel = [](QWidget* context, qint64 count) { return MelvaneText::of(context).itemCount(count); };
    p.onSelectionChanged = [this](const QStringList& ids) { _ON_SelectionChanged(ids); };
    p.onFileContentClick = [this](const QString& fileId, const QString& name, const QString& type) {
        return _ON_FileItemContent(fileId, name, type);
    };
    p.simpleFilterImpl = m_filter;
    m_list->setParameters(std::move(p));
}

// Fetches the folder's record, then its files, and switches the catalogue only after both. Until
// then the former folder stays on view, and if the files cannot be fetched it remains the current
// one with the drawer still open.
void ZVShopApp::_ON_NavigateTo(const QString& folderId)
{
    qCInfo(lcZVShopApp).noquote() << QStringLiteral("Navigate to: ") + folderId;
    auto* records = ServiceRegistry::find<RecordStore>();
    if (!records)
        return;
    guarded(this, records->actions.fetch.call(folderId)).then([this, folderId] {
        // The store is looked up again, as the answer arrives later and the earlier pointer
        // belongs to the moment of the click.
        auto* records = ServiceRegistry::find<RecordStore>();
        const std::optional<DatabaseObject> folder = records ? records->fetchImmutable(folderId) : std::nullopt;
        if (!folder) {
            qCCritical(lcZVShopApp) << "absent";
            return;
        }
        if (!_datastore)
            return;
        // A copy is captured, since the optional ends with this function while the file fetch is
        // still under way.
        const DatabaseObject target = *folder;
        guarded(this, _datastore->actions.fetch.call(target))
            .then([this, target] {
                _folderForFiles = target;
                rebuild();
                watchFolder();
                if (m_scaffold)
                    m_scaffold->doCloseDrawerOrSlideout();
            })
            .onFailed([] { static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception())); });
    });
}

// A folder whose parent is no record is the top of the path and is shown at once. A click on a
// deeper folder does not go there but opens the drawer, where the choice is made.
void ZVShopApp::_ON_FolderPathClick(const DatabaseObject& folder)
{
    qCInfo(lcZVShopApp) << "_ON_FolderPathClick";
    if (DatabaseObject::isNotRecordId(folder.parent())) {
        // Id and version must both match to count as the folder on view; a newer version is taken
        // over and drawn.
        const bool same = folder.recordId() == _folderForFiles.recordId() && folder.version() == _folderForFiles.version();
        if (!same) {
            _folderForFiles = folder;
            rebuild();
            watchFolder();
        }
        return;
    }
    _openDrawerDelayed();
}

// The search field is made before the list, so a filter reported in between is just kept, and the
// first rebuild() after that passes it on. Otherwise the list gets the new filter first and is
// redrawn second, as a redraw before it would still use the old one.
void ZVShopApp::_ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter)
{
    qCDebug(lcZVShopApp) << "filter on: " << bool(filter);
    m_filter = filter;
    if (!m_list)
        return;
    rebuild();
    m_list->doRedraw();
}

// The choice arrives as text: "25" sets 25 items a page, while text that is no whole number sets
// 10.
void ZVShopApp::_ON_LimitSelectChanged(const QString& value)
{
    bool ok = false;
    const qint64 length = value.toLongLong(&ok, 10);
    _datapaging->actions.setPageLength.call(ok ? length : 10);
}

void ZVShopApp::_ON_SelectionChanged(const QStringList&)
{
    // The catalogue keeps no selection; the list's own state is left as it is.
    rebuild(false);
}

// Opens the viewer for a clicked tile in three steps: decide which file to show, check that it
// physically exists, launch the slide-out. The returned future finishes when the check is over,
// also when the file turns out to be missing.
QFuture<void> ZVShopApp::_ON_FileItemContent(const QString& fileId, const QString& fileName, const QString& type)
{
    qCInfo(lcZVShopApp) << "_ON_FileItemContent";
    QString payload = fileId;
    if (const std::optional<DatabaseObject> file = _datastore ? _datastore->fetch(fileId) : std::nullopt) {
        auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
        // The first file link marked as thumbnail ends the search, even when it holds no record
        // id; then the clicked file itself is shown. If file "#30:5" links to "#30:9" there, the
        // payload becomes "#30:9".
        for (const QString& definitionId : file->metadataDefinitions()) {
            std::optional<DatabaseObject> definition = definitions ? definitions->fetch(definitionId) : std::nullopt;
            if (!definition || definition->inputType() != QLatin1String("FileLink")
                || !definition->settings().getBoolean(QStringLiteral("useAsItemThumbnail")))
                continue;
            const QString linked = file->getString(definition->getString(QStringLiteral("name")));
            if (DatabaseObject::isRecordId(linked))
                payload = linked;
            break;
        }
    }
    // Type "image" gives a tag that ends in "-image-slideout" after the common prefix.
    const QString componentTag
        = QString::fromLatin1(contentViewerTagPrefix) + QLatin1Char('-') + type + QStringLiteral("-slideout");
    // The language is read now and captured as a value, so the error message can be put together
    // later without reaching back to this widget.
    const bool dutch = isDutch();
    const auto missing = [dutch](const QString& name) {
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireError(dutch
                    ? QStringLiteral("Fysiek bestand '") + name + QStringLiteral("' bestaat niet")
                    : QStringLiteral("Physical file '") + name + QStringLiteral("' does not exist"));
    };
    // The existence check asks for the file that will be shown: the linked one when the tile names one.
    const auto check
        = [this, componentTag, payload, missing](const QString& folder, const QString& name) -> QFuture<void> {
        // Failing to ask and failing to get an answer are both reported as a missing file, so the
        // customer gets one message for these cases and no viewer opens.
        try {
            FilePersisterExistsParameters parameters;
            parameters.customer(SessionIds::customerId());
            parameters.folder(folder);
            parameters.name(name);
            parameters.withPhysicalFile(true);
            return guarded(this, Melvane::_singleton().FilePersister().Exists(parameters))
                .then([this, componentTag, payload, missing, name](const FilePersisterExistsResult& answer) {
                    if (!answer.exists()) {
                        missing(name);
                        return;
                    }
                    launchSlideout(componentTag, payload);
                })
                .onFailed([missing, name] { missing(name); });
        } catch (...) {
            missing(name);
        }
        return QtFuture::makeReadyFuture();
    };
    // The clicked file lies in the folder on view, so folder and name are known. A linked file may
    // lie elsewhere, so its record is read first to learn both.
    if (payload == fileId)
        return check(_folderForFiles.recordId(), fileName);
    try {
        FilePersisterGetFileByIdParameters parameters;
        parameters.file(payload);
        parameters.withFingerprint(false);
        // Stands for the whole chain of lookup and check. Both handlers below must finish it, or
        // whoever waits for the returned future would wait for good.
        const Completer done = makeCompleter();
        guarded(this, Melvane::_singleton().FilePersister().GetFileById(parameters))
            .then([check, done](const FilePersisterGetFileByIdResult& linked) {
                const JsonObjectV2 json = linked.json();
                finishWhen(
                    check(json.getString(QStringLiteral("folder")), json.getString(QStringLiteral("name"))), done);
            })
            .onFailed([missing, fileName, done] {
                missing(fileName);
                done->finish();
            });
        return done->future();
    } catch (...) {
        missing(fileName);
    }
    return QtFuture::makeReadyFuture();
}

// Starts a viewer as a child of this app. A fresh UUID for each launch keeps two slide-outs with
// the same tag apart. Without an event bus nothing is launched and slideoutLaunched() is not
// emitted.
void ZVShopApp::launchSlideout(const QString& componentTag, const QString& payload)
{
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus)
        return;
    auto* launcher = new ApplicationLauncherService(bus, bus);
    launcher->componentId = m_id;
    launcher->info = ZVApplicationInfo { .parentId = m_id,
        .componentId = QUuid::createUuid().toString(QUuid::WithoutBraces),
        .componentTag = componentTag,
        .payload = payload,
        .modal = false,
        .fullWidth = false };
    launcher->doLaunch();
    emit slideoutLaunched(componentTag, payload);
}

// Handles the payload this app was started with, once; later requests come in over the bus and go
// straight to openViewerOf(). build() calls this last, when the frame is in place. A payload that
// is not a string is passed over.
void ZVShopApp::openPayloadViewer()
{
    if (m_payloadViewerOpened || !m_parameters)
        return;
    const JsonValue payload = (*m_parameters)[QStringLiteral("payload")];
    if (!payload.isString())
        return;
    m_payloadViewerOpened = true;
    openViewerOf(payload.toText());
}

// Acts only on text that holds a JSON object naming its viewer; a bare id such as "#30:5" is
// ignored. For {"__viewer":"order-slideout","id":"7"} it launches "order-slideout" with
// {"id":"7"}, as the marker is meant for this step and not for the viewer.
void ZVShopApp::openViewerOf(const QString& payload)
{
    if (!payload.trimmed().startsWith(QLatin1Char('{')))
        return;
    const JsonObjectV2 record = JsonObjectV2::fromJsonString(payload);
    const QString viewer = record.getString(QStringLiteral("__viewer"));
    if (viewer.isEmpty())
        return;
    JsonObjectV2 shown = record.clone();
    shown.remove(QStringLiteral("__viewer"));
    launchSlideout(viewer, shown.toString());
}

// Repeated reports of the same state stop here. A real change leaves the list's parameters alone,
// since none of them depends on the slide-out.
void ZVShopApp::_ON_SlideoutOpened(bool open)
{
    if (open == _slideoutOpen)
        return;
    _slideoutOpen = open;
    rebuild(false);
}

// The bus reports the start of other applications too, so the component id picks out this one.
void ZVShopApp::_EB_ApplicationStarted(const ZVApplicationStartedEvent& event)
{
    if (event.componentId == m_id)
        rebuild(false);
}
