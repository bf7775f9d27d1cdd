#include "application/zv_application_caption.h"
#include "application/zv_tabbed_application_container.h"
#include "core/flux/applications_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_vantle_flux/microtasks.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>
#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An application component that carries its caption.
class TestApp : public QLabel, public ZVApplicationComponentMixin
{
public:
    // The id comes out of the parameters the container passes to the factory, so a wrong id here
    // would show up in captions and object names.
    explicit TestApp(const JsonMapPtr& parameters)
        : QLabel(QStringLiteral("app"))
        , m_id(idFromParameters(parameters))
    {
        setObjectName(m_id);
    }
    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget*) const override
    {
        // Copies the id into the closure instead of capturing this, so the function can still be
        // called after the widget is gone. Id "a" gives "App a", which the caption in the tab
        // shows in capitals as "APP A".
        return [id = m_id]() -> QString { return QStringLiteral("App ") + id; };
    }

private:
    QString m_id;
};

// Builds the description that a start event carries. Without a parentId the tests expect a tab;
// with one they expect a slide-out over that parent. The unique key stays empty here, and it is
// open that fills it in from the id.
ZVApplicationInfo info(const QString& id, const QString& tag = QStringLiteral("zv-test-app"),
    const QString& unique = {}, const QString& pushValue = {}, std::optional<QString> parentId = {})
{
    return {
        .parentId = parentId, .componentId = id, .componentTag = tag, .componentUnique = unique, .pushValue = pushValue
    };
}

} // namespace

class TstZVTabbedApplicationContainer : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalEventBus> m_bus;
    // The container gets plain pointers to the bus and the store, so both have to outlive the
    // window.
    std::unique_ptr<ApplicationsStore> m_store;
    std::unique_ptr<QWidget> m_window;
    // Not owned here: it is made under m_window and goes with it, so the pointer is valid only
    // between init and cleanup.
    ZVTabbedApplicationContainer* m_container = nullptr;
    // Outlives single tests, as the test object is the same for all of them, which is why init
    // clears it.
    QStringList m_events;
    // The receiver named in all subscriptions. It stays for the whole run, while the handlers are
    // registered on a bus that is made anew for each test, so one test's handlers do not record
    // for the next.
    QObject m_recorder;

    // Each test application has a uniqueness key of its own unless one is given.
    void open(const QString& id, const QString& tag = QStringLiteral("zv-test-app"), const QString& unique = {})
    {
        // An empty key falls back to the id: open("a") uses key "a" and open("b") key "b", so two
        // calls with the same tag still give two tabs.
        m_bus->ApplicationEventHandling.FireApplicationStart(id, info(id, tag, unique.isEmpty() ? id : unique));
        // Runs the queued microtasks to their end, so a caller can compare events right after open
        // without turning the event loop.
        Microtasks::drain();
    }
    // Lets a step finish: microtasks first, then one turn of the event loop, then the microtasks
    // which that turn queued. Work that needs several turns or a timer may still be pending
    // afterwards, hence the polling checks in the tests.
    void settle()
    {
        Microtasks::drain();
        QCoreApplication::processEvents();
        Microtasks::drain();
    }
    // Keeps the store's own order, so a comparison checks order as well as content.
    QStringList storeIds() const
    {
        QStringList ids;
        for (const ZVOpenApplication& application : m_store->applications())
            ids << application.id;
        return ids;
    }

