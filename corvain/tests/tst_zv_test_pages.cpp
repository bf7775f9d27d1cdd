#include "demo_login.h"
#include "log_watch.h"
#include "message_test_support.h"
#include "server_waits.h"
#include "store_fixture.h"

#include "base/applications/zv_test_app/widgets/zv_test_co_buttons.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_chart.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_color.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_locale_text_input.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_log_viewer.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_plumetta.h"
#include "base/applications/zv_test_app/widgets/zv_test_co_tabbed_pages.h"
#include "base/applications/zv_test_app/widgets/zv_test_io_vertx.h"
#include "base/applications/zv_test_app/widgets/zv_test_rs_icons.h"
#include "base/desktop/footer/zv_error_handler.h"
#include "widgets/buttons/zv_flat_button.h"
#include "widgets/charts/zv_line_chart.h"
#include "widgets/color/zv_color_swatches.h"
#include "widgets/input/zv_locale_text_input.h"
#include "widgets/plumetta/toolbars/zv_plumetta_color_toolbar.h"
#include "widgets/zv_link_text.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/models/zv_log_viewer_store.h"
#include "pkg_icons/enums/zv_icons.h"
#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_plumetta/widgets/plumetta_properties.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/log/zv_log_viewer.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTreeWidget>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

const QString sshAddress = QStringLiteral("zv.test.ssh.upload.download.test");

QStringList popupTexts(const ToastOverlay& overlay)
{
    QStringList texts;
    for (const ZVModalRoute* route : ZVModalRoute::openRoutes(&overlay)) {
        if (const auto* popup = qobject_cast<const ZVPopup*>(route->content()))
            texts << popup->parameters().title + QStringLiteral(": ") + popup->parameters().message;
    }
    return texts;
}

// The page on screen in a window of its own.
template <typename Page> std::unique_ptr<QWidget> shown(Page*& page, QSize size = QSize(1300, 900))
{
    auto window = std::make_unique<QWidget>();
    window->resize(size);
    page = new Page(window.get());
    window->show();
    return window;
}

ElementModel* elementById(const PlumettaCanvas& canvas, const QString& id)
{
    return canvas.model() ? canvas.model()->modelById(id) : nullptr;
}

} // namespace

// The test bench's component, connection and icon pages, on screen, against the loopback server with the demo
// fixtures where they reach the server.
class TestZVTestPages : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;

    void logInAs(const QString& userName, const QString& userId, const QString& customerId)
    {
        m_fixture.reset();
        Microtasks::drain();
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, userName, userId, customerId);
    }

    // Loads the demo design through the menu's handler and waits for the canvas to report it.
    static bool loadDemo(ZVTestCoPlumetta& page)
    {
        int ready = 0;
        auto subscription = page.bus()->subscribe<CanvasLoadReadyEvent>(&page, [&ready](const auto&) { ++ready; });
        page._ON_Load(*page.bus());
        const bool done = QTest::qWaitFor([&] { return ready > 0; }, 10000);
        subscription.cancel();
        return done;
    }

