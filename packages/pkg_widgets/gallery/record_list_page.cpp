/*
 * Shows a record list over one large folder, with its toolbar and a row of buttons that change
 * records on the server behind the list's back. The controls that shape the list store their
 * choice in Parts and call apply(), which hands the list a complete new set of parameters. The
 * files are fetched while the window is already up; the ready flag turns the list from waiting to
 * showing. start() must have returned true before showView(), settle() or addToolbarWidget() is
 * called, as these use the widgets it creates.
 */
#include "record_list_page.h"

#include "metadata_session.h"

#include "application/zv_application_events.h"
#include "base/dialogs/zv_field_select_dialog.h"
#include "base/dialogs/zv_spreadsheet_export_dialog.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "base/desktop/footer/zv_status_panel.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/util/view_type_extension.h"
#include "l10n/melvane_text.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_view_type_selector.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_core/extensions/guarded_future.h>
#include <pkg_widgets/buttons/zv_icon_button.h>

#include <QCheckBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString archiveId = QStringLiteral("#30:1300");
// The list and the activate event for the status panel carry the same id, which ties the panel to
// this list; change it in one place only.
const QString componentId = QStringLiteral("record-list-gallery");
// The name the list's filter rows and field sets are kept under for the user.
const QString hostName = QStringLiteral("gallery-record-list");

