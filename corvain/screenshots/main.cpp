// Logs in under each edition against the in-process test server, offscreen, and writes the window to PNG files:
// the public desktop, each edition's desktop with its drawer open, the same with an application opened, each
// edition's footer, the about box, and the footer's messages: a stack of error popups and a toast with a link to a
// saved file; then the gallery's page of form controls at its full size.
#include "../tests/shell_fixture.h"

#include "base/desktop/footer/zv_about.h"
#include "base/desktop/zv_desktop.h"
#include "customer/zv_edition_scaffold.h"
#include "files_page.h"
#include "form_controls_page.h"
#include "rich_text_demo_page.h"
#include "widgets/toast/toast_overlay.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_modal_route.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QRadioButton>
#include <QMessageBox>
#include <QTest>

#include <cstdio>

namespace {

void write(QWidget& window, const QString& path)
{
    QTest::qWait(200);
    if (!window.grab().save(path))
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
    else
        std::printf("%s\n", qPrintable(path));
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    application.setStyle(QStringLiteral("Fusion"));
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("screenshots");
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
        shell.window->resize(1400, 860);
        // The toast layer over the root view, as start-up builds it; popups and toasts go there.
        auto* overlay = new ToastOverlay(shell.window.get());
        overlay->setGeometry(QRect(QPoint(0, 0), shell.window->size()));
        overlay->setChild(shell.root);
        overlay->show();
        if (first) {
            write(*shell.window, folder + QStringLiteral("/public-desktop.png"));
            first = false;
        }
        if (!shell.login(QString::fromLatin1(account.userName), QString::fromLatin1(account.userId),
                QString::fromLatin1(account.customerId), QString::fromLatin1(account.customer), account.groups)) {
            std::fprintf(stderr, "login of %s failed\n", account.userName);
            continue;
        }
        const QString name = QString::fromLatin1(account.customer).toLower();
        auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
        (void)QTest::qWaitFor([scaffold] { return scaffold && scaffold->isDrawerOpen(); }, 3000);
        write(*shell.window, folder + QStringLiteral("/") + name + QStringLiteral("-drawer.png"));
        if (scaffold) {
            scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-chat-room-app") });
            (void)QTest::qWaitFor([&shell] { return !shell.started.isEmpty(); }, 3000);
        }
        write(*shell.window, folder + QStringLiteral("/") + name + QStringLiteral("-desktop.png"));
        if (auto* desktop = shell.root->scaffold()->findChild<ZVDesktop*>()) {
            // A status text of the open application, so that the status line shows.
            if (const auto active = shell.applications->activeApplicationId())
                shell.fixture.localBus->StatusMessageEventHandling.FireStatusMessage(
                    *active, QStringLiteral("count"), QStringLiteral("12 records, 2 selected"));
            write(*desktop->footer(), folder + QStringLiteral("/") + name + QStringLiteral("-footer.png"));
            if (name == QLatin1String("morvelt")) {
                if (auto* about = desktop->footer()->findChild<ZVAbout*>()) {
                    QMessageBox* box = about->openDialog();
                    write(*box, folder + QStringLiteral("/about-dialog.png"));
                    box->close();
                }
            }
        }

        LocalEventBus& events = *shell.fixture.localBus;
        events.ErrorEventHandling.FireWarning(QStringLiteral("The disk of the file server is almost full"));
        events.ErrorEventHandling.FireInfo(QStringLiteral("3 files were imported"));
        events.ErrorEventHandling.FireError(QStringLiteral("java.lang.Exception: Saving the record failed"),
            QStringLiteral("zv.file.persister.save\nstatus: error\nrecord #12:7 is locked by ann"));
        events.PopupNotificationEventHandling.FirePopupNotification(
            QStringLiteral("File saved"), QStringLiteral("file://home/demo/Downloads/Poster A1 spring.pdf"));
        (void)QTest::qWaitFor([&shell] { return ZVModalRoute::openRoutes(shell.window.get()).size() == 3; }, 3000);
        QTest::qWait(600);
        write(*shell.window, folder + QStringLiteral("/") + name + QStringLiteral("-footer-messages.png"));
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
        write(*page, folder + QStringLiteral("/form-controls.png"));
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
            write(*page, folder + QStringLiteral("/files-page.png"));
            page->resize(1366, 860);
            ZVSlideoutScaffold* slideout = gallery.openSlideout();
            QTest::qWait(400);
            write(*page, folder + QStringLiteral("/files-slideout.png"));
            slideout->deleteLater();
            gallery.orderCalendar();
            QTest::qWait(1200);
            write(*page, folder + QStringLiteral("/files-ordered.png"));
        } else {
            std::fprintf(stderr, "the files page could not log in\n");
        }
    }
    {
        // The styled-text demo: editing with the English toolbar, then the display with the Dutch one.
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        std::unique_ptr<QWidget> page(richTextDemoContent());
        page->resize(1366, 720);
        page->show();
        write(*page, folder + QStringLiteral("/rich-text-editing.png"));
        if (auto* language = page->findChild<QComboBox*>(QStringLiteral("language")))
            language->setCurrentIndex(1);
        if (auto* display = page->findChild<QRadioButton*>(QStringLiteral("displayMode")))
            display->setChecked(true);
        write(*page, folder + QStringLiteral("/rich-text-display.png"));
    }
    return 0;
}
