/*
 * Sends status texts through the mixin's static calls, fires application events on the bus and
 * reads back the line that a real footer panel shows. The panel keeps texts by application id and
 * channel and joins those of the active id with commas. The tests drain the microtask queue
 * between sending and comparing, so that the panel has handled what was sent. Qt Test runs init
 * and cleanup around each data row, so every row gets a new registry, bus, store and panel.
 */
#include "base/desktop/footer/zv_status_panel.h"
#include "base/desktop/zv_build_version.h"
#include "core/flux/applications_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_status_message_mixin.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QHBoxLayout>
#include <QTest>

#include <memory>

// Status messages from the mixin to the footer's status line: what the line shows for the active application.
class TstStatusMessages : public QObject
{
    Q_OBJECT

    LocalEventBus* m_bus = nullptr;
    // Not owned, like m_bus: the registry takes over both objects in init, so the two pointers are
    // stale after cleanup until the next init sets them again.
    ApplicationsStore* m_store = nullptr;
    // Owned here and not by the registry, so that cleanup can destroy it before the services.
    std::unique_ptr<ZVStatusPanel> m_panel;

    // Drains before it returns, so callers can compare the line directly afterwards. The id goes
    // out on the bus alone; it need not be an application known to the store.
    void activate(const QString& id)
    {
        m_bus->ApplicationEventHandling.FireApplicationActivate(id);
        Microtasks::drain();
    }

private slots:
    void init()
    {
        ServiceRegistry::reset();
        // Registered under the interface type, while the returned pointer keeps the concrete type
        // that the tests fire events through.
        m_bus = ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
        m_store = ServiceRegistry::registerSingleton<ApplicationsStore>(std::make_unique<ApplicationsStore>());
        // Comes last: a new panel takes over the store's active application, so the store has to
        // be registered by then.
        m_panel = std::make_unique<ZVStatusPanel>();
    }

    void cleanup()
    {
        // The panel goes first, then the microtasks still queued run while the services are
        // registered, and only then is the registry emptied.
        m_panel.reset();
        Microtasks::drain();
        ServiceRegistry::reset();
    }

