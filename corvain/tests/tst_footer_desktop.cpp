#include "base/desktop/footer/zv_about.h"
#include "base/desktop/footer/zv_server_diskspace.h"
#include "base/desktop/zv_desktop.h"
#include "core/factories/zv_widget_factory.h"
#include "customer/zv_edition_scaffold.h"
#include "server_round_trip.h"
#include "shell_fixture.h"
#include "store_test_support.h"

#include "application/zv_tabbed_application_container.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QMessageBox>
#include <QTest>

// The desktop's components by tag, and the footer of a logged-in edition against the loopback server.
class TstFooterDesktop : public QObject
{
    Q_OBJECT

    static QStringList tagsOf(const QList<QWidget*>& widgets)
    {
        QStringList tags;
        for (const QWidget* widget : widgets)
            tags << widget->property("zvTag").toString();
        return tags;
    }

private slots:
    void everyTagMakesItsComponent_data()
    {
        QTest::addColumn<QString>("tag");
        for (const char* tag : { "zv-desktop-background", "zv-morvelt-homepage", "zv-morvelt-linkedin",
                 "zv-selectable-desktop-background", "zv-about", "zv-batch-job-notifier", "zv-build-version",
                 "zv-chat-listener", "zv-development-indicator", "zv-mail-queue", "zv-network-configuration-icon",
                 "zv-server-diskspace", "zv-server-time", "zv-session-keep-alive-handler", "zv-spacer",
                 "zv-status-panel", "zv-used-storage", "zv-vertx-eventbus-indicator", "zv-network-configuration",
                 "zv-selectable-customer-logo", "zv-user-info" })
            QTest::newRow(tag) << QString::fromLatin1(tag);
    }
    void everyTagMakesItsComponent()
    {
        QFETCH(QString, tag);
        StoreFixture fixture;
        registerDesktopComponentTags();
        const auto creator = ZVWidgetFactory().factory(tag);
        QVERIFY(creator);
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("ignored"), true);
        std::unique_ptr<QWidget> plain((*creator)(QString(), std::nullopt));
        std::unique_ptr<QWidget> withParameters((*creator)(QStringLiteral("key"), parameters));
        QVERIFY(plain && withParameters);
        QVERIFY(plain != withParameters);
        QCOMPARE(plain->metaObject(), withParameters->metaObject());
        if (auto* disks = qobject_cast<ZVServerDiskspace*>(plain.get()))
            QCOMPARE(disks->applicationTag(), QStringLiteral("zv-metrics-diskspace-app"));
        plain.reset();
        withParameters.reset();
        Microtasks::drain();
    }

    // The footer's logo is the maker's picture, sized by it, and the about box shows the same picture.
    void theAboutLogoIsTheMakersPicture()
    {
        const QImage picture(QString::fromLatin1(ZVAbout::logoAsset));
        QVERIFY(!picture.isNull());
        ZVAbout about;
        QCOMPARE(about.size(), QSize(picture.width() * 22 / picture.height(), 22));
        QMessageBox* box = about.openDialog();
        const QImage expected = QPixmap::fromImage(picture).scaledToHeight(95, Qt::SmoothTransformation).toImage();
        QCOMPARE(box->iconPixmap().toImage(), expected);
        box->close();
    }

    void theFooterOfALoggedInEdition()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("beeldbank") }));
        QTRY_VERIFY(shell.root->scaffold()->findChild<ZVDesktop*>());
        auto* desktop = shell.root->scaffold()->findChild<ZVDesktop*>();
        QTRY_VERIFY(tagsOf(desktop->footerComponents()).contains(QStringLiteral("zv-status-panel")));
        const QStringList shown = tagsOf(desktop->footerComponents());
        for (const char* tag : { "zv-build-version", "zv-status-panel", "zv-server-time", "zv-server-diskspace",
                 "zv-used-storage", "zv-mail-queue", "zv-session-keep-alive-handler", "zv-vertx-eventbus-indicator",
                 "zv-network-configuration-icon", "zv-development-indicator", "zv-batch-job-notifier",
                 "zv-chat-listener", "zv-about" })
            QVERIFY2(shown.contains(QString::fromLatin1(tag)), tag);
        QCOMPARE(desktop->footerDividerCount(), shown.size() - 1);
        // The status line takes the free width of the bar.
        QWidget* status = desktop->footerComponents().at(shown.indexOf(QStringLiteral("zv-status-panel")));
        QVERIFY(status->width() >= status->minimumWidth());
    }

    void oneKeepAlivePerTabAction()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("beeldbank") }));
        auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
        QVERIFY(scaffold);
        const auto keepAlives
            = [&shell] { return requestsTo(shell.fixture.server, QStringLiteral("zv.authentication.keep.alive")); };
        QTRY_VERIFY(scaffold->findChild<QWidget*>(QStringLiteral("sessionKeepAliveHandler")));
        QCOMPARE(keepAlives(), 0);

        // Opening a tab fires a start and a tab change.
        scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-chat-room-app") });
        // The container of the desktop in place; an earlier one may still wait for its deletion.
        const auto openContainer = [scaffold]() -> ZVTabbedApplicationContainer* {
            for (auto* candidate : scaffold->findChildren<ZVTabbedApplicationContainer*>()) {
                if (candidate->openIds().size() == 1)
                    return candidate;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(openContainer(), 10000);
        ZVTabbedApplicationContainer* container = openContainer();
        QTRY_COMPARE(keepAlives(), 1);
        QVERIFY(serverRoundTrip());
        QCOMPARE(keepAlives(), 1);

        // The tab's close button counts as a stop.
        QTest::mouseClick(container->tabs()->tab(0)->findChild<QWidget*>(QStringLiteral("closeTab")), Qt::LeftButton);
        QTRY_COMPARE(container->openIds().size(), 0);
        QTRY_COMPARE(keepAlives(), 2);
        QVERIFY(serverRoundTrip());
        QCOMPARE(keepAlives(), 2);
    }
};

QTEST_MAIN(TstFooterDesktop)
#include "tst_footer_desktop.moc"
