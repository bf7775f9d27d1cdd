/*
 * Builds one page of application frame controls with fixed Dutch sample content, set in titled
 * group boxes. frameGallery() first gives the page its scaffold model, then adds the boxes to a
 * left and a right column. State that has to outlive a helper is handed an owner, as the
 * validation report and the log store are, or sits in a shared list, as the open panels do. The
 * sub-drawer and the cart modal open from timers, so they appear once the event loop runs.
 */
#include "frame_gallery.h"
#include "pkg_core/extensions/guarded_future.h"

#include <base/dialogs/zv_yes_no_dialog.h>

#include <pkg_core_vantle/models/zv_log_viewer_store.h>
#include <pkg_core_vantle/models/zv_validation_report_model.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_vantle_flux/microtasks.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>
#include <pkg_widgets/log/zv_log_viewer.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>
#include <pkg_widgets/tabs/zv_tabbed_pages.h>
#include <pkg_widgets/third_party/modals/modals.h>
#include <pkg_widgets/vantle/zv_expansion_panel_list.h>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// The layout makes content a child of the box, so whoever places the box owns both. The box itself
// has no parent until the caller adds it to a layout.
QGroupBox* group(const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content);
    return box;
}

// The report is handed to owner and not to the tabs: frameGallery() passes tabsBox here and then
// puts the returned tabs inside it.
QWidget* tabbedPages(QWidget* owner)
{
    // The first tab's key is named in the validation report, so its label shows red.
    auto* report = new ZVProvider<ZVValidationReportModel>(owner, [](QObject*) { return new ZVValidationReportModel; });
    report->value()->setReport(JsonObjectV2::fromJsonString(QStringLiteral("{\"address\": \"verplicht\"}")));
    // Only the first page passes a fourth argument, "address", the same word as the key in the
    // report. Change one and the other has to follow, or the red label is lost.
    QList<ZVTabPagePtr> pages {
        std::make_shared<ZVTabPage>(
            QStringLiteral("address"), [] { return QStringLiteral("Adres"); },
            new QLabel(QStringLiteral("Straat, postcode en plaats")), QStringLiteral("address")),
        std::make_shared<ZVTabPage>(
            QStringLiteral("contact"), [] { return QStringLiteral("Contact"); },
            new QLabel(QStringLiteral("Telefoon en e-mail"))),
        std::make_shared<ZVTabPage>(
            QStringLiteral("notes"), [] { return QStringLiteral("Notities"); },
            new QLabel(QStringLiteral("Vrije tekst"))),
    };
    auto* tabs = new ZVTabbedPages(pages, 1);
    tabs->setMinimumHeight(120);
    return tabs;
}

QWidget* drawerMenu()
{
    const ZVToolkitTheme& theme = ZVActiveTheme::theme();
    const auto none = [](const QString&) {};
    // Wraps a literal in a function that makes the text when called. It keeps just the pointer,
    // which holds for string literals because they last as long as the program; a temporary buffer
    // passed here would dangle.
    const auto label = [](const char* text) { return [text] { return QString::fromUtf8(text); }; };
    QList<std::optional<ZVDrawerSubMenuItem>> subs {
        ZVDrawerSubMenuItem::render<QString>(
            ZVIcons::add, QStringLiteral("add"), label("Toevoegen"), none, true, theme),
        ZVDrawerSubMenuItem::render<QString>(
            ZVIcons::edit, QStringLiteral("edit"), label("Wijzigen"), none, true, theme),
        ZVDrawerSubMenuItem::render<QString>(
            ZVIcons::trash, QStringLiteral("delete"), label("Verwijderen"), none, true, theme),
    };
    // The lists hold optionals, so each goes through present() before a menu takes it. "files" is
    // the one entry with sub-items, and "hidden" passes false where its neighbours pass true.
    QList<std::optional<ZVDrawerMenuItem>> entries {
        ZVDrawerMenuItem::render<QString>(ZVIcons::folder, QStringLiteral("files"), label("Bestanden"), none, true,
            ZVDrawerMenuItem::present(subs), theme),
        ZVDrawerMenuItem::render<QString>(
            ZVIcons::settings, QStringLiteral("settings"), label("Instellingen"), none, true, {}, theme),
        ZVDrawerMenuItem::render<QString>(
            ZVIcons::trash, QStringLiteral("hidden"), label("Verborgen"), none, false, {}, theme),
        ZVDrawerMenuItem::render<QString>(
            ZVIcons::refresh, QStringLiteral("logs"), label("Logboek"), none, true, {}, theme),
    };
    auto* header = new ZVHeading([] { return QStringLiteral("Menu"); });
    header->setFixedHeight(100);
    auto* menu = new ZVDrawerMenu(header, ZVDrawerMenuItem::present(entries), QColor(0xFFCFD8DC), 56, QSize(500, 360));
    // Waits until the caller has placed the menu, then opens the sub-drawer of entry 0, "files".
    // With menu as the timer's context, the call is dropped if the menu is deleted within the 100
    // ms.
    QTimer::singleShot(100, menu, [menu] { menu->openSubDrawer(0); });
    return menu;
}

