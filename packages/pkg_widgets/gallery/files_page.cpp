/*
 * Fills a scrolling three-column page with controls that work against an in-process server, from
 * uploads and thumbnails to chat, ordering and customer fonts. start() logs in, fills the stores,
 * registers the channels for file drops and dialogs and then lets page() put the boxes together.
 * That order matters, because the boxes read their records at the moment they are built. Later
 * results, such as uploads, pushes and loaded fonts, come in through callbacks that write to
 * widgets remembered in Parts. The public methods below start() need a window, so they are for use
 * after it has succeeded.
 */
#include "files_page.h"
#include "gallery_stores.h"

#include "demo_login.h"
#include "store_fixture.h"

#include "base/desktop/footer/zv_error_handler.h"
#include "base/desktop/footer/zv_notifications.h"
#include "core/flux/applications_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "core/fonts/zv_font_loader_mixin.h"
#include "core/fonts/zv_font_registry.h"
#include "core/mixins/zv_add_item_to_shop_cart_mixin.h"
#include "core/providers/melvane_providers.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/buttons/zv_shop_cart_button.h"
#include "widgets/chat/zv_chat_input.h"
#include "widgets/chat/zv_chat_messages.h"
#include "widgets/fabs/zv_folder_fab.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/platform/zv_drag_drop_file_upload.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/toast/toast_overlay.h"
#include "widgets/zv_file_content_icon.h"
#include "widgets/zv_file_thumbnail.h"
#include "widgets/zv_folder_child_items_indicator.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_resource_lock_icon.h"
#include "widgets/zv_spreadsheet_viewer.h"
#include "widgets/zv_xml_viewer.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/file_content_download_service.h"
#include "pkg_platform_qt/qt_file_dialog_channel.h"
#include "pkg_platform_qt/qt_file_drop_channel.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString torvinCustomer = QStringLiteral("#21:1");
const QString campaigns = QStringLiteral("#30:1");
const QString spring = QStringLiteral("#30:2");

// Plain text format makes file and record names appear as they are, even when they contain markup
// characters.
QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setStyleSheet(QStringLiteral("color: #607D8B;"));
    return label;
}

QGroupBox* box(const QString& title, QLayout* layout)
{
    auto* group = new QGroupBox(title);
    group->setLayout(layout);
    return group;
}

// The fonts of the customer's "Fonts" folder, loaded as the desktop configuration loads them after login.
class FontLoader : public ZVFontLoaderMixin
{ };

// An order button of the shop: an amount and a button that puts the file into the cart.
class OrderHost : public QWidget, public ZVAddItemToShopCartMixin
{
public:
    OrderHost(const DatabaseObject& owner, const DatabaseObject& definition, QWidget* parent = nullptr)
        : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(owner.name()), 1);
        m_amount = new QSpinBox(this);
        // Zero is a permitted amount here; the box does not hold the user to at least one.
        m_amount->setRange(0, 500);
        m_amount->setValue(2);
        row->addWidget(m_amount);
        // The result of startOrder() is dropped on purpose: what the user sees of the order's
        // progress runs through the overrides below.
        m_button = new ZVIconButton(ZVIcons::shoppingCart, [this] { static_cast<void>(startOrder()); },
            { .label = [] { return QStringLiteral("Bestellen"); }, .uppercase = true }, this);
        row->addWidget(m_button);
        // Comes after the spin box and the button, since the mixin's overrides in this class use
        // both pointers without a check.
        initAdditemToShopCartMixin(this, std::nullopt, owner);
        setMetadataDefinition(definition);
    }

protected:
    // These overrides are the link between the mixin and this widget: it can block and free the
    // button and read the amount without knowing the controls.
    void doDisable() override { m_button->setDisabledState(true); }
    void doEnable() override { m_button->setDisabledState(false); }
    int getAmount() override { return m_amount->value(); }

private:
    QSpinBox* m_amount;
    ZVIconButton* m_button;
};

} // namespace