    // Each step is "id|message|channel" (channel "-" for none) or "clear:id|channel"; "a" is the active one.
    void linesOfTheActiveApplication_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no channel: the id serves, a second text replaces the first")
            << QStringList { "a|Loading|-", "a|12 files|-" } << "12 files";
        // The channel's name decides the order, not the time of sending: "aa" comes before "zz"
        // although its text was sent second.
        QTest::newRow("two channels side by side, in channel order")
            << QStringList { "a|second|zz", "a|first|aa" } << "first, second";
        QTest::newRow("clearing an empty channel changes nothing")
            << QStringList { "a|kept|one", "clear:a|two" } << "kept";
        // "a||one" is an update with an empty text for channel "one", so only the text in channel
        // "two" is left.
        QTest::newRow("an empty message clears its channel")
            << QStringList { "a|gone|one", "a|stays|two", "a||one" } << "stays";
        QTest::newRow("the last channel cleared leaves nothing") << QStringList { "a|x|one", "clear:a|one" } << "";
        QTest::newRow("another application's text is not shown") << QStringList { "b|elsewhere|-" } << "";
    }
    void linesOfTheActiveApplication()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        // "a" is active before the first step, so the steps test updates to a line already on
        // show.
        activate(QStringLiteral("a"));
        for (const QString& step : std::as_const(steps)) {
            if (step.startsWith(QLatin1String("clear:"))) {
                // mid(6) cuts off "clear:", so "clear:a|two" becomes the id "a" and the channel
                // "two".
                const QStringList parts = step.mid(6).split(QLatin1Char('|'));
                ZVStatusMessageMixin::statusMessageClear(parts[0], parts[1]);
            } else {
                // split keeps empty parts, so "a||one" still gives three, with an empty text in
                // the middle. A step without its channel part would make parts[2] run past the
                // end.
                const QStringList parts = step.split(QLatin1Char('|'));
                const std::optional<QString> channel
                    = parts[2] == QLatin1String("-") ? std::nullopt : std::optional<QString>(parts[2]);
                ZVStatusMessageMixin::statusMessageUpdate(parts[0], parts[1], channel);
            }
        }
        Microtasks::drain();
        // Shown at once, and the same after a new activation.
        QCOMPARE(m_panel->message(), shown);
        // Going to "b" and back makes the panel build the line from the texts it kept.
        activate(QStringLiteral("b"));
        activate(QStringLiteral("a"));
        QCOMPARE(m_panel->message(), shown);
    }

    void activationShowsThatApplicationsLines()
    {
        // Both texts arrive before any application is active. The panel has to keep them without
        // showing them.
        ZVStatusMessageMixin::statusMessageUpdate(QStringLiteral("a"), QStringLiteral("of a"));
        ZVStatusMessageMixin::statusMessageUpdate(QStringLiteral("b"), QStringLiteral("of b"));
        Microtasks::drain();
        QCOMPARE(m_panel->message(), QString());
        activate(QStringLiteral("b"));
        QCOMPARE(m_panel->message(), QStringLiteral("of b"));
        activate(QStringLiteral("a"));
        QCOMPARE(m_panel->message(), QStringLiteral("of a"));
    }

    void theStoresActiveApplicationAtCreation()
    {
        m_store->actions.add.call(ZVOpenApplication { QStringLiteral("open"), {} });
        m_store->actions.activate.call(QStringLiteral("open"));
        Microtasks::drain();
        // Built after the activation, so it can learn the active id only from the store and not
        // from the event. The member panel, made in init, was there before.
        ZVStatusPanel panel;
        QCOMPARE(panel.activeApplication(), std::optional<QString>(QStringLiteral("open")));
        ZVStatusMessageMixin::statusMessageUpdate(QStringLiteral("open"), QStringLiteral("3 records"));
        Microtasks::drain();
        QCOMPARE(panel.message(), QStringLiteral("3 records"));
    }

    void aStoppedApplicationsTextsGo()
    {
        activate(QStringLiteral("a"));
        ZVStatusMessageMixin::statusMessageUpdate(QStringLiteral("a"), QStringLiteral("busy"));
        ZVStatusMessageMixin::statusMessageUpdate(QStringLiteral("b"), QStringLiteral("waiting"));
        Microtasks::drain();
        QCOMPARE(m_panel->message(), QStringLiteral("busy"));
        // "b" is stopped without ever having been active; its texts must go as well.
        m_bus->ApplicationEventHandling.FireApplicationStopped(QStringLiteral("a"));
        m_bus->ApplicationEventHandling.FireApplicationStopped(QStringLiteral("b"));
        Microtasks::drain();
        QCOMPARE(m_panel->message(), QString());
        // The empty line proves nothing about "b", which was not on show, so the panel is asked
        // what it still holds.
        QVERIFY(!m_panel->holds(QStringLiteral("a")));
        QVERIFY(!m_panel->holds(QStringLiteral("b")));
        // An id used again starts empty.
        activate(QStringLiteral("b"));
        QCOMPARE(m_panel->message(), QString());
    }

    // Beside the build line the status line keeps the room of its text: the build line gives way first, its legal
    // notice, then its version, down to the product's name; then the status line fades and is read whole in its
    // tooltip. In a bar narrower than all its parts need, it never covers the component after it.
    void theLineSharesTheRowWithTheBuildLine_data()
    {
        QTest::addColumn<int>("footerWidth");
        QTest::addColumn<bool>("statusWhole");
        QTest::addColumn<bool>("buildWhole");
        QTest::newRow("room for both") << 1500 << true << true;
        QTest::newRow("room for the status line") << 920 << true << false;
        QTest::newRow("room for the product's name") << 560 << false << false;
        QTest::newRow("too narrow") << 430 << false << false;
    }
    void theLineSharesTheRowWithTheBuildLine()
    {
        QFETCH(int, footerWidth);
        QFETCH(bool, statusWhole);
        QFETCH(bool, buildWhole);
        QWidget footer;
        auto* row = new QHBoxLayout(&footer);
        // With the default constraint the layout would give the footer a minimum size, and the
        // narrow rows could not shrink it to widths such as 430.
        row->setSizeConstraint(QLayout::SetNoConstraint);
        auto* build = new ZVBuildVersion;
        // The layout takes over the footer's ownership of the widgets, and each widget brings its
        // own stretch from its size policy.
        row->addWidget(build, build->sizePolicy().horizontalStretch());
        auto* status = new ZVStatusPanel;
        row->addWidget(status, status->sizePolicy().horizontalStretch());
        auto* clock = new QWidget;
        clock->setFixedWidth(200);
        row->addWidget(clock);
        footer.resize(footerWidth, 28);
        footer.show();
        activate(QStringLiteral("files"));
        // "FilesStore" sorts before "FoldersStore", which puts the files before the folders in the
        // expected text.
        ZVStatusMessageMixin::statusMessageUpdate(
            QStringLiteral("files"), QStringLiteral("9 Bestanden, 1 Geselecteerd"), QStringLiteral("FilesStore"));
        ZVStatusMessageMixin::statusMessageUpdate(
            QStringLiteral("files"), QStringLiteral("3 Mappen"), QStringLiteral("FoldersStore"));
        Microtasks::drain();
        const QString text = status->message();
        QCOMPARE(text, QStringLiteral("9 Bestanden, 1 Geselecteerd, 3 Mappen"));
        const QString geometry = QStringLiteral("build %1, status %2, clock at %3")
                                     .arg(build->width())
                                     .arg(status->width())
                                     .arg(clock->x());
        const int textWidth = status->fontMetrics().horizontalAdvance(text);
        // Waits until the layout has given the line its width; the checks below rely on that.
        QTRY_COMPARE(status->width() >= textWidth, statusWhole);
        QCOMPARE(status->toolTip(), statusWhole ? QString() : text);
        QVERIFY2((build->width() >= build->fontMetrics().horizontalAdvance(ZVBuildVersion::text())) == buildWhole,
            qPrintable(geometry));
        // The build line is held to its minimum width only where the footer has room for both
        // minimums and the clock.
        if (footerWidth >= build->minimumSizeHint().width() + status->minimumSizeHint().width() + clock->width())
            QVERIFY2(build->width() >= build->minimumSizeHint().width(), qPrintable(geometry));
        // QRect::right() is the last pixel inside the rectangle, so "less than" means that the two
        // share no pixel.
        QVERIFY2(status->geometry().right() < clock->geometry().left(), qPrintable(geometry));
    }

    void anEmptyIdIsLoggedAndDropped()
    {
        activate(QString());
        // Has to stand before the update. It also makes the test fail if the message is never
        // logged.
        QTest::ignoreMessage(QtCriticalMsg, "ZVStatusPanel: application id is empty");
        ZVStatusMessageMixin::statusMessageUpdate(QString(), QStringLiteral("nobody's"), QStringLiteral("c"));
        Microtasks::drain();
        QVERIFY(!m_panel->holds(QString()));
        QCOMPARE(m_panel->message(), QString());
    }
};

// The .moc include below belongs to the Q_OBJECT class declared in this .cpp file.
QTEST_MAIN(TstStatusMessages)
#include "tst_status_messages.moc"
