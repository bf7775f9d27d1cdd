/*
 * Puts two export dialogs, a version navigator with its legend, a user picker and an empty cart
 * list on one scrolling page, fed by an in-process server. start() comes first: it logs in, edits
 * one file three times, registers services and stores, fetches the folder with its files and then
 * builds the page. The box methods read those filled stores and leave pointers to their widgets in
 * Parts, where callbacks and public methods pick them up later. The two open methods click the
 * page's own buttons and so take the same path as a user.
 */
#include "exports_page.h"
#include "gallery_stores.h"

#include "demo_login.h"
#include "store_fixture.h"

#include "base/desktop/footer/zv_error_handler.h"
#include "base/desktop/footer/zv_notifications.h"
#include "base/dialogs/zv_dna_history_export_dialog.h"
#include "base/dialogs/zv_spreadsheet_export_dialog.h"
#include "core/application/application.h"
#include "core/flux/applications_store.h"
#include "core/flux/files_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/users_store.h"
#include "core/providers/melvane_providers.h"
#include "widgets/history/zv_history_legend.h"
#include "widgets/history/zv_history_navigator.h"
#include "widgets/lists/zv_shop_cart_item_list.h"
#include "widgets/pickers/zv_user_picker.h"
#include "widgets/toast/toast_overlay.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString makerCustomer = QStringLiteral("#21:0");
// The demo's DNA folder "Filialen" and its three files.
const QString branches = QStringLiteral("#30:1500");
const QString history = QStringLiteral("#31:1500");

// Plain text format keeps Qt from reading markup in the text: a record value with "<b>" in it is
// shown as typed.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("color: #607D8B;"));
    return label;
}

QGroupBox* box(const QString& title, QLayout* layout)
{
    auto* group = new QGroupBox(title);
    group->setLayout(layout);
    return group;
}

} // namespace

// The order of declaration matters, because destruction runs backwards: the stores go before the
// record store whose pointer they were given, and the fixture with the server goes last. The raw
// pointers belong to the window's widget tree and are null until page() has run.
struct ExportsGallery::Parts
{
    StoreFixture fixture { false };
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<FilesStore> files;
    std::unique_ptr<MetadataDefinitionsStore> definitions;
    std::unique_ptr<ApplicationsStore> applications;
    std::unique_ptr<UsersStore> users;
    std::unique_ptr<ShopCartItemsStore> cartItems;
    std::unique_ptr<QWidget> window;
    QListWidget* fileList = nullptr;
    ZVHistoryNavigator* navigator = nullptr;
    ZVHistoryLegend* legend = nullptr;
    QLabel* shownVersion = nullptr;
    QLabel* chosenUser = nullptr;

    // An id that the store cannot give becomes an empty DatabaseObject, so callers need no check
    // but may end up showing empty fields.
    DatabaseObject record(const QString& rid) const { return records->fetch(rid).value_or(DatabaseObject()); }
    QStringList allIds() const;
    QStringList selectedIds() const;
    QWidget* page();
    QWidget* exportBox();
    QWidget* historyBox();
    QWidget* cartBox();
    QWidget* pickerBox();
};

ExportsGallery::ExportsGallery()
    : m_parts(std::make_unique<Parts>())
{ }

ExportsGallery::~ExportsGallery()
{
    // Takes the widgets down while the stores their callbacks use are still there.
    m_parts->window.reset();
}

bool ExportsGallery::start()
{
    Parts& p = *m_parts;
    // Another session edits the file three times before the page opens: its versions for the navigator.
    RecordDatabase& db = p.fixture.server.records();
    int minute = 0;
    // The clock reads minute by reference, so raising the counter moves the server's time. The
    // three edits below get 9:16, 9:17 and 9:18 of yesterday. QTime accepts minutes up to 59,
    // which leaves room for 44 edits.
    db.setClock([&minute] { return QDateTime(QDate::currentDate().addDays(-1), QTime(9, 15 + minute)); });
    connectAsDemoUser(p.fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), makerCustomer);
    if (!p.fixture.eventBus->isOpen())
        return false;
    for (const char* changes : { R"({"omschrijving":"Winkel aan de Markt","prijs":10})",
             R"({"omschrijving":"Winkel aan de Grote Markt","prijs":12})", R"({"filiaalnaam":"Noord-Centrum"})" }) {
        // Raised before the update, so that no two versions share a time.
        ++minute;
        if (db.update(history, JsonObjectV2::fromJsonString(QString::fromUtf8(changes))) != RecordDatabase::SaveOutcome::Saved)
            return false;
    }
    // Without this, later changes on the server would go on being stamped 9:18 of yesterday.
    db.setClock({});
    p.fixture.user->setUserName(QStringLiteral("demo"));
    p.fixture.user->setCustomerName(QStringLiteral("Morvelt"));
    p.fixture.user->setRealCustomerId(makerCustomer);
    // The user model, the application and the providers are registered before the stores and the
    // page, so that a lookup made while those are built finds them.
    ServiceRegistry::registerExternal<ZVUserModel>(p.fixture.user);
    ServiceRegistry::registerSingleton<IApplication, Application>(std::make_unique<Application>());
    ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
    // The record store is created first because most of the other stores receive its pointer.
    registerStore(p.records);
    p.records->doConnect();
    registerStore(p.files, p.records.get());
    registerStore(p.definitions, p.records.get());
    registerStore(p.applications);
    registerStore(p.users, p.records.get());
    registerStore(p.cartItems, p.records.get());
    // The leading colons are needed: inside this class a plain settle would find the member that
    // takes a timeout and hide the free function. The folder record is fetched here because the
    // files fetch below is given that record, and without it would receive an empty object.
    if (!::settle(p.definitions->actions.fetch.call()) || !::settle(p.records->actions.fetch.call(branches)))
        return false;
    if (!::settle(p.files->actions.fetch.call(p.record(branches))))
        return false;

    p.window = std::make_unique<QWidget>();
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: exports, history and pickers"));
    p.window->resize(1280, 760);
    auto* overlay = new ToastOverlay(p.window.get());
    overlay->setChild(p.page());
    auto* fill = new QVBoxLayout(p.window.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(overlay);
    return true;
}

