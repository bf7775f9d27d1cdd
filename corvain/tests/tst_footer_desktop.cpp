/*
 * Checks the desktop's components at three depths: made singly by tag through the widget factory,
 * placed in a small window or a dialog, and laid out in the footer of a whole shell after a login.
 * The footer tests wait until the status panel appears, then work on one list of components and
 * match it with a list of tags by position. The last test counts the keep-alive requests that
 * reach the loopback server. Much of the shell is built after the login returns, so its parts are
 * polled for before they are used.
 */
#include "base/desktop/footer/zv_about.h"
#include "base/desktop/footer/zv_server_diskspace.h"
#include "base/desktop/footer/zv_status_panel.h"
#include "base/desktop/zv_build_version.h"
#include "base/desktop/zv_desktop.h"
#include "core/factories/zv_widget_factory.h"
#include "core/mixins/zv_status_message_mixin.h"
#include "customer/zv_edition_scaffold.h"
#include "screen_checks.h"
#include "server_round_trip.h"
#include "shell_fixture.h"
#include "store_test_support.h"

#include "application/zv_tabbed_application_container.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include "pkg_themes/model/zv_theme.h"
#include "pkg_themes/model/zv_theme_model.h"
#include "pkg_themes/qt/zv_theme_applier.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>

namespace {

// Fusion with a single hint changed, so that dialog buttons carry icons whatever the platform
// prefers.
class DialogIconsStyle : public QProxyStyle
{
public:
    DialogIconsStyle()
        : QProxyStyle(QStringLiteral("Fusion"))
    { }
    int styleHint(
        StyleHint hint, const QStyleOption* option, const QWidget* widget, QStyleHintReturn* returnData) const override
    {
        // The other hints go to the base class, so the rest of the dialog keeps Fusion's
        // behaviour.
        if (hint == QStyle::SH_DialogButtonBox_ButtonsHaveIcons)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

// The desktop's components by tag, and the footer of a logged-in edition against the loopback server.
class TstFooterDesktop : public QObject
{
    Q_OBJECT

    static QStringList tagsOf(const QList<QWidget*>& widgets)
    {
        // Keeps the order of the widgets, and a widget without the property still takes a place
        // with an empty text. Tests rely on this when they use an index from the tags to fetch a
        // widget.
        QStringList tags;
        for (const QWidget* widget : widgets)
            tags << widget->property("zvTag").toString();
        return tags;
    }

private slots:
    void everyTagMakesItsComponent_data()
    {
        QTest::addColumn<QString>("tag");
        // The tag is also the name of the row, so a failure names the component.
        for (const char* tag : { "zv-desktop-background", "zv-morvelt-homepage", "zv-morvelt-linkedin",
                 "zv-selectable-desktop-background", "zv-about", "zv-batch-job-notifier", "zv-build-version",
                 "zv-chat-listener", "zv-development-indicator", "zv-mail-queue", "zv-network-configuration-icon",
                 "zv-server-diskspace", "zv-server-time", "zv-session-keep-alive-handler", "zv-spacer",
                 "zv-status-panel", "zv-used-storage", "zv-vertx-eventbus-indicator", "zv-network-configuration",
                 "zv-selectable-customer-logo", "zv-user-info" })
            QTest::newRow(tag) << QString::fromLatin1(tag);
    }
    // Makes each component twice, once bare and once with a key and parameters, and expects two
    // separate widgets of one class.
    void everyTagMakesItsComponent()
    {
        QFETCH(QString, tag);
        // Declared first and so destroyed last, after the widgets made below.
        StoreFixture fixture;
        // Takes no factory, yet the temporary one below has to find the tag, so this must run
        // before the lookup.
        registerDesktopComponentTags();
        const auto creator = ZVWidgetFactory().factory(tag);
        QVERIFY(creator);
        JsonObjectV2 parameters;
        // A parameter that the component does not know must not keep it from being made.
        parameters.put(QStringLiteral("ignored"), true);
        // No parent is given, so the test owns the widgets.
        std::unique_ptr<QWidget> plain((*creator)(QString(), std::nullopt));
        std::unique_ptr<QWidget> withParameters((*creator)(QStringLiteral("key"), parameters));
        QVERIFY(plain && withParameters);
        QVERIFY(plain != withParameters);
        // Qt keeps one meta-object for each class with Q_OBJECT, so equal pointers mean the same
        // such class.
        QCOMPARE(plain->metaObject(), withParameters->metaObject());
        if (auto* disks = qobject_cast<ZVServerDiskspace*>(plain.get()))
            QCOMPARE(disks->applicationTag(), QStringLiteral("zv-metrics-diskspace-app"));
        // Deleted before the drain, so that work they left queued runs without them while the
        // fixture still stands.
        plain.reset();
        withParameters.reset();
        Microtasks::drain();
    }

    void footerControlsShowTheKeyboard_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("about") << QStringLiteral("zv-about");
        QTest::newRow("disk space") << QStringLiteral("zv-server-diskspace");
    }

    // The footer's parts that Tab reaches, and Enter opens, show the keyboard with the focus ring.
    void footerControlsShowTheKeyboard()
    {
        QFETCH(QString, tag);
        StoreFixture fixture;
        registerDesktopComponentTags();
        const auto creator = ZVWidgetFactory().factory(tag);
        QVERIFY(creator);
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        // Tab follows the order in which widgets join the window, so this field goes into the row
        // before the control and one Tab leads from it to the control.
        auto* before = new QLineEdit;
        row->addWidget(before);
        // The layout hands the control to the host, which deletes it.
        QWidget* control = (*creator)(QString(), std::nullopt);
        row->addWidget(control);
        host.show();
        host.activateWindow();
        // Focus takes effect only in an active window, hence the wait.
        QVERIFY(QTest::qWaitForWindowActive(&host));
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        const auto ringPixels = [control] { return ScreenChecks::ringPixels(control); };
        // Counted while the field has the focus, as the base for the comparison below.
        const int unfocused = ringPixels();
        // A real key press and not setFocus: it proves that Tab reaches the control, and gives the
        // focus the reason that belongs to the keyboard.
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(control->hasFocus());
        // More than 10 further pixels are asked for, so a few stray ones do not pass as a ring.
        // The count is polled because painting may follow the focus later.
        QTRY_VERIFY2(ringPixels() > unfocused + 10, qPrintable(QString::number(ringPixels())));
        Microtasks::drain();
    }

    // The footer's logo is the maker's picture, sized by it, and the about box shows the same picture.
    void theAboutLogoIsTheMakersPicture()
    {
        const QImage picture(QString::fromLatin1(ZVAbout::logoAsset));
        // Also guards the division by the height below.
        QVERIFY(!picture.isNull());
        ZVAbout about;
        // The height is 22 and the width follows in whole numbers, multiplied before it is
        // divided: a picture of 250 by 100 gives 5500 / 100 = 55, where dividing first would give
        // 44.
        QCOMPARE(about.size(), QSize(picture.width() * 22 / picture.height(), 22));
        // Returns with the box open instead of blocking until it is closed, so the test can look
        // into it.
        QMessageBox* box = about.openDialog();
        // The images are compared pixel by pixel, so height and smoothing must be those of the
        // box. The detour over a pixmap puts the expected picture through the same conversion.
        const QImage expected = QPixmap::fromImage(picture).scaledToHeight(95, Qt::SmoothTransformation).toImage();
        QCOMPARE(box->iconPixmap().toImage(), expected);
        box->close();
    }

    // The close button's icon is drawn in the button's own text colour, whatever the theme paints the button with.
    void theAboutBoxCloseIconTakesTheButtonsTextColour_data()
    {
        QTest::addColumn<int>("theme");
        QTest::newRow("the maker's") << int(ZVTheme::Morvelt);
        QTest::newRow("Torvin's") << int(ZVTheme::Torvin);
    }
    void theAboutBoxCloseIconTakesTheButtonsTextColour()
    {
        QFETCH(int, theme);
        ZVThemeModel themes;
        ZVThemeApplier applier(&themes);
        // Fixes the light setting, so the result does not hang on the desktop that runs the test.
        applier.setSystemDark(false);
        themes.setTheme(ZVTheme(theme));
        // Dialog buttons carry icons as on a desktop whose style shows them.
        QApplication::setStyle(new DialogIconsStyle);
        // The style belongs to the whole application and would reach later tests. The guard puts
        // Fusion back even when a check returns early, and runs after the box is closed because it
        // is declared before it.
        const auto plainStyle = qScopeGuard([] { QApplication::setStyle(QStringLiteral("Fusion")); });
        ZVAbout about;
        QMessageBox* box = about.openDialog();
        const auto closeBox = qScopeGuard([box] { box->close(); });
        QPushButton* close = nullptr;
        for (QPushButton* button : box->findChildren<QPushButton*>()) {
            // Compared with the exact text, so a mnemonic sign in the label would leave the button
            // unfound and fail the check below.
            if (button->text() == QLatin1String("Close"))
                close = button;
        }
        QVERIFY(close);
        // Widgets get their final style and palette when shown, so colour and icon are read only
        // after this.
        QVERIFY(QTest::qWaitForWindowExposed(box));
        const QColor text = close->palette().color(QPalette::ButtonText);
        QVERIFY(!close->icon().isNull());
        const QImage icon = close->icon().pixmap(close->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
        int ink = 0;
        for (int y = 0; y < icon.height(); ++y) {
            for (int x = 0; x < icon.width(); ++x) {
                const QColor pixel = icon.pixelColor(x, y);
                // Pixels less than half opaque are the soft edges of the drawing and say little
                // about its colour.
                if (pixel.alpha() < 128)
                    continue;
                ++ink;
                // The differences of the three channels are added up. Beside black, a pixel of 10,
                // 10, 10 gives 30 and passes, while 16, 16, 16 gives 48 and fails.
                QVERIFY2(std::abs(pixel.red() - text.red()) + std::abs(pixel.green() - text.green())
                            + std::abs(pixel.blue() - text.blue())
                        < 48,
                    qPrintable(pixel.name() + QStringLiteral(" beside ") + text.name()));
            }
        }
        // An empty icon would go through the loop without one comparison, so some ink is required.
        QVERIFY(ink > 10);
    }

    void theFooterOfALoggedInEdition()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("beeldbank") }));
        QTRY_VERIFY(shell.root->scaffold()->findChild<ZVDesktop*>());
        auto* desktop = shell.root->scaffold()->findChild<ZVDesktop*>();
        // The panel's arrival is taken as the sign that the footer is filled; the list is read
        // after it.
        QTRY_VERIFY(tagsOf(desktop->footerComponents()).contains(QStringLiteral("zv-status-panel")));
        const QStringList shown = tagsOf(desktop->footerComponents());
        for (const char* tag : { "zv-build-version", "zv-status-panel", "zv-server-time", "zv-server-diskspace",
                 "zv-used-storage", "zv-mail-queue", "zv-session-keep-alive-handler", "zv-vertx-eventbus-indicator",
                 "zv-network-configuration-icon", "zv-development-indicator", "zv-batch-job-notifier",
                 "zv-chat-listener", "zv-about" })
            QVERIFY2(shown.contains(QString::fromLatin1(tag)), tag);
        // Dividers stand only between components, so thirteen components have twelve.
        QCOMPARE(desktop->footerDividerCount(), shown.size() - 1);
        // The status line takes the free width of the bar.
        QWidget* status = desktop->footerComponents().at(shown.indexOf(QStringLiteral("zv-status-panel")));
        QVERIFY(status->width() >= status->minimumWidth());
    }

    // The bar gives way around the status line's text and the build line's version: the legal notice after the
    // version goes first, then the version, then the status line fades. Its whole text is its tooltip while it
    // fades.
    void theVersionReadsWhole_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("version");
        QTest::newRow("wide, short status") << 1600 << "3 Mappen" << true;
        QTest::newRow("wide, long status") << 1600 << "1 Metadata-definitie, 1 Geselecteerd" << true;
        QTest::newRow("narrower, short status") << 1500 << "3 Mappen" << true;
        // The only row without room for both texts: the status line keeps its width and the
        // version gives way.
        QTest::newRow("narrower, long status") << 1500 << "1 Metadata-definitie, 1 Geselecteerd" << false;
    }
    void theVersionReadsWhole()
    {
        QFETCH(int, windowWidth);
        QFETCH(QString, status);
        QFETCH(bool, version);
        ShellFixture shell;
        // Sized before the login, so that the footer is laid out at this width from the start.
        shell.window->resize(windowWidth, 768);
        shell.root->resize(shell.window->size());
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("beeldbank") }));
        QTRY_VERIFY(shell.root->scaffold()->findChild<ZVDesktop*>());
        auto* desktop = shell.root->scaffold()->findChild<ZVDesktop*>();
        QTRY_VERIFY(tagsOf(desktop->footerComponents()).contains(QStringLiteral("zv-status-panel")));
        const QList<QWidget*> components = desktop->footerComponents();
        const QStringList tags = tagsOf(components);
        auto* build = qobject_cast<ZVBuildVersion*>(components.at(tags.indexOf(QStringLiteral("zv-build-version"))));
        auto* panel = qobject_cast<ZVStatusPanel*>(components.at(tags.indexOf(QStringLiteral("zv-status-panel"))));
        QVERIFY(build && panel);
        // The message below goes out under the id of the application activated here; the drain
        // lets it arrive before the panel is compared.
        shell.fixture.localBus->ApplicationEventHandling.FireApplicationActivate(QStringLiteral("definitions"));
        ZVStatusMessageMixin::statusMessageUpdate(QStringLiteral("definitions"), status);
        Microtasks::drain();
        QCOMPARE(panel->message(), status);

        // Describes the bar as "tag x+width" for each component at the moment of the call, so that
        // a failed check shows where the space went.
        const auto geometry = [&] {
            QStringList parts;
            for (qsizetype i = 0; i < components.size(); ++i)
                parts << QStringLiteral("%1 %2+%3")
                             .arg(tags.at(i))
                             .arg(components.at(i)->x())
                             .arg(components.at(i)->width());
            return parts.join(QStringLiteral(", "));
        };
        // The status line reads whole, the build line giving way for it.
        const int statusWidth = panel->fontMetrics().horizontalAdvance(status);
        QTRY_VERIFY2(panel->width() >= statusWidth, qPrintable(geometry()));
        // Where the bar has room for it, the version ends before the line starts to fade; the tooltip reads the line.
        const QString line = ZVBuildVersion::text();
        // The line up to and including the version: its position plus its length cuts off what
        // follows.
        const QString throughVersion
            = line.left(line.indexOf(ZVBuildVersion::version()) + ZVBuildVersion::version().size());
        const int versionEnd = build->fontMetrics().horizontalAdvance(throughVersion);
        if (version)
            QTRY_VERIFY2(build->width() - ZVFadingLine::fadeLength >= versionEnd,
                qPrintable(QStringLiteral("version ends at %1; ").arg(versionEnd) + geometry()));
        else
            QTRY_COMPARE(build->toolTip(), line);
        // The checks that follow use right(), which is the last column inside a widget: one at 0
        // with width 50 ends at 49, and its neighbour may start at 50.
        QVERIFY2(build->x() >= 0, qPrintable(geometry()));
        // Every component stays on the bar, none over the next.
        for (qsizetype i = 1; i < components.size(); ++i)
            QVERIFY2(components.at(i - 1)->geometry().right() < components.at(i)->x(), qPrintable(geometry()));
        QVERIFY2(components.last()->geometry().right() < desktop->footer()->width(), qPrintable(geometry()));
        // The expected tooltip follows the width measured now and not the row: empty when the text
        // fits, the whole text when it does not.
        const bool fits = panel->width() >= statusWidth;
        QCOMPARE(panel->toolTip(), fits ? QString() : status);
    }

    // Opening and closing a tab each fire more than one event or take more than one path, yet each
    // may cost the server just one request.
    void oneKeepAlivePerTabAction()
    {
        ShellFixture shell;
        QVERIFY(shell.login(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"),
            QStringLiteral("Torvin"), { QStringLiteral("beeldbank") }));
        auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
        QVERIFY(scaffold);
        const auto keepAlives
            = [&shell] { return requestsTo(shell.fixture.server, QStringLiteral("zv.authentication.keep.alive")); };
        // The handler has to be there before the tab opens, or it would miss the start. Its own
        // arrival sends nothing.
        QTRY_VERIFY(scaffold->findChild<QWidget*>(QStringLiteral("sessionKeepAliveHandler")));
        QCOMPARE(keepAlives(), 0);

        // Opening a tab fires a start and a tab change.
        scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = QStringLiteral("zv-chat-room-app") });
        // The container of the desktop in place; an earlier one may still wait for its deletion.
        const auto openContainer = [scaffold]() -> ZVTabbedApplicationContainer* {
            // The one with exactly one open tab is taken, which passes over a container without
            // tabs. Null means not yet, and the caller polls.
            for (auto* candidate : scaffold->findChildren<ZVTabbedApplicationContainer*>()) {
                if (candidate->openIds().size() == 1)
                    return candidate;
            }
            return nullptr;
        };
        QTRY_VERIFY_WITH_TIMEOUT(openContainer(), 10000);
        ZVTabbedApplicationContainer* container = openContainer();
        QTRY_COMPARE(keepAlives(), 1);
        // The wait above stops as soon as the count is 1. A full round trip gives a surplus
        // request time to arrive before the count is read again.
        QVERIFY(serverRoundTrip());
        QCOMPARE(keepAlives(), 1);

        // The tab's close button counts as a stop.
        QTest::mouseClick(container->tabs()->tab(0)->findChild<QWidget*>(QStringLiteral("closeTab")), Qt::LeftButton);
        // Uses the pointer fetched earlier, since the lookup finds only a container with one tab
        // and this one is now empty.
        QTRY_COMPARE(container->openIds().size(), 0);
        // The count runs on from the opening, so one request for the close makes 2.
        QTRY_COMPARE(keepAlives(), 2);
        QVERIFY(serverRoundTrip());
        QCOMPARE(keepAlives(), 2);
    }
};

// The tests make widgets, so they need the QApplication that this macro sets up when Qt Widgets is
// linked.
QTEST_MAIN(TstFooterDesktop)
#include "tst_footer_desktop.moc"