// Members are destroyed from the bottom up, so the fixture with its server and buses goes last,
// and the record store goes after the stores that hold its pointer. The widget pointers and lists
// do not own anything; the window's widget tree does.
struct FilesGallery::Parts
{
    StoreFixture fixture { false };
    std::unique_ptr<RecordStore> records;
    std::unique_ptr<FilesStore> files;
    std::unique_ptr<FoldersStore> folders;
    std::unique_ptr<MetadataDefinitionsStore> definitions;
    std::unique_ptr<ApplicationsStore> applications;
    std::unique_ptr<ShopCartItemsStore> cartItems;
    std::unique_ptr<ShopCartStore> cart;
    std::unique_ptr<QWidget> window;
    std::unique_ptr<QtFileDropChannel> drops;
    std::unique_ptr<QtFileDialogChannel> dialogs;
    FontLoader fonts;
    ToastOverlay* overlay = nullptr;
    QVBoxLayout* fontLines = nullptr;
    QLabel* uploads = nullptr;
    // Hosts that orderCalendar() can reach; it takes the first one, so the order of adding counts.
    QList<OrderHost*> orderHosts;
    QList<ZVXmlViewer*> xmlViewers;

    // Gives an empty DatabaseObject for an id the store cannot supply. A box built on it shows
    // empty content instead of failing.
    DatabaseObject record(const QString& rid) const { return records->fetch(rid).value_or(DatabaseObject()); }
    QWidget* page();
    QWidget* uploadBox();
    QWidget* downloadBox();
    QWidget* pictureBox();
    QWidget* folderBox();
    QWidget* sheetBox();
    QWidget* xmlBox();
    QWidget* chatBox();
    QWidget* orderBox();
    QWidget* fontBox();
    void showFonts();
};

FilesGallery::FilesGallery()
    : m_parts(std::make_unique<Parts>())
{ }

FilesGallery::~FilesGallery()
{
    // The window goes first, because its widgets use the stores and channels that Parts still
    // holds.
    m_parts->window.reset();
    // The channels were registered as plain pointers. The registrations are cleared here, before
    // Parts frees the two channel objects.
    MessageChannels::reset();
}

bool FilesGallery::start()
{
    Parts& p = *m_parts;
    connectAsDemoUser(p.fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), torvinCustomer);
    if (!p.fixture.eventBus->isOpen())
        return false;
    p.fixture.user->setUserName(QStringLiteral("torvin"));
    // The font loader reads the session's customer from the application's user model.
    ServiceRegistry::registerExternal<ZVUserModel>(p.fixture.user);
    // The slide-out's caption, as the application container would name its component.
    p.fixture.localBus->ApplicationEventHandling.OnApplicationCaptionRequest(
        &p.fixture, "caption", [&p](const ZVApplicationCaptionRequestEvent& event) {
            // Requests for other components pass without an answer. The id must equal the
            // componentId that openSlideout() uses, or the slide-out gets no caption from here.
            if (event.componentId == QLatin1String("gallery-slideout"))
                p.fixture.localBus->ApplicationEventHandling.FireApplicationCaptionResponse(
                    event.componentId, [] { return QStringLiteral("Record bewerken: kalender.pdf"); });
        });
    p.fixture.user->setCustomerName(QStringLiteral("Torvin"));
    ServiceRegistry::registerSingleton<MelvaneProviders>(std::make_unique<MelvaneProviders>());
    // Created and connected before the stores that are given its pointer.
    registerStore(p.records);
    p.records->doConnect();
    registerStore(p.files, p.records.get());
    registerStore(p.folders, p.records.get());
    registerStore(p.definitions, p.records.get());
    registerStore(p.applications);
    registerStore(p.cartItems, p.records.get());
    registerStore(p.cart);
    // The colons select the free function; a plain settle would find this class's own method,
    // which takes a timeout. Definitions and folders must be in before the page is built, and
    // start() fails without them.
    if (!::settle(p.definitions->actions.fetch.call()) || !::settle(p.folders->actions.fetch.call(DatabaseObject())))
        return false;
    // The boxes look records up directly while they are built and do not wait for the server, so
    // what they show is fetched here. Add the id of a record that a new box reads. The results are
    // ignored: a record that fails to load leaves its control empty but does not stop the page.
    for (const char* rid : { "#30:1", "#30:2", "#31:0", "#31:2", "#31:5", "#31:6", "#31:7", "#31:8", "#31:200",
             "#31:201", "#31:202", "#31:203", "#31:204", "#36:0" })
        (void)::settle(p.records->actions.fetch.call(QString::fromLatin1(rid)));

    p.window = std::make_unique<QWidget>();
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: server-backed controls"));
    p.window->resize(1366, 900);
    // Both channels are registered before page() creates the upload controls, so that these find
    // them from the start.
    p.drops = std::make_unique<QtFileDropChannel>(p.window.get());
    MessageChannels::registerChannel(p.drops.get());
    p.dialogs = std::make_unique<QtFileDialogChannel>(p.window.get());
    MessageChannels::registerChannel(p.dialogs.get());
    p.overlay = new ToastOverlay(p.window.get());
    p.overlay->setChild(p.page());
    auto* fill = new QVBoxLayout(p.window.get());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(p.overlay);
    // Subscribed before doLoadFonts() starts, so the event cannot be missed.
    p.fixture.localBus->_connectNamed<FontLoadedEvent>(
        &p.fixture, "fontsLoaded", [&p](const FontLoadedEvent&) {
            for (const QString& family : ZVFontRegistry::instance().families()) {
                // showFonts() runs once for each family that becomes ready, which is why it
                // redraws the full list instead of adding a line.
                guarded(p.window.get(), ZVFontRegistry::instance().requestFamily(family)).then([&p] { p.showFonts(); });
            }
        });
    (void)p.fonts.doLoadFonts();
    return true;
}