// A QLabel guesses by default whether its text is rich text; fixing the format shows ids and names
// literally.
QLabel* plain(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

struct RecordListGallery::Parts
{
    MetadataSession session;
    // Deleted by the gallery's destructor; null until start() has come far enough to build it.
    QWidget* window = nullptr;
    QVBoxLayout* column = nullptr;
    QHBoxLayout* slot = nullptr;
    std::unique_ptr<DataPagingStore> paging = std::make_unique<DataPagingStore>();
    FilesStore* files = nullptr;
    DatabaseObject folder;
    ZVRecordList* list = nullptr;
    ZVViewTypeSelector* selector = nullptr;
    QCheckBox* multiple = nullptr;
    QCheckBox* inactive = nullptr;
    QLabel* selection = nullptr;
    QLabel* loading = nullptr;
    // The view, the fields and the two filters below are the state that parameters() reads. Change
    // them here and call apply(); the list is not changed directly.
    ViewType view = ViewType::grid;
    // False until the folder's files are in, which keeps the list waiting.
    bool ready = false;
    int added = 0;
    QStringList fields { QStringLiteral("nummer"), QStringLiteral("afdeling"), QStringLiteral("omschrijving") };
    // The sheet's filter and the search box's filter are stored apart, so a change of one leaves
    // the other in force.
    ZVListFilteringMixin::RecordFilter sheetFilter;
    ZVListFilteringMixin::RecordFilter searchFilter;
    // These two become null when the sheet or dialog is deleted, which is what allows the next one
    // to be opened.
    QPointer<ZVListFilterEditSheet> sheet;
    QPointer<ZVFieldSelectDialog> fieldSelect;

    // Builds the full set anew on each call, so no setting can lag behind. It reads the two check
    // boxes, which therefore have to exist before the first call.
    ZVRecordList::Parameters parameters()
    {
        ZVRecordList::Parameters p;
        p.datastore = files;
        p.parent = folder;
        p.datapaging = paging.get();
        p.viewtype = view;
        p.componentId = componentId;
        p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).fileCount(n); };
        p.fixedFields = { QStringLiteral("name") };
        p.fields = fields;
        p.sheetFilterImpl = sheetFilter;
        p.simpleFilterImpl = searchFilter;
        p.showResourceLockIcon = true;
        p.showItemInfoIcon = true;
        p.showFileContentIcon = true;
        p.sortable = true;
        p.multipleSelect = multiple->isChecked();
        p.showInactive = inactive->isChecked();
        p.rootFolder = QStringLiteral("Beeldbank");
        p.ready = ready;
        // The first id is touched only when there is one. Three ids starting with #30:5 give
        // "Geselecteerd: 3 (eerste #30:5)".
        p.onSelectionChanged = [this](const QStringList& ids) {
            selection->setText(ids.isEmpty() ? QStringLiteral("Niets geselecteerd")
                                             : QStringLiteral("Geselecteerd: %1 (eerste %2)").arg(ids.size()).arg(ids.first()));
        };
        p.onInfoClick = [this](const QString& id) { selection->setText(QStringLiteral("Informatie van ") + id); };
        return p;
    }

    // The toolbar is built before the list, so a control may call this while there is no list yet.
    // Nothing is lost then: the list is created from the same fields.
    void apply()
    {
        if (list) {
            list->setParameters(parameters());
            list->doRedraw();
        }
    }

    // Puts stored rows into force without opening the sheet, by binding them to the function that
    // applies filter rows.
    void installRows(const ZVListFilterEditSheetState::Rows& rows)
    {
        sheetFilter = ZVListFilterEditSheetState::bind(&ZVListFilterEditSheetState::doApplyFilter, rows);
        apply();
    }

    QString customer() const { return ServiceRegistry::get<ZVApiUserModel>().customerName(); }

    // Only one sheet at a time: as long as the present one exists, another request does nothing.
    void openSheet()
    {
        if (sheet)
            return;
        sheet = ZVListFilterEditSheet::open(window,
            { .cookieSettingsName = hostName,
                .onListFilter =
                    [this](const ZVListFilterEditSheet::RecordFilter& filter) {
                        // The rows are bound into the filter as they are now, so the list can go
                        // on using it after the sheet has gone. The sheet pointer is tested
                        // because it is assigned only after open() returns; a call before that
                        // gets empty rows.
                        sheetFilter = ZVListFilterEditSheetState::bind(
                            filter, sheet ? sheet->filters() : ZVListFilterEditSheetState::Rows {});
                        apply();
                    },
                .onClose =
                    [this] {
                        // The handler is called on behalf of the sheet itself, so the deletion
                        // waits for the event loop instead of happening in the middle of that
                        // call.
                        if (sheet)
                            sheet->deleteLater();
                    },
                .onSaved =
                    [this] {
                        if (sheet)
                            sheet->deleteLater();
                    },
                .onUndone = [] { } });
    }

    void openFieldSelect()
    {
        if (fieldSelect)
            return;
        // Serves both a changed choice and a changed order, so the list's columns follow while the
        // dialog is still open.
        const auto take = [this](const QStringList& names) {
            fields = names;
            apply();
        };
        const auto close = [this] {
            if (fieldSelect)
                fieldSelect->close();
        };
        // The customer's name is part of the settings name, so each customer has field sets of its
        // own.
        fieldSelect = ZVFieldSelectDialog::open(window,
            { .cookieSettingsName = hostName + u'-' + customer(),
                .className = QStringLiteral("File"),
                .fields = fields,
                .onApply = close,
                .onCancel = close,
                .onChanged = take,
                .onReordered = take });
    }

    // The selection, or without one the filtered list, against the whole folder, in the list's columns.
    void openExport()
    {
        if (!list)
            return;
        // With 2 rows selected out of 50 that pass the filters, the export gets those 2 ids; with
        // none selected it gets all 50. The unfiltered ids go along in both cases.
        const QStringList selected = list->selectedIds();
        ZVSpreadsheetExportDialog::openOver(window,
            { .folder = folder,
                .filteredIds = selected.isEmpty() ? list->getFilteredIds() : selected,
                .unfilteredIds = list->getUnfilteredIds(),
                .fields = fields });
    }

    // What another session does: the server changes its records and pushes the change.
    void addFile()
    {
        JsonObjectV2 record;
        // The counter goes up first, so the names run from "Aaa nieuw stuk 1" and no two are alike
        // within a run.
        record.put(QStringLiteral("name"), QStringLiteral("Aaa nieuw stuk %1").arg(++added));
        record.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
        record.put(QStringLiteral("folder"), archiveId);
        record.put(QStringLiteral("active"), 1);
        record.put(QStringLiteral("nummer"), QStringLiteral("0"));
        // Goes straight to the server's records and not through the files store, so the list can
        // learn of it only from the push.
        session.server().records().create(QStringLiteral("File"), record);
    }
    void renameFirst()
    {
        // The first record is that of the page on show, in the list's present order. Without a
        // list or with an empty page nothing happens.
        if (list && !list->pageRecords().isEmpty()) {
            const QString id = list->pageRecords().constFirst().recordId();
            (void)session.server().records().update(
                id, JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"Aaa hernoemd stuk\"}")));
        }
    }
    void deleteFirst()
    {
        // The same test as for renaming: constFirst() on an empty page would be undefined.
        if (list && !list->pageRecords().isEmpty())
            session.server().records().remove(list->pageRecords().constFirst().recordId());
    }
};

RecordListGallery::RecordListGallery()
    : m_parts(std::make_unique<Parts>())
{ }

RecordListGallery::~RecordListGallery()
{
    // The widgets use the stores, the paging store and the session, so the window goes while these
    // still exist; m_parts is released only after this body. If start() failed early the pointer
    // is null and the delete does nothing.
    delete m_parts->window;
}