QWidget* ExportsGallery::window() const
{
    return m_parts->window.get();
}

// Returns the record ids kept under Qt::UserRole, in list order. The visible text also holds
// branch name and region and cannot serve as a key.
QStringList ExportsGallery::Parts::allIds() const
{
    QStringList ids;
    for (int i = 0; i < fileList->count(); ++i)
        ids << fileList->item(i)->data(Qt::UserRole).toString();
    return ids;
}

// Goes by the check boxes and not by the highlighted row, so a row that was merely clicked does
// not count as selected.
QStringList ExportsGallery::Parts::selectedIds() const
{
    QStringList ids;
    for (int i = 0; i < fileList->count(); ++i) {
        if (fileList->item(i)->checkState() == Qt::Checked)
            ids << fileList->item(i)->data(Qt::UserRole).toString();
    }
    return ids;
}

// Calls the four box methods, which also fill the widget pointers in Parts. The stores must be
// filled by then, since the boxes read their records while they are being built.
QWidget* ExportsGallery::Parts::page()
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(12);
    grid->addWidget(exportBox(), 0, 0);
    grid->addWidget(historyBox(), 0, 1);
    grid->addWidget(pickerBox(), 1, 0);
    grid->addWidget(cartBox(), 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto* footer = new QHBoxLayout;
    footer->addWidget(new ZVErrorHandler(QStringLiteral("errors")));
    footer->addWidget(new ZVNotifications(QStringLiteral("notifications")));
    footer->addStretch(1);
    grid->addLayout(footer, 2, 0, 1, 2);
    // Row 3 holds no widget and takes the spare height, so the boxes and the footer stay together
    // at the top of a tall window.
    grid->setRowStretch(3, 1);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("exportsPage"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

QWidget* ExportsGallery::Parts::exportBox()
{
    auto* column = new QVBoxLayout;
    column->addWidget(caption(QStringLiteral("Map DNA / Filialen: de aangevinkte bestanden zijn de selectie")));
    fileList = new QListWidget;
    fileList->setObjectName(QStringLiteral("exportFiles"));
    // The list is a snapshot of the files store at this moment; nothing here adds or removes rows
    // afterwards.
    for (const DatabaseObject& file : files->fetchAll(record(branches))) {
        auto* item = new QListWidgetItem(file.name() + QStringLiteral("  (") + file.getString(QStringLiteral("filiaalnaam"))
            + QStringLiteral(", ") + file.getString(QStringLiteral("regio")) + u')');
        item->setData(Qt::UserRole, file.recordId());
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // The file with the three edits starts out checked, so the history export has something to
        // work on right away.
        item->setCheckState(file.recordId() == history ? Qt::Checked : Qt::Unchecked);
        fileList->addItem(item);
    }
    fileList->setFixedHeight(110);
    column->addWidget(fileList);
    auto* row = new QHBoxLayout;
    auto* sheet = new QPushButton(QStringLiteral("Spreadsheet export van de map"));
    sheet->setObjectName(QStringLiteral("openSpreadsheetExport"));
    auto* changes = new QPushButton(QStringLiteral("Historie export van de selectie"));
    changes->setObjectName(QStringLiteral("openHistoryExport"));
    row->addWidget(sheet);
    row->addWidget(changes);
    row->addStretch(1);
    column->addLayout(row);
    Parts* self = this;
    QObject::connect(sheet, &QPushButton::clicked, sheet, [self, sheet] {
        // As the file browser passes them: the selection (or, without one, the filtered list) and the whole list.
        const QStringList selected = self->selectedIds();
        // The ids are gathered at the click, so the current check marks count. With just the
        // edited file checked, filteredIds holds "#31:1500" while unfilteredIds holds the whole
        // list; with nothing checked both hold the whole list.
        ZVSpreadsheetExportDialog::openOver(sheet, { .folder = self->record(branches),
                                                       .filteredIds = selected.isEmpty() ? self->allIds() : selected,
                                                       .unfilteredIds = self->allIds(),
                                                       .fields = { QStringLiteral("regio"), QStringLiteral("name"),
                                                           QStringLiteral("omschrijving") } });
    });
    // There is no fallback to the whole list here: with nothing checked the dialog receives an
    // empty list.
    QObject::connect(changes, &QPushButton::clicked, changes,
        [self, changes] { ZVDnaHistoryExportDialog::openOver(changes, self->selectedIds()); });
    column->addStretch(1);
    return box(QStringLiteral("Exports"), column);
}

QWidget* ExportsGallery::Parts::historyBox()
{
    auto* column = new QVBoxLayout;
    column->addWidget(caption(QStringLiteral("filiaal-noord.txt, drie keer bewaard door een andere sessie")));
    auto* row = new QHBoxLayout;
    // The legend and the version label are made before the navigator, because its callback writes
    // to both and may run as soon as the navigator exists.
    legend = new ZVHistoryLegend();
    shownVersion = caption(QString());
    navigator = new ZVHistoryNavigator({ .record = record(history),
        .onHistoryInfo =
            [this](const DatabaseObject& version, const QList<JsonObjectV2>& report) {
                legend->setHistoryReport(report);
                // The two texts go in through a single arg call, which fills both places in one
                // pass. A description that itself contains "%3" is therefore left as it is.
                shownVersion->setText(QStringLiteral("Getoond: v%1, omschrijving \"%2\", filiaal \"%3\"")
                                          .arg(version.version())
                                          .arg(version.getString(QStringLiteral("omschrijving")),
                                              version.getString(QStringLiteral("filiaalnaam"))));
            } });
    row->addWidget(navigator);
    row->addSpacing(12);
    row->addWidget(legend);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(shownVersion);
    column->addStretch(1);
    return box(QStringLiteral("Versies en legenda"), column);
}

QWidget* ExportsGallery::Parts::pickerBox()
{
    auto* column = new QVBoxLayout;
    // Made before the picker, whose callback writes to this label.
    chosenUser = caption(QStringLiteral("Nog geen gebruiker gekozen"));
    // An empty id means that the choice was cleared. If the users store does not know the id, the
    // id takes the place of the name: "#25:0" would then read "Gekozen: #25:0 (#25:0)".
    auto* picker = new ZVUserPicker([this](const QString& id) {
        const std::optional<DatabaseObject> user = users->fetch(id);
        chosenUser->setText(id.isEmpty() ? QStringLiteral("Geen gebruiker gekozen")
                                         : QStringLiteral("Gekozen: ") + (user ? user->name() : id) + QStringLiteral(" (")
                    + id + u')');
    });
    auto* row = new QHBoxLayout;
    row->addWidget(picker);
    row->addStretch(1);
    column->addLayout(row);
    column->addWidget(chosenUser);
    column->addStretch(1);
    return box(QStringLiteral("Gebruiker kiezen"), column);
}

QWidget* ExportsGallery::Parts::cartBox()
{
    auto* column = new QVBoxLayout;
    column->addWidget(caption(QStringLiteral("Een lege winkelwagen in de winkelwagen-applicatie")));
    // This cart is put together here with nothing but a record id; it is not fetched from the
    // server.
    DatabaseObject cart;
    cart.setRecordId(QStringLiteral("#35:1599"));
    auto* list = new ZVShopCartItemList({ .shopCart = cart, .mode = ZVMetadataContainerMode::edit });
    list->setMinimumHeight(220);
    column->addWidget(list);
    return box(QStringLiteral("Winkelwagen"), column);
}

// click() runs the connected slot before it returns, so the dialog can be looked up directly
// afterwards. The result is null when no such dialog is found below the window. Needs a successful
// start(), since the window is used unchecked.
ZVSpreadsheetExportDialog* ExportsGallery::openSpreadsheetExport()
{
    if (auto* button = m_parts->window->findChild<QPushButton*>(QStringLiteral("openSpreadsheetExport")))
        button->click();
    return m_parts->window->findChild<ZVSpreadsheetExportDialog*>();
}

ZVDnaHistoryExportDialog* ExportsGallery::openHistoryExport()
{
    if (auto* button = m_parts->window->findChild<QPushButton*>(QStringLiteral("openHistoryExport")))
        button->click();
    return m_parts->window->findChild<ZVDnaHistoryExportDialog*>();
}

// Steps through the history that settle() waits for, so call that first. The wait ends at
// stepFinished or after 5 seconds, and a timeout is not reported.
void ExportsGallery::showOldestVersion()
{
    ZVHistoryNavigator* navigator = m_parts->navigator;
    QSignalSpy stepped(navigator, &ZVHistoryNavigator::stepFinished);
    navigator->_ON_OldestClick();
    stepped.wait(5000);
}

void ExportsGallery::settle(int timeoutMs)
{
    (void)QTest::qWaitFor([this] { return m_parts->navigator->historyCount() > 0; }, timeoutMs);
    // A fixed extra pause that keeps the event loop running, so that updates queued when the
    // history arrived can still be handled. It also runs after a timeout.
    QTest::qWait(300);
}