private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false\nZVTestIoVertx.info=true"));
    }

    void init() { logInAs(QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0")); }

    void cleanup()
    {
        m_fixture.reset();
        Microtasks::drain();
    }

    // Each load replaces the document: two loads give the design's three pages, not six; the colours of the
    // design become the page's document colours; the text shows the interpolated name.
    void canvasLoadsTheDemoDesign()
    {
        ZVTestCoPlumetta* page = nullptr;
        const auto window = shown(page);
        QVERIFY(loadDemo(*page));
        QVERIFY(loadDemo(*page));
        const QList<ElementModel*> pages = page->canvas()->model()->elementModels().first()->children();
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages.at(0)->properties()->id, QStringLiteral("839c085b-8726-4bc7-932c-d11cbd00e742"));
        const QStringList colors = page->canvas()->announcedColors();
        QVERIFY(!colors.isEmpty());
        QTRY_COMPARE(page->documentColors(), colors);
        ElementModel* text = elementById(*page->canvas(), QStringLiteral("c035fae0-a900-11ec-83a0-d780a37d603d"));
        QVERIFY(text);
        QTRY_VERIFY(text->properties()->textInterpolated.contains(QStringLiteral("INTERPOLATED")));
        QVERIFY(!text->properties()->textInterpolated.contains(QStringLiteral("{name}")));
    }

    // The canvas asks the page's image provider for every image's file while it builds a PDF job: nothing may
    // throw out of it, and the job names the files.
    void pdfJobOfTheDemoDesignNamesItsImages()
    {
        ZVTestCoPlumetta* page = nullptr;
        const auto window = shown(page);
        QVERIFY(loadDemo(*page));
        QFuture<QString> job = page->canvas()->pdfJob({});
        QTRY_VERIFY(job.isFinished());
        QString text;
        try {
            text = job.result();
        } catch (const std::exception& error) {
            QFAIL(error.what());
        }
        QVERIFY2(text.contains(QLatin1String("\"type\":\"Image\"")) || text.contains(QLatin1String("\"type\":\"Pdf\"")),
            qPrintable(text.left(400)));
    }

    void placeholderAlpha_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("alpha");
        QTest::newRow("as designed, 247 on 297") << 247.0 << 212;
        QTest::newRow("moved up, more transparent") << 100.0 << 85;
        QTest::newRow("moved to the top") << 0.0 << 0;
    }

    // The scripting hook gives the placeholder's fill the alpha of its place on its page, at load and on a move.
    void placeholderAlpha()
    {
        QFETCH(double, top);
        QFETCH(int, alpha);
        ZVTestCoPlumetta* page = nullptr;
        const auto window = shown(page);
        QVERIFY(loadDemo(*page));
        ElementModel* placeholder
            = elementById(*page->canvas(), QStringLiteral("eade8697-a40e-401f-a24c-04a683bca098"));
        QVERIFY(placeholder);
        QCOMPARE(placeholder->properties()->fillColors.first().alpha(), 212);
        placeholder->setOffset(page->canvas(), QPointF(160, top));
        QTRY_COMPARE(placeholder->properties()->fillColors.first().alpha(), alpha);
        QCOMPARE(placeholder->properties()->fillColors.first().rgb() & 0xFFFFFF, 0xFFA54Fu);
    }

    // The design is kept whole: the root's extra keys last, the group's own child order, the cached layout.
    void demoDesignKeepsItsKeys()
    {
        const JsonObjectV2 design(JsonValue(ZVTestCoPlumetta::demoDesign()));
        const QStringList keys = design.keys();
        QCOMPARE(keys.first(), QStringLiteral("type"));
        QCOMPARE(keys.mid(keys.size() - 3), (QStringList { "skipLayout", "withSnap", "scale" }));
        const JsonObjectV2 group = design.getObjects(QStringLiteral("children")).at(1).getObjects(QStringLiteral("children")).at(4);
        QCOMPARE(group.getString(QStringLiteral("type")), QStringLiteral("group"));
        QCOMPARE(group.getStrings(QStringLiteral("childOrder")).size(), 6);
        QCOMPARE(group.getStrings(QStringLiteral("childOrder")).first(), QStringLiteral("eade8697-a40e-401f-a24c-04a683bca098"));
        const JsonObjectV2 text = design.getObjects(QStringLiteral("children")).at(2).getObjects(QStringLiteral("children")).at(1);
        QCOMPARE(text.getDoubles(QStringLiteral("textPositions")).size(), 18);
        QVERIFY(text.getString(QStringLiteral("text")).startsWith(
            QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"5.0\"><h value=\"1.4\">")));
    }

    // A colour chosen in the sheet joins the document colours once and is fired each time; closing the sheet
    // without a choice keeps the colour passed in.
    void colourSheet()
    {
        ZVTestCoPlumetta* page = nullptr;
        const auto window = shown(page);
        QStringList fired;
        auto subscription = page->bus()->subscribe<ColorSelectedEvent>(
            page, [&fired](const ColorSelectedEvent& event) { fired << event.color; });
        for (int round = 0; round < 2; ++round) {
            QFuture<std::optional<QColor>> answer = page->_ON_ColorSelection(QColor(0xFF000000));
            ZVPlumettaColorToolbar* toolbar = nullptr;
            QTRY_VERIFY((toolbar = window->findChild<ZVPlumettaColorToolbar*>()) != nullptr);
            emit toolbar->picked(QColor(0xFF8A2BE2));
            QVERIFY(settle(answer));
            QCOMPARE(answer.result().value(), QColor(0xFF8A2BE2));
            QTRY_VERIFY(!window->findChild<ZVPlumettaColorToolbar*>());
        }
        QCOMPARE(page->documentColors().count(QStringLiteral("8A2BE2")), 1);
        QTRY_COMPARE(fired, (QStringList { "8A2BE2", "8A2BE2" }));

        QFuture<std::optional<QColor>> dismissed = page->_ON_ColorSelection(QColor(0xFF3CB371));
        ZVModalRoute* route = nullptr;
        QTRY_VERIFY(!(ZVModalRoute::openRoutes(window.get())).isEmpty());
        route = ZVModalRoute::openRoutes(window.get()).first();
        route->dismiss();
        QVERIFY(settle(dismissed));
        QCOMPARE(dismissed.result().value(), QColor(0xFF3CB371));
        QVERIFY(page->documentColors().contains(QStringLiteral("3CB371")));
        subscription.cancel();
    }

    // A tap on the panel's header moves it to the other top corner, 15 from the edges, and back.
    void panelCorner()
    {
        ZVTestCoPlumetta* page = nullptr;
        const auto window = shown(page);
        QWidget* area = page->workingArea();
        PlumettaProperties* panel = page->properties();
        QTRY_COMPARE(panel->x() + panel->width(), area->width() - 1 - ZVTestCoPlumetta::panelInset);
        page->_ON_PropertiesHeaderTap();
        QCOMPARE(page->panelCorner(), ZVTestCoPlumetta::PanelCorner::topLeft);
        QTRY_COMPARE(panel->pos(), QPoint(ZVTestCoPlumetta::panelInset, ZVTestCoPlumetta::panelInset));
        page->_ON_PropertiesHeaderTap();
        QCOMPARE(page->panelCorner(), ZVTestCoPlumetta::PanelCorner::topRight);
        QTRY_COMPARE(panel->x() + panel->width(), area->width() - 1 - ZVTestCoPlumetta::panelInset);
    }

    void testImages_data()
    {
        QTest::addColumn<QString>("imageId");
        QTest::addColumn<bool>("image");
        QTest::newRow("no record id: the asset") << QStringLiteral("default") << true;
        QTest::newRow("a record without a preview: null") << QStringLiteral("#31:4099") << false;
    }

    // The test image provider always answers, null for a preview it cannot get; its boxes are empty.
    void testImages()
    {
        QFETCH(QString, imageId);
        QFETCH(bool, image);
        ZVTestCoPlumetta* page = nullptr;
        const auto window = shown(page);
        auto& provider = ReadContext::read<PlumettaImageProvider>(page->canvas());
        const QFuture<std::optional<QImage>> answer = provider.getImage(imageId, 0, 1);
        QVERIFY(settle(answer, 10000));
        QCOMPARE(answer.resultCount(), 1);
        QCOMPARE(answer.result().has_value() && !answer.result()->isNull(), image);
        QCOMPARE(provider.getPageCount(imageId).result(), std::optional<int>(1));
        QCOMPARE(provider.getImageIsPdf(imageId).result(), std::optional<bool>(false));
        QCOMPARE(provider.getTrimbox(imageId, 0).result().value(), PdfRect(0, 0, 0, 0));
    }

    void chartShifts_data()
    {
        QTest::addColumn<int>("presses");
        QTest::newRow("one press") << 1;
        QTest::newRow("ten presses") << 10;
    }

    // Each "click" drops the first value and appends one from 0 to 4; the chart always draws ten points.
    void chartShifts()
    {
        QFETCH(int, presses);
        ZVTestCoChart* page = nullptr;
        const auto window = shown(page);
        const QList<int> start { 1, 2, 3, 4, 3, 2, 1, 2, 3, 4 };
        QCOMPARE(page->series(), start);
        for (int i = 0; i < presses; ++i)
            QTest::mouseClick(page->clickButton(), Qt::LeftButton);
        const QList<int> series = page->series();
        QCOMPARE(series.size(), 10);
        QCOMPARE(series.mid(0, 10 - presses), start.mid(presses));
        for (const int value : series)
            QVERIFY(value >= 0 && value <= 4);
        const QList<ZVLineChart::Series> drawn = page->chart()->series();
        QCOMPARE(drawn.size(), 1);
        QCOMPARE(drawn.first().values.size(), 10);
        QCOMPARE(drawn.first().values.last(), double(series.last()));
        QCOMPARE(drawn.first().color, QColor(Qt::red));
    }

    // Lines stream in every 50 ms, about 20 a second; the viewer shows the newest 100 and the timer ends with the
    // page.
    void logStreams()
    {
        // The store's throttle and the viewer's scroll debounce run on a clock of the test's.
        ZVManualTimerSource timers;
        ZVTimerSource::setDefault(&timers);
        const auto restore = qScopeGuard([] { ZVTimerSource::setDefault(nullptr); });
        ZVTestCoLogViewer* page = nullptr;
        auto window = shown(page);
        QVERIFY(page->store()->isEmpty());
        QElapsedTimer clock;
        clock.start();
        QTRY_VERIFY_WITH_TIMEOUT(page->store()->fetchAll().size() >= 10, 30000);
        // Ten lines take ten periods, less what a coarse timer may fire early.
        QVERIFY2(
            clock.elapsed() >= 10 * ZVTestCoLogViewer::periodMs * 9 / 10, qPrintable(QString::number(clock.elapsed())));
        for (int i = 0; i < 150; ++i)
            page->_ON_Timer();
        const auto shownMessages = [&] {
            timers.advance(1000);
            return page->viewer()->shownMessages();
        };
        QTRY_COMPARE(shownMessages().size(), ZVTestCoLogViewer::maxLines);
        QList<ZVLogInfo> lines = page->store()->fetchAll(ZVTestCoLogViewer::maxLines);
        QStringList newest;
        for (const ZVLogInfo& line : lines)
            newest << line.message;
        QTRY_COMPARE(shownMessages(), newest);
        QPointer<ZVLogViewerStore> store(page->store());
        delete page;
        QVERIFY(!store);
        // Nothing of the page is left to fire.
        QCOMPARE(timers.activeTimerCount(), 0);
        timers.advance(60000);
    }

    void logLines_data()
    {
        QTest::addColumn<int>("ticks");
        QTest::newRow("one tick") << 1;
        QTest::newRow("forty ticks") << 40;
    }

    // Every line has an identifier and a time; its text has at most 29 words.
    void logLines()
    {
        QFETCH(int, ticks);
        ZVTestCoLogViewer* page = nullptr;
        const auto window = shown(page);
        const qsizetype before = page->store()->fetchAll().size();
        for (int i = 0; i < ticks; ++i)
            page->_ON_Timer();
        QTRY_VERIFY(page->store()->fetchAll().size() >= before + ticks);
        for (const ZVLogInfo& line : page->store()->fetchAll()) {
            QCOMPARE(line.id.size(), 36);
            QVERIFY(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3}$")).match(line.time).hasMatch());
            QVERIFY(line.message.isEmpty() || line.message.split(u' ').size() <= 29);
            QVERIFY(line.severity == ErrorSeverity::ok);
        }
    }

    // One click sends exactly one request whose body holds only the file name; the answer shows in an "OK" popup
    // as JSON with two blanks per level. Two quick clicks give two requests and two popups.
    void sshTestAnswersInPopups()
    {
        FooterWindow<ZVErrorHandler> footer;
        ZVTestIoVertx* page = nullptr;
        const auto window = shown(page);
        QTest::mouseClick(page->testButton(), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->requestsTo(sshAddress).size(), 1);
        const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(m_fixture->requestsTo(sshAddress).first().body);
        QCOMPARE(body.keys(), QStringList { QStringLiteral("name") });
        QCOMPARE(body.getString(QStringLiteral("name")), QStringLiteral("Een bestandnaam met spaties.txt"));
        QTRY_COMPARE(popupTexts(footer.overlay).size(), 1);
        const QString text = popupTexts(footer.overlay).first();
        QVERIFY(text.startsWith(QStringLiteral("OK: {\n  \"name\": \"Een bestandnaam met spaties.txt\"")));

        QTest::mouseClick(page->testButton(), Qt::LeftButton);
        QTest::mouseClick(page->testButton(), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->requestsTo(sshAddress).size(), 3);
        QTRY_COMPARE(popupTexts(footer.overlay).size(), 3);
    }

    // The answer to a request still out when the page goes shows all the same.
    void sshAnswerAfterLeaving()
    {
        FooterWindow<ZVErrorHandler> footer;
        ZVTestIoVertx* page = nullptr;
        const auto window = shown(page);
        page->_ON_SshUploadDownloadTest();
        delete page;
        QTRY_COMPARE(popupTexts(footer.overlay).size(), 1);
    }

    // A user who is neither a tester nor root is refused by the server; the page shows nothing, only its traces.
    void sshTestRefusedIsSilent()
    {
        logInAs(QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        FooterWindow<ZVErrorHandler> footer;
        ZVTestIoVertx* page = nullptr;
        const auto window = shown(page);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^ZVTestIoVertx\\._KT_Error")));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression(QStringLiteral("^ZVTestIoVertx\\._KT_Ready$")));
        const LogWatch ready(QStringLiteral("ZVTestIoVertx._KT_Ready"));
        QTest::mouseClick(page->testButton(), Qt::LeftButton);
        QTRY_COMPARE(m_fixture->requestsTo(sshAddress).size(), 1);
        // The answer has been handled once the page traces that it is ready.
        QTRY_COMPARE_WITH_TIMEOUT(ready.count(), 1, ServerWaits::screenMs);
        QCoreApplication::sendPostedEvents();
        Microtasks::drain();
        QVERIFY(popupTexts(footer.overlay).isEmpty());
        QVERIFY(m_fixture->errors.isEmpty());
    }

    // The upstream link is detected as a web link.
    void upstreamLink()
    {
        ZVTestIoVertx* page = nullptr;
        const auto window = shown(page);
        QCOMPARE(page->link()->linkWidgets().size(), 1);
        const auto* link = static_cast<const LinkableElement*>(page->link()->elements().first().get());
        QCOMPARE(link->url(), ZVTestIoVertx::upstreamLink);
    }

    // Every icon of the set, in declared order from "abc", at size 24, named in its tooltip.
    void icons()
    {
        ZVTestRsIcons* page = nullptr;
        const auto window = shown(page);
        const QList<QWidget*>& entries = page->entries();
        QCOMPARE(entries.size(), ZVIconsHelper::count);
        QCOMPARE(ZVTooltip::of(entries.first())->message(), QStringLiteral("ZVIcons.abc"));
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(ZVTooltip::of(entries.at(i))->message(), ZVIconsHelper::toString(ZVIconsHelper::values().at(i)));
            QCOMPARE(entries.at(i)->sizeHint(), QSize(24, 24));
        }
        QVERIFY(entries.last()->geometry().right() <= 320);
        QVERIFY(entries.at(0)->y() < entries.last()->y());
    }

    // Both columns hold the 31 entries, the second the gap of 40, each button with and without label on one line.
    void buttons()
    {
        ZVTestCoButtons* page = nullptr;
        const auto window = shown(page);
        for (int row = 0; row < ZVTestCoButtons::entryCount; ++row) {
            QWidget* left = page->entry(row, true);
            QWidget* right = page->entry(row, false);
            QVERIFY(left && right);
            QCOMPARE(left->metaObject()->className(), right->metaObject()->className());
            QCOMPARE(left->y(), right->y());
        }
        QVERIFY(!page->entry(ZVTestCoButtons::entryCount, true));
        QCOMPARE(page->entry(1, true)->height(), 40);
        QVERIFY(page->entry(2, true)->width() > page->entry(2, false)->width());
    }

    void colorChoices_data()
    {
        QTest::addColumn<QString>("swatch");
        QTest::newRow("a blue violet") << QStringLiteral("8A2BE2");
        QTest::newRow("black again") << QStringLiteral("000000");
    }

    // A swatch makes its colour the page's; the keyed rows are made afresh; the table stays.
    void colorChoices()
    {
        QFETCH(QString, swatch);
        ZVTestCoColor* page = nullptr;
        const auto window = shown(page);
        QCOMPARE(page->valueKey(), QStringLiteral("000000, Named"));
        QPointer<QWidget> before = page->content()->findChild<QWidget*>(QStringLiteral("colorPopup"));
        page->_ON_ColorSwatchesChanged(swatch);
        QCOMPARE(page->valueKey(), swatch + QStringLiteral(", Named"));
        QTRY_VERIFY(!before);
        QCOMPARE(page->content()->findChild<QWidget*>(QStringLiteral("colorPopup"))->property("valueKey").toString(),
            swatch + QStringLiteral(", Named"));
        page->_ON_ColorTableNameChanged(Colorspace::RAL);
        QCOMPARE(page->hex(), swatch);
        QCOMPARE(page->valueKey(), swatch + QStringLiteral(", RAL"));
        page->_ON_ColorRangeChanging(QStringLiteral("FF0000"));
        page->_ON_ColorPaletteChanged(QStringLiteral("00FF00"));
        QCOMPARE(page->hex(), swatch);
    }

    // Each keystroke travels to the label, the current locale's text and the JSON, in the input's locale order.
    void localeTextTravels()
    {
        ZVTestCoLocaleTextInput* page = nullptr;
        const auto window = shown(page);
        QCOMPARE(page->value(),
            QStringLiteral(R"({"nl_NL":"Alleen bestaande records","en_US":"Only existing records"})"));
        const QList<QLineEdit*> fields = page->input()->findChildren<QLineEdit*>();
        QVERIFY(fields.size() >= 2);
        // Each field is wide enough for its whole text: none is shown with its start cut off.
        for (const QLineEdit* field : fields) {
            const int room = field->contentsRect().width() - field->textMargins().left() - field->textMargins().right();
            QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) + 8 <= room, qPrintable(field->text()));
        }
        QPointer<QLineEdit> typedInto(fields.first());
        fields.first()->selectAll();
        QTest::keyClicks(fields.first(), QStringLiteral("Nieuw"));
        QVERIFY(page->value().startsWith(QStringLiteral(R"({"nl_NL":"Nieuw","en_US")")));
        // The last row shows the raw JSON text, keystroke by keystroke.
        const auto* json = page->shownRows()->findChild<QLabel*>(QStringLiteral("json"));
        QVERIFY(json);
        QCOMPARE(json->text(), page->value());
        QVERIFY(!page->shownRows()->findChild<QTreeWidget*>());
        // The input is kept while the rows below it follow its value.
        QVERIFY(typedInto);
    }

    // The two tabs, the first shown; the second shows "two".
    void tabbedPages()
    {
        ZVTestCoTabbedPages* page = nullptr;
        const auto window = shown(page);
        ZVTabbedPages* tabs = page->tabbedPages();
        QCOMPARE(tabs->pages().size(), 2);
        QCOMPARE(tabs->currentIndex(), 0);
        QVERIFY(tabs->tabBar()->isVisible());
        tabs->navigateTo(1);
        QTRY_COMPARE(tabs->currentIndex(), 1);
        const auto* shownText = qobject_cast<QLabel*>(tabs->stack()->currentWidget()->findChild<QLabel*>());
        QVERIFY(shownText);
        QCOMPARE(shownText->text(), QStringLiteral("two"));
    }
};

QTEST_MAIN(TestZVTestPages)
#include "tst_zv_test_pages.moc"