bool RecordListGallery::start()
{
    Parts& p = *m_parts;
    // Tens of thousands of records pass through the stores: their per-record trace lines stay off.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    if (!p.session.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    // Loaded into the running server before the folder and its files are asked for below.
    if (!p.session.server().loadFixtureFile(
            QStringLiteral(TESTSERVER_DEMO_FIXTURES) + QStringLiteral("/generated/records-archive.json")))
        return false;
    // find() can come back without a store, so the pointer is tested together with the folder
    // before either is used.
    p.files = ServiceRegistry::find<FilesStore>();
    const std::optional<DatabaseObject> folder = p.session.record(archiveId);
    if (!p.files || !folder)
        return false;
    p.folder = *folder;
    p.files->watch(&p, p.folder);

    p.window = new QWidget;
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: record list"));
    p.window->resize(1340, 900);
    p.column = new QVBoxLayout(p.window);

    auto* toolbar = new QHBoxLayout;
    // The shop view has no label of its own: no screen but this one offers it among others.
    const auto viewLabel = [window = p.window](ViewType view) {
        return view == ViewType::shop ? QStringLiteral("Winkel")
                                      : ViewTypeExtension::label(view, MelvaneText::of(window));
    };
    // The handler first stores the view, then marks it in the selector, then redraws; showView()
    // takes the same three steps.
    p.selector = new ZVViewTypeSelector(
        p.view, { ViewType::grid, ViewType::table, ViewType::tile, ViewType::shop },
        [this](ViewType view) {
            m_parts->view = view;
            m_parts->selector->setViewType(view);
            m_parts->apply();
        },
        nullptr, viewLabel);
    toolbar->addWidget(p.selector);
    p.multiple = new QCheckBox(QStringLiteral("Meerdere selecteren"));
    // Set before the signal is connected, so the initial tick does not set off a redraw.
    p.multiple->setChecked(true);
    QObject::connect(p.multiple, &QCheckBox::toggled, p.window, [this] { m_parts->apply(); });
    toolbar->addWidget(p.multiple);
    p.inactive = new QCheckBox(QStringLiteral("Inactieve tonen"));
    QObject::connect(p.inactive, &QCheckBox::toggled, p.window, [this] { m_parts->apply(); });
    toolbar->addWidget(p.inactive);
    // The window is the context of the connection, so the action can no longer run once the window
    // is gone.
    const auto button = [&p](const QString& text, const QString& name, std::function<void()> action) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        QObject::connect(b, &QPushButton::clicked, p.window, std::move(action));
        return b;
    };
    toolbar->addWidget(button(QStringLiteral("Alles"), QStringLiteral("selectAll"), [this] {
        if (m_parts->list)
            m_parts->list->doSelectAll();
    }));
    toolbar->addWidget(button(QStringLiteral("Niets"), QStringLiteral("selectNone"), [this] {
        if (m_parts->list)
            m_parts->list->doSelectNone();
    }));
    toolbar->addWidget(button(QStringLiteral("Omkeren"), QStringLiteral("selectInverted"), [this] {
        if (m_parts->list)
            m_parts->list->doSelectInverted();
    }));
    // The open place of the toolbar: search box, filter button, field select and export buttons go here.
    auto* slotFrame = new QFrame;
    slotFrame->setObjectName(QStringLiteral("recordListToolbarSlot"));
    p.slot = new QHBoxLayout(slotFrame);
    p.slot->setContentsMargins(0, 0, 0, 0);
    toolbar->addWidget(slotFrame, 1);
    p.slot->addWidget(new ZVListFilterSimple({ .width = 200,
        .onChange =
            [this](const ZVListFilterSimple::RecordFilter& filter) {
                m_parts->searchFilter = filter;
                m_parts->apply();
            } }));
    const auto iconButton = [&p](ZVIcons icon, const QString& name, const QString& tooltip, std::function<void()> action) {
        auto* b = new ZVIconButton(icon, std::move(action), { .tooltip = [tooltip] { return tooltip; } });
        b->setObjectName(name);
        p.slot->addWidget(b);
    };
    iconButton(ZVIcons::listFilter, QStringLiteral("listFilterButton"), QStringLiteral("Lijst filters"),
        [this] { m_parts->openSheet(); });
    iconButton(ZVIcons::fieldSelect, QStringLiteral("fieldSelectButton"), QStringLiteral("Velden selecteren"),
        [this] { m_parts->openFieldSelect(); });
    iconButton(ZVIcons::export_, QStringLiteral("exportButton"), QStringLiteral("Exporteren"),
        [this] { m_parts->openExport(); });
    p.slot->addStretch(1);
    const QString customer = ServiceRegistry::get<ZVApiUserModel>().customerName();
    // This control and the pager next to it share one paging store, which the list gets as well,
    // so all three follow the same page length. The chosen text is turned into a number by
    // pageLengthOf before it goes into the store.
    auto* limit = new ZVDataPagerLimitSelect(p.paging.get(), QStringLiteral("10,15,20,25,50,100,250,500"),
        QStringLiteral("zv-record-list-gallery-") + customer,
        [this](const QString& value) {
            m_parts->paging->actions.setPageLength.call(ZVDataPagerLimitSelect::pageLengthOf(value));
        },
        [] { return QStringLiteral("Aantal items"); });
    toolbar->addWidget(limit);
    toolbar->addWidget(new ZVDataPager(p.paging.get()));
    p.column->addLayout(toolbar);

    auto* others = new QHBoxLayout;
    others->addWidget(plain(QStringLiteral("Een andere sessie:")));
    others->addWidget(button(QStringLiteral("Bestand toevoegen"), QStringLiteral("otherAdd"), [this] { m_parts->addFile(); }));
    others->addWidget(button(QStringLiteral("Eerste hernoemen"), QStringLiteral("otherRename"), [this] { m_parts->renameFirst(); }));
    others->addWidget(button(QStringLiteral("Eerste verwijderen"), QStringLiteral("otherDelete"), [this] { m_parts->deleteFirst(); }));
    p.selection = plain(QStringLiteral("Niets geselecteerd"));
    others->addWidget(p.selection, 1);
    p.loading = plain(QStringLiteral("De map Archief wordt geladen..."));
    others->addWidget(p.loading);
    p.column->addLayout(others);

    // Comes after the check boxes, the folder and the store, all of which parameters() reads;
    // ready is still false at this point.
    p.list = new ZVRecordList(p.parameters());
    p.column->addWidget(p.list, 1);
    auto* status = new ZVStatusPanel;
    status->setObjectName(QStringLiteral("statusPanel"));
    // The panel is told by hand which component is active, with the id that the list carries.
    status->_EB_ApplicationActivate(ZVApplicationActivateEvent { componentId });
    p.column->addWidget(status);

    // The folder's files come from the server; the list shows its spinner until they are in.
    QElapsedTimer clock;
    clock.start();
    QFuture<void> fetched = p.files->actions.fetch.call(p.folder);
    auto* watcher = new QFutureWatcher<void>(p.window);
    // Connected before the watcher gets its future, so a fetch that is already done is not missed.
    // The clock is copied into the handler and the copy keeps the starting time. The watcher is a
    // child of the window and goes with it.
    QObject::connect(watcher, &QFutureWatcher<void>::finished, p.window, [this, clock] {
        m_parts->ready = true;
        m_parts->loading->setText(QStringLiteral("%1 bestanden geladen in %2 ms")
                                      .arg(m_parts->files->fetchAllIds(m_parts->folder).size())
                                      .arg(clock.elapsed()));
        m_parts->apply();
    });
    watcher->setFuture(fetched);
    // As at login: the filter rows applied last time come back.
    Parts* parts = &p;
    // This may finish before or after the fetch. Either order works, since both handlers store
    // their result in Parts and end in apply().
    guarded(p.window, ZVListFilterEditSheet::storedFilters(hostName, p.window))
        .then([parts](const ZVListFilterEditSheetState::Rows& rows) { parts->installRows(rows); });
    return true;
}

