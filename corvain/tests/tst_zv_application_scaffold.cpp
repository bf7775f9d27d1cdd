/*
 * Tests the frame around an application: its app bar, drawer, side panel, floating button and
 * caption. The frame looks up a window-wide model through a provider above it and passes its open
 * state on to that model, which tells its listeners in a microtask. Hence the recurring order of
 * acting, calling Microtasks::drain() and then checking. A test that needs a window makes its own,
 * so no open state passes from one to the next.
 */
#include "application/zv_application_caption.h"
#include "application/zv_application_scaffold.h"
#include "core/io/local_event_bus.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_vantle_flux/microtasks.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

class CaptionedApp : public ZVApplicationComponentMixin
{
public:
    [[nodiscard]] QString id() const override { return QStringLiteral("app"); }
    [[nodiscard]] std::function<QString()> caption(QWidget*) const override
    {
        return [] { return QStringLiteral("Bestanden"); };
    }
};

// A window with the window-wide scaffold model provided above the frame's parent.
struct Window
{
    // root comes first because members are built in order of declaration and the provider's
    // constructor is given its address.
    QWidget root;
    ZVProvider<ZVScaffoldModel>* provider;
    Window()
        : provider(new ZVProvider<ZVScaffoldModel>(&root, [](QObject*) { return new ZVScaffoldModel; }))
    {
        root.resize(800, 700);
    }
    ZVScaffoldModel* model() const { return provider->value(); }
};

} // namespace

class TstZVApplicationScaffold : public QObject
{
    Q_OBJECT

    CaptionedApp m_app;

private Q_SLOTS:
    void frameNeedsTheWindowModel()
    {
        QWidget bare;
        try {
            ZVApplicationScaffold scaffold({ .application = &m_app }, &bare);
            // Reached only when the constructor did not throw; QFAIL then records the failure and
            // leaves the function.
            QFAIL("made without a scaffold model");
        } catch (const ZVProviderNotFound& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Provider not found: ZVScaffoldModel"));
        }
    }

    void modelTellsOnlyOfChangesAfterTheTask()
    {
        ZVScaffoldModel model;
        QSignalSpy changed(&model, &ZVChangeNotifier::changed);
        // The drawer is closed from the start, so this changes nothing and no signal may follow,
        // not even after the drain.
        model.setDrawerOpen(false);
        Microtasks::drain();
        QCOMPARE(changed.count(), 0);
        model.setDrawerOpen(true);
        QCOMPARE(changed.count(), 0);
        Microtasks::drain();
        QCOMPARE(changed.count(), 1);
        // Setting the same value twice within one task gives one signal: the count goes from 1 to
        // 2, not to 3.
        model.setSlideoutOpen(true);
        model.setSlideoutOpen(true);
        Microtasks::drain();
        QCOMPARE(changed.count(), 2);
    }