QWidget* FilesGallery::window() const
{
    return m_parts->window.get();
}

// Gives the height the whole content asks for and not the part visible in the scroll area, so a
// caller can size the window to show everything. Without the scroll area it falls back to the
// window's present height.
int FilesGallery::contentHeight() const
{
    auto* scroll = m_parts->window->findChild<QScrollArea*>(QStringLiteral("filesPage"));
    return scroll && scroll->widget() ? scroll->widget()->sizeHint().height() : m_parts->window->height();
}

QWidget* FilesGallery::Parts::page()
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setSpacing(12);
    grid->addWidget(uploadBox(), 0, 0);
    grid->addWidget(downloadBox(), 1, 0);
    grid->addWidget(orderBox(), 2, 0);
    grid->addWidget(fontBox(), 3, 0);
    grid->addWidget(pictureBox(), 0, 1);
    // The last two numbers are the row and column span. This box fills rows 1 and 2 of the middle
    // column, the chat takes two columns of row 3, and the spreadsheet takes rows 0 and 1 on the
    // right. A box that moves or grows must stay clear of those cells.
    grid->addWidget(folderBox(), 1, 1, 2, 1);
    grid->addWidget(chatBox(), 3, 1, 1, 2);
    grid->addWidget(sheetBox(), 0, 2, 2, 1);
    grid->addWidget(xmlBox(), 2, 2);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    // The footer's message components: error popups and toasts.
    auto* footer = new QHBoxLayout;
    footer->addWidget(new ZVErrorHandler(QStringLiteral("errors")));
    footer->addWidget(new ZVNotifications(QStringLiteral("notifications")));
    footer->addStretch(1);
    grid->addLayout(footer, 4, 0, 1, 3);
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("filesPage"));
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    return scroll;
}

// Three upload controls share one progress label and one list of finished files, so the texts show
// the latest report of whichever control is busy.
QWidget* FilesGallery::Parts::uploadBox()
{
    auto* column = new QVBoxLayout;
    uploads = new QLabel(QStringLiteral("Nog niets geüpload"));
    uploads->setTextFormat(Qt::PlainText);
    uploads->setWordWrap(true);
    auto* progress = new QLabel;
    // Builds a fresh configuration per call. The callbacks copy the label pointer and this, not
    // the local helper, so they stay usable after the method has returned.
    const auto config = [this, progress](UploadMode mode) {
        ZVFileUploadConfig config;
        config.uploadMode = mode;
        config.folderId = campaigns;
        config.onFilename = [progress](const QString& name) { progress->setText(name); };
        // Appends to the text already in the label, so onFilename has to have set the name first:
        // "a.png" becomes "a.png  (1/3)".
        config.onProgress = [progress](int index, int count) {
            progress->setText(progress->text() + QStringLiteral("  (%1/%2)").arg(index).arg(count));
        };
        config.onUpload = [this](const TemporaryUploadResponse& temporary, const TempfileUploadResponse& tempfile) {
            // An upload answers through one of two responses; when the temporary one is empty, the
            // path comes from the other. Only the part after the last slash is listed, so
            // "x/y/briefing.csv" adds "briefing.csv".
            const QString path = temporary.isEmpty() ? tempfile.path() : temporary.path();
            uploads->setText(uploads->text() + QLatin1Char('\n') + path.section(QLatin1Char('/'), -1));
        };
        config.onBrowseReady = [progress] { progress->setText(QStringLiteral("Klaar")); };
        return config;
    };
    column->addWidget(caption(QStringLiteral("Tijdelijk uploaden (volatile)")));
    column->addWidget(new ZVDragDropFileUpload(config(UploadMode::volatile_)));
    column->addWidget(caption(QStringLiteral("In de map Campagnes (persistent)")));
    // A copy with its own setting: this control takes one file at a time, and the others keep the
    // default.
    ZVFileUploadConfig single = config(UploadMode::persistent);
    single.allowMultiple = false;
    column->addWidget(new ZVDragDropFileUpload(single));
    auto* row = new QHBoxLayout;
    ZVFileUploadConfig browse = config(UploadMode::persistent);
    browse.showLabel = true;
    row->addWidget(new ZVBrowseFileAndUploadButton(browse));
    row->addWidget(progress, 1);
    column->addLayout(row);
    column->addWidget(uploads);
    return box(QStringLiteral("Upload"), column);
}

