/*
 * Opens the file viewers on records of a loopback test server and checks what they show, what they
 * ask the server and when they stop. One logged-in MetadataSession, made in initTestCase(), serves
 * all tests, so its requests pile up and a test that counts them notes the number before it acts.
 * open() has the session read the record, then builds the panel through ZVWidgetFactory with the
 * parameters from parametersOf(). Stop events arrive over LocalEventBus in m_stopped, which init()
 * empties before each row. The last tests go through the one-file applications, which ask the
 * server whether the file exists before they show a panel.
 */
#include "metadata_session.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "base/applications/zv_file_content_viewer_app.h"
#include "base/slideouts/zv_file_content_viewer_pdf_slideout.h"
#include "base/slideouts/zv_file_content_viewer_slideout.h"
#include "base/slideouts/zv_file_content_viewer_text_slideouts.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_spreadsheet_viewer.h"
#include "widgets/zv_xml_viewer.h"

#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_melvane_api/services/file_content_download_service.h"
#include "pkg_melvane_api/services/previews_download_service.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QFile>
#include <QGraphicsView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeWidget>

#include <memory>

namespace {

// A host channel that records what it is asked to open and answers that it did.
class RecordingChannel : public MessageChannel
{
public:
    // The channel accepts one method and notes one of its arguments; every accepted call gets the
    // same answer, so a test fixes the outcome when it builds the channel.
    RecordingChannel(QLatin1StringView name, QString method, QString argument, QVariant answer)
        : MessageChannel(QString(name))
        , m_method(std::move(method))
        , m_argument(std::move(argument))
        , m_answer(std::move(answer))
    { }

    // Holds the noted argument of each accepted call in the order of the calls. A call that lacks
    // the argument still adds an entry, an empty string, so the size is the number of calls.
    QStringList opened;

    QFuture<QVariant> invoke(const QString& method, const QVariantMap& arguments) override
    {
        // A call to another method is refused and not noted, so an entry in opened also proves
        // that the right method was used.
        if (method != m_method)
            return unknownMethod(method);
        opened << arguments.value(m_argument).toString();
        // The lambda carries its own copy of the answer, so the later reply does not depend on the
        // channel, which lives on the stack of a test.
        return replyLater([answer = m_answer] { return answer; });
    }

private:
    QString m_method;
    QString m_argument;
    QVariant m_answer;
};

// Builds the parameters a host would pass to a panel. The component id is fixed because the tests
// look for it in m_stopped after a panel has closed. withAnimation is written just when a value is
// given, which lets animation() tell a missing key from an explicit true or false.
JsonObjectV2 parametersOf(const QString& payload, bool fullWidth = false, std::optional<bool> animated = std::nullopt)
{
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("viewer-under-test"));
    parameters.put(QStringLiteral("modal"), false);
    parameters.put(QStringLiteral("fullWidth"), fullWidth);
    parameters.put(QStringLiteral("payload"), payload);
    if (animated)
        parameters.put(QStringLiteral("withAnimation"), *animated);
    return parameters;
}

} // namespace

