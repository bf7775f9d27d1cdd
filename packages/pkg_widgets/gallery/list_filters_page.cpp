/*
 * Shows one folder's files in a table that a search box, a filter sheet and a field dialog
 * reshape. start() has to succeed first: it logs in, registers the stores, fetches the data and
 * builds the window. From then on each control changes a filter slot or the field list and calls
 * redraw(), which rebuilds the table from the files store; a change in that store leads there too.
 * The service registry holds plain pointers to stores kept in Parts, so the destructor clears it
 * before they go.
 */
#include "list_filters_page.h"
#include "gallery_stores.h"

#include "demo_login.h"
#include "pkg_core/extensions/guarded_future.h"
#include "store_fixture.h"

#include "base/dialogs/zv_field_select_dialog.h"
#include "base/dialogs/zv_saved_set_dialogs.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "core/application/application.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/providers/melvane_providers.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/zv_modal_route.h"

#include <pkg_widgets/buttons/zv_icon_button.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// start() fetches this folder and its files, and redraw() reads it again from the record store.
const QString folderId = QStringLiteral("#30:12");
// The base of the settings names. The same names have to come out in the sheet, the dialogs and
// storeDemoSets(), or a set saved under one is not found under another.
const QString hostName = QStringLiteral("gallery-files");

} // namespace

// The stand-in list: the folder's files through the three filter slots, the chosen fields as columns.
struct ListFiltersGallery::Parts : ZVListFilteringMixin
{
    // Members are destroyed from last to first. The subscription therefore goes before the stores,
    // the three stores built on records go before records, and the fixture goes last. Keep this
    // order when adding a member.
    StoreFixture fixture { false };
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<FilesStore> files;
    std::unique_ptr<FoldersStore> folders;
    std::unique_ptr<MetadataDefinitionsStore> definitions;
    std::unique_ptr<QWidget> window;
    // The window's widget tree owns the table and the counter. Both are null until page() has run.
    QTableWidget* table = nullptr;
    QLabel* count = nullptr;
    ZVStreamSubscription watch;
    // Turns null by itself when the sheet is deleted, which is how openSheet() knows that it may
    // open another. fieldSelect works the same way.
    QPointer<ZVListFilterEditSheet> sheet;
    QPointer<ZVFieldSelectDialog> fieldSelect;
    // Both the choice and the order of the columns.
    QStringList fields { QStringLiteral("name"), QStringLiteral("titel"), QStringLiteral("kenmerk") };

    QWidget* page(ListFiltersGallery* owner);
    void redraw();
    // Binds the stored rows to the sheet's own apply function, so they filter without a sheet
    // being open.
    void installRows(const ZVListFilterEditSheetState::Rows& rows)
    {
        second = ZVListFilterEditSheetState::bind(&ZVListFilterEditSheetState::doApplyFilter, rows);
        redraw();
    }
};

ListFiltersGallery::ListFiltersGallery()
    : m_parts(std::make_unique<Parts>())
{ }

ListFiltersGallery::~ListFiltersGallery()
{
    // The window goes first, while the stores and services its widgets use still exist. The
    // registry is cleared next, and the stores themselves follow when m_parts is destroyed after
    // this body.
    m_parts->window.reset();
    ServiceRegistry::reset();
}