QWidget* dialogs()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    // The header's text function copies busy, because it can be called after this loop variable is
    // gone.
    for (const bool busy : { false, true }) {
        auto* dialog = new ZVDialog(300, 200,
            { .header
                = new ZVDialogHeader([busy] { return busy ? QStringLiteral("Bezig") : QStringLiteral("Opslaan"); }),
                .body = new ZVDialogBody({ new QLabel(QStringLiteral("Wijzigingen bewaren?")) }),
                .footer = new ZVDialogFooter(
                    { new ZVIconButton(ZVIcons::save, [] {}, { .label = [] { return QStringLiteral("OK"); } }) }) });
        dialog->setBusy(busy);
        layout->addWidget(dialog);
    }
    return row;
}

QWidget* logViewer(QObject* owner)
{
    auto* store = new ZVLogViewerStore(nullptr, owner);
    const QList<QPair<ErrorSeverity, QString>> lines { { ErrorSeverity::ok, QStringLiteral("Bestand geladen") },
        { ErrorSeverity::info, QStringLiteral("312 regels gelezen") },
        { ErrorSeverity::warning, QStringLiteral("Kolom 'prijs' is leeg in regel 18") },
        { ErrorSeverity::error, QStringLiteral("Regel 40: onbekende artikelcode") } };
    // Counts 1 to 4, giving ids "1" to "4" and times 08:01 to 08:04. Braced initializers run from
    // left to right, so the increment in .id comes before .time reads n. The fixed 0 before the
    // number suits up to nine lines; a tenth would read 08:010.
    int n = 0;
    for (const auto& [severity, message] : lines)
        store->actions().add.call({ .id = QString::number(++n),
            .message = message,
            .time = QStringLiteral("2026-12-15 08:0%1").arg(n),
            .severity = severity });
    // Runs the microtasks still queued after the add calls, so that their work on the store is
    // done before the viewer is built on it.
    Microtasks::drain();
    auto* viewer = new ZVLogViewer(store, { .maxLines = 100, .showTime = true });
    viewer->setMinimumHeight(120);
    return viewer;
}

QWidget* expansionPanels()
{
    auto* holder = new QWidget;
    auto* layout = new QVBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    // Shared, since both makePanels and the click callback use it after this function has
    // returned. It needs one flag for each title below; "Kleur" starts open.
    auto expanded = std::make_shared<QList<bool>>(QList<bool> { false, true, false });
    // Makes new panels and labels at each call, taking the open state from the shared flags. Each
    // title is copied into its header function, as the list of titles ends with the call.
    auto makePanels = [expanded] {
        QList<ZVExpansionPanel> panels;
        const QStringList titles { QStringLiteral("Positie"), QStringLiteral("Kleur"), QStringLiteral("Tekst") };
        for (qsizetype i = 0; i < titles.size(); ++i) {
            panels << ZVExpansionPanel { [title = titles[i]](QWidget*, bool) { return new QLabel(title); },
                new QLabel(QStringLiteral("Eigenschappen van ") + titles[i].toLower()), expanded->at(i) };
        }
        return panels;
    };
    // The owner keeps which panels are open and hands them back flipped.
    auto* list = new ZVExpansionPanelList(makePanels(), [expanded, makePanels, holder](int index, bool isExpanded) {
        (*expanded)[index] = !isExpanded;
        // The list cannot be captured in its own constructor call, so it is looked up under holder
        // when the callback runs. Example: index 0 with isExpanded false turns the flags into
        // true, true, false, and the rebuilt panels show the first two open.
        if (auto* shown = holder->findChild<ZVExpansionPanelList*>())
            shown->setChildren(makePanels());
    });
    layout->addWidget(list);
    return holder;
}

QWidget* modalAnchor()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    auto* button = new QPushButton(QStringLiteral("Winkelwagen"));
    layout->addStretch(1);
    // The tag given here must equal the anchorTag in the modal entry below, which is how the two
    // are paired.
    layout->addWidget(new ModalAnchor(QStringLiteral("shopcartbuttonTag"), button));
    layout->addSpacing(60);
    // Runs for the timer and again for each click, so it builds a new panel each time instead of
    // reusing one that an earlier modal was given.
    const auto show = [button] {
        auto* panel = new QLabel(QStringLiteral("  3 orderregels  "));
        panel->setAutoFillBackground(true);
        panel->setFixedSize(180, 80);
        panel->setFrameShape(QFrame::Box);
        showModal(new ModalEntry({ .context = button,
            .tag = QStringLiteral("anchoredShopCartModalTag"),
            .anchorTag = QStringLiteral("shopcartbuttonTag"),
            .child = panel,
            .anchorPoint = Qt::AlignTop | Qt::AlignRight,
            .modalPoint = Qt::AlignTop | Qt::AlignRight,
            .offset = QPoint(42, 0) }));
    };
    // The button is the context of the connection and of the timer, so neither calls show, which
    // captures the button, once it is deleted.
    QObject::connect(button, &QPushButton::clicked, button, show);
    QTimer::singleShot(200, button, show);
    return row;
}