    void menuIconOpensTheDrawerOnlyWhenEnabled()
    {
        Window window;
        // Counts the calls of the builder, which shows at the end when the content is made.
        int made = 0;
        const auto drawer = [&made]() -> QWidget* {
            ++made;
            auto* menu = new QLabel(QStringLiteral("menu"));
            menu->setObjectName(QStringLiteral("menu"));
            return menu;
        };
        // A drawer builder alone is not enough. Without menuIconEnabled the menu control is no
        // button, and openDrawer() called from code makes no content either.
        auto* inactive = new ZVApplicationScaffold({ .application = &m_app, .drawer = drawer }, &window.root);
        QVERIFY(!qobject_cast<ZVIconButton*>(inactive->menuControl()));
        inactive->openDrawer();
        QVERIFY(!inactive->drawerContent());
        delete inactive;

        auto* scaffold = new ZVApplicationScaffold(
            { .application = &m_app, .drawer = drawer, .menuIconEnabled = true }, &window.root);
        scaffold->resize(800, 700);
        window.root.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window.root));
        auto* button = qobject_cast<ZVIconButton*>(scaffold->menuControl());
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(scaffold->isDrawerOpen());
        QVERIFY(scaffold->drawerContent());
        // The frame is open as soon as the click returns; the window's model is read after the
        // drain.
        Microtasks::drain();
        QVERIFY(window.model()->isDrawerOpen());
        // What lives in the drawer sees a model of its own, both flags false.
        auto* inner = ZVProvider<ZVScaffoldModel>::maybeOf(scaffold->drawerContent());
        QVERIFY(inner && inner != window.model());
        QVERIFY(!inner->isDrawerOpen());

        scaffold->doCloseDrawerOrSlideout();
        Microtasks::drain();
        QVERIFY(!scaffold->isDrawerOpen());
        QVERIFY(!window.model()->isDrawerOpen());
        QTest::mouseClick(button, Qt::LeftButton);
        // The builder ran once for each of the two openings and not at all for the frame without a
        // menu icon. Content is made anew after a close, so state kept inside it does not come
        // back.
        QCOMPARE(made, 2);
    }

    void sidePanelOpensByItselfAndOnlyWhenNew()
    {
        Window window;
        QList<bool> told;
        auto* first = new QLabel(QStringLiteral("panel"));
        auto* scaffold = new ZVApplicationScaffold(
            { .application = &m_app, .slideout = first, .onSlideoutChanged = [&told](bool open) { told << open; } },
            &window.root);
        scaffold->resize(800, 700);
        window.root.show();
        // Nothing asks for the panel here: a frame that is made with one opens it by itself,
        // possibly some passes of the event loop later, hence the check that waits.
        QTRY_VERIFY(scaffold->isSlideoutOpen());
        QCOMPARE(told, QList<bool> { true });
        Microtasks::drain();
        QVERIFY(window.model()->isSlideoutOpen());

        scaffold->doCloseDrawerOrSlideout();
        // Handing over the same widget again must not reopen a panel that has been closed. A
        // different widget, below, does open it, which gives the third entry in the list.
        scaffold->setSlideout(first);
        Microtasks::drain();
        QVERIFY(!scaffold->isSlideoutOpen());

        scaffold->setSlideout(new QLabel(QStringLiteral("other")));
        Microtasks::drain();
        QVERIFY(scaffold->isSlideoutOpen());
        QCOMPARE(told, (QList<bool> { true, false, true }));
    }

    void floatingButtonStraddlesTheBody_data()
    {
        QTest::addColumn<double>("snackBar");
        QTest::addColumn<double>("bottomSheet");
        QTest::addColumn<double>("frameHeight");
        QTest::addColumn<double>("y");
        // The button is centred on the upper edge of the body and then raised by 10: 56 - 28 - 10
        // = 18.
        QTest::newRow("plain") << 0.0 << 0.0 << 700.0 << 18.0;
        // The snack bar takes its height, the whole button and 16 more off: the result is -74,
        // higher up than the plain 18.
        QTest::newRow("snack bar lifts it") << 48.0 << 0.0 << 700.0 << 56.0 - 48 - 56 - 16 - 10;
        // The sheet takes off its full height, but the button stays centred on the edge: -82.
        QTest::newRow("bottom sheet lifts it") << 0.0 << 100.0 << 700.0 << 56.0 - 100 - 28 - 10;
        // The button must end 10 above the lower edge of the frame: 60 - 56 - 10 = -6, which is
        // less than 18 and so wins.
        QTest::newRow("low frame keeps it inside") << 0.0 << 0.0 << 60.0 << 60.0 - 56 - 10;
        // std::min(18.0, NaN) gives 18, so a minimum taken in that order would lose the NaN and
        // fail this row.
        QTest::newRow("NaN spreads") << 0.0 << 0.0 << double(NAN) << double(NAN);
    }
    void floatingButtonStraddlesTheBody()
    {
        QFETCH(double, snackBar);
        QFETCH(double, bottomSheet);
        QFETCH(double, frameHeight);
        QFETCH(double, y);
        const QPointF at = ZVApplicationScaffold::floatingButtonPosition({ .contentTop = 56,
            .buttonWidth = 56,
            .buttonHeight = 56,
            .frameWidth = 800,
            .frameHeight = frameHeight,
            .snackBarHeight = snackBar,
            .bottomSheetHeight = bottomSheet });
        // Centred across the frame: (800 - 56) / 2. The rows do not change the width.
        QCOMPARE(at.x(), 372.0);
        if (std::isnan(y))
            QVERIFY(std::isnan(at.y()));
        else
            QCOMPARE(at.y(), y);
    }

    void captionShowsOnlyItsOwnAnswer()
    {
        LocalEventBus bus;
        QStringList requests;
        QObject owner;
        bus.ApplicationEventHandling.OnApplicationCaptionRequest(&owner, "record",
            [&requests](const ZVApplicationCaptionRequestEvent& event) { requests << event.componentId; });
        // The caption asks for its text by itself once it is made. The request reaches the
        // recorder during the drain, so it is looked at after that.
        ZVApplicationCaption caption(QStringLiteral("c1"), true, true, &bus);
        QCOMPARE(caption.height(), 56);
        Microtasks::drain();
        QCOMPARE(requests, QStringList { QStringLiteral("c1") });
        QVERIFY(!caption.hasCaption());

        // Answers for other components come over the same bus, so the caption has to compare the
        // id: the one for c2 leaves it without a text.
        bus.ApplicationEventHandling.FireApplicationCaptionResponse(
            QStringLiteral("c2"), [] { return QStringLiteral("ander"); });
        Microtasks::drain();
        QVERIFY(!caption.hasCaption());
        QCOMPARE(caption.shownText(), QString());

        bus.ApplicationEventHandling.FireApplicationCaptionResponse(
            QStringLiteral("c1"), [] { return QStringLiteral("Gebruikers"); });
        Microtasks::drain();
        QCOMPARE(caption.shownText(), QStringLiteral("GEBRUIKERS"));
        // The height is the same as before the answer, so a caption that arrives late does not
        // move what lies below it.
        QCOMPARE(caption.height(), 56);
    }

    void appBarShowsTheCaption()
    {
        Window window;
        ZVApplicationScaffold scaffold({ .application = &m_app }, &window.root);
        auto* title = scaffold.findChild<ZVHeading*>(QStringLiteral("title"));
        QVERIFY(title);
        // The title is the text given by the application's function and keeps its case, whereas
        // the caption in the test above is shown in capitals.
        QCOMPARE(title->shownText(), QStringLiteral("Bestanden"));
        QCOMPARE(scaffold.appBar()->height(), 56);
    }
};

QTEST_MAIN(TstZVApplicationScaffold)
#include "tst_zv_application_scaffold.moc"