QWidget* FilesGallery::Parts::downloadBox()
{
    auto* row = new QHBoxLayout;
    row->addWidget(new ZVFileDownloadButton({ .fileId = QStringLiteral("#31:7"), .showLabel = true }));
    row->addWidget(caption(QStringLiteral("notities.txt")));
    row->addWidget(new ZVFolderDownloadButton(spring, false));
    row->addWidget(caption(QStringLiteral("map Voorjaar")));
    // The file is placed on the server while the box is being built, because the button needs the
    // id that the server hands out.
    const TestTempFile briefing = fixture.server.addTempFile(
        "Filiaal;Aantal\nNoord;12\n", QStringLiteral("csv"), QStringLiteral("briefing.csv"));
    row->addWidget(new ZVTempFileDownloadButton(briefing.id, QStringLiteral("csv"), QStringLiteral("briefing.csv"), 24));
    row->addStretch(1);
    return box(QStringLiteral("Download"), row);
}

QWidget* FilesGallery::Parts::pictureBox()
{
    auto* column = new QVBoxLayout;
    auto* thumbnails = new QHBoxLayout;
    // The four records show different cases side by side, as their captions say: a picture of its
    // own, a linked one, an order line and an empty field. The texts are read as Latin-1, so a
    // caption with other characters needs a different conversion.
    for (const auto& [rid, text] : { std::pair { "#31:0", "eigen" }, std::pair { "#31:201", "gekoppeld" },
             std::pair { "#36:0", "orderregel" }, std::pair { "#31:202", "leeg veld" } }) {
        auto* cell = new QVBoxLayout;
        cell->addWidget(new ZVFileThumbnail(QString::fromLatin1(rid), 100));
        cell->addWidget(caption(QString::fromLatin1(text)));
        thumbnails->addLayout(cell);
    }
    thumbnails->addStretch(1);
    column->addLayout(thumbnails);
    auto* row = new QHBoxLayout;
    row->addWidget(new ZVFilePreview(QStringLiteral("#31:0")));
    auto* icons = new QVBoxLayout;
    for (const auto& [rid, text] : { std::pair { "#31:2", "affiche.pdf" }, std::pair { "#31:7", "notities.txt" },
             std::pair { "#31:5", "Huisletter.ttf (geen viewer)" } }) {
        auto* line = new QHBoxLayout;
        // The callback has to return a future, so it gives one that is already finished and does
        // nothing else.
        line->addWidget(new ZVFileContentIcon(QString::fromLatin1(rid), [] { return QtFuture::makeReadyFuture(); }));
        line->addWidget(caption(QString::fromLatin1(text)), 1);
        icons->addLayout(line);
    }
    icons->addStretch(1);
    row->addLayout(icons, 1);
    column->addLayout(row);
    return box(QStringLiteral("Miniaturen, voorbeeld en inhoud"), column);
}