private Q_SLOTS:
    // The order matters: bus and store exist before the container that takes them, and the
    // scaffold model is provided on the window before the container looks for it.
    void init()
    {
        m_bus = std::make_unique<LocalEventBus>();
        m_store = std::make_unique<ApplicationsStore>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 600);
        // Without this provider the container's constructor throws, as
        // containerNeedsTheWindowModel checks.
        new ZVProvider<ZVScaffoldModel>(m_window.get(), [](QObject*) { return new ZVScaffoldModel; });
        // The factory chooses a widget by tag. It captures this and reads m_bus when called, so it
        // may only run while the fixture is set up.
        m_container = new ZVTabbedApplicationContainer(
            { .create = [this](const QString& tag, const JsonMapPtr& parameters) -> QWidget* {
                 // Two tags give the same widget, so a test can have applications that differ in
                 // tag and not in behaviour.
                 if (tag == u"zv-test-app" || tag == u"zv-other-app")
                     return new TestApp(parameters);
                 // Its parent application is closed while the panel is being made.
                 if (tag == u"zv-closing-slideout") {
                     // Fired from inside the factory, so the container receives the stop of "a"
                     // while it is still handling the start of the panel.
                     m_bus->ApplicationEventHandling.FireApplicationStop(QStringLiteral("a"));
                     return new QLabel(QStringLiteral("late"));
                 }
                 // A field and a button; or nothing to use, until a test adds it.
                 if (tag == u"zv-form-app" || tag == u"zv-bare-app") {
                     auto* app = new QWidget;
                     // Named after the componentId parameter, in line with TestApp, which also
                     // carries its id as object name.
                     app->setObjectName(parameters->value(QStringLiteral("componentId")).toText());
                     // For zv-bare-app the widget stays without layout and children, so it has
                     // nothing that could take the focus.
                     if (tag == u"zv-form-app") {
                         auto* layout = new QVBoxLayout(app);
                         layout->addWidget(new QLineEdit);
                         layout->addWidget(new QPushButton(QStringLiteral("Go")));
                     }
                     return app;
                 }
                 if (tag == u"zv-test-slideout")
                     return new QLabel(QStringLiteral("slide-out"));
                 // A form with a field and one button, as "<button>" or "<button>:disabled" after the colon.
                 if (tag.startsWith(u"zv-form-slideout:")) {
                     auto* panel = new QWidget;
                     auto* layout = new QVBoxLayout(panel);
                     layout->addWidget(new QLineEdit);
                     auto* button = new QPushButton(QStringLiteral("Cancel"));
                     // Splits the tag at its colons: "zv-form-slideout:cancelButton:disabled"
                     // gives the object name "cancelButton" and the state "disabled". With no
                     // third part the section is empty, which differs from "disabled", so the
                     // button is enabled. The label reads "Cancel" in all cases, so what tells the
                     // rows of the Escape test apart is the object name.
                     button->setObjectName(tag.section(u':', 1, 1));
                     button->setEnabled(tag.section(u':', 2, 2) != u"disabled");
                     // Stops the fixed id "f", so a panel with this tag has to be started under
                     // that id for its button to close it.
                     connect(button, &QPushButton::clicked, panel,
                         [this] { m_bus->ApplicationEventHandling.FireApplicationStop(QStringLiteral("f")); });
                     layout->addWidget(button);
                     return panel;
                 }
                 if (tag == u"zv-widening-slideout") {
                     auto* panel = new QWidget;
                     auto* layout = new QVBoxLayout(panel);
                     // No margins, so the outer panel is exactly as wide as the scaffold inside it
                     // and the width checks can compare against panelWidth.
                     layout->setContentsMargins(0, 0, 0, 0);
                     // The scaffold carries the same id, "w", under which the test starts the
                     // panel.
                     layout->addWidget(new ZVSlideoutScaffold({ .componentId = QStringLiteral("w") }));
                     return panel;
                 }
                 // A null widget means that the tag is unknown; the container then opens nothing
                 // and logs a critical message.
                 return nullptr;
             },
                .store = m_store.get(),
                .bus = m_bus.get() },
            m_window.get());
        // The window has no layout, so the container has to be given the window's size by hand.
        m_container->resize(900, 600);
        m_events.clear();
        auto& events = m_bus->ApplicationEventHandling;
        events.OnApplicationStarted(&m_recorder, "started",
            [this](const ZVApplicationStartedEvent& e) { m_events << "started:" + e.componentId; });
        events.OnApplicationStopped(&m_recorder, "stopped",
            [this](const ZVApplicationStoppedEvent& e) { m_events << "stopped:" + e.componentId; });
        events.OnApplicationActivate(&m_recorder, "activate",
            [this](const ZVApplicationActivateEvent& e) { m_events << "activate:" + e.componentId; });
        events.OnApplicationDeactivate(&m_recorder, "deactivate",
            [this](const ZVApplicationDeactivateEvent& e) { m_events << "deactivate:" + e.componentId; });
        // Recorded without an id, as the tests check when the tab change comes in the sequence;
        // the activate entry before it tells which tab it is.
        events.OnApplicationTabChanged(
            &m_recorder, "tab", [this](const ZVApplicationTabChangedEvent&) { m_events << "tabChanged"; });
        // Joins id and data, so a push of "42" to "a" reads "push:a:42" and one comparison covers
        // both.
        events.OnApplicationPush(&m_recorder, "push",
            [this](const ZVApplicationPushEvent& e) { m_events << "push:" + e.componentId + ":" + e.data.toText(); });
        events.OnApplicationInfoResponse(&m_recorder, "info",
            [this](const ZVApplicationInfoResponseEvent& e) { m_events << "info:" + e.componentId; });
        m_window->show();
        // Visibility, focus and the grabbed images all need a window that is really on screen, so
        // no test starts before it is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    // Takes down in the reverse order of init: the window and the container in it go first, while
    // the store and the bus they point to still exist.
    void cleanup()
    {
        m_window.reset();
        m_store.reset();
        m_bus.reset();
    }

    void launchOpensAnActiveTab()
    {
        open(QStringLiteral("a"));
        // Fixes the order: the tab is active and its change announced before the start is
        // reported, so a listener to the started event finds the application already in front.
        QCOMPARE(m_events, (QStringList { "activate:a", "tabChanged", "started:a" }));
        QCOMPARE(m_container->openIds(), QStringList { "a" });
        QCOMPARE(storeIds(), QStringList { "a" });
        QCOMPARE(m_store->activeApplicationId(), std::optional<QString>(QStringLiteral("a")));
        // The tab asks for the caption, the container answers for its application.
        auto* caption = m_container->tabs()->tab(0)->findChild<ZVApplicationCaption*>();
        QVERIFY(caption);
        // Polled, as the caption text reaches the tab through an exchange that may finish after
        // open returns.
        QTRY_COMPARE(caption->shownText(), QStringLiteral("APP A"));
    }

    // All rows start from the tabs a, b, c. The active tab is told first that it loses the
    // activation, then the stop is reported, and then the neighbour is activated. Closing b while
    // it is active gives c, which moves into its place; closing c gives b, as nothing is left to
    // its right.
    void closingAnActiveTabActivatesItsNeighbour_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("closed");
        QTest::addColumn<QString>("activeAfter");
        QTest::addColumn<QStringList>("events");
        QTest::newRow("middle gives the right-hand one")
            << QStringLiteral("b") << QStringLiteral("b") << QStringLiteral("c")
            << QStringList { "deactivate:b", "stopped:b", "activate:c", "tabChanged" };
        QTest::newRow("last gives the new last")
            << QStringLiteral("c") << QStringLiteral("c") << QStringLiteral("b")
            << QStringList { "deactivate:c", "stopped:c", "activate:b", "tabChanged" };
        QTest::newRow("first gives the second")
            << QStringLiteral("a") << QStringLiteral("a") << QStringLiteral("b")
            << QStringList { "deactivate:a", "stopped:a", "activate:b", "tabChanged" };
        // With c active, closing a yields a lone stop event: no deactivation, no activation and no
        // tab change, although the index of c drops from 2 to 1.
        QTest::newRow("a background tab leaves the active one")
            << QStringLiteral("c") << QStringLiteral("a") << QStringLiteral("c") << QStringList { "stopped:a" };
    }
    void closingAnActiveTabActivatesItsNeighbour()
    {
        QFETCH(QString, active);
        QFETCH(QString, closed);
        QFETCH(QString, activeAfter);
        QFETCH(QStringList, events);
        open(QStringLiteral("a"));
        open(QStringLiteral("b"));
        open(QStringLiteral("c"));
        // The last opened tab, c, is active at this point, so rows that need a or b have to switch
        // first. The events of that switch are cleared below.
        m_container->activateApplication(active);
        settle();
        m_events.clear();

        // Relies on openIds and the tab bar having the same order, so an id's position is also its
        // tab index.
        QWidget* tab = m_container->tabs()->tab(m_container->openIds().indexOf(closed));
        QTest::mouseClick(tab->findChild<QWidget*>(QStringLiteral("closeTab")), Qt::LeftButton);
        settle();
        QCOMPARE(m_events, events);
        QCOMPARE(m_container->activeId(), activeAfter);
        // Compared by position after the removal, which catches an index that was not shifted when
        // a tab to its left went away.
        QCOMPARE(m_container->tabs()->currentIndex(), m_container->openIds().indexOf(activeAfter));
        QVERIFY(!m_container->openIds().contains(closed));
        QTRY_COMPARE(m_store->activeApplicationId(), std::optional<QString>(activeAfter));
        QVERIFY(!storeIds().contains(closed));
    }

    void closingTheOnlyTabLeavesNoneActive()
    {
        open(QStringLiteral("a"));
        m_events.clear();
        // Closes through the bus instead of the close button, so this covers the other way an
        // application can be stopped.
        m_bus->ApplicationEventHandling.FireApplicationStop(QStringLiteral("a"));
        settle();
        // No neighbour is left, so neither an activation nor a tab change may follow the stop.
        QCOMPARE(m_events, (QStringList { "deactivate:a", "stopped:a" }));
        QVERIFY(m_container->openIds().isEmpty());
        // The store must hold no value at all, not an empty id.
        QTRY_VERIFY(!m_store->activeApplicationId());
        QVERIFY(m_store->applications().isEmpty());
    }

    void clickingATabMovesTheActivation()
    {
        open(QStringLiteral("a"));
        open(QStringLiteral("b"));
        m_events.clear();
        QWidget* bar = m_container->tabs()->tabBar();
        QWidget* first = m_container->tabs()->tab(0);
        // The click goes to the bar and not to the tab widget, so a point 10 pixels into the first
        // tab has to be converted to the bar's coordinates. Tab b was opened last and is active,
        // so the click really moves the activation.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(first->mapTo(bar, QPoint(10, 10))));
        settle();
        QCOMPARE(m_events, (QStringList { "deactivate:b", "activate:a", "tabChanged" }));
        QCOMPARE(m_store->activeApplicationId(), std::optional<QString>(QStringLiteral("a")));
    }

    void captionsThatDoNotFitKeepTheirBeginning_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("cut");
        QTest::newRow("all fit") << QStringList { "b", "userssettings" } << QStringList {};
        // More tabs than the bar holds at their least width: it moves them along, the short captions show whole,
        // the long ones are cut to the least width.
        const QStringList many { "b", "chat", "userssettings", "shopordersoverviewofeverybranch",
            "batchjobassignmentsofthismonth", "importdefinitionsforthecatalogue", "customersoverviewbyregionandbranch",
            "metadatadefinitionsofallclasses" };
        // Of the eight ids, mid(3) leaves out "b", "chat" and "userssettings", which show whole,
        // and names the other five as cut.
        QTest::newRow("more tabs than the bar holds") << many << many.mid(3);
    }

    // A caption that does not fit its tab shows its beginning and ends in an ellipsis within the tab, and reads whole
    // in its tooltip; one that fits shows whole and centred, without tooltip.
    void captionsThatDoNotFitKeepTheirBeginning()
    {
        QFETCH(QStringList, ids);
        QFETCH(QStringList, cut);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        for (const QString& id : ids)
            open(id);
        settle();
        // The ids are distinct and opened in order, so a position in ids is also the index of the
        // tab.
        const auto captionOf
            = [this](int index) { return m_container->tabs()->tab(index)->findChild<ZVApplicationCaption*>(); };
        // Waits until all captions have arrived before measuring. shownText gives the whole
        // caption even where the tab cuts it, so it cannot tell what is drawn; the label's own
        // text is read for that further down.
        QTRY_VERIFY(std::all_of(ids.cbegin(), ids.cend(), [&](const QString& id) {
            const ZVApplicationCaption* caption = captionOf(int(ids.indexOf(id)));
            return caption && caption->shownText() == QStringLiteral("APP ") + id.toUpper();
        }));

        // The first and the last column with ink.
        const auto inkReach = [](const QImage& image) {
            // The corner pixel stands for the background, so this works only while no text reaches
            // the corner. A difference in lightness above 60, on a scale of 0 to 255, counts as
            // ink, which leaves out the faint edges of smoothed letters.
            const QColor background(image.pixel(0, 0));
            const auto inked = [&](int x) {
                for (int y = 0; y < image.height(); ++y) {
                    const QColor c(image.pixel(x, y));
                    if (std::abs(c.lightness() - background.lightness()) > 60)
                        return true;
                }
                return false;
            };
            // If nothing is drawn, first runs up to the width and last stays at width - 1: a blank
            // image 100 pixels wide gives 100 and 99, which fails the position check below instead
            // of passing as text.
            int first = 0;
            while (first < image.width() && !inked(first))
                ++first;
            int last = image.width() - 1;
            while (last > first && !inked(last))
                --last;
            return std::pair(first, last);
        };
        const QChar ellipsis(0x2026);
        for (int index = 0; index < int(ids.size()); ++index) {
            ZVApplicationCaption* caption = captionOf(index);
            const QString whole = QStringLiteral("APP ") + ids.at(index).toUpper();
            const QLabel* text = caption->findChild<QLabel*>();
            QVERIFY(text);
            const QString shown = text->text();
            const int advance = text->fontMetrics().horizontalAdvance(shown);
            QVERIFY2(advance <= caption->width(), qPrintable(shown));
            // The whole of what it shows is drawn, centred.
            const auto [first, last] = inkReach(caption->grab().toImage());
            // Where centred text has to begin. A caption 100 wide with a text of 60 gives left =
            // 20, so ink is expected from about 20 to 80. The 3 pixels of tolerance allow for the
            // blank space that glyphs have at their sides.
            const int left = (caption->width() - advance) / 2;
            QVERIFY2(std::abs(first - left) <= 3 && std::abs(last - (left + advance)) <= 3,
                qPrintable(QStringLiteral("%1: ink %2..%3, text %4..%5")
                               .arg(shown)
                               .arg(first)
                               .arg(last)
                               .arg(left)
                               .arg(left + advance)));
            if (cut.contains(ids.at(index))) {
                // Removes the ellipsis and requires the rest to be the beginning of the whole
                // caption; the size check rejects a label that shows nothing but the ellipsis.
                QVERIFY2(shown.endsWith(ellipsis) && whole.startsWith(shown.chopped(1)) && shown.size() > 1,
                    qPrintable(shown));
                QTRY_COMPARE(caption->toolTip(), whole);
            } else {
                QCOMPARE(shown, whole);
                QCOMPARE(caption->toolTip(), QString());
            }
        }
    }

    void infoRequestIsAnsweredForItsIdentifier()
    {
        // No application "x" is open, and the request must still get an answer that carries its
        // identifier.
        m_bus->ApplicationEventHandling.FireApplicationInfoRequest(QStringLiteral("x"));
        settle();
        QCOMPARE(m_events, QStringList { "info:x" });
    }

    void sameApplicationAgainIsBroughtForwardWithItsPush()
    {
        open(QStringLiteral("a"), QStringLiteral("zv-test-app"), QStringLiteral("imagebank"));
        open(QStringLiteral("b"), QStringLiteral("zv-other-app"));
        m_events.clear();
        // Fired directly, since open has no argument for a push value. The tag and the key match
        // those of "a", so no tab is added for "n".
        m_bus->ApplicationEventHandling.FireApplicationStart(QStringLiteral("n"),
            info(
                QStringLiteral("n"), QStringLiteral("zv-test-app"), QStringLiteral("imagebank"), QStringLiteral("42")));
        settle();
        QCOMPARE(m_container->openIds(), (QStringList { "a", "b" }));
        // The push goes to the open application "a", while the started event names the requested
        // id "n", so whoever asked for "n" still gets an answer. The push comes after the
        // activation, when the application is already in front.
        QCOMPARE(m_events, (QStringList { "deactivate:b", "activate:a", "tabChanged", "push:a:42", "started:n" }));

        // Another uniqueness key is another application.
        open(QStringLiteral("d"), QStringLiteral("zv-test-app"), QStringLiteral("dna"));
        // The tag is the same as that of "a" and the key differs, so both parts together decide
        // whether an application counts as already open.
        QCOMPARE(m_container->openIds(), (QStringList { "a", "b", "d" }));
    }

    void slideOutOpensOverItsApplication()
    {
        open(QStringLiteral("a"));
        open(QStringLiteral("b"));
        m_events.clear();
        // The event is addressed to the parent "a", and the info carries the panel's own id "s"
        // with "a" as its parentId. Tab b is in front here, so the start also has to bring a
        // forward.
        m_bus->ApplicationEventHandling.FireApplicationStart(QStringLiteral("a"),
            info(QStringLiteral("s"), QStringLiteral("zv-test-slideout"), {}, {}, QStringLiteral("a")));
        settle();
        // A slide-out is no tab: it is reached through component and must not appear in openIds.
        QCOMPARE(m_container->openIds(), (QStringList { "a", "b" }));
        QWidget* slideout = m_container->component(QStringLiteral("s"));
        QVERIFY(slideout);
        QCOMPARE(m_container->activeId(), QStringLiteral("a"));
        QTRY_VERIFY(slideout->isVisible());
        // Only the last entry is compared, since bringing a forward records events of its own
        // before the start is reported.
        QCOMPARE(m_events.last(), QStringLiteral("started:s"));

        m_bus->ApplicationEventHandling.FireApplicationStop(QStringLiteral("s"));
        settle();
        QVERIFY(!m_container->component(QStringLiteral("s")));
        QCOMPARE(m_events.last(), QStringLiteral("stopped:s"));
        QCOMPARE(m_container->openIds(), (QStringList { "a", "b" }));
    }

    // Escape in the open panel is its Cancel or Close where one is offered; the panel has the keyboard at once.
    void escapeClosesThePanel_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("inField");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Cancel, from the field") << "zv-form-slideout:cancelButton" << true << true;
        // With inField false the test leaves the focus where opening the panel put it, which
        // checks that Escape works without a click into the panel first.
        QTest::newRow("Cancel, as the panel opened") << "zv-form-slideout:cancelButton" << false << true;
        QTest::newRow("Close") << "zv-form-slideout:closeButton" << true << true;
        QTest::newRow("Cancel not offered now") << "zv-form-slideout:cancelButton:disabled" << true << false;
        // The button still reads "Cancel" but is named saveButton, so Escape must go by the name
        // and leave the panel open.
        QTest::newRow("no such button") << "zv-form-slideout:saveButton" << true << false;
    }
    void escapeClosesThePanel()
    {
        QFETCH(QString, tag);
        QFETCH(bool, inField);
        QFETCH(bool, closes);
        open(QStringLiteral("a"));
        m_window->activateWindow();
        // Qt reports a focus widget only while one of the application's windows is active, so the
        // focus checks below depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_bus->ApplicationEventHandling.FireApplicationStart(
            QStringLiteral("a"), info(QStringLiteral("f"), tag, {}, {}, QStringLiteral("a")));
        settle();
        QWidget* panel = m_container->component(QStringLiteral("f"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isVisible());
        // The focus widget may be null until the panel has taken the focus, so that is tested
        // before asking whether it lies in the panel.
        QTRY_VERIFY(QApplication::focusWidget() && (QApplication::focusWidget() == panel
                        || panel->isAncestorOf(QApplication::focusWidget())));
        if (inField)
            panel->findChild<QLineEdit*>()->setFocus();
        m_events.clear();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        settle();
        // A closed panel shows in two ways: the stop event of "f" is recorded, and component no
        // longer finds it. Both must agree with the row.
        QCOMPARE(m_events.contains(QStringLiteral("stopped:f")), closes);
        QCOMPARE(m_container->component(QStringLiteral("f")) == nullptr, closes);
    }

    // Widened to full width and back, the panel stays against the page's right edge, never past it.
    void slideOutThatWidensStaysInsideItsPage()
    {
        open(QStringLiteral("a"));
        m_bus->ApplicationEventHandling.FireApplicationStart(QStringLiteral("a"),
            info(QStringLiteral("w"), QStringLiteral("zv-widening-slideout"), {}, {}, QStringLiteral("a")));
        settle();
        QWidget* slideout = m_container->component(QStringLiteral("w"));
        QVERIFY(slideout);
        auto* scaffold = slideout->findChild<ZVSlideoutScaffold*>();
        QVERIFY(scaffold);
        QWidget* page = slideout->parentWidget();
        QTRY_VERIFY(slideout->isVisible());
        // QRect::right is x + width - 1, so the last column of the page is page width - 1. On a
        // page 900 wide, a panel of 400 sits at x = 500 and its right is 899.
        const auto fitsAtRight = [&](int width) {
            return slideout->width() == width && slideout->geometry().right() == page->width() - 1;
        };
        QTRY_VERIFY(fitsAtRight(ZVSlideoutScaffold::panelWidth));

        scaffold->setFullWidth(true);
        // Polled, as the panel may reach its new width and position over several turns of the
        // event loop.
        QTRY_VERIFY(fitsAtRight(std::min(page->width(), m_window->width())));
        QCOMPARE(slideout->x(), page->width() - slideout->width());

        scaffold->setFullWidth(false);
        QTRY_VERIFY(fitsAtRight(ZVSlideoutScaffold::panelWidth));
    }

    // The application is asked to close while its panel is being made: the panel goes with it.
    void slideOutOfAnApplicationClosingMeanwhileStopsWithIt()
    {
        open(QStringLiteral("a"));
        open(QStringLiteral("b"));
        settle();
        m_events.clear();
        m_bus->ApplicationEventHandling.FireApplicationStart(QStringLiteral("a"),
            info(QStringLiteral("s"), QStringLiteral("zv-closing-slideout"), {}, {}, QStringLiteral("a")));
        settle();
        QCOMPARE(m_container->openIds(), QStringList { "b" });
        QVERIFY(!m_container->component(QStringLiteral("s")));
        // indexOf gives -1 for a missing entry, which would pass as earlier than anything, so the
        // presence of "stopped:s" is checked before the order. If "stopped:a" were missing, the
        // comparison with -1 would fail.
        const qsizetype panelStopped = m_events.indexOf(QStringLiteral("stopped:s"));
        QVERIFY(panelStopped >= 0);
        QVERIFY(panelStopped < m_events.indexOf(QStringLiteral("stopped:a")));
    }

    void newTabTakesTheKeys_data()
    {
        // "from" says what holds the keyboard focus when the start arrives, or what the user does
        // during it; "taken" says whether the shown tab's first field ends up with the focus.
        QTest::addColumn<QString>("from");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a button beside the tabs") << "button" << true;
        QTest::newRow("a field in the tab that goes") << "tab" << true;
        QTest::newRow("a field beside the tabs that the user types in") << "field" << false;
        QTest::newRow("a button of the application, brought forward again") << "again" << false;
        QTest::newRow("a click beside the tabs before the new one shows") << "click" << false;
    }

    // A start gives the keys to the first control of the tab that shows, as the user's own open wants; one that comes
    // by itself leaves them with a field the user types in that stays on screen, and where the user took them
    // meanwhile.
    void newTabTakesTheKeys()
    {
        QFETCH(QString, from);
        QFETCH(bool, taken);
        // Children of the window and not of the container, so they stay on screen when the tab
        // changes. They are shown by hand, because a child added to a visible window stays hidden
        // otherwise.
        auto* field = new QLineEdit(m_window.get());
        auto* button = new QPushButton(QStringLiteral("Beside"), m_window.get());
        field->show();
        button->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        open(QStringLiteral("a"), QStringLiteral("zv-form-app"));
        QWidget* first = m_container->component(QStringLiteral("a"))->findChild<QLineEdit*>();
        // The first start is done with the keys before they are put anywhere else: a slow run would hand them on
        // after that.
        QTRY_COMPARE(QApplication::focusWidget(), first);

        // For "tab" and "click" the focus starts in the field of tab a, which disappears once the
        // new tab comes to the front.
        QWidget* keys = from == u"button" ? button
            : from == u"field"            ? field
            : from == u"again"            ? m_container->component(QStringLiteral("a"))->findChild<QPushButton*>()
                                          : first;
        keys->setFocus();
        settle();
        // Used as the uniqueness key of the start below. "a" matches the open application, so that
        // one is brought forward and "n" gets no tab; "b" matches nothing, so "n" opens as a
        // second tab.
        const QString opened = from == u"again" ? QStringLiteral("a") : QStringLiteral("b");
        m_bus->ApplicationEventHandling.FireApplicationStart(
            QStringLiteral("n"), info(QStringLiteral("n"), QStringLiteral("zv-form-app"), opened));
        // Runs the microtasks but no turn of the event loop, so the click below falls between the
        // start being handled and the new tab showing.
        Microtasks::drain();
        if (from == u"click") {
            QTest::mouseClick(button, Qt::LeftButton);
            // The click moved the focus to the button, so that is where it must still be at the
            // end.
            keys = button;
        }
        settle();
        QTRY_COMPARE(m_container->activeId(), from == u"again" ? QStringLiteral("a") : QStringLiteral("n"));
        QWidget* shown = m_container->component(m_container->activeId());
        QTRY_VERIFY(shown->isVisible());
        settle();
        QCOMPARE(QApplication::focusWidget(), taken ? shown->findChild<QLineEdit*>() : keys);
    }

    void closedPanelGivesTheKeysToItsOpenerMadeAnew_data()
    {
        // The turns of the event loop before the application draws its Edit button anew; -1 for never.
        QTest::addColumn<int>("turns");
        // What the user did meanwhile: nothing, "moved" the keys elsewhere, or "typed" where they were.
        QTest::addColumn<QString>("meanwhile");
        QTest::newRow("drawn anew at once") << 0 << QString();
        QTest::newRow("drawn anew once its data comes, long after") << 40 << QString();
        QTest::newRow("not drawn again") << -1 << QString();
        QTest::newRow("the keys taken elsewhere meanwhile") << 40 << QStringLiteral("moved");
        QTest::newRow("typed into the field that held them meanwhile") << 40 << QStringLiteral("typed");
    }

    // The Edit button that opened a panel goes while the panel is open and is made anew once the application has
    // what it draws it from: the keys wait on the application's first control and go to the new button when it
    // shows, however long the application takes, unless the user moved them or typed meanwhile.
    void closedPanelGivesTheKeysToItsOpenerMadeAnew()
    {
        QFETCH(int, turns);
        QFETCH(QString, meanwhile);
        open(QStringLiteral("a"), QStringLiteral("zv-form-app"));
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        QWidget* app = m_container->component(QStringLiteral("a"));
        QWidget* first = app->findChild<QLineEdit*>();
        QWidget* go = app->findChild<QPushButton*>();
        // A holder inside the application's layout, so the second Edit button can appear where the
        // first one was.
        auto* slot = new QWidget;
        auto* slotLayout = new QHBoxLayout(slot);
        app->layout()->addWidget(slot);
        auto* opener = new QPushButton(QStringLiteral("Edit"));
        slotLayout->addWidget(opener);
        QTRY_VERIFY(opener->isVisible());
        opener->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), opener);

        m_bus->ApplicationEventHandling.FireApplicationStart(QStringLiteral("a"),
            info(QStringLiteral("f"), QStringLiteral("zv-form-slideout:cancelButton"), {}, {}, QStringLiteral("a")));
        settle();
        QWidget* panel = m_container->component(QStringLiteral("f"));
        QVERIFY(panel);
        QTRY_VERIFY(panel->isAncestorOf(QApplication::focusWidget()));
        // Deleted while the panel is open, so on closing there is no widget left to give the focus
        // back to.
        delete opener;
        m_bus->ApplicationEventHandling.FireApplicationStop(QStringLiteral("f"));
        settle();
        // The field serves as a place to wait until a new opener appears, and in the rows without
        // one it keeps the focus.
        QCOMPARE(QApplication::focusWidget(), first);
        if (meanwhile == u"moved")
            go->setFocus();
        else if (meanwhile == u"typed")
            QTest::keyClick(first, Qt::Key_A);

        // With turns at -1 or 0 the loop does not run; the two differ below, where 0 still makes a
        // new button and -1 makes none.
        for (int i = 0; i < turns; ++i)
            QCoreApplication::processEvents();
        // Stays null when no button is made, which the final comparison uses to expect the field.
        QPointer<QPushButton> again;
        if (turns >= 0) {
            again = new QPushButton(QStringLiteral("Edit"));
            slotLayout->addWidget(again);
            QTRY_VERIFY(again->isVisible());
        }
        settle();
        // The expected holder: Go if the user moved the focus there, the new button if the user
        // did nothing and one was made, and otherwise the field, either because the user typed in
        // it or because no button came.
        QCOMPARE(QApplication::focusWidget(),
            meanwhile == u"moved"              ? go
                : meanwhile.isEmpty() && again ? again.data()
                                               : first);
    }

    void applicationWithoutControlsGetsTheKeysAtItsFirst_data()
    {
        QTest::addColumn<bool>("keysMovedMeanwhile");
        QTest::newRow("the keys still on its tab") << false;
        QTest::newRow("the keys taken elsewhere meanwhile") << true;
    }

    // Nothing to use yet: the tab bar holds the keys on the new tab, and the application's first control takes them
    // as it shows, unless the user took them elsewhere meanwhile.
    void applicationWithoutControlsGetsTheKeysAtItsFirst()
    {
        QFETCH(bool, keysMovedMeanwhile);
        auto* beside = new QPushButton(QStringLiteral("Beside"), m_window.get());
        beside->show();
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        beside->setFocus();
        open(QStringLiteral("a"), QStringLiteral("zv-bare-app"));
        // Checked before the button is added, so the test knows that the focus waits on the tab
        // bar and did not simply stay on the button beside it.
        QTRY_COMPARE(QApplication::focusWidget(), m_container->tabs()->tabBar());
        if (keysMovedMeanwhile)
            beside->setFocus();

        // Added and shown after the start has finished, in the way content appears once an
        // application has loaded.
        auto* late = new QPushButton(QStringLiteral("Loaded"), m_container->component(QStringLiteral("a")));
        late->show();
        settle();
        // The cast gives both sides of the comparison the same type, a pointer to QWidget.
        QCOMPARE(QApplication::focusWidget(), keysMovedMeanwhile ? static_cast<QWidget*>(beside) : late);
    }

    void unknownTagOpensNothing()
    {
        // Has to come before the start that logs the message. It also makes the message mandatory,
        // as Qt Test fails a test whose announced message never arrives.
        QTest::ignoreMessage(QtCriticalMsg, "No component for zv-nope");
        open(QStringLiteral("z"), QStringLiteral("zv-nope"));
        QVERIFY(m_container->openIds().isEmpty());
        // A start that fails must not be reported as started, nor leave an activation behind.
        QVERIFY(m_events.isEmpty());
    }

    void containerNeedsTheWindowModel()
    {
        QWidget bare;
        try {
            // The factory is left out, since the constructor has to fail on the missing model
            // before any component is asked for. If it does not throw, QFAIL ends the test.
            ZVTabbedApplicationContainer container({ .store = m_store.get(), .bus = m_bus.get() }, &bare);
            QFAIL("made without a scaffold model");
        } catch (const ZVProviderNotFound& error) {
            QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Provider not found: ZVScaffoldModel"));
        }
    }
};

// Supplies a main function with a QApplication, which the widgets need. The moc output is included
// after it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TstZVTabbedApplicationContainer)
#include "tst_zv_tabbed_application_container.moc"