// Returns false when the event bus is not open, a fetch does not settle or the folder is not
// found. The window is made after those checks, so window() then gives null.
bool ListFiltersGallery::start()
{
    Parts& p = *m_parts;
    connectAsDemoUser(p.fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"));
    if (!p.fixture.eventBus->isOpen())
        return false;
    p.fixture.user->setUserName(QStringLiteral("demo"));
    p.fixture.user->setCustomerName(QStringLiteral("Morvelt"));
    p.fixture.user->setRealCustomerId(QStringLiteral("#21:0"));
    p.fixture.user->setRealCustomerName(QStringLiteral("Morvelt"));
    ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
    ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
    // The record store comes first because the other three are given a pointer to it.
    registerStore(p.records);
    p.records->doConnect();
    registerStore(p.files, p.records.get());
    registerStore(p.folders, p.records.get());
    registerStore(p.definitions, p.records.get());
    // The definitions supply the column headings, and the folder's record has to be in the store
    // before the lookup below can find it.
    if (!::settle(p.definitions->actions.fetch.call()) || !::settle(p.records->actions.fetch.call(folderId)))
        return false;
    const std::optional<DatabaseObject> folder = p.records->fetch(folderId);
    if (!folder || !::settle(p.files->actions.fetch.call(*folder)))
        return false;

    p.window = std::make_unique<QWidget>();
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: list filters"));
    p.window->resize(1366, 768);
    auto* fill = new QVBoxLayout(p.window.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(p.page(this));
    // As at login: the rows applied last time come back.
    Parts* parts = &p;
    // The rows arrive through a future, tied to the window. The window is the first thing the
    // destructor drops, so parts is still valid whenever the window is.
    guarded(p.window.get(), ZVListFilterEditSheet::storedFilters(hostName, p.window.get()))
        .then([parts](const ZVListFilterEditSheetState::Rows& rows) { parts->installRows(rows); });
    p.watch = p.files->listen([parts](ZVStore*) { parts->redraw(); });
    // Draws at once without waiting for the stored rows, which redraw the table when they arrive.
    p.redraw();
    return true;
}

QWidget* ListFiltersGallery::window() const
{
    return m_parts->window.get();
}

QWidget* ListFiltersGallery::Parts::page(ListFiltersGallery* owner)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(12, 12, 12, 12);
    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(12);
    toolbar->addWidget(new ZVListFilterSimple({ .width = 200,
        .onChange =
            [this](const ZVListFilterSimple::RecordFilter& filter) {
                // The search box has the third slot and the sheet's rows the second, so changing
                // one leaves the other in force.
                third = filter;
                redraw();
            } }));
    auto* filterButton = new ZVIconButton(ZVIcons::listFilter, [owner] { owner->openSheet(); },
        { .tooltip = [] { return QStringLiteral("Lijst filters"); } });
    filterButton->setObjectName(QStringLiteral("listFilterButton"));
    toolbar->addWidget(filterButton);
    auto* fieldButton = new ZVIconButton(ZVIcons::fieldSelect, [owner] { owner->openFieldSelect(); },
        { .tooltip = [] { return QStringLiteral("Velden selecteren"); } });
    fieldButton->setObjectName(QStringLiteral("fieldSelectButton"));
    toolbar->addWidget(fieldButton);
    toolbar->addStretch(1);
    count = new QLabel;
    count->setObjectName(QStringLiteral("count"));
    toolbar->addWidget(count);
    column->addLayout(toolbar);
    table = new QTableWidget;
    table->setObjectName(QStringLiteral("records"));
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setStretchLastSection(true);
    column->addWidget(table, 1);
    return content;
}

void ListFiltersGallery::Parts::redraw()
{
    // There is nothing to draw on before page() has made the table, and nothing to read before the
    // files store exists.
    if (!table || !files)
        return;
    const std::optional<DatabaseObject> folder = records->fetch(folderId);
    const QList<DatabaseObject> shown = listFilter(files->fetchAll(folder));
    // clear() drops the items and headings but keeps the table's size, so the column and row
    // counts are set anew each time.
    table->clear();
    table->setColumnCount(int(fields.size()));
    QStringList headers;
    for (const QString& field : std::as_const(fields)) {
        // A field without a definition keeps its raw name as the heading.
        const std::optional<DatabaseObject> definition = definitions->fetchByName(field);
        headers << (definition ? ZVFieldSelectDialog::_labelProvider(*definition) : field);
    }
    table->setHorizontalHeaderLabels(headers);
    table->setRowCount(int(shown.size()));
    for (int r = 0; r < shown.size(); ++r) {
        for (int c = 0; c < fields.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(shown.at(r).getString(fields.at(c))));
    }
    // The second number counts the folder's files before filtering: 3 shown out of 12 reads "3 van
    // 12 bestanden".
    count->setText(QStringLiteral("%1 van %2 bestanden").arg(shown.size()).arg(files->fetchAll(folder).size()));
}

ZVListFilterEditSheet* ListFiltersGallery::openSheet()
{
    Parts& p = *m_parts;
    // At most one sheet at a time: a second call returns the one that is open.
    if (p.sheet)
        return p.sheet;
    Parts* parts = &p;
    // Closing and saving use deleteLater(), since the sheet's own code may still be running when
    // it calls back. Once it is deleted, the pointer is null and the next call opens a new sheet.
    p.sheet = ZVListFilterEditSheet::open(p.window.get(),
        { .cookieSettingsName = hostName,
            .onListFilter =
                [parts](const ZVListFilterEditSheet::RecordFilter& filter) {
                    // If the callback comes before open() has returned, sheet is still null and
                    // the filter is bound to no rows.
                    const ZVListFilterEditSheetState::Rows rows = parts->sheet ? parts->sheet->filters()
                                                                               : ZVListFilterEditSheetState::Rows {};
                    parts->second = ZVListFilterEditSheetState::bind(filter, rows);
                    parts->redraw();
                },
            .onClose = [parts] { if (parts->sheet) parts->sheet->deleteLater(); },
            .onSaved = [parts] { if (parts->sheet) parts->sheet->deleteLater(); },
            .onUndone = [] {} });
    return p.sheet;
}

ZVFieldSelectDialog* ListFiltersGallery::openFieldSelect()
{
    Parts& p = *m_parts;
    if (p.fieldSelect)
        return p.fieldSelect;
    Parts* parts = &p;
    // Serves both a changed choice and a changed order. The new names replace the whole list and
    // the columns follow at once, before Apply is pressed; Apply and Cancel merely close the
    // dialog here.
    const auto take = [parts](const QStringList& names) {
        parts->fields = names;
        parts->redraw();
    };
    p.fieldSelect = ZVFieldSelectDialog::open(p.window.get(),
        { .cookieSettingsName = hostName + QStringLiteral("-Morvelt"),
            .className = QStringLiteral("File"),
            .fields = p.fields,
            .onApply = [parts] { if (parts->fieldSelect) parts->fieldSelect->close(); },
            .onCancel = [parts] { if (parts->fieldSelect) parts->fieldSelect->close(); },
            .onChanged = take,
            .onReordered = take });
    return p.fieldSelect;
}

// 0 saves and 1 loads filter rows, 2 saves and any other number loads field choices. It needs a
// start() that returned true, because the window is used as the dialogs' parent.
ZVSavedSetDialog* ListFiltersGallery::openSetDialog(int which)
{
    QWidget* window = m_parts->window.get();
    const QString filterName = ZVListFilterEditSheetState::settingsName(hostName, QStringLiteral("Morvelt"));
    const QString fieldName = hostName + QStringLiteral("-Morvelt");
    switch (which) {
    case 0:
        (void)ZVListFilterEditSaveDialog::open(window, filterName, {});
        break;
    case 1:
        (void)ZVListFilterEditLoadDialog::open(window, filterName);
        break;
    case 2:
        (void)ZVFieldSelectSaveDialog::open(window, fieldName, m_parts->fields);
        break;
    default:
        (void)ZVFieldSelectLoadDialog::open(window, fieldName);
        break;
    }
    // The dialog is looked up among the window's children, as the results of open() are dropped.
    // The last one is taken if several are open, and null is returned if there is none.
    const QList<ZVSavedSetDialog*> open = window->findChildren<ZVSavedSetDialog*>();
    return open.isEmpty() ? nullptr : open.last();
}

// Writes two settings records straight to the fixture's server, past the stores, so the load
// dialogs have sets to offer. Each value is a JSON text holding two named sets: the filters keep
// names ending in ".pdf" or containing "logo", the field sets have two and four columns.
void ListFiltersGallery::storeDemoSets()
{
    const auto store = [this](const QString& name, const QString& value) {
        JsonObjectV2 setting;
        // The suffix is added here for both records, so callers pass the name without it.
        setting.put(QStringLiteral("name"), name + QStringLiteral("-vantle"));
        setting.put(QStringLiteral("value"), value);
        // The same user and customer ids that start() logs in with; they have to change together.
        setting.put(QStringLiteral("user"), QStringLiteral("#25:0"));
        setting.put(QStringLiteral("customer"), QStringLiteral("#21:0"));
        setting.put(QStringLiteral("active"), 1);
        (void)m_parts->fixture.server.records().create(QStringLiteral("UserSetting"), setting);
    };
    store(QStringLiteral("zv-list-filter-edit-saved-") + ZVListFilterEditSheetState::settingsName(hostName, QStringLiteral("Morvelt")),
        QStringLiteral("{\"definitions\":[{\"active\":1,\"name\":\"Alleen PDF\",\"filters\":[{\"field\":\"name\",\"condition\":"
                       "\"endsWith\",\"value\":\".pdf\",\"id\":\"d1\"}]},{\"active\":1,\"name\":\"Logo's\",\"filters\":"
                       "[{\"field\":\"name\",\"condition\":\"contains\",\"value\":\"logo\",\"id\":\"d2\"}]}]}"));
    store(QStringLiteral("zv-list-field-select-saved-") + hostName + QStringLiteral("-Morvelt"),
        QStringLiteral("{\"definitions\":[{\"active\":1,\"name\":\"Kort\",\"names\":[\"name\",\"titel\"]},{\"active\":1,"
                       "\"name\":\"Drukwerk\",\"names\":[\"name\",\"oplage\",\"papiersoort\",\"formaat\"]}]}"));
}