// The confirmation dialog of the file browser and the administration, opened from two buttons; the answer is
// shown beside them.
QWidget* yesNoDialog()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    auto* answer = new QLabel(QStringLiteral("Antwoord: --"));
    // Captured by value in both buttons and the timer, as this local is gone when they fire. The
    // flag picks the variant: false asks about deleting 3 files, true about updating 12 and adds
    // the export text.
    const auto open = [row, answer](bool withExport) {
        ZVYesNoDialog::Parameters parameters;
        parameters.header = [withExport] {
            return withExport ? QStringLiteral("Formules bijwerken") : QStringLiteral("Verwijderen");
        };
        parameters.question = [withExport] {
            return withExport ? QStringLiteral("De formules van 12 bestanden bijwerken")
                              : QStringLiteral("3 bestanden verwijderen");
        };
        parameters.icon = withExport ? ZVIcons::touchUp : ZVIcons::trash;
        if (withExport)
            parameters.exportText = QStringLiteral("Poster A1\nPoster A2\n");
        // The answer comes later through a future, so nothing here blocks. The label is passed to
        // guarded() because it is what the continuation writes to.
        guarded(answer, ZVYesNoDialog::open(row, parameters)).then([answer](const QString& result) {
            answer->setText(QStringLiteral("Antwoord: ") + result);
        });
    };
    auto* remove = new QPushButton(QStringLiteral("Verwijderen..."));
    QObject::connect(remove, &QPushButton::clicked, row, [open] { open(false); });
    auto* touchUp = new QPushButton(QStringLiteral("Formules bijwerken..."));
    QObject::connect(touchUp, &QPushButton::clicked, row, [open] { open(true); });
    layout->addWidget(remove);
    layout->addWidget(touchUp);
    layout->addWidget(answer, 1);
    // Reads the program's own arguments, so frameGallery() needs no parameter for it. The 300 ms
    // let the page be placed first, as open uses row as the dialog's parent widget.
    if (qApp->arguments().contains(QStringLiteral("--yes-no")))
        QTimer::singleShot(300, row, [open] { open(true); });
    return row;
}

} // namespace

QWidget* frameGallery()
{
    auto* page = new QWidget;
    // Made before the controls, which all end up inside page, so the model is there for any of
    // them that looks it up.
    new ZVProvider<ZVScaffoldModel>(page, [](QObject*) { return new ZVScaffoldModel; });
    auto* layout = new QHBoxLayout(page);
    auto* left = new QVBoxLayout;
    left->addWidget(group(QStringLiteral("Drawer menu with sub-drawer"), drawerMenu()));
    // Created ahead of its contents because tabbedPages() needs it as the owner of the report.
    auto* tabsBox = new QWidget;
    auto* tabsLayout = new QVBoxLayout(tabsBox);
    tabsLayout->setContentsMargins(0, 0, 0, 0);
    tabsLayout->addWidget(
        new ZVApplicationSubToolbar({ new ZVIconButton(ZVIcons::add, [] {}), new ZVIconButton(ZVIcons::edit, [] {}),
                                        new ZVIconButton(ZVIcons::trash, [] {}) },
            true));
    tabsLayout->addWidget(tabbedPages(tabsBox));
    left->addWidget(group(QStringLiteral("Sub toolbar and tabbed pages"), tabsBox));
    left->addWidget(group(QStringLiteral("Anchored modal"), modalAnchor()));
    // Takes up the spare height, so the boxes stay together at the top. The right column does the
    // same.
    left->addStretch(1);
    layout->addLayout(left);
    auto* right = new QVBoxLayout;
    right->addWidget(group(QStringLiteral("Dialog frame, idle and busy"), dialogs()));
    right->addWidget(group(QStringLiteral("Yes/no dialog"), yesNoDialog()));
    // The store is handed the page, which contains the viewer, so it is not tied to the viewer
    // alone.
    right->addWidget(group(QStringLiteral("Log viewer"), logViewer(page)));
    right->addWidget(group(QStringLiteral("Expansion panel list"), expansionPanels()));
    right->addStretch(1);
    layout->addLayout(right);
    return page;
}