QWidget* FilesGallery::Parts::folderBox()
{
    auto* column = new QVBoxLayout;
    auto* path = new ZVFolderPath(record(spring), { .clickable = true });
    auto* back = new ZVParentFolderNavigator(record(spring), {}, QColor(0xFFED2E1C));
    // The path is set a second time because its click handler needs the back navigator, which did
    // not exist when the path was made. A click on an entry moves both to that folder and keeps
    // them in step.
    path->setFolder(record(spring), { .onFolderClick = [path, back](const DatabaseObject& entry) {
        path->setFolder(entry);
        back->setFolder(entry);
    }, .clickable = true });
    column->addWidget(caption(QStringLiteral("Pad (klikbaar)")));
    column->addWidget(path);
    column->addWidget(caption(QStringLiteral("Zonder basis, met de gekozen map")));
    column->addWidget(new ZVFolderPath(record(campaigns), { .trailingName = QStringLiteral("Voorjaar"), .skipRoot = true }));
    column->addWidget(back);
    auto* counts = new QHBoxLayout;
    counts->addWidget(new ZVFolderChildItemsIndicator(campaigns, [] {}));
    counts->addWidget(caption(QStringLiteral("onderdelen van Campagnes")));
    counts->addWidget(new ZVResourceLockIcon(QStringLiteral("#31:0")));
    counts->addWidget(caption(QStringLiteral("slot van logo.png")));
    counts->addStretch(1);
    column->addLayout(counts);
    auto* pushes = new QHBoxLayout;
    // What another user's session does on the server: the pushes reach this page.
    auto* add = new QPushButton(QStringLiteral("Nieuwe map (andere sessie)"));
    QObject::connect(add, &QPushButton::clicked, add, [this] {
        // The folder is created under Campagnes, whose child count is shown above. This code does
        // not touch the indicator; a new count has to come from the server.
        JsonObjectV2 folder;
        folder.put(QStringLiteral("name"), QStringLiteral("Zomer"));
        folder.put(QStringLiteral("folder"), campaigns);
        folder.put(QStringLiteral("customer"), torvinCustomer);
        folder.put(QStringLiteral("active"), 1);
        fixture.server.records().create(QStringLiteral("Folder"), folder);
    });
    pushes->addWidget(add);
    auto* lock = new QPushButton(QStringLiteral("Vergrendelen (andere sessie)"));
    QObject::connect(lock, &QPushButton::clicked, lock, [this] {
        // The lock is taken for the same user id but under a newly opened session, so this page's
        // session is not its holder. It is set on "#31:0", the record that the lock icon above
        // follows.
        const QString other = fixture.server.openSession(QStringLiteral("torvin"));
        (void)fixture.server.records().lock(
            { QStringLiteral("#31:0"), QStringLiteral("File"), torvinCustomer, QStringLiteral("#25:1"), other });
    });
    pushes->addWidget(lock);
    column->addLayout(pushes);
    auto* fab = new ZVFolderFab(2, [] {});
    column->addWidget(fab, 0, Qt::AlignRight);
    return box(QStringLiteral("Mappen en slot"), column);
}

QWidget* FilesGallery::Parts::sheetBox()
{
    auto* column = new QVBoxLayout;
    auto* selected = caption(QStringLiteral("Kopregels tot en met rij 1"));
    column->addWidget(selected);
    // Rows count from 0 in the viewer and from 1 in the label: selectedRow 0 matches the starting
    // text "rij 1", and a click on row 4 shows "rij 5".
    auto* sheet = new ZVSpreadsheetViewer({ .record = record(QStringLiteral("#31:6")), .rowCount = 128, .selectedRow = 0,
        .showDividers = true, .selectable = true,
        .onRowClick = [selected](int row) { selected->setText(QStringLiteral("Kopregels tot en met rij %1").arg(row + 1)); } });
    sheet->setMinimumHeight(180);
    column->addWidget(sheet);
    column->addWidget(caption(QStringLiteral("Ongelijke rijen")));
    auto* uneven = new ZVSpreadsheetViewer({ .record = record(QStringLiteral("#31:203")) });
    uneven->setMinimumHeight(160);
    column->addWidget(uneven);
    column->addWidget(caption(QStringLiteral("Zonder spreadsheet")));
    // Made without a record on purpose, to show the placeholder.
    auto* empty = new ZVSpreadsheetViewer({ .showPlaceholder = true });
    empty->setMinimumHeight(180);
    column->addWidget(empty);
    return box(QStringLiteral("Spreadsheet"), column);
}