// The content viewer panels and the one-file applications against the loopback server, logged in as a Drumm user.
class TstFileContentViewers : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Component ids from the stop events, in order of arrival.
    QStringList m_stopped;

    // The panel of that type over the cached record, shown.
    std::unique_ptr<ZVFileContentViewerSlideout> open(const QString& type, const QString& rid, bool fullWidth = false)
    {
        // A payload that is a bare record id is looked up in the RecordStore, so the session has
        // to read the record first; recordAndVersion() shows that an uncached id resolves to an
        // empty record.
        if (!m_session->record(rid))
            return nullptr;
        // The factory has no creator for an unknown tag. That, a record that cannot be read and a
        // widget of another type each give the caller null.
        const auto creator = ZVWidgetFactory().factory(ZVFileContentViewerSlideout::tagOf(type));
        if (!creator)
            return nullptr;
        std::unique_ptr<ZVFileContentViewerSlideout> panel(
            qobject_cast<ZVFileContentViewerSlideout*>((*creator)(QString(), parametersOf(rid, fullWidth))));
        if (panel) {
            // The panel gets a size and is shown because tests click its buttons and check
            // isVisible(), which is false for children of a hidden window.
            panel->resize(900, 700);
            panel->show();
        }
        return panel;
    }

    // Returns everything sent to that address since the session began, not just by the current
    // test. Callers subtract an earlier size or take the last entry.
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<MetadataSession>();
        // When the login fails, Qt Test runs none of the test functions, since each of them would
        // fail for the same reason.
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        // One subscription serves the whole run. The handler copies the id out of the event, so
        // nothing in m_stopped refers to a panel that has since been destroyed.
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.OnApplicationStop(
            this, "stops", [this](const auto& event) { m_stopped << event.componentId; });
    }

    void cleanupTestCase()
    {
        MessageChannels::reset();
        m_session.reset();
    }

    void init() { m_stopped.clear(); }

    void nineTags_data()
    {
        QTest::addColumn<QString>("type");
        for (const char* type : { "pdf", "image", "video", "html", "markdown", "json", "xml", "txt", "spreadsheet" })
            QTest::newRow(type) << QString::fromLatin1(type);
    }
    void nineTags()
    {
        QFETCH(QString, type);
        // The tag is spelled out here instead of taken from tagOf(), so a change of its form in
        // both tagOf() and the factory would still be noticed.
        const QString tag = QStringLiteral("zv-file-content-viewer-") + type + QStringLiteral("-slideout");
        const auto creator = ZVWidgetFactory().factory(tag);
        QVERIFY(creator);
        std::unique_ptr<QWidget> panel((*creator)(QString(), std::nullopt));
        auto* viewer = qobject_cast<ZVFileContentViewerSlideout*>(panel.get());
        QVERIFY(viewer);
        QCOMPARE(viewer->type(), type);
        // Without parameters: the empty record.
        QCOMPARE(viewer->payload().recordId(), QString());
    }

    // A bare id asks for the latest version. A JSON payload gives its own @version, and 0 when
    // that is missing or null, so the two forms differ even for the same record.
    void recordAndVersion_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("version");
        QTest::newRow("cached id, latest") << "#31:2618" << "#31:2618" << "latest";
        QTest::newRow("uncached id") << "#31:9999" << "" << "latest";
        QTest::newRow("json with version") << R"({"@rid":"#31:2618","@version":3,"name":"notitie.txt"})" << "#31:2618"
                                           << "3";
        QTest::newRow("json without version") << R"({"@rid":"#31:2618","name":"notitie.txt"})" << "#31:2618" << "0";
        QTest::newRow("json null version") << R"({"@rid":"#31:2618","@version":null})" << "#31:2618" << "0";
    }
    void recordAndVersion()
    {
        QFETCH(QString, payload);
        QFETCH(QString, rid);
        QFETCH(QString, version);
        // Puts the one record in the cache that the rows need. #31:9999 must not be read by any
        // test, because the session and its cache are shared and the uncached row would then
        // resolve.
        QVERIFY(m_session->record(QStringLiteral("#31:2618")));
        const std::optional<JsonObjectV2> parameters = parametersOf(payload);
        QCOMPARE(ZVFileContentViewerSlideout::resolve(parameters).recordId(), rid);
        QCOMPARE(ZVFileContentViewerSlideout::versionOf(parameters), version);

        // The address names the session, the id without "#", the version and a new UUID each time.
        const QString first = FileContentDownloadService::request(rid, version);
        const QString second = FileContentDownloadService::request(rid, version);
        QVERIFY(first.contains(QStringLiteral("/content/download/")));
        // For #31:2618 with version 3 the address has to contain /31:2618/3/. In the uncached row
        // the id is empty, so the piece looked for is //latest/.
        QVERIFY(first.contains(u'/' + QString(rid).remove(u'#') + u'/' + version + u'/'));
        QVERIFY(first != second);
    }

    void cachedRecordIsTheCachedObject()
    {
        QVERIFY(m_session->record(QStringLiteral("#31:2618")));
        // The payload is just the id, so whatever the resolved record holds beyond it can come
        // from the cache alone. The maps are compared, which covers all the fields.
        const DatabaseObject resolved = ZVFileContentViewerSlideout::resolve(parametersOf(QStringLiteral("#31:2618")));
        const std::optional<DatabaseObject> cached = ServiceRegistry::get<RecordStore>().fetch(QStringLiteral("#31:2618"));
        QVERIFY(cached);
        QCOMPARE(resolved.toMap(), cached->toMap());
    }

    // The button to expand is missing when the panel already opens at full width, and for video at
    // either width.
    void expandContractAndClose_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("fullWidth");
        QTest::addColumn<bool>("hasButton");
        QTest::newRow("txt narrow") << "txt" << false << true;
        QTest::newRow("txt full width") << "txt" << true << false;
        QTest::newRow("pdf narrow") << "pdf" << false << true;
        QTest::newRow("video narrow") << "video" << false << false;
        QTest::newRow("video full width") << "video" << true << false;
    }
    void expandContractAndClose()
    {
        QFETCH(QString, type);
        QFETCH(bool, fullWidth);
        QFETCH(bool, hasButton);
        // Picks a record whose content suits the panel: a video, a PDF, or the plain text file.
        const QString rid = type == QLatin1String("video") ? QStringLiteral("#31:2612")
            : type == QLatin1String("pdf")                 ? QStringLiteral("#31:2611")
                                                           : QStringLiteral("#31:2618");
        auto panel = open(type, rid, fullWidth);
        QVERIFY(panel);
        QCOMPARE(panel->expandButton() != nullptr, hasButton);
        QCOMPARE(panel->isFullWidth(), fullWidth);
        if (hasButton) {
            // The first click widens the panel beyond panelWidth and the second must bring back
            // exactly panelWidth. The target width is compared, not the widget's own, so the check
            // does not depend on how far the width itself has moved.
            QTest::mouseClick(panel->expandButton(), Qt::LeftButton);
            QVERIFY(panel->isFullWidth());
            QVERIFY(panel->expandButton()->isExpanded());
            QCOMPARE(panel->scaffold()->targetWidth() > ZVSlideoutScaffold::panelWidth, true);
            QTest::mouseClick(panel->expandButton(), Qt::LeftButton);
            QVERIFY(!panel->isFullWidth());
            QCOMPARE(panel->scaffold()->targetWidth(), ZVSlideoutScaffold::panelWidth);
        }
        QTest::mouseClick(panel->closeButton(), Qt::LeftButton);
        // The stop may be reported after the click has returned, hence the retries. The whole list
        // is compared, so an id other than the panel's own would not pass.
        QTRY_COMPARE(m_stopped, QStringList { QStringLiteral("viewer-under-test") });
    }

    // Missing and true both animate; an explicit false is what turns the animation off. The column
    // type is an optional because the first row needs a value that says nothing was given.
    void animation_data()
    {
        QTest::addColumn<std::optional<bool>>("given");
        QTest::addColumn<bool>("animated");
        QTest::newRow("missing") << std::optional<bool>() << true;
        QTest::newRow("true") << std::optional<bool>(true) << true;
        QTest::newRow("false") << std::optional<bool>(false) << false;
    }
    void animation()
    {
        QFETCH(std::optional<bool>, given);
        QFETCH(bool, animated);
        // Built directly and never shown: isAnimated() can be read straight after the constructor,
        // so neither the factory nor a cached record is needed.
        ZVFileContentViewerTxtSlideout panel(parametersOf(QStringLiteral("#31:2618"), false, given));
        QCOMPARE(panel.isAnimated(), animated);
    }

    // The text after the last dot decides, whatever its case: logo.svg.png ends in png and is no
    // drawing, while .svg counts although nothing stands before the dot. A name without a dot has
    // no extension at all.
    void svgByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("svg");
        QTest::newRow("upper case") << "logo.SVG" << true;
        QTest::newRow("lower case") << "logo.svg" << true;
        QTest::newRow("svg then png") << "logo.svg.png" << false;
        QTest::newRow("no dot") << "svg" << false;
        QTest::newRow("only the extension") << ".svg" << true;
    }
    void svgByName()
    {
        QFETCH(QString, name);
        QFETCH(bool, svg);
        // The record holds a name and nothing else, which shows that the decision needs no content
        // type and no download.
        DatabaseObject record;
        record.put(QStringLiteral("name"), name);
        QCOMPARE(ZVFileContentViewerImageSlideout::isSvg(record), svg);
    }

    void imageAndDrawing_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("shown");
        QTest::newRow("svg drawing") << "#31:2614" << "svg";
        QTest::newRow("png image") << "#31:2615" << "image";
        QTest::newRow("no content") << "#31:2616" << "message";
    }
    void imageAndDrawing()
    {
        QFETCH(QString, rid);
        QFETCH(QString, shown);
        auto panel = open(QStringLiteral("image"), rid);
        QVERIFY(panel);
        // This cast does not check the type; it relies on open() having been asked for the image
        // panel and on the null check just before.
        auto* image = static_cast<ZVFileContentViewerImageSlideout*>(panel.get());
        // open() passes a bare id, so the address asks for the latest version.
        QVERIFY(image->contentUrl().contains(QStringLiteral("/latest/")));
        // The view reaches its final state when the download has been answered, so the state is
        // polled. A record without content has to end in a message, not in an empty picture.
        QTRY_COMPARE(image->zoomableView()->shown(), shown);
        // A message has no picture to zoom, so the scale is checked for the other two rows.
        if (shown == QLatin1String("message"))
            return;
        // Fitted at first, then zoomed by the wheel's steps.
        const double fitted = image->zoomableView()->scale();
        image->zoomableView()->zoomBy(1.25);
        QVERIFY(image->zoomableView()->scale() > fitted);
    }

    void pdfPreviewsMadeOnce()
    {
        // Noted before the panel opens; mid() later drops this many entries and leaves the updates
        // this panel caused.
        const qsizetype updatesBefore = requests(QStringLiteral("zv.file.persister.update")).size();
        // No other test opens #31:2610, so its previews do not exist yet at this point. Opening it
        // earlier in the run would make them, and the single update expected below would not come.
        auto panel = open(QStringLiteral("pdf"), QStringLiteral("#31:2610"));
        QVERIFY(panel);
        auto* pdf = static_cast<ZVFileContentViewerPdfSlideout*>(panel.get());
        // Making the previews on the server is part of this wait, so it gets ten seconds instead
        // of the five that Qt Test allows by default.
        QTRY_VERIFY_WITH_TIMEOUT(!pdf->isLoading(), 10000);
        // Count 0, one Update making all previews, then the count again.
        const QList<TestRequest> updates = requests(QStringLiteral("zv.file.persister.update")).mid(updatesBefore);
        QCOMPARE(updates.size(), 1);
        const JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(updates.constFirst().body);
        QCOMPARE(body.getString(QStringLiteral("file")), QStringLiteral("#31:2610"));
        QCOMPARE(body.getBoolean(QStringLiteral("_withAllPreviews")), true);
        // The second argument is the value for a missing key. With true there, a request that
        // leaves the key out fails as well: it has to say false itself.
        QCOMPARE(body.getBoolean(QStringLiteral("_withFingerprint"), true), false);
        QCOMPARE(body.getBoolean(QStringLiteral("_withThumbnail")), true);
        QCOMPARE(pdf->pageCount(), 3);
        // The pager counts previews as its rows and shows one per page, so three previews make
        // three pages.
        QCOMPARE(pdf->datapaging()->dataCount, 3);
        QCOMPARE(pdf->datapaging()->pageLength, 1);
        QVERIFY(pdf->pager()->isVisible());
        // The first page's preview is page 0.
        QVERIFY(!pdf->requestedPreviews().isEmpty());
        QVERIFY(pdf->requestedPreviews().constFirst().contains(QStringLiteral("/previews/download/")));
        QVERIFY(pdf->requestedPreviews().constFirst().contains(QStringLiteral("/31:2610/0/")));
        // The view is looked up inside the gallery page, so this shows that the preview arrived in
        // the page it belongs to, not just that it was requested.
        QTRY_COMPARE(pdf->gallery()->page(0)->findChild<ZVZoomableView*>()->shown(), QStringLiteral("image"));

        // The pager moves the gallery; the gallery moves the pager.
        (void)pdf->datapaging()->actions.gotoPage.call(2);
        QTRY_COMPARE(pdf->gallery()->currentPage(), 2);
        QVERIFY(pdf->gallery()->isBuilt(2));
        // Goes the other way, from page 2 back to 1, so the pager has to change its value to
        // match.
        pdf->gallery()->animateToPage(1);
        QTRY_COMPARE(pdf->datapaging()->currentPage, 1);
        // The tag counts from 1 for the reader: index 0 is shown as 1/3.
        QCOMPARE(pdf->pageTag(0), QStringLiteral("brochure.pdf [1/3]"));
    }

    void pdfOnePageNoPager()
    {
        const qsizetype updatesBefore = requests(QStringLiteral("zv.file.persister.update")).size();
        // This file already has its one preview, so the count is enough: no update is sent, and a
        // pager with a single page stays hidden.
        auto panel = open(QStringLiteral("pdf"), QStringLiteral("#31:2611"));
        auto* pdf = static_cast<ZVFileContentViewerPdfSlideout*>(panel.get());
        QTRY_VERIFY_WITH_TIMEOUT(!pdf->isLoading(), 10000);
        QCOMPARE(pdf->pageCount(), 1);
        QVERIFY(!pdf->pager()->isVisible());
        QCOMPARE(requests(QStringLiteral("zv.file.persister.update")).size(), updatesBefore);
    }

    // A page whose picture did not come says so with a Refresh button, which loads it again.
    void pdfPageTriedAgain()
    {
        // Set before the panel opens, so that the first preview breaks off on its way. It holds
        // for the downloads that follow until -1 ends it below.
        m_session->server().setCutOffDownloadsAfter(16);
        auto panel = open(QStringLiteral("pdf"), QStringLiteral("#31:2611"));
        QVERIFY(panel);
        auto* pdf = static_cast<ZVFileContentViewerPdfSlideout*>(panel.get());
        QTRY_VERIFY_WITH_TIMEOUT(!pdf->isLoading(), 10000);
        // The page and the view in it may not exist right after loading, so both are polled; the
        // view is then fetched once more for the checks.
        QTRY_VERIFY(pdf->gallery()->page(0) && pdf->gallery()->page(0)->findChild<ZVZoomableView*>());
        ZVZoomableView* view = pdf->gallery()->page(0)->findChild<ZVZoomableView*>();
        QTRY_COMPARE(view->shown(), QStringLiteral("message"));
        QVERIFY(view->retryButton());
        QVERIFY(view->retryButton()->isVisible());
        // The message shows whole: its lines get the height they need at the width they have.
        const auto* message = view->findChild<QLabel*>(QStringLiteral("retryMessage"));
        QVERIFY(message && message->isVisible());
        // heightForWidth() gives the height the wrapped text needs at the current width. The
        // layout may settle later, so the check is repeated, and a failure prints the real and the
        // needed size.
        QTRY_VERIFY2(message->height() >= message->heightForWidth(message->width()),
            qPrintable(QStringLiteral("%1x%2, needs %3")
                           .arg(message->width())
                           .arg(message->height())
                           .arg(message->heightForWidth(message->width()))));
        // Taken just before the click: trying again has to cost exactly one more preview request,
        // not a reload of the whole panel.
        const qsizetype asked = pdf->requestedPreviews().size();
        // Has to come before the click, or the second download would be cut off like the first.
        m_session->server().setCutOffDownloadsAfter(-1);
        QTest::mouseClick(view->retryButton(), Qt::LeftButton);
        QTRY_COMPARE(view->shown(), QStringLiteral("image"));
        QCOMPARE(pdf->requestedPreviews().size(), asked + 1);
        // Once the picture is there the view has no retry button at all, not merely a hidden one.
        QVERIFY(!view->retryButton());
    }

    void pdfClosedBeforeTheAnswer()
    {
        // Read before the replies are held back. Otherwise open() would ask for the record itself
        // and wait for an answer that the server is holding.
        QVERIFY(m_session->record(QStringLiteral("#31:2611")));
        const qsizetype countsBefore = requests(QStringLiteral("zv.file.persister.get.preview.count.by.id")).size();
        m_session->server().setStallReplies(true);
        auto panel = open(QStringLiteral("pdf"), QStringLiteral("#31:2611"));
        // Waits until the count request has reached the server, so the panel is surely destroyed
        // with a request still open.
        QTRY_COMPARE(requests(QStringLiteral("zv.file.persister.get.preview.count.by.id")).size(), countsBefore + 1);
        panel.reset();
        // The hold is lifted before the held replies are let go, so that the round trip after them
        // gets its own answer.
        m_session->server().setStallReplies(false);
        m_session->server().releaseStalledReplies();
        // A full exchange with the server gives the late reply time to arrive. It must find the
        // panel gone without a crash and must not start another count.
        QVERIFY(serverRoundTrip());
        QCOMPARE(requests(QStringLiteral("zv.file.persister.get.preview.count.by.id")).size(), countsBefore + 1);
    }

    void decoding_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("decoded");
        // In UTF-8 the é takes the two bytes C3 A9. Read as Latin-1 those are the two characters Ã
        // and ©, which is how the rows tell the encodings apart; in Latin-1 itself é is the single
        // byte E9.
        const QByteArray utf8 = QStringLiteral("Café").toUtf8();
        QTest::newRow("utf-8 named") << utf8 << QByteArray("text/plain; charset=utf-8") << "Café" << true;
        QTest::newRow("quoted upper case charset") << utf8 << QByteArray("text/plain; charset=\"UTF-8\"") << "Café" << true;
        QTest::newRow("text without charset is latin-1") << utf8 << QByteArray("text/plain") << "CafÃ©" << true;
        QTest::newRow("json without charset is utf-8") << utf8 << QByteArray("application/json") << "Café" << true;
        QTest::newRow("latin-1 named") << QByteArray("Caf\xe9") << QByteArray("text/plain; charset=ISO-8859-1") << "Café" << true;
        // A charset the decoder does not know is treated as if none were named, so the rule for
        // the media type applies: Latin-1 for text, where E9 is é.
        QTest::newRow("unknown charset takes the rule") << QByteArray("Caf\xe9") << QByteArray("text/plain; charset=windows-1252")
                                                        << "Café" << true;
        // In UTF-8 the byte E9 opens a sequence of three bytes, but the text ends there. The
        // decoder gives no result at all instead of a text with replacement characters.
        QTest::newRow("malformed utf-8") << QByteArray("Caf\xe9") << QByteArray("text/plain; charset=utf-8") << "" << false;
        QTest::newRow("no content type") << QByteArray("abc") << QByteArray() << "abc" << true;
    }
    void decoding()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        QFETCH(bool, decoded);
        const std::optional<QString> result = ZVContentText::decode(bytes, contentType);
        // Whether there is a result is checked first, as the text can be read just when there is
        // one.
        QCOMPARE(result.has_value(), decoded);
        if (decoded)
            QCOMPARE(*result, text);
    }

    // The rules of decoding() once more, this time with the Content-Type header the server really
    // sends. The last row has bytes that do not fit the charset named for them, so the panel must
    // show a message and no text.
    void servedCharsets_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("shown");
        QTest::newRow("latin-1 named") << "#31:2606" << "Café crème" << true;
        QTest::newRow("utf-8 bytes as text/plain") << "#31:2607" << "CafÃ©" << true;
        QTest::newRow("utf-8 default") << "#31:2618" << "Winkel open van 8:00 tot 21:00.\n" << true;
        QTest::newRow("bytes not in the named charset") << "#31:2619" << "" << false;
    }
    void servedCharsets()
    {
        QFETCH(QString, rid);
        QFETCH(QString, text);
        QFETCH(bool, shown);
        auto panel = open(QStringLiteral("txt"), rid);
        auto* txt = static_cast<ZVFileContentViewerTxtSlideout*>(panel.get());
        // Waits for either outcome, since the row that cannot be decoded never gets content and
        // would otherwise run into the time limit.
        QTRY_VERIFY_WITH_TIMEOUT(txt->hasContent() || !txt->message().isEmpty(), 10000);
        QCOMPARE(txt->hasContent(), shown);
        if (shown)
            QCOMPARE(txt->view()->toPlainText(), text);
    }

    void errorPageIsNoContent()
    {
        // The server answers this record with 404. The text of such an answer must not pass for
        // the file's content, so the status goes into the message and the view stays empty.
        auto panel = open(QStringLiteral("txt"), QStringLiteral("#31:2616"));
        auto* txt = static_cast<ZVFileContentViewerTxtSlideout*>(panel.get());
        QTRY_VERIFY_WITH_TIMEOUT(!txt->message().isEmpty(), 10000);
        QVERIFY(!txt->hasContent());
        QVERIFY(txt->message().contains(QStringLiteral("404")));
        QVERIFY(txt->view()->toPlainText().isEmpty());
    }

    // The tree needs an object at its top, so any other value is placed under the key objects: [1,
    // 2] becomes {"objects":[1,2]} and 42 becomes {"objects":42}. Empty text and a syntax error
    // both give an empty object, not a failure.
    void jsonWrapping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("written");
        QTest::newRow("object") << R"({"a":1,"b":[true]})" << QStringList { "a", "b" } << R"({"a":1,"b":[true]})";
        QTest::newRow("array") << "[1, 2]" << QStringList { "objects" } << R"({"objects":[1,2]})";
        QTest::newRow("array after blanks") << "  [1]" << QStringList { "objects" } << R"({"objects":[1]})";
        QTest::newRow("number") << "42" << QStringList { "objects" } << R"({"objects":42})";
        QTest::newRow("empty") << "" << QStringList {} << "{}";
        QTest::newRow("syntax error") << R"({"naam": )" << QStringList {} << "{}";
    }
    void jsonWrapping()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, keys);
        QFETCH(QString, written);
        const JsonObjectV2 tree = ZVContentText::jsonTree(text);
        QCOMPARE(tree.keys(), keys);
        // Written back without blanks, which shows that the values inside survive the wrapping and
        // not just the keys.
        QCOMPARE(tree.toString(), written);
    }

    void jsonTreeFromTheServer_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QStringList>("topLevel");
        QTest::newRow("object") << "#31:2602" << QStringList { "naam", "filialen", "actief", "adres" };
        QTest::newRow("array") << "#31:2603" << QStringList { "objects" };
        QTest::newRow("number") << "#31:2604" << QStringList { "objects" };
        QTest::newRow("json without charset") << "#31:2608" << QStringList { "plaats" };
    }
    void jsonTreeFromTheServer()
    {
        QFETCH(QString, rid);
        QFETCH(QStringList, topLevel);
        auto panel = open(QStringLiteral("json"), rid);
        auto* json = static_cast<ZVFileContentViewerJsonSlideout*>(panel.get());
        QTRY_VERIFY_WITH_TIMEOUT(json->hasContent(), 10000);
        QStringList shown;
        // Column 0 of the tree holds the key and column 1 the value; the keys are gathered in the
        // order shown, so the order counts in the comparison too.
        for (int i = 0; i < json->tree()->topLevelItemCount(); ++i)
            shown << json->tree()->topLevelItem(i)->text(0);
        QCOMPARE(shown, topLevel);
        // This file comes without a charset. Had its bytes been read as Latin-1, the city would
        // appear as ZÃ¼rich.
        if (rid == QLatin1String("#31:2608"))
            QCOMPARE(json->tree()->topLevelItem(0)->text(1), QStringLiteral("Zürich"));
        // The array hangs under the one item objects, with a child for each of its two elements.
        if (rid == QLatin1String("#31:2603"))
            QCOMPARE(json->tree()->topLevelItem(0)->childCount(), 2);
    }

    // Web and mail addresses go to the launcher, and the case of the scheme does not matter.
    // Paths, file addresses and scripts are refused, because a document must not be able to start
    // something on this computer.
    void links_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/winkel" << true;
        QTest::newRow("upper-case http") << "HTTP://EXAMPLE.COM/x" << true;
        QTest::newRow("mailto") << "mailto:info@example.com" << true;
        QTest::newRow("relative path") << "notes/readme.md" << false;
        QTest::newRow("file") << "file:///etc/hosts" << false;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("absolute path") << "/usr/bin/xterm" << false;
        QTest::newRow("none") << "" << false;
    }
    void links()
    {
        QFETCH(QString, target);
        QFETCH(bool, opened);
        // Both channels stand in for the host, so a link that is wrongly opened as a file is noted
        // and fails the test instead of reaching a real program.
        RecordingChannel launcher(MessageChannelNames::urlLauncher, QStringLiteral("launch"), QStringLiteral("url"), true);
        RecordingChannel files(MessageChannelNames::openFile, QStringLiteral("open"), QStringLiteral("path"),
            QVariantMap { { QStringLiteral("type"), QStringLiteral("done") } });
        MessageChannels::registerChannel(&launcher);
        MessageChannels::registerChannel(&files);
        ZVFileContentViewerMarkdownSlideout panel(parametersOf(QStringLiteral("#31:2600")));
        // A refused target has to leave exactly this warning, for Qt Test fails a test whose
        // announced message does not come. The empty target is passed over without one, so none is
        // announced.
        if (!opened && !target.isEmpty())
            QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("Could not launch ") + target));
        panel._ON_Hyperlink(QStringLiteral("text"), target, QString());
        // Lets queued work run before the calls are counted, so that a launch made a little later
        // is not missed.
        QVERIFY(timerAfter(0));
        QCOMPARE(launcher.opened.size(), opened ? 1 : 0);
        QVERIFY(files.opened.isEmpty());
        // The channels are registered by address and end with this function, so they are taken out
        // first.
        MessageChannels::unregisterChannel(QString(MessageChannelNames::urlLauncher));
        MessageChannels::unregisterChannel(QString(MessageChannelNames::openFile));
    }

    void markdownAndHtmlRenderAlike()
    {
        // Both panels load at the same time, and one wait covers the two.
        auto markdown = open(QStringLiteral("markdown"), QStringLiteral("#31:2600"));
        auto html = open(QStringLiteral("html"), QStringLiteral("#31:2601"));
        auto* md = static_cast<ZVFileContentViewerMarkdownSlideout*>(markdown.get());
        auto* page = static_cast<ZVFileContentViewerHtmlSlideout*>(html.get());
        QTRY_VERIFY_WITH_TIMEOUT(md->hasContent() && page->hasContent(), 10000);
        // Both are handled through their common base, so the same checks hold for each. markdown()
        // must contain the link in Markdown form for the HTML file too, which shows that its HTML
        // was converted.
        for (auto* panel : { static_cast<ZVFileContentViewerRenderedSlideout*>(md),
                 static_cast<ZVFileContentViewerRenderedSlideout*>(page) }) {
            const QString shown = panel->browser()->toPlainText();
            QVERIFY2(shown.startsWith(QStringLiteral("Winkelinstructie")), qPrintable(shown));
            QVERIFY(shown.contains(QStringLiteral("Kassa")));
            QVERIFY(shown.contains(QStringLiteral("Website")));
            QVERIFY(panel->markdown().contains(QStringLiteral("](https://example.com/winkel)")));
        }
        // The page's script is no text of the document.
        QVERIFY(!page->browser()->toPlainText().contains(QStringLiteral("alert")));
    }

    void xmlColoured()
    {
        auto panel = open(QStringLiteral("xml"), QStringLiteral("#31:2609"));
        auto* xml = static_cast<ZVFileContentViewerXmlSlideout*>(panel.get());
        QTRY_VERIFY_WITH_TIMEOUT(xml->hasContent(), 10000);
        // describe() lists the styled pieces as text. The piece looked for stops before the
        // closing bracket, so it matches whether or not the element has attributes.
        QVERIFY(xml->viewer()->styledText().describe().join(u'|').contains(QStringLiteral("tag:<winkel")));
    }

    void spreadsheetRows()
    {
        auto panel = open(QStringLiteral("spreadsheet"), QStringLiteral("#31:2613"));
        auto* sheet = static_cast<ZVFileContentViewerSpreadsheetSlideout*>(panel.get());
        QVERIFY(sheet->viewer());
        // The table appears once the file has been downloaded and read, so it is waited for before
        // the model is asked for its rows.
        QTRY_VERIFY_WITH_TIMEOUT(sheet->viewer()->hasTable(), 10000);
        QCOMPARE(sheet->viewer()->model()->rows().size(), 3);
        // Rows and columns count from 0: this is the second cell of the second row.
        QCOMPARE(sheet->viewer()->model()->rows().at(1).value(1), QStringLiteral("Groningen"));
    }

    void videoDownloadedThenOpened()
    {
        RecordingChannel files(MessageChannelNames::openFile, QStringLiteral("open"), QStringLiteral("path"),
            QVariantMap { { QStringLiteral("type"), QStringLiteral("done") } });
        // Registered before the panel opens and long before the click, so the file is handed to
        // this recorder and no video player is started.
        MessageChannels::registerChannel(&files);
        auto panel = open(QStringLiteral("video"), QStringLiteral("#31:2612"));
        auto* video = static_cast<ZVFileContentViewerVideoSlideout*>(panel.get());
        QVERIFY(video->openButton());
        QTest::mouseClick(video->openButton(), Qt::LeftButton);
        // The channel is called after the whole file has been downloaded, which is why this wait
        // is longer than the default.
        QTRY_COMPARE_WITH_TIMEOUT(files.opened.size(), 1, 10000);
        // A local copy is opened, never the address that holds the session id.
        const QString path = files.opened.constFirst();
        QVERIFY(!path.contains(QStringLiteral("download")));
        QCOMPARE(path, video->downloadedPath());
        QFile copy(path);
        QVERIFY(copy.open(QIODevice::ReadOnly));
        // An MP4 file begins with a four-byte length followed by the letters ftyp. Finding them at
        // offset 4 shows that the video itself was saved and not the text of an error answer.
        QCOMPARE(copy.read(8).mid(4, 4), QByteArray("ftyp"));
        copy.close();
        // After a successful opening the copy stays on disk for the program that plays it, so the
        // test removes it, and closes it first because Windows does not delete an open file.
        QFile::remove(path);
        // Having handed the video over, the panel stops by itself, without a click on its close
        // button.
        QTRY_COMPARE(m_stopped, QStringList { QStringLiteral("viewer-under-test") });
        MessageChannels::unregisterChannel(QString(MessageChannelNames::openFile));
    }

    // When no program takes the video the panel stays open and says so; the button may be pressed again.
    void videoThatNoProgramOpensIsSaid()
    {
        // The host answers that it found no program. Its own message text differs from the label
        // expected below, so the check shows that the panel uses its own words.
        RecordingChannel files(MessageChannelNames::openFile, QStringLiteral("open"), QStringLiteral("path"),
            QVariantMap { { QStringLiteral("type"), QStringLiteral("noAppToOpen") },
                { QStringLiteral("message"), QStringLiteral("no application opens this file") } });
        MessageChannels::registerChannel(&files);
        auto panel = open(QStringLiteral("video"), QStringLiteral("#31:2612"));
        auto* video = static_cast<ZVFileContentViewerVideoSlideout*>(panel.get());
        QTest::mouseClick(video->openButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(files.opened.size(), 1, 10000);
        // The button is enabled again once the answer has been handled, so this wait comes before
        // the checks on the label and the file.
        QTRY_VERIFY(video->openButton()->isEnabled());
        QCOMPARE(video->statusLabel()->text(), QStringLiteral("No program on this computer can open this video."));
        QVERIFY(m_stopped.isEmpty());
        // The local copy that nothing took does not stay behind.
        QVERIFY(!QFile::exists(files.opened.constFirst()));
        MessageChannels::unregisterChannel(QString(MessageChannelNames::openFile));
    }

    void videoFailedDownloadIsReported()
    {
        // The answer stays empty because this channel must not be called: there is no file to hand
        // over.
        RecordingChannel files(MessageChannelNames::openFile, QStringLiteral("open"), QStringLiteral("path"), QVariant());
        MessageChannels::registerChannel(&files);
        auto panel = open(QStringLiteral("video"), QStringLiteral("#31:2616"));
        auto* video = static_cast<ZVFileContentViewerVideoSlideout*>(panel.get());
        QTest::mouseClick(video->openButton(), Qt::LeftButton);
        // A failed download has to end the downloading state as well. The label then gives the
        // status, and the panel stays open, so no stop is reported.
        QTRY_VERIFY_WITH_TIMEOUT(!video->isDownloading(), 10000);
        QVERIFY(video->statusLabel()->text().contains(QStringLiteral("404")));
        QVERIFY(files.opened.isEmpty());
        QVERIFY(m_stopped.isEmpty());
        MessageChannels::unregisterChannel(QString(MessageChannelNames::openFile));
    }

    // ---- one-file applications

    void contentTypeOfName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::newRow("upper-case pdf") << "Folder.PDF" << "pdf";
        QTest::newRow("jpeg") << "foto.JPEG" << "image";
        QTest::newRow("last part only") << "archief.tar.gz" << "";
        QTest::newRow("no name") << "--" << "";
        QTest::newRow("no extension") << "LEESMIJ" << "";
        QTest::newRow("markdown") << "a.b.md" << "markdown";
        QTest::newRow("spreadsheet") << "lijst.xlsm" << "spreadsheet";
    }
    void contentTypeOfName()
    {
        QFETCH(QString, name);
        QFETCH(QString, type);
        QCOMPARE(ZVFileContentViewerApp::contentTypeOf(name), type);
    }

    // An empty panelType means that no viewer may appear. The json: prefix is a mark of this
    // table, not a payload; the test replaces it with the text of the record.
    void oneFileTab_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("panelType");
        QTest::addColumn<QString>("message");
        QTest::newRow("present pdf") << "#31:2611" << "pdf" << "";
        QTest::newRow("present json record") << "json:#31:2602" << "json" << "";
        QTest::newRow("missing content") << "#31:2616" << "" << "Physical file 'ontbreekt.txt' does not exist";
        QTest::newRow("no viewer for the extension") << "#31:2617" << "" << "";
        QTest::newRow("not cached") << "#31:9998" << "" << "Physical file '--' does not exist";
    }
    void oneFileTab()
    {
        QFETCH(QString, payload);
        QFETCH(QString, panelType);
        QFETCH(QString, message);
        // These rows pass a bare id and need the record in the cache. #31:9998 is left out on
        // purpose, since its row is about an uncached record.
        for (const QString& rid : { QStringLiteral("#31:2611"), QStringLiteral("#31:2616"), QStringLiteral("#31:2617") })
            QVERIFY(m_session->record(rid));
        // A record's JSON text, as the server keeps it.
        if (payload.startsWith(QStringLiteral("json:")))
            payload = DatabaseObject::fromMap(*m_session->server().records().record(payload.mid(5))).toString();
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("tab-under-test"));
        parameters.put(QStringLiteral("payload"), payload);
        std::unique_ptr<ZVFileContentViewerApp> app(ZVFileContentViewerApp::create(QString(), parameters));
        app->resize(1000, 700);
        app->show();
        // Until the existence check is answered the application has neither a panel nor a message,
        // so the checks below would say nothing.
        QTRY_VERIFY_WITH_TIMEOUT(app->isAnswered(), 10000);
        QCOMPARE(app->contentType(), panelType);
        auto* viewer = qobject_cast<ZVFileContentViewerSlideout*>(app->panel());
        QCOMPARE(viewer != nullptr, !panelType.isEmpty());
        // A panel inside a tab fills it at once and takes over the tab's component id, so closing
        // the panel stops the tab and not some other component.
        if (viewer) {
            QCOMPARE(viewer->type(), panelType);
            QVERIFY(viewer->isFullWidth());
            QVERIFY(!viewer->isAnimated());
            QCOMPARE(viewer->componentId(), QStringLiteral("tab-under-test"));
            QCOMPARE(viewer->payload().recordId(), app->payload().recordId());
        }
        // A missing label counts as empty text, so the rows that expect no message pass either
        // way.
        auto* label = app->findChild<QLabel*>(QStringLiteral("oneFileMessage"));
        QCOMPARE(label ? label->text() : QString(), message);
        // The existence check names the record's folder, name and version.
        const JsonObjectV2 asked = JsonObjectV2::fromJsonUtf8(requests(QStringLiteral("zv.file.persister.exists")).constLast().body);
        QCOMPARE(asked.getString(QStringLiteral("name")), app->payload().name());
        QCOMPARE(asked.getBoolean(QStringLiteral("_withPhysicalFile")), true);
        QCOMPARE(asked.getBoolean(QStringLiteral("_withVersion")), true);
    }

    void failedCheckShowsTheMessage()
    {
        QVERIFY(m_session->record(QStringLiteral("#31:2611")));
        // The real handler is kept before the fixed reply takes its place on the shared server.
        const TestServer::AsyncHandler exists = m_session->server().handler(QStringLiteral("zv.file.persister.exists"));
        m_session->server().setFixedReply(
            QStringLiteral("zv.file.persister.exists"), R"({"status":"error","result":"Disk not mounted"})");
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("tab-under-test"));
        parameters.put(QStringLiteral("payload"), QStringLiteral("#31:2611"));
        std::unique_ptr<ZVFileContentViewerApp> app(ZVFileContentViewerApp::create(QString(), parameters));
        app->show();
        QTRY_VERIFY_WITH_TIMEOUT(app->isAnswered(), 10000);
        // Put back as soon as the answer is in, before any check can end the test early and leave
        // the fixed reply to the tests that follow.
        m_session->server().setAsyncHandler(QStringLiteral("zv.file.persister.exists"), exists);
        QVERIFY(!app->panel());
        auto* label = app->findChild<QLabel*>(QStringLiteral("oneFileMessage"));
        QVERIFY(label);
        // The server's own error text is not shown: a check that fails is treated like a file that
        // is missing.
        QCOMPARE(label->text(), QStringLiteral("Physical file 'enkel.pdf' does not exist"));
    }

    void payloadTransformedOnACopy()
    {
        QVERIFY(m_session->record(QStringLiteral("#31:2611")));
        // Taken before the application exists, to show afterwards that the cached record has kept
        // its definitions.
        const QStringList before
            = ServiceRegistry::get<RecordStore>().fetch(QStringLiteral("#31:2611"))->metadataDefinitions();
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("tab-under-test"));
        parameters.put(QStringLiteral("payload"), QStringLiteral("#31:2611"));
        std::unique_ptr<ZVFileRecordViewerApp> app(ZVFileRecordViewerApp::create(QString(), parameters));
        const DatabaseObject transformed = app->payload();
        QVERIFY(transformed.metadataDefinitions().size() > before.size());
        // Either of the two definitions is enough; together with the greater size it shows that
        // the transformation added to the list.
        QVERIFY(transformed.metadataDefinitions().contains(QStringLiteral("#33:1801"))
            || transformed.metadataDefinitions().contains(QStringLiteral("#33:1912")));
        QCOMPARE(ServiceRegistry::get<RecordStore>().fetch(QStringLiteral("#31:2611"))->metadataDefinitions(), before);
        // caption() returns a function, which is called right here to get the text.
        QCOMPARE(app->caption(app.get())(), QStringLiteral("File 'enkel.pdf'"));
        // The record viewer gets the transformed record as JSON text, not full width.
        QVERIFY(app->panel());
    }

    void versionReferenceKeepsItsVersion()
    {
        QVERIFY(m_session->record(QStringLiteral("#31:2618")));
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("tab-under-test"));
        // The version is read from the server's record instead of being fixed in the test, so the
        // test stays right when that record is changed.
        const qint64 stored = m_session->server().records().record(QStringLiteral("#31:2618"))->getInteger(QStringLiteral("@version"));
        // The reference has no name, yet the type of viewer depends on the file's extension. The
        // answer txt can therefore come just from the cached record.
        JsonObjectV2 reference;
        reference.put(QStringLiteral("active"), 1);
        reference.put(QStringLiteral("@rid"), QStringLiteral("#31:2618"));
        reference.put(QStringLiteral("@version"), stored);
        parameters.put(QStringLiteral("payload"), reference.toString());
        std::unique_ptr<ZVFileContentViewerApp> app(ZVFileContentViewerApp::create(QString(), parameters));
        app->show();
        QTRY_VERIFY_WITH_TIMEOUT(app->isAnswered(), 10000);
        // The reference takes the name from the cached record, and the panel keeps the version.
        QCOMPARE(app->contentType(), QStringLiteral("txt"));
        auto* viewer = qobject_cast<ZVFileContentViewerSlideout*>(app->panel());
        QVERIFY(viewer);
        // A bare id would give latest here; the reference has to keep its number, or the panel
        // would show another state of the file than the one referred to.
        QCOMPARE(viewer->version(), QString::number(stored));
    }
};

// The moc output is included after this line because the Q_OBJECT class is declared in this source
// file and not in a header.
QTEST_MAIN(TstFileContentViewers)
#include "tst_file_content_viewers.moc"
