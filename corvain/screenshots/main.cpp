// Logs in under each edition against the in-process test server, offscreen, and writes the window to PNG files:
// the public desktop, each edition's desktop with its drawer open, the same with an application opened, each
// edition's footer, the about box, and the footer's messages: a stack of error popups and a toast with a link to a
// saved file; then the gallery's pages of form controls and server-backed controls, and the styled-text demo. One
// language per run (--language en or nl); each file is named after what it shows and the language, the same on every
// run.
#include "../tests/shell_fixture.h"
#include "../tests/still_loading.h"
#include "administration_screens.h"
#include "batch_jobs_logs_screens.h"
#include "bulk_operations_screens.h"
#include "canvas_screens.h"
#include "content_viewer_screens.h"
#include "definition_connector_screens.h"
#include "file_operations_screens.h"
#include "file_system_screens.h"
#include "import_definition_screens.h"
#include "list_filter_screens.h"
#include "operations_screens.h"
#include "record_exports_screens.h"
#include "record_list_screens.h"
#include "screen_file.h"
#include "shop_screens.h"
#include "test_bench_screens.h"
#include "upload_runs_screens.h"
#include "vissel_order_processor_screens.h"

#include "base/desktop/footer/zv_about.h"
#include "base/desktop/zv_desktop.h"
#include "customer/zv_edition_scaffold.h"
#include "files_page.h"
#include "form_controls_page.h"
#include "rich_text_demo_page.h"
#include "shop_orders_screens.h"
#include "widgets/buttons/zv_shop_cart_button.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/toast/toast_overlay.h"
#include "widgets/zv_modal_route.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QMessageBox>
#include <QRadioButton>
#include <QTest>

#include <cstdio>

