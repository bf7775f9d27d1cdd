/*
 * Clicks the order buttons of shop articles, for an amount of an item and for a trunk, and checks
 * what the user sees and what reaches the loopback server. init() logs a new session in and
 * collects warnings and info requests in lists of the test object. A test then makes viewer
 * parameters from an article and a field definition, places the viewer in the shared window and
 * acts on it. Results are read from the server's records, from those lists or from the viewer.
 * cleanup() drops the window before the session its viewers work with.
 */
#include "metadata_session.h"
#include "server_round_trip.h"

#include "application/zv_application_events.h"
#include "core/flux/metadata_definitions_store.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_item_order_button.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_trunk_order_button.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// Morvelt's shop articles: a poster with a limit field of 5, a flyer with the bounds "0" and "20" and a trunk, a
// banner with a limit field of 0.
const QString poster = QStringLiteral("#31:3030");
const QString flyer = QStringLiteral("#31:3031");
const QString banner = QStringLiteral("#31:3032");

// Points at the test object's m_lines from initTestCase() to cleanupTestCase(). A Qt message
// handler is a bare function without an object, so it reaches the list through this pointer; while
// it is null, messages are only passed on.
QStringList* s_lines = nullptr;
// The handler that was in place before keepLine; messages go on to it, so the test's normal output
// stays visible.
QtMessageHandler s_previous = nullptr;

// Keeps the INFO lines of the order viewers.
void keepLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category can be null and is then read as an empty text, which matches nothing. The match
    // is on a part of the name, so the item viewer and the trunk viewer are both kept.
    if (s_lines && type == QtInfoMsg && QByteArray(context.category ? context.category : "").contains("OrderButton"))
        *s_lines << message;
    if (s_previous)
        s_previous(type, context, message);
}

// Packs an article and a field definition into the parameters a viewer's constructor takes: the
// setters fill a map, which asParameters() turns into the optional JSON object that is handed on
// as it is.
std::optional<JsonObjectV2> parametersOf(
    const DatabaseObject& entity, const DatabaseObject& definition, ViewType viewType, bool disabled = false)
{
    MetadataViewerParameters map;
    map.setEntity(entity);
    map.setMetadataDefinition(definition);
    map.setViewtype(viewType);
    map.setDisabled(disabled);
    return MetadataComponents::asParameters(map.toMap());
}

} // namespace

// The order buttons of shop articles against the loopback server, logged in as demo.
class TstShopOrderButtons : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Owns the viewers through Qt's parent link. Declared after m_session, it is also destroyed
    // before it when the test object goes.
    std::unique_ptr<QWidget> m_window;
    // A clock that moves only by advance(). The trunk viewers get it, so their answer wait can be
    // tested to the millisecond without waiting for it.
    ZVManualTimerSource m_timers;
    // The warning texts since init(). Tests compare the whole list, so a second, unexpected
    // warning fails them too.
    QStringList m_warnings;
    // Filled by keepLine() through s_lines, not by a subscription.
    QStringList m_lines;
    QList<ZVApplicationInfoRequestEvent> m_infoRequests;

    DatabaseObject article(const QString& id) { return m_session->recordOrEmpty(id); }

    // An unknown id gives an empty definition instead of an access to an empty optional; the
    // mistake then shows in the checks of the viewer.
    DatabaseObject definitionOf(const QString& id)
    {
        return ServiceRegistry::get<MetadataDefinitionsStore>().fetch(id).value_or(DatabaseObject());
    }

    // The order definition of an article with other settings.
    static DatabaseObject withSettings(DatabaseObject definition, const char* settings)
    {
        // The new settings go on a clone, so the definition the caller holds keeps the stored
        // ones.
        DatabaseObject copy = definition.clone();
        copy.put(QStringLiteral("settings"), QString::fromUtf8(settings));
        return copy;
    }

    // Hands the viewer to the window, which deletes it in cleanup(), and returns it with its own
    // type for further calls.
    template <typename T> T* place(T* viewer)
    {
        viewer->setParent(m_window.get());
        // Has to come after setParent(), which hides a widget even when it was visible before.
        viewer->show();
        return viewer;
    }

    // Asks the server's records, not a client cache, so a line found here has really arrived. Each
    // call reads anew, which lets the callers poll it.
    QList<JsonObjectV2> linesFor(const QString& owner)
    {
        return m_session->server().records().records(QStringLiteral("ShopCartItem"),
            [owner](const JsonObjectV2& line) { return line.getString(QStringLiteral("belongsTo")) == owner; });
    }

    QList<JsonObjectV2> demoCarts()
    {
        return m_session->server().records().records(QStringLiteral("ShopCart"),
            [](const JsonObjectV2& cart) { return cart.getString(QStringLiteral("user")) == u"#25:0"; });
    }

    // Orders the amount and waits until the flow rests again.
    bool order(ZVMetadataViewerShopItemOrderButton* viewer, const QString& amount)
    {
        // The input is taken away while an order runs, so a second order right after a first may
        // find none yet; without this wait the next line would follow a null pointer.
        if (!QTest::qWaitFor([viewer] { return viewer->amountInput() != nullptr; }, 5000))
            return false;
        viewer->amountInput()->setText(amount);
        QTest::mouseClick(viewer->orderButton(), Qt::LeftButton);
        // True says only that the viewer is at rest again with its input back. What the server
        // holds is polled by the callers themselves.
        return QTest::qWaitFor(
            [viewer] { return !viewer->isBusy() && viewer->isReady() && viewer->amountInput(); }, 10000);
    }