// Each viewer starts empty and receives its text when its own download is finished, so the two may
// fill in either order.
QWidget* FilesGallery::Parts::xmlBox()
{
    auto* column = new QVBoxLayout;
    for (const char* rid : { "#31:204", "#31:8" }) {
        auto* viewer = new ZVXmlViewer;
        viewer->setMinimumHeight(150);
        xmlViewers << viewer;
        column->addWidget(caption(record(QString::fromLatin1(rid)).name()));
        column->addWidget(viewer);
        const DatabaseObject file = record(QString::fromLatin1(rid));
        // The address is made from the record's id and version, so the record must have been
        // fetched before. An empty record would not lead to the file.
        const QUrl url = HttpClient::rawUrl(
            FileContentDownloadService::request(file.recordId(), QString::number(file.version())));
        // The download may finish after the page is gone. The QPointer is null by then, and the
        // response is dropped.
        QPointer<ZVXmlViewer> guard(viewer);
        // Any status other than 200 leaves the viewer empty, so an error page is not shown as if
        // it were the file.
        guarded(viewer, HttpClient::get(url)).then([guard](const HttpResponse& response) {
            if (guard && response.statusCode == 200)
                guard->setXml(QString::fromUtf8(response.body));
        });
    }
    return box(QStringLiteral("XML"), column);
}

QWidget* FilesGallery::Parts::chatBox()
{
    auto* column = new QVBoxLayout;
    // The input is made first, although it ends up at the bottom, because the message list and the
    // user list both call it when a name is clicked.
    auto* input = new ZVChatInput;
    auto* top = new QHBoxLayout;
    auto* messages = new ZVChatMessages([input](const QString& name) { input->doNotifyUser(name); }, {});
    messages->setMinimumHeight(140);
    top->addWidget(messages, 1);
    auto* users = new ZVChatUsers([input](const QString& name) { input->doNotifyUser(name); });
    users->setFixedWidth(200);
    top->addWidget(users);
    column->addLayout(top);
    input->setFixedHeight(112);
    column->addWidget(input);
    // A first message once the room has been entered, mentioning the user.
    QTimer::singleShot(1500, input, [input] {
        // The input is also the timer's context object, so this does not run once the input has
        // been deleted.
        input->setText(QStringLiteral("Goedemorgen @torvin, de voorjaarsfolder staat klaar"));
        static_cast<void>(input->doSend());
    });
    return box(QStringLiteral("Chat"), column);
}

QWidget* FilesGallery::Parts::orderBox()
{
    auto* column = new QVBoxLayout;
    auto* cartRow = new QHBoxLayout;
    cartRow->addWidget(caption(QStringLiteral("Winkelwagen")));
    cartRow->addWidget(new ZVShopCartButton(ZVShopCartButtonConfig {}));
    cartRow->addStretch(1);
    column->addLayout(cartRow);
    // A definition that the store lacks becomes an empty object, and the order button is still
    // built.
    const auto definition = [this](const char* rid) {
        return definitions->fetch(QString::fromLatin1(rid)).value_or(DatabaseObject());
    };
    auto* calendar = new OrderHost(record(QStringLiteral("#31:200")), definition("#33:200"));
    // Only the calendar goes into the list; the second host below works by its button alone.
    orderHosts << calendar;
    column->addWidget(calendar);
    column->addWidget(caption(QStringLiteral("kopieert artikelnummer en prijs, naam met artikelnummer")));
    column->addWidget(new OrderHost(record(QStringLiteral("#31:2")), definition("#33:8")));
    return box(QStringLiteral("Bestellen"), column);
}

QWidget* FilesGallery::Parts::fontBox()
{
    // Keeps the layout so that showFonts() can later replace the waiting text with the real lines.
    fontLines = new QVBoxLayout;
    fontLines->addWidget(caption(QStringLiteral("Lettertypen uit de map Fonts worden geladen...")));
    return box(QStringLiteral("Lettertypen van de klant"), fontLines);
}