namespace {

// Waits until the screen has finished loading (at most ten seconds, then says what still loads) and writes it.
void write(QWidget& window, const QString& folder, const QString& name, const QString& language)
{
    const bool loaded = QTest::qWaitFor([&window] { return !stillLoading(window); }, 10000);
    if (!loaded) {
        const QWidget* busy = stillLoading(window);
        std::fprintf(stderr, "%s: still loading (%s) after 10 s\n", qPrintable(name),
            busy ? busy->metaObject()->className() : "?");
    }
    // Animations that are under way (a drawer sliding, a toast rising) end.
    saveScreen(window, folder, name, language, 300);
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the screens of the shell to PNG files."));
    parser.addHelpOption();
    const QCommandLineOption languageOption(QStringLiteral("language"),
        QStringLiteral("The language of every screen: en (the default) or nl."), QStringLiteral("en|nl"),
        QStringLiteral("en"));
    parser.addOption(languageOption);
    parser.addPositionalArgument(QStringLiteral("folder"), QStringLiteral("Where the files go (screenshots)."));
    parser.process(application);
    const QString language = parser.value(languageOption);
    if (language != QLatin1String("en") && language != QLatin1String("nl")) {
        std::fprintf(stderr, "unknown language '%s': en or nl\n", qPrintable(language));
        return 2;
    }
    if (parser.positionalArguments().size() > 1) {
        std::fprintf(stderr, "one folder at most\n%s", qPrintable(parser.helpText()));
        return 2;
    }
    const QString locale = language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US");
    const QString folder
        = parser.positionalArguments().isEmpty() ? QStringLiteral("screenshots") : parser.positionalArguments().first();
    QDir().mkpath(folder);

    struct Account
    {
        const char* userName;
        const char* userId;
        const char* customerId;
        const char* customer;
        QSet<QString> groups;
    };
    const QList<Account> accounts {
        { "demo", "#25:0", "#21:0", "Morvelt", {} },
        { "torvin", "#25:1", "#21:1", "Torvin", { QStringLiteral("beeldbank"), QStringLiteral("shop") } },
        { "vissel", "#25:2", "#21:2", "Vissel", { QStringLiteral("shop") } },
        { "drumm", "#25:3", "#21:3", "Drumm",
            { QStringLiteral("manager"), QStringLiteral("dna"), QStringLiteral("shop") } },
        { "pellmark", "#25:4", "#21:4", "Pellmark", { QStringLiteral("beeldbank") } },
    };
    bool first = true;
    for (const Account& account : accounts) {
        // The theme is applied before any window is built, as the program does.
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        ShellFixture shell;
        ServiceRegistry::registerExternal<ZVThemeModel>(&themes);
        ServiceRegistry::get<ZVLocaleModel>().setLocale(locale);
        shell.window->resize(1366, 768);
        // The toast layer over the root view, as start-up builds it; popups and toasts go there.
        auto* overlay = new ToastOverlay(shell.window.get());
        overlay->setGeometry(QRect(QPoint(0, 0), shell.window->size()));
        overlay->setChild(shell.root);
        overlay->show();
        if (first) {
            write(*shell.window, folder, QStringLiteral("public-desktop"), language);
            first = false;
        }
        if (!shell.login(QString::fromLatin1(account.userName), QString::fromLatin1(account.userId),
                QString::fromLatin1(account.customerId), QString::fromLatin1(account.customer), account.groups)) {
            std::fprintf(stderr, "login of %s failed\n", account.userName);
            continue;
        }
        // The user's own customer, as the login road leaves it, so that the account button is on.
        shell.fixture.user->setRealCustomerId(QString::fromLatin1(account.customerId));
        const QString name = QString::fromLatin1(account.customer).toLower();
        auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
        (void)QTest::qWaitFor([scaffold] { return scaffold && scaffold->isDrawerOpen(); }, 3000);
        write(*shell.window, folder, name + QStringLiteral("-drawer"), language);
        if (scaffold) {
            scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-chat-room-app") });
            (void)QTest::qWaitFor([&shell] { return !shell.started.isEmpty(); }, 3000);
        }
        write(*shell.window, folder, name + QStringLiteral("-application"), language);
        if (auto* desktop = shell.root->scaffold()->findChild<ZVDesktop*>()) {
            // A status text of the open application, so that the status line shows.
            if (const auto active = shell.applications->activeApplicationId())
                shell.fixture.localBus->StatusMessageEventHandling.FireStatusMessage(*active, QStringLiteral("count"),
                    language == QLatin1String("nl") ? QStringLiteral("12 records, 2 geselecteerd")
                                                    : QStringLiteral("12 records, 2 selected"));
            write(*desktop->footer(), folder, name + QStringLiteral("-footer"), language);
            if (name == QLatin1String("morvelt")) {
                if (auto* about = desktop->footer()->findChild<ZVAbout*>()) {
                    QMessageBox* box = about->openDialog();
                    write(*box, folder, QStringLiteral("about-dialog"), language);
                    box->close();
                }
            }
        }

        LocalEventBus& events = *shell.fixture.localBus;
        const bool dutch = language == QLatin1String("nl");
        const auto says = [dutch](const char* english, const char* inDutch) {
            return QString::fromUtf8(dutch ? inDutch : english);
        };
        events.ErrorEventHandling.FireWarning(
            says("The disk of the file server is almost full", "De schijf van de bestandsserver is bijna vol"));
        events.ErrorEventHandling.FireInfo(says("3 files were imported", "3 bestanden zijn geïmporteerd"));
        events.ErrorEventHandling.FireError(says("java.lang.Exception: Saving the record failed",
                                                "java.lang.Exception: Opslaan van het record mislukt"),
            QStringLiteral("zv.file.persister.save\nstatus: error\nrecord #12:7 is locked by ann"));
        events.PopupNotificationEventHandling.FirePopupNotification(says("File saved", "Bestand opgeslagen"),
            QStringLiteral("file://home/demo/Downloads/Poster A1 spring.pdf"));
        (void)QTest::qWaitFor([&shell] { return ZVModalRoute::openRoutes(shell.window.get()).size() == 3; }, 3000);
        QTest::qWait(600);
        write(*shell.window, folder, name + QStringLiteral("-footer-messages"), language);
        for (ZVModalRoute* route : ZVModalRoute::openRoutes(shell.window.get()))
            route->dismiss();
        overlay->dismissAll();
        ServiceRegistry::unregister<ZVThemeModel>();
    }
    ServiceRegistry::reset();
    {
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        std::unique_ptr<QWidget> page(formControlsContent());
        page->resize(1366, page->sizeHint().height());
        page->show();
        write(*page, folder, QStringLiteral("form-controls"), language);
    }
    // The server-backed controls, logged in as torvin; then the same page with a slide-out open, and after an
    // order (its toast and the cart's count).
    {
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        FilesGallery gallery;
        if (gallery.start()) {
            QWidget* page = gallery.window();
            page->show();
            gallery.settle();
            page->resize(1366, gallery.contentHeight());
            gallery.settle();
            write(*page, folder, QStringLiteral("files-page"), language);
            page->resize(1366, 860);
            ZVSlideoutScaffold* slideout = gallery.openSlideout();
            QTest::qWait(400);
            write(*page, folder, QStringLiteral("files-slideout"), language);
            slideout->deleteLater();
            gallery.orderCalendar();
            QTest::qWait(1200);
            write(*page, folder, QStringLiteral("files-ordered"), language);
            // The cart's popup with the line just ordered, on its own: it opens wherever the button sits.
            if (auto* cart = page->findChild<ZVShopCartButton*>()) {
                cart->_ON_ShowModal();
                QTest::qWait(600);
                QWidget* popup = nullptr;
                for (QWidget* top : QApplication::topLevelWidgets()) {
                    if (!popup)
                        popup = top->findChild<QWidget*>(QStringLiteral("shopCartPopup"));
                }
                if (popup)
                    write(*popup, folder, QStringLiteral("files-cart-popup"), language);
                else
                    std::fprintf(stderr, "the cart's popup did not open\n");
            }
        } else {
            std::fprintf(stderr, "the files page could not log in\n");
        }
    }
    {
        // The styled-text demo in the run's language, editing and then in display mode.
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        std::unique_ptr<QWidget> page(richTextDemoContent());
        page->resize(1366, 720);
        if (auto* picker = page->findChild<QComboBox*>(QStringLiteral("language")))
            picker->setCurrentIndex(language == QLatin1String("nl") ? 1 : 0);
        page->show();
        write(*page, folder, QStringLiteral("rich-text-editing"), language);
        if (auto* display = page->findChild<QRadioButton*>(QStringLiteral("displayMode")))
            display->setChecked(true);
        write(*page, folder, QStringLiteral("rich-text-display"), language);
    }
    writeCanvasScreens(folder, language);
    writeRecordExportScreens(folder, language);
    writeListFilterScreens(folder, language);
    writeRecordListScreens(folder, language);
    writeFileSystemScreens(folder, language);
    writeAdministrationScreens(folder, language);
    writeImportDefinitionScreens(folder, language);
    writeOperationsScreens(folder, language);
    writeTestBenchScreens(folder, language);
    writeBatchJobsLogsScreens(folder, language);
    writeContentViewerScreens(folder, language);
    writeFileOperationsScreens(folder, language);
    writeDefinitionConnectorScreens(folder, language);
    writeBulkOperationsScreens(folder, language);
    writeShopOrdersScreens(folder, language);
    writeVisselOrderProcessorScreens(folder, language);
    writeShopScreens(folder, language);
    writeUploadRunsScreens(folder, language);
    return 0;
}