private slots:
    void initTestCase()
    {
        s_lines = &m_lines;
        s_previous = qInstallMessageHandler(keepLine);
        // The leading star takes in categories ending in OrderButton. With their info level off,
        // keepLine() would get nothing to keep.
        QLoggingCategory::setFilterRules(QStringLiteral("*OrderButton.info=true"));
    }

    void cleanupTestCase()
    {
        // The old handler goes back first, so keepLine() is out of use before its list is let go.
        qInstallMessageHandler(s_previous);
        s_lines = nullptr;
    }

    void init()
    {
        // Runs before each test function and each data row, so a row does not meet the carts and
        // lines of the one before; cartCalls() relies on starting without a cart.
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        // The warnings and tooltips are compared as English texts.
        ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        // The lists belong to the test object and outlive the session, so they are emptied before
        // the new subscriptions can fill them.
        m_warnings.clear();
        m_lines.clear();
        m_infoRequests.clear();
        bus.ErrorEventHandling.OnWarning(m_session->context.get(), "warnings",
            [this](const SimpleWarningEvent& event) { m_warnings << event.message; });
        bus.ApplicationEventHandling.OnApplicationInfoRequest(m_session->context.get(), "requests",
            [this](const ZVApplicationInfoRequestEvent& event) { m_infoRequests << event; });
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 300);
        m_window->show();
    }

    void cleanup()
    {
        // The viewers go with their window while the session still stands; a trunk viewer, for
        // one, ends its bus subscription when it is deleted.
        m_window.reset();
        m_session.reset();
    }

    // The amount is checked against the field's bounds before anything is sent.
    void orderBounds_data()
    {
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("definition");
        // Empty keeps the settings stored with the definition; "{}" replaces them with settings
        // that hold no bounds. An empty warning further on means that the order must go through.
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("warning");
        // An empty amount counts as too little, not as an order of one.
        QTest::newRow("no bounds, empty amount") << flyer << "#33:3006" << "{}" << "" << "Minimum order amount is 1";
        QTest::newRow("no bounds, 512") << flyer << "#33:3006" << "{}" << "512" << "";
        // 512 is the highest amount when the settings name none: the row above passes with 512,
        // this one fails with one more.
        QTest::newRow("no bounds, 513") << flyer << "#33:3006" << "{}" << "513" << "Maximum order amount is 512";
        QTest::newRow("maximum 0 means 512")
            << flyer << "#33:3006" << R"({"maximumValue":"0"})" << "513" << "Maximum order amount is 512";
        // The stored minimum "0" does not allow an order of 0; the lower bound stays 1.
        QTest::newRow("stored minimum 0, amount 0") << flyer << "#33:3006" << "" << "0" << "Minimum order amount is 1";
        QTest::newRow("maximum 20, amount 21") << flyer << "#33:3006" << "" << "21" << "Maximum order amount is 20";
        QTest::newRow("maximum 20, amount 20") << flyer << "#33:3006" << "" << "20" << "";
        // This definition takes its maximum from a field of the article: 5 for the poster, so 6 is
        // one too many.
        QTest::newRow("limit field of 5, amount 6") << poster << "#33:3005" << "" << "6" << "Maximum order amount is 5";
        // A limit field of 0 means no limit of its own, unlike a maximumValue of 0, which falls
        // back to 512: 10000 is accepted here.
        QTest::newRow("limit field of 0, amount 10000") << banner << "#33:3005" << "" << "10000" << "";
        QTest::newRow("limit field of 0, the largest count of a line") << banner << "#33:3005"
                                                                       << ""
                                                                       << "2147483647"
                                                                       << "";
        // 2147483647 is the largest signed 32-bit number. The row above orders exactly that many,
        // this one adds one and gets the count's own range as maximum.
        QTest::newRow("limit field of 0, one more than a line counts") << banner << "#33:3005"
                                                                       << ""
                                                                       << "2147483648"
                                                                       << "Maximum order amount is 2147483647";
        // Twenty digits do not fit a 64-bit integer, whose largest value has nineteen. Such an
        // amount must be reported as too high; read as 0 after a failed conversion it would get
        // the minimum's warning instead.
        QTest::newRow("limit field of 0, more digits than 64 bits hold") << banner << "#33:3005"
                                                                         << ""
                                                                         << "99999999999999999999"
                                                                         << "Maximum order amount is 2147483647";
    }
    void orderBounds()
    {
        QFETCH(QString, owner);
        QFETCH(QString, definition);
        QFETCH(QString, settings);
        QFETCH(QString, amount);
        QFETCH(QString, warning);
        DatabaseObject field = definitionOf(definition);
        if (!settings.isEmpty())
            field = withSettings(field, settings.toUtf8().constData());
        auto* viewer = place(new ZVMetadataViewerShopItemOrderButton(
            QString(), parametersOf(article(owner), field, ViewType::shop)));
        // The viewer becomes ready after its construction, and the input may come later than the
        // viewer itself.
        QTRY_VERIFY(viewer->isReady() && viewer->amountInput());
        viewer->amountInput()->setText(amount);
        QTest::mouseClick(viewer->orderButton(), Qt::LeftButton);
        if (!warning.isEmpty()) {
            QTRY_COMPARE(m_warnings, QStringList { warning });
            // Lets an order that was sent in spite of the warning reach the server first; an empty
            // list read right away would prove little.
            QVERIFY(serverRoundTrip());
            QVERIFY(linesFor(owner).isEmpty());
            QVERIFY(viewer->isReady());
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT(!linesFor(owner).isEmpty(), 10000);
        // Compared as a 64-bit number, so the row with 2147483647 is checked on its full value.
        QCOMPARE(linesFor(owner).constFirst().getInteger(QStringLiteral("count")), amount.toLongLong());
        QVERIFY(m_warnings.isEmpty());
    }

    // A new cart with a new line, the same line updated, then a new line in that cart; the input is away while busy.
    void cartCalls()
    {
        // The counts of carts below only mean something when the user starts with none.
        QVERIFY(demoCarts().isEmpty());
        auto* first = place(new ZVMetadataViewerShopItemOrderButton(
            QString(), parametersOf(article(poster), definitionOf(QStringLiteral("#33:3005")), ViewType::shop)));
        TestServer& server = m_session->server();
        QTRY_VERIFY(first->amountInput());
        first->amountInput()->setText(QStringLiteral("2"));
        // Replies are held back before the click. Held back after it, the answer could come first
        // and the busy state would pass unseen.
        server.setStallReplies(true);
        QTest::mouseClick(first->orderButton(), Qt::LeftButton);
        QTRY_VERIFY(first->isBusy() && !first->amountInput());
        QVERIFY(first->orderButton()->isDisabledState());
        // The amount has to be kept by the viewer itself, as the input it was typed into is gone
        // by now.
        QCOMPARE(first->storedAmount(), 2);
        // Stalling ends before the held replies are released, so the later calls of the same order
        // are not held up again.
        server.setStallReplies(false);
        server.releaseStalledReplies();
        QTRY_VERIFY_WITH_TIMEOUT(!first->isBusy() && first->isReady() && first->amountInput(), 10000);
        QCOMPARE(demoCarts().size(), 1);
        QCOMPARE(linesFor(poster).size(), 1);
        QCOMPARE(linesFor(poster).constFirst().getInteger(QStringLiteral("count")), 2);

        // The new amount replaces the old one: the line goes from 2 to 3, not to 5, and stays the
        // only one.
        QVERIFY(order(first, QStringLiteral("3")));
        QTRY_COMPARE(linesFor(poster).constFirst().getInteger(QStringLiteral("count")), 3);
        QCOMPARE(linesFor(poster).size(), 1);

        // Another viewer for another article has to find the cart the first one made: a second
        // line appears, but no second cart.
        auto* second = place(new ZVMetadataViewerShopItemOrderButton(
            QString(), parametersOf(article(banner), definitionOf(QStringLiteral("#33:3005")), ViewType::shop)));
        QVERIFY(order(second, QStringLiteral("4")));
        QTRY_COMPARE(linesFor(banner).size(), 1);
        QCOMPARE(demoCarts().size(), 1);
        // The line refers to its cart by record id.
        QCOMPARE(linesFor(banner).constFirst().getString(QStringLiteral("shopCart")),
            demoCarts().constFirst().getString(QStringLiteral("@rid")));
    }

    // Outside the shop the value is a number; in the shop an article that may not be ordered shows its value.
    void shownValue_data()
    {
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("activeArticle");
        // Whether an amount input is expected. An empty label in the next column means that no
        // value label is looked for.
        QTest::addColumn<bool>("input");
        QTest::addColumn<QString>("label");
        QTest::newRow("table, number") << int(ViewType::table) << "7" << false << true << false << "7";
        // A text that is no number is shown as 0, while the empty value in the last row is shown
        // as "--".
        QTest::newRow("table, not a number") << int(ViewType::table) << "abc" << false << true << false << "0";
        QTest::newRow("shop") << int(ViewType::shop) << "7" << false << true << true << "";
        QTest::newRow("shop, disabled") << int(ViewType::shop) << "7" << true << true << false << "7";
        QTest::newRow("shop, inactive article") << int(ViewType::shop) << "" << false << false << false << "--";
    }
    void shownValue()
    {
        QFETCH(int, viewType);
        QFETCH(QString, stored);
        QFETCH(bool, disabled);
        QFETCH(bool, activeArticle);
        QFETCH(bool, input);
        QFETCH(QString, label);
        // Changed on a clone, so the session's article keeps its own value and active flag.
        DatabaseObject owner = article(poster).clone();
        owner.put(QStringLiteral("bestellen"), stored);
        owner.put(QStringLiteral("active"), activeArticle ? 1 : 0);
        auto* viewer = place(new ZVMetadataViewerShopItemOrderButton(QString(),
            parametersOf(owner, withSettings(definitionOf(QStringLiteral("#33:3005")), "{}"), ViewType(viewType), disabled)));
        QCOMPARE(viewer->amountInput() != nullptr, input);
        if (!label.isEmpty()) {
            const auto* shown = viewer->findChild<ZVLabel*>(QStringLiteral("value"));
            QVERIFY(shown);
            QCOMPARE(shown->shownText(), label);
        }
        // A button is not demanded here; where there is one, its state must follow the disabled
        // parameter and not the article's active flag.
        if (viewer->orderButton())
            QCOMPARE(viewer->orderButton()->isDisabledState(), disabled);
    }

    // The trunk viewer keeps its order button through a rebuild: its tooltip is read in the window's language as it
    // is now.
    void trunkTooltipFollowsTheWindowsLanguage()
    {
        auto* viewer = place(new ZVMetadataViewerShopTrunkOrderButton(
            QString(), parametersOf(article(flyer), definitionOf(QStringLiteral("#33:3008")), ViewType::shop), &m_timers));
        // Turns null when the button is deleted, so a rebuild that replaced it would give an empty
        // tooltip below and not a dangling pointer.
        const QPointer<ZVIconButton> button = viewer->orderButton();
        QVERIFY(button);
        const auto tooltip = [&button] {
            const auto* shown = button ? ZVTooltip::of(button) : nullptr;
            return shown ? shown->message() : QString();
        };
        QCOMPARE(tooltip(), QStringLiteral("Add to shop cart"));
        // Set on the window and not in the locale model: Qt hands a widget's locale down to its
        // children, and that is the way the viewer hears of it here.
        m_window->setLocale(QLocale(QStringLiteral("nl")));
        QTRY_COMPARE(tooltip(), QStringLiteral("Toevoegen aan winkelwagen"));
        QCOMPARE(viewer->orderButton(), button.data());
    }

    // The trunk's path from the root down, asked once; no call without a trunk. In the shop the order button shows
    // no path and stays the button it was when the path comes in: a click on it is not lost to a new one.
    void trunkPath_data()
    {
        QTest::addColumn<QString>("trunk");
        QTest::addColumn<int>("view");
        QTest::addColumn<QString>("path");
        // The number of requests for the folder stack the server may see, so a path asked twice
        // fails as well as one not asked.
        QTest::addColumn<int>("calls");
        QTest::newRow("two levels down") << "#30:3002" << int(ViewType::form) << "Koppelingen/Koffers/Zomer" << 1;
        QTest::newRow("two levels down, in the shop")
            << "#30:3002" << int(ViewType::shop) << "Koppelingen/Koffers/Zomer" << 1;
        QTest::newRow("no trunk") << "" << int(ViewType::form) << "--" << 0;
        // The text "null" counts as no trunk, just like an empty value, and must not be sent as an
        // id.
        QTest::newRow("null text") << "null" << int(ViewType::form) << "--" << 0;
    }
    void trunkPath()
    {
        QFETCH(QString, trunk);
        QFETCH(int, view);
        QFETCH(QString, path);
        QFETCH(int, calls);
        DatabaseObject owner = article(flyer).clone();
        owner.put(QStringLiteral("koffer"), trunk);
        auto* viewer = place(new ZVMetadataViewerShopTrunkOrderButton(
            QString(), parametersOf(owner, definitionOf(QStringLiteral("#33:3008")), ViewType(view)), &m_timers));
        // Taken before the path can have come in, to be compared with the button that is there
        // afterwards.
        const QPointer<ZVIconButton> button = viewer->orderButton();
        QCOMPARE(button != nullptr, ViewType(view) == ViewType::shop);
        QTRY_COMPARE(viewer->path(), path);
        // A second request still under way would otherwise be missed by the count on the next
        // line.
        QVERIFY(serverRoundTrip());
        QCOMPARE(m_session->session->requestsTo(QStringLiteral("zv.folder.persister.get.folder.stack")).size(), calls);
        if (ViewType(view) == ViewType::shop) {
            QVERIFY(button);
            QCOMPARE(viewer->orderButton(), button.data());
            return;
        }
        const auto* label = viewer->findChild<ZVLabel*>(QStringLiteral("value"));
        QVERIFY(label);
        QCOMPARE(label->shownText(), path);
        QVERIFY(viewer->hasComponentForViewType(ViewType::shop));
        QVERIFY(!viewer->hasComponentForViewType(ViewType::table));
    }

    // An order sends an info request under the viewer's own id; without an answer the user hears that trunk orders
    // are not available, with one only its ids are logged.
    void trunkOrder_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("nothing answers") << false;
        QTest::newRow("answered") << true;
    }
    void trunkOrder()
    {
        QFETCH(bool, answered);
        const DatabaseObject owner = article(flyer);
        auto* viewer = place(new ZVMetadataViewerShopTrunkOrderButton(
            QString(), parametersOf(owner, definitionOf(QStringLiteral("#33:3008")), ViewType::shop), &m_timers));
        // Same article and same definition, so only the viewer itself can make the ids differ. The
        // click on the first must also leave this one quiet: exactly one request is expected.
        auto* other = place(new ZVMetadataViewerShopTrunkOrderButton(
            QString(), parametersOf(owner, definitionOf(QStringLiteral("#33:3008")), ViewType::shop), &m_timers));
        QVERIFY(viewer->requestId() != other->requestId());
        QVERIFY(viewer->orderButton() && !viewer->orderButton()->isDisabledState());
        QTest::mouseClick(viewer->orderButton(), Qt::LeftButton);
        QTRY_COMPARE(m_infoRequests.size(), 1);
        QCOMPARE(m_infoRequests.constFirst().componentId, viewer->requestId());
        if (answered) {
            ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationInfoResponse(
                viewer->requestId(), JsonValue(QStringLiteral("trunk")));
            // The answer comes through the bus and not within the call. Time may only move on once
            // the viewer has taken it, or the wait would run out as if there were none.
            QTRY_VERIFY(!viewer->isWaiting());
        }
        // A warning goes out through the bus: each step lets its deliveries run.
        m_timers.advance(ZVMetadataViewerShopTrunkOrderButton::answerWaitMs - 1);
        Microtasks::drain();
        QVERIFY(m_warnings.isEmpty());
        // One millisecond before the end there is no warning; this last one completes
        // answerWaitMs.
        m_timers.advance(1);
        Microtasks::drain();
        QCOMPARE(m_warnings,
            answered ? QStringList {} : QStringList { QStringLiteral("Trunk orders are not available") });
        if (answered) {
            // value(0) gives an empty text when no line holds the id, so a missing line fails the
            // next check instead of reading past the list.
            const QString line = m_lines.filter(viewer->requestId()).value(0);
            QVERIFY(line.contains(QStringLiteral("#31:3031")));
            // A brace would mean that a whole record was written out as JSON.
            QVERIFY(!line.contains(u'{'));
        }
    }

    // Removed, the viewer listens no more; a new one has a new id.
    void trunkSubscriptionDropped()
    {
        auto* viewer = place(new ZVMetadataViewerShopTrunkOrderButton(
            QString(), parametersOf(article(flyer), definitionOf(QStringLiteral("#33:3008")), ViewType::shop), &m_timers));
        // A copy, as is the id below: both are read after the viewer is gone.
        const EventBusSubscription responses = viewer->responses();
        const QString id = viewer->requestId();
        QVERIFY(responses.isActive());
        // Deleting a child takes it out of its parent, so cleanup() does not delete it a second
        // time.
        delete viewer;
        QVERIFY(!responses.isActive());
        auto* again = place(new ZVMetadataViewerShopTrunkOrderButton(
            QString(), parametersOf(article(flyer), definitionOf(QStringLiteral("#33:3008")), ViewType::shop), &m_timers));
        QVERIFY(again->requestId() != id);
    }

    // The creation line of the item viewer names the field and the article, not their records.
    void itemInfoLineNamesIds()
    {
        m_lines.clear();
        place(new ZVMetadataViewerShopItemOrderButton(
            QString(), parametersOf(article(poster), definitionOf(QStringLiteral("#33:3005")), ViewType::shop)));
        // Exactly one line may hold the article's id; a viewer that logged its creation twice
        // would fail here.
        const QStringList lines = m_lines.filter(poster);
        QCOMPARE(lines.size(), 1);
        QVERIFY(lines.constFirst().contains(QStringLiteral("bestellen")));
        QVERIFY(!lines.constFirst().contains(QStringLiteral("poster-a2.pdf")));
    }
};

// The test class is declared in a source file and not in a header, so its moc file has to be
// included after it.
QTEST_MAIN(TstShopOrderButtons)
#include "tst_shop_order_buttons.moc"