void FilesGallery::Parts::showFonts()
{
    // takeAt() merely removes the item from the layout. The widget and the item are separate
    // objects and both have to be deleted, or the old lines would stay visible.
    while (QLayoutItem* item = fontLines->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QStringList infos = ServiceRegistry::get<MelvaneProviders>().loadedFonts.values();
    // Sorted so that the lines keep a steady order while more fonts come in and the list is
    // redrawn.
    infos.sort();
    for (const QString& info : std::as_const(infos)) {
        // The text holds family, style and weight, separated by commas: "Huisletter,italic,bold"
        // gives a slanted bold line. value() returns an empty string for a missing part, so
        // "Huisletter" alone is drawn upright at normal weight.
        const QStringList parts = info.split(QLatin1Char(','));
        auto* line = new QLabel(info + QStringLiteral(": Voorjaarsactie 2026, 12,50 euro"));
        line->setTextFormat(Qt::PlainText);
        QFont font(parts.value(0));
        font.setPixelSize(18);
        font.setItalic(parts.value(1) == QLatin1String("italic"));
        font.setWeight(parts.value(2) == QLatin1String("bold") ? QFont::Bold : QFont::Normal);
        line->setFont(font);
        fontLines->addWidget(line);
    }
    if (infos.isEmpty())
        fontLines->addWidget(caption(QStringLiteral("Geen lettertypen geladen")));
}

// Each call creates a new slide-out on top of the window. The returned pointer is good until the
// slide-out is closed, because the "Sluiten" button deletes the object.
ZVSlideoutScaffold* FilesGallery::openSlideout()
{
    QWidget* window = m_parts->window.get();
    auto* form = new QWidget;
    auto* column = new QVBoxLayout(form);
    // Thirty lines make the form tall enough to give the scrolling something to do.
    for (int i = 1; i <= 30; ++i)
        column->addWidget(new QLabel(QStringLiteral("Veld %1: waarde van het record").arg(i)));
    auto* loading = new QPushButton(QStringLiteral("Laden"));
    auto* wide = new QPushButton(QStringLiteral("Volle breedte"));
    auto* close = new QPushButton(QStringLiteral("Sluiten"));
    auto* slideout = new ZVSlideoutScaffold({ .componentId = QStringLiteral("gallery-slideout"), .modal = true,
                                                .scrollable = true, .padded = true, .animated = true, .content = form,
                                                .footer = { loading, wide, close } },
        window);
    QObject::connect(loading, &QPushButton::clicked, slideout, [slideout] {
        slideout->setLoading(true);
        // With the slide-out as context, closing it within the 1.5 seconds cancels the call
        // instead of reaching a deleted object.
        QTimer::singleShot(1500, slideout, [slideout] { slideout->setLoading(false); });
    });
    // Works as a switch: at panel width it goes to full width, otherwise it goes back. It compares
    // the target width, so a click during the animation goes by where the panel is heading.
    QObject::connect(wide, &QPushButton::clicked, slideout,
        [slideout] { slideout->setFullWidth(slideout->targetWidth() == ZVSlideoutScaffold::panelWidth); });
    // Deletion waits for the event loop, because the clicked button lies inside the slide-out and
    // is still handling its click.
    QObject::connect(close, &QPushButton::clicked, slideout, &QObject::deleteLater);
    // The slide-out is not in a layout, so it is given the window's area by hand and raised above
    // the page that already fills it.
    slideout->setGeometry(window->rect());
    slideout->show();
    slideout->raise();
    return slideout;
}

// Starts the order as the calendar's own button does, with the amount then in its box, 2 unless it
// was changed. It returns without waiting for the order to finish.
void FilesGallery::orderCalendar()
{
    if (!m_parts->orderHosts.isEmpty())
        static_cast<void>(m_parts->orderHosts.first()->startOrder());
}

// Polls until images, spreadsheets and fonts are done or the time is up; the caller is not told
// which of the two it was.
void FilesGallery::settle(int timeoutMs)
{
    (void)QTest::qWaitFor(
        [this] {
            // Searched again at every poll, so images created in the meantime count too. A failed
            // image counts as finished, since it would otherwise hold up the wait to the end.
            for (auto* image : m_parts->window->findChildren<ZVFileImage*>()) {
                if (image->image().isNull() && !image->imageFailed())
                    return false;
            }
            for (auto* sheet : m_parts->window->findChildren<ZVSpreadsheetViewer*>()) {
                if (sheet->isLoading())
                    return false;
            }
            // At least one loaded font is required, so for a customer without fonts the wait lasts
            // the full timeout.
            return !ServiceRegistry::get<MelvaneProviders>().loadedFonts.isEmpty();
        },
        timeoutMs);
}