QWidget* RecordListGallery::window() const
{
    return m_parts->window;
}

ZVRecordList* RecordListGallery::list() const
{
    return m_parts->list;
}

QHBoxLayout* RecordListGallery::toolbarSlot() const
{
    return m_parts->slot;
}

void RecordListGallery::addToolbarWidget(QWidget* widget)
{
    // Added behind the stretch that closes the slot's own buttons, so the widget ends up at the
    // right side of the slot.
    m_parts->slot->addWidget(widget);
}

void RecordListGallery::showView(const QString& name)
{
    static const QHash<QString, ViewType> views { { QStringLiteral("grid"), ViewType::grid },
        { QStringLiteral("table"), ViewType::table }, { QStringLiteral("tile"), ViewType::tile },
        { QStringLiteral("shop"), ViewType::shop } };
    // A name that is not in the table falls back to the grid view.
    m_parts->view = views.value(name, ViewType::grid);
    m_parts->selector->setViewType(m_parts->view);
    m_parts->apply();
}

// Keeps the event loop running while it waits, first for the files and the list, then for the
// tiles, if there are any, then a fixed 300 ms. The time limit counts for each of the first two
// waits, so a limit of 5000 can take up to about 10300 ms. Running out of time is not reported.
void RecordListGallery::settle(int timeoutMs)
{
    (void)QTest::qWaitFor([this] { return m_parts->ready && m_parts->list->isSettled(); }, timeoutMs);
    // The list is asked for its tiles only after it has settled; without a tile view the pointer
    // is null and this wait is skipped.
    if (ZVRecordTileView* tiles = m_parts->list->tileView())
        (void)QTest::qWaitFor([tiles] { return tiles->isSettled(); }, timeoutMs);
    QTest::qWait(300);
}
