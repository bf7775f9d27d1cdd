/*
 * Opens imposition editors for stored template Files, works them through their models, handlers or
 * mouse clicks, and checks what the user is shown, which requests reach the test server and what
 * its records then hold. One session and its server live for the whole run, while the window, its
 * providers and the collected messages are made or emptied anew around each test. Changes to the
 * server's records therefore stay: a test that saves, locks or removes a File affects a later one
 * that opens it. Editor, server and event bus work asynchronously, so tests wait for an effect
 * before they count requests or read messages. Where nothing may have been sent, they compare with
 * a count or position taken beforehand.
 */
#include "metadata_session.h"
#include "server_round_trip.h"
#include "titled_errors.h"

#include "base/applications/zv_file_record_editor_imposition_app.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "core/factories/zv_widget_factory.h"
#include "widgets/buttons/zv_labelled_button.h"
#include "widgets/imposition/zv_imposition_metadata_form.h"
#include "widgets/imposition/zv_imposition_page_preview.h"
#include "core/metadata/metadata_contract.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/imposition/zv_imposition_panels.h"
#include "widgets/imposition/zv_imposition_scaffold.h"
#include "widgets/input/zv_bounded_number_input.h"
#include "widgets/zv_form_field.h"

#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/local_api_events.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/vantle/zv_expansion_panel_list.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// The imposition editor's tab against the loopback server, logged in as demo with the demo's imposition Files.
class TestImpositionEditor : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Made in init() and destroyed in cleanup(). It is the parent of the editors that open()
    // makes, so they go with it unless a test deletes its editor itself.
    std::unique_ptr<QWidget> m_window;
    // Not owned: init() looks it up from the providers installed on the window. It must not be
    // used after cleanup() has destroyed that window.
    ZVValidationReportModel* m_reports = nullptr;
    // This list and the two below are filled by listeners that initTestCase() registers once. They
    // are emptied before every test, so a test can compare a whole list with the exact messages it
    // expects.
    QStringList m_errors;
    QStringList m_oks;
    QStringList m_stopped;

    TestServer& server() { return m_session->server(); }
    // Gives what was sent to one address, earlier tests included, so callers compare its size with
    // one taken before their action rather than with a fixed number.
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    // The editor of a File as the file system application opens it: by the record's JSON text.
    ZVFileRecordEditorImpositionApp* open(const QString& rid, const std::optional<QString>& payload = {})
    {
        // The component id comes back when the editor closes its tab: opening #31:3403 gives
        // "editor-#31:3403", and that is the text the tests look for in m_stopped.
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("editor-") + rid);
        // Without a payload of its own the editor gets the session's copy of the record. A test
        // passes a payload to hand over something else, such as a bare record id.
        parameters.put(QStringLiteral("payload"),
            payload ? *payload : m_session->recordOrEmpty(rid).toString());
        const auto creator = ZVWidgetFactory().factory(ZVFileRecordEditorImpositionApp::tag);
        // A tag without a factory, and a factory that makes another kind of widget, both end in a
        // null pointer. Callers check the result with QVERIFY before they use it.
        if (!creator)
            return nullptr;
        auto* app = qobject_cast<ZVFileRecordEditorImpositionApp*>((*creator)(QString(), parameters));
        if (!app)
            return nullptr;
        // The window carries the providers for the validation report and the scaffold, so the
        // editor is placed under it before a test touches it. This also gives the window
        // ownership.
        app->setParent(m_window.get());
        m_window->layout()->addWidget(app);
        return app;
    }

    // The picture after the last request in flight has been answered.
    static bool pictureArrives(ZVFileRecordEditorImpositionApp* app)
    {
        // Asks just whether some SVG is shown, for at most ten seconds. Once a picture is there it
        // returns at once, so it serves for the first picture after open(); a test that changes a
        // parameter afterwards has to wait for a sign of that change in the SVG.
        ZVImpositionPagePreview* preview = app->editor()->preview();
        return QTest::qWaitFor([preview] { return preview->shownSvg().startsWith(QLatin1String("<svg")); }, 10000);
    }

    [[nodiscard]] JsonObjectV2 lastBody(const QString& address) const
    {
        // An empty object stands for "nothing sent", so a caller that reads a key from it gets the
        // getter's default instead of a crash on an empty list.
        const QList<TestRequest> sent = requests(address);
        return sent.isEmpty() ? JsonObjectV2() : JsonObjectV2::fromJsonUtf8(sent.constLast().body);
    }

private slots:
    void initTestCase()
    {
        // The session is made and logged in before the listeners are registered, since they are
        // registered with the session's context. A failed login ends this function and QTest then
        // skips the tests.
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        auto& bus = ServiceRegistry::get<LocalApiEventBus>();
        // Errors are kept with their title in front, as in "Not saved: Locked by demo", so the
        // tests check the title and the reason in one comparison. Ok messages are kept as the bare
        // text.
        bus.ErrorEventHandling.OnError(m_session->context.get(), "errors",
            [this](const SimpleErrorEvent& event) { m_errors << titledMessage(event); });
        bus.ErrorEventHandling.OnOk(
            m_session->context.get(), "oks", [this](const SimpleOkEvent& event) { m_oks << event.message; });
        // Closing a tab is announced on another bus than errors and oks. Keeping the component id,
        // not just a count, lets a test see which editor asked to be closed.
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.OnApplicationStop(
            m_session->context.get(), "stops", [this](const auto& event) { m_stopped << event.componentId; });
    }

    void init()
    {
        m_errors.clear();
        m_oks.clear();
        m_stopped.clear();
        // Replies flow from the start of a test; one that needs them held back switches that on
        // itself, after its first picture has arrived.
        server().setStallReplies(false);
        m_window = std::make_unique<QWidget>();
        m_window->setLocale(QLocale(QLocale::English));
        // Both providers are installed before an editor is opened under the window, and the lookup
        // below finds the report model through the same window. The tests read validation results
        // from this very instance.
        ZVMultiProvider::install(m_window.get(),
            { ZVMultiProvider::of<ZVValidationReportModel>([](QObject*) { return new ZVValidationReportModel; }),
                ZVMultiProvider::of<ZVScaffoldModel>([](QObject*) { return new ZVScaffoldModel; }) });
        m_reports = ZVProvider<ZVValidationReportModel>::maybeOf(m_window.get());
        // open() adds the editor to this layout without asking whether there is one, so the layout
        // has to exist before the first call.
        new QVBoxLayout(m_window.get());
        m_window->resize(1366, 768);
        m_window->show();
        // Points the global key at this test's window. cleanup() takes it back before the window
        // is destroyed, so the key does not keep a pointer to a dead widget.
        navigatorKey.setCurrentContext(m_window.get());
    }

    void cleanup()
    {
        // Stalling is switched off before the held replies are released, so that requests made in
        // answer to them are not held back in turn. This also clears up after a test that stopped
        // halfway with replies still held.
        server().setStallReplies(false);
        server().releaseStalledReplies();
        navigatorKey.setCurrentContext(nullptr);
        m_window.reset();
        // Lets events that are still queued run now, after the window is gone, instead of in the
        // middle of the next test.
        QCoreApplication::processEvents();
    }

    void cleanupTestCase() { m_session.reset(); }

    void opensTheStoredTemplate_data()
    {
        // The name column is the name the model derives from the page size, and inPicture is a
        // piece of the SVG that shows the stored values were used in drawing.
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("inPicture");
        QTest::newRow("no definition") << "#31:3400" << "105x148" << "width=\"105\" height=\"148\"";
        // The File carries a name of its own, yet the model must give 210x297. The picture's 320
        // by 450 is the sheet, not the page.
        QTest::newRow("named A4, sized 210 by 297") << "#31:3401" << "210x297" << "viewBox=\"0 0 320 450\"";
        // This File keeps its number of rows as the text "2". It must still open and be drawn;
        // refusalStopsTheSaveAndMarksTheField() looks at the same value on its way back into the
        // record.
        QTest::newRow("rows as text") << "#31:3402" << "105x148" << "class=\"page\"";
        QTest::newRow("upper-case anchors") << "#31:3406" << "105x148" << "x=\"0\" y=\"0\" width=\"105\"";
    }

    void opensTheStoredTemplate()
    {
        QFETCH(QString, rid);
        QFETCH(QString, name);
        QFETCH(QString, inPicture);
        ZVFileRecordEditorImpositionApp* app = open(rid);
        QVERIFY(app);
        // caption() returns a function, which is called here to get the text. The caption uses the
        // File's name, while the parameters model has the name made from the page size.
        QCOMPARE(app->caption(app)(), QStringLiteral("Edit imposition '") + m_session->recordOrEmpty(rid).name() + u'\'');
        QCOMPARE(app->parametersModel()->name(), name);
        // No refusal means that the template was read and may be saved over. The opposite case is
        // in unreadableTemplatesAreNeverSavedOver().
        QVERIFY(!app->saveRefusal());
        QVERIFY(app->editor());
        // The empty picture first, the server's once it has answered.
        QVERIFY(pictureArrives(app));
        QVERIFY2(app->editor()->preview()->shownSvg().contains(inPicture), qPrintable(app->editor()->preview()->shownSvg()));
        QVERIFY(m_errors.isEmpty());
    }

    void unreadableTemplatesAreNeverSavedOver_data()
    {
        // A row without a payload opens the stored record; the message column is a part of the
        // error that the user must see.
        QTest::addColumn<QString>("rid");
        QTest::addColumn<std::optional<QString>>("payload");
        QTest::addColumn<QString>("message");
        QTest::newRow("a JSON list") << "#31:3404" << std::optional<QString>() << "is not a JSON object";
        QTest::newRow("not JSON") << "#31:3405" << std::optional<QString>() << "is not readable JSON";
        // There is no record to pass on for this id, so the bare id goes in as the payload and the
        // editor has to report by itself that it was not found.
        QTest::newRow("an id that is not cached") << "#31:3499" << std::optional<QString>(QStringLiteral("#31:3499"))
                                                  << "was not found";
    }

    void unreadableTemplatesAreNeverSavedOver()
    {
        QFETCH(QString, rid);
        QFETCH(std::optional<QString>, payload);
        QFETCH(QString, message);
        // The stored text is read before the editor opens and again at the end. For the id without
        // a record both reads fall back to an empty object, so the comparison still holds.
        const QString before = server().records().record(rid).value_or(JsonObjectV2()).getString(
            QStringLiteral("_templateDefinition"));
        const qsizetype saves = requests(QStringLiteral("zv.file.persister.save")).size();
        ZVFileRecordEditorImpositionApp* app = open(rid, payload);
        QVERIFY(app);
        QTRY_VERIFY(!m_errors.isEmpty());
        QVERIFY2(m_errors.constFirst().contains(message), qPrintable(m_errors.constFirst()));
        QVERIFY(app->editor()->saveButton()->isDisabledState());
        // Calls the handler directly, past the disabled button: the handler itself has to refuse,
        // because a disabled button alone would not stop other callers.
        app->editor()->_ON_Save();
        // Gives a save that was sent after all the time to arrive. Without the round trip the
        // count could be compared too early and the test would pass for the wrong reason.
        QVERIFY(serverRoundTrip());
        QCOMPARE(requests(QStringLiteral("zv.file.persister.save")).size(), saves);
        QCOMPARE(server().records().record(rid).value_or(JsonObjectV2()).getString(QStringLiteral("_templateDefinition")),
            before);
        QVERIFY(m_stopped.isEmpty());
    }

    void onlyTheLatestPictureIsShown()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3409"));
        QVERIFY(pictureArrives(app));
        server().setStallReplies(true);
        // The first change must be held at the server before the second one is made. That fixes
        // the order: index 0 is the request for two columns, index 1 the one that also has page
        // boxes.
        app->parametersModel()->setColumns(qint64(2));
        QTRY_COMPARE(server().stalledAddresses().size(), 1);
        app->parametersModel()->setShowPageBoxes(true);
        QTRY_COMPARE(server().stalledAddresses().size(), 2);
        // Taken while both answers are held, so it is the picture from before the two changes. The
        // check further down that the picture differs from it shows that an answer did come
        // through.
        const QString before = app->editor()->preview()->shownSvg();
        // The second answer first; the first one, late, is not shown.
        QVERIFY(server().releaseStalledReply(1));
        QTRY_VERIFY(app->editor()->preview()->shownSvg().contains(QLatin1String("page-box")));
        // The older answer kept index 0 when the newer one was taken out. It has no page boxes, so
        // if it were shown the "page-box" check below would fail.
        QVERIFY(server().releaseStalledReply(0));
        server().setStallReplies(false);
        // After the round trip the late answer has had its chance to replace the picture, so what
        // is read next is the final state.
        QVERIFY(serverRoundTrip());
        const QString shown = app->editor()->preview()->shownSvg();
        QVERIFY(shown != before);
        QVERIFY(shown.contains(QLatin1String("page-box")));
        // Two columns were set and the File brings four rows, which makes eight pages. The newer
        // request therefore held the earlier change as well, not just its own.
        QCOMPARE(shown.count(QLatin1String("class=\"page\"")), 2 * 4);
        const JsonObjectV2 sent = lastBody(QStringLiteral("zv.imposition.generator.create.svg"));
        // The switches for the view travel beside the template definition as keys of their own,
        // together with the id of the File being edited.
        QCOMPARE(sent.getBoolean(QStringLiteral("showPageBoxes")), true);
        QCOMPARE(sent.getBoolean(QStringLiteral("inlineStyles")), true);
        QCOMPARE(sent.getString(QStringLiteral("file")), QStringLiteral("#31:3409"));
    }

    void drawerSwitchesNameWhatTheyDo()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3400"));
        QVERIFY(pictureArrives(app));
        // The label names what the next click does, not the present state: it reads "Show" while
        // the boxes are hidden and "Hide" once they are shown.
        QCOMPARE(app->pageBoxesLabel(), QStringLiteral("Show PDF page boxes"));
        app->_ON_TogglePageBoxes();
        QCOMPARE(app->pageBoxesLabel(), QStringLiteral("Hide PDF page boxes"));
        app->_ON_ToggleDebugInfo();
        QCOMPARE(app->debugInfoLabel(), QStringLiteral("Hide Debug info"));
        // Two switches were toggled, so more than one request may be under way. Waiting for the
        // debug class makes sure that the picture made with the last state has arrived before its
        // request is read.
        QTRY_VERIFY(app->editor()->preview()->shownSvg().contains(QLatin1String("class=\"debug\"")));
        const JsonObjectV2 sent = lastBody(QStringLiteral("zv.imposition.generator.create.svg"));
        QCOMPARE(sent.getBoolean(QStringLiteral("showPageBoxes")), true);
        QCOMPARE(sent.getBoolean(QStringLiteral("showDebugInfo")), true);
        // A switch that nobody touched must be off in the request, so that turning on two of them
        // does not bring in the third.
        QCOMPARE(sent.getBoolean(QStringLiteral("showDimensions")), false);
        // The picture is made from the model's present definition, sent as text, and not from what
        // the record holds.
        QCOMPARE(sent.getString(QStringLiteral("_templateDefinition")), app->parametersModel()->templateDefinition().toString());
    }

    // A change of language reaches the open editor: the panels' titles and their rows' labels are said anew.
    void panelsFollowALanguageChange()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3409"));
        QVERIFY(pictureArrives(app));
        // Collects the labels anew at each call, because a change of language may replace them.
        // Hidden labels count as well, so the panels need not be open.
        const auto shown = [app] {
            QStringList texts;
            for (const QLabel* label : app->findChildren<QLabel*>())
                texts << label->text();
            return texts;
        };
        // "Layout" is a panel's title and "Bleed" a row's label. Having both in English first
        // shows that the Dutch texts below come from the switch.
        QTRY_VERIFY(shown().contains(QStringLiteral("Layout")) && shown().contains(QStringLiteral("Bleed")));
        // As the program switches: the language model's new language, told to every widget; this window holds
        // its own locale, which follows.
        const auto useLanguage = [this](const QString& locale) {
            m_window->setLocale(QLocale(locale));
            // The model is a local one and is gone when the lambda returns; the editor has to
            // follow the language that it set, not the model object.
            ZVLocaleModel model(nullptr);
            model.setLocale(locale);
            // postEvent() takes ownership of the event, hence the plain new. The call below
            // delivers language changes to their receivers at once and leaves other kinds of
            // queued events waiting.
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        };
        useLanguage(QStringLiteral("nl_NL"));
        QTRY_VERIFY2(shown().contains(QStringLiteral("Indeling")) && shown().contains(QStringLiteral("Afloop")),
            qPrintable(shown().join(u'|')));
        // Finding the Dutch word is not enough: the English one must be gone too, or old rows
        // would still stand beside the new ones.
        QVERIFY(!shown().contains(QStringLiteral("Bleed")));
        // Switching back checks the other direction and leaves the language in English, which the
        // texts in the later tests rely on.
        useLanguage(QStringLiteral("en_US"));
        QTRY_VERIFY(shown().contains(QStringLiteral("Layout")) && shown().contains(QStringLiteral("Bleed")));
    }

    // Every panel's form stands in from the side panel's edges as the panel's title does, the metadata form as the
    // parameter forms, and none is wider than the side panel shows.
    void formsStandInLikeTheirTitles()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3409"));
        QVERIFY(pictureArrives(app));
        auto* panels = app->findChild<ZVImpositionPanels*>();
        QVERIFY(panels && panels->parentWidget());
        // The panels' parent is the visible part of the side panel. Positions are mapped into it,
        // so titles and rows are compared in one coordinate system and its width is the limit for
        // both.
        QWidget* viewport = panels->parentWidget();
        for (int index = 0; index < ZVImpositionPanels::panelCount; ++index) {
            QWidget* header = panels->list()->headerRow(index);
            QVERIFY(header);
            // Opened by a real click on the header, and waited for, since rows of a closed panel
            // are not visible and would not be measured.
            QTest::mouseClick(header, Qt::LeftButton);
            QTRY_VERIFY(panels->isExpanded(index));
            // The title of the panel's header, or the metadata header's one label.
            QWidget* title = header->findChild<QWidget*>(QStringLiteral("headerTitle"));
            // The metadata panel's header has no child named "headerTitle"; there its label serves
            // as the title.
            if (!title)
                title = header->findChild<QLabel*>();
            QVERIFY(title);
            const int left = title->mapTo(viewport, QPoint()).x();
            QList<ZVFormField*> shown;
            // The list is filled anew on each attempt, because the rows of a panel that was just
            // opened may appear a little later. Clearing it first keeps rows from an earlier
            // attempt from being measured twice.
            QTRY_VERIFY([&] {
                shown.clear();
                for (ZVFormField* row : panels->findChildren<ZVFormField*>()) {
                    if (row->isVisible())
                        shown << row;
                }
                return !shown.isEmpty();
            }());
            for (ZVFormField* row : std::as_const(shown)) {
                // Names the panel's index and the row in the failure text, as the same three
                // checks run for many rows.
                const QString what = QString::number(index) + u' ' + row->objectName();
                // A label stands at its row's left edge.
                QVERIFY2(row->mapTo(viewport, QPoint()).x() == left, qPrintable(what));
                // A row without a label passes here. One with a label must have it at x 0, so that
                // the label and not just the row lines up with the title.
                QVERIFY2(!row->labelWidget() || row->labelWidget()->mapTo(row, QPoint()).x() == 0, qPrintable(what));
                QVERIFY2(row->mapTo(viewport, QPoint(row->width(), 0)).x() <= viewport->width(), qPrintable(what));
            }
            QVERIFY2(panels->width() <= viewport->width(), qPrintable(QString::number(index)));
        }
    }

    void saveStoresValidatesRequestsThePdfAndClosesItsOwnTab()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3403"));
        QVERIFY(pictureArrives(app));
        // The edit to look for in the stored text: it must come back there as "bleed":5.
        app->parametersModel()->setBleed(qint64(5));
        // Requests before this position belong to opening the editor and to earlier tests; the
        // order is checked on what follows it.
        const qsizetype from = server().receivedRequests().size();
        // Another tab is the active one meanwhile: Save still closes this editor.
        app->editor()->_ON_Save();
        // The editor is busy right after the call, yet Save stays enabled.
        // validateWaitsForTheServer() gives the reason for the same behaviour at its own button.
        QVERIFY(app->editor()->isBusy());
        QVERIFY(!app->editor()->saveButton()->isDisabledState());
        // The editor passes its own component id, so the right tab closes whichever one is active.
        QTRY_COMPARE(m_stopped, QStringList { QStringLiteral("editor-#31:3403") });
        QTRY_VERIFY(!requests(QStringLiteral("zv.imposition.generator.create.pdf")).isEmpty());
        QStringList order;
        // Picture and lock requests can come in between, so just the persister's addresses and the
        // PDF's are kept. Validate must come before save, and the PDF is made from the template as
        // it has been stored.
        for (const TestRequest& request : server().receivedRequests().mid(from)) {
            if (request.address.startsWith(QLatin1String("zv.file.persister"))
                || request.address == QLatin1String("zv.imposition.generator.create.pdf"))
                order << request.address;
        }
        QCOMPARE(order, (QStringList { "zv.file.persister.validate", "zv.file.persister.save",
                            "zv.imposition.generator.create.pdf" }));
        const JsonObjectV2 pdf = lastBody(QStringLiteral("zv.imposition.generator.create.pdf"));
        QCOMPARE(pdf.getString(QStringLiteral("file")), QStringLiteral("#31:3403"));
        // The default given here is true, so a request that leaves the key out fails just as one
        // that sends true does. The editor must say false itself.
        QCOMPARE(pdf.getBoolean(QStringLiteral("withLayout"), true), false);
        const QString stored = server().records().record(QStringLiteral("#31:3403"))->getString(
            QStringLiteral("_templateDefinition"));
        // Stored in the model's order, integers without and reals with a point, unknown keys kept.
        QVERIFY2(stored.startsWith(QLatin1String("{\"bleed\":5,\"columns\":1,")), qPrintable(stored));
        QVERIFY(stored.contains(QLatin1String("\"page-height\":210,")));
        QVERIFY(stored.contains(QLatin1String("\"cropmarks-width\":0.2,")));
        QVERIFY(stored.contains(QLatin1String("\"x-press-note\":\"keep me\"")));
        // The name follows from the page size, 148 by 210, and the output file from the name. Both
        // are written last, which is why the end of the text is checked.
        QVERIFY(stored.endsWith(QStringLiteral("\"name\":\"148x210\",\"%1\":\"template_148x210.pdf\"}")
                                    .arg(ZVImpositionParametersModel::outputFileKey())));
        // Earlier editors send unlock requests too, so the address alone proves nothing; the body
        // must hold this File's id.
        const auto unlocked = [this] {
            for (const TestRequest& request : requests(QStringLiteral("zv.entity.locks.unlock"))) {
                if (JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("id")) == QLatin1String("#31:3403"))
                    return true;
            }
            return false;
        };
        // Announcing the close does not release the lock; destroying the editor does. Here the
        // test deletes it, and the window's destructor will not do so again, because a deleted
        // child leaves its parent.
        QVERIFY(!unlocked());
        delete app;
        QTRY_VERIFY(unlocked());
    }

    void refusalStopsTheSaveAndMarksTheField()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3402"));
        QVERIFY(pictureArrives(app));
        // A width of 6000 is what the server's check objects to. The model takes it without
        // complaint, so the refusal has to come from validation.
        app->parametersModel()->setSheetWidth(qint64(6000));
        const qsizetype saves = requests(QStringLiteral("zv.file.persister.save")).size();
        app->editor()->_ON_Save();
        // Save ends its busy state on a refusal as well, and the editor can be used again. The
        // error is waited for separately.
        QTRY_VERIFY(!app->editor()->isBusy());
        QTRY_COMPARE(m_errors, QStringList { QStringLiteral("1 invalid field") });
        QVERIFY(m_reports->report());
        // The pointer leads to the key inside the template definition, which the panels need to
        // mark the matching field.
        QVERIFY(m_reports->report()->toString().contains(QLatin1String("/_templateDefinition/sheet-width")));
        // Validation comes first and its finding ends the process: no save is sent and the tab
        // stays open.
        QCOMPARE(requests(QStringLiteral("zv.file.persister.save")).size(), saves);
        QVERIFY(m_stopped.isEmpty());
        // The template went into the working record all the same, the wrong-typed rows as stored.
        QVERIFY(app->recordModel()->record().getString(QStringLiteral("_templateDefinition")).contains(QLatin1String("\"rows\":\"2\"")));
    }

    // Pages that cannot lie side by side on the sheet are a finding of the check, and Save stores nothing.
    void aLayoutThatCannotFitTheSheetIsReported()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3401"));
        QVERIFY(pictureArrives(app));
        app->parametersModel()->setPageWidth(qint64(120));
        app->parametersModel()->setColumns(qint64(3));
        // The same layout goes through Validate first and Save afterwards: both must report it,
        // and Save must not store it.
        app->editor()->_ON_Validate();
        QTRY_VERIFY(!m_errors.isEmpty());
        QVERIFY(m_reports->report());
        const QString report = m_reports->report()->toString();
        QVERIFY2(
            m_errors == QStringList { QStringLiteral("1 invalid field") }, qPrintable(m_errors.join(u'|') + report));
        // Three pages of 120 mm need 360 mm of the sheet's 320.
        QVERIFY2(report.contains(QLatin1String("/_templateDefinition/columns"))
                && report.contains(QLatin1String("360 mm")) && report.contains(QLatin1String("320 mm")),
            qPrintable(report));
        // Emptied so that the message expected after Save cannot be the one left over from
        // Validate.
        m_errors.clear();
        const qsizetype saves = requests(QStringLiteral("zv.file.persister.save")).size();
        app->editor()->_ON_Save();
        QTRY_COMPARE(m_errors, QStringList { QStringLiteral("1 invalid field") });
        QCOMPARE(requests(QStringLiteral("zv.file.persister.save")).size(), saves);
    }

    // A Save that the server does not carry out, the template's File gone or locked by another session meanwhile,
    // says under "Not saved" why; the editor stays open with the edit.
    void aSaveTheServerDoesNotCarryOutIsTold_data()
    {
        QTest::addColumn<bool>("gone"); // else locked by another session
        QTest::addColumn<QString>("said");
        // This row goes first because the test takes its lock away again at the end, which leaves
        // the File in order for the row below.
        QTest::newRow("locked by another session") << false << "Not saved: Locked by demo";
        // Last: no test after it opens this File.
        QTest::newRow("the File gone") << true << "Not saved: No file #31:3408";
    }
    void aSaveTheServerDoesNotCarryOutIsTold()
    {
        QFETCH(bool, gone);
        QFETCH(QString, said);
        const QString rid = QStringLiteral("#31:3408");
        ZVFileRecordEditorImpositionApp* app = open(rid);
        QVERIFY(pictureArrives(app));
        // The edit that has to survive the failed save; it is looked up in the model at the end.
        app->parametersModel()->setBleed(qint64(4));
        // The obstacle is put up after the editor has opened, as if another user had acted
        // meanwhile. In both cases the test checks that it really took effect before it goes on.
        if (gone)
            QVERIFY(server().records().remove(rid));
        else
            QVERIFY(server()
                        .records()
                        .lock({ rid, QStringLiteral("File"), QStringLiteral("#21:0"), QStringLiteral("#25:0"),
                            QStringLiteral("another-session") })
                        .taken);
        const qsizetype saves = requests(QStringLiteral("zv.file.persister.save")).size();
        app->editor()->_ON_Save();
        // Exactly one save goes out here, unlike in the refusal tests: validation finds nothing
        // and it is the server that turns the save down.
        QTRY_COMPARE(requests(QStringLiteral("zv.file.persister.save")).size(), saves + 1);
        QTRY_VERIFY(!app->editor()->isBusy());
        QTRY_COMPARE(m_errors, QStringList { said });
        QVERIFY(m_stopped.isEmpty());
        QCOMPARE(app->parametersModel()->bleed().toDouble(), 4.0);
        // Takes the other session's lock away so that the next row can work with the same File.
        if (!gone)
            server().records().unlock(rid, QStringLiteral("another-session"));
    }

    // A second click while the server works asks nothing more, and the keyboard stays on the clicked button: were
    // the button disabled meanwhile, the focus would move on to Cancel.
    void validateWaitsForTheServer()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3401"));
        QVERIFY(pictureArrives(app));
        // A widget gets the keyboard focus just in an active window, so without this wait the
        // focus checks below could fail for reasons that have nothing to do with the button.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        // This report has a key and so is not empty as an object. When the report is empty at the
        // end, validation must have replaced it.
        m_reports->setReport(JsonObjectV2::fromJsonString(QStringLiteral("{\"objects\":[]}")));
        // With replies held back, both clicks fall in the time that the server is still working.
        server().setStallReplies(true);
        ZVLabelledButton* validate = app->editor()->validateButton();
        QTest::mouseClick(validate, Qt::LeftButton);
        QTest::mouseClick(validate, Qt::LeftButton);
        // Compared with the whole list: a second request caused by the second click would make it
        // two entries long.
        QTRY_COMPARE(server().stalledAddresses(), QStringList { QStringLiteral("zv.file.persister.validate") });
        QCOMPARE(QApplication::focusWidget(), validate);
        QVERIFY(!validate->isDisabledState());
        // No success is told before the answer has come.
        QVERIFY(m_oks.isEmpty());
        server().setStallReplies(false);
        server().releaseStalledReplies();
        QTRY_COMPARE(m_oks, QStringList { QStringLiteral("All fields are valid") });
        QVERIFY(m_reports->report() && m_reports->report()->isEmpty());
        QCOMPARE(QApplication::focusWidget(), validate);
        QVERIFY(m_stopped.isEmpty());
    }

    void aFailedPdfIsToldAndTheTemplateStaysSaved()
    {
        server().setHandler(QStringLiteral("zv.imposition.generator.create.pdf"), [](const TestRequest&) {
            return QByteArray(R"({"status":"error","result":"no press free"})");
        });
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3400"));
        QVERIFY(pictureArrives(app));
        app->editor()->_ON_Save();
        // The tab closes after the save and does not wait for a good PDF. The failure is therefore
        // told after the editor has asked to be closed.
        QTRY_COMPARE(m_stopped.size(), 1);
        QTRY_VERIFY(!m_errors.isEmpty());
        QVERIFY2(m_errors.constLast().startsWith(QLatin1String("The PDF could not be made")), qPrintable(m_errors.join(u'|')));
        // Saved with every default, named by the default page size.
        QVERIFY(server().records().record(QStringLiteral("#31:3400"))->getString(QStringLiteral("_templateDefinition"))
                    .endsWith(QStringLiteral("\"name\":\"105x148\",\"%1\":\"template_105x148.pdf\"}")
                                  .arg(ZVImpositionParametersModel::outputFileKey())));
    }

    void metadataChangesKeepUntouchedUserGroups()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3409"));
        QVERIFY(pictureArrives(app));
        app->editor()->panels()->_ON_ExpansionChanged(0, false);
        auto* form = app->findChild<ZVImpositionMetadataForm*>();
        QVERIFY(form);
        // The form builds its fields some time after it exists, so the wait is for the field's
        // editor and not just for the form.
        QTRY_VERIFY(form->containerState() && form->containerState()->getEditor(QStringLiteral("name")));
        QLineEdit* name = nullptr;
        // The line edit is recognised by the stored name it shows. If no field has that text, the
        // pointer stays null and the check below ends the test.
        for (QLineEdit* edit : form->findChildren<QLineEdit*>()) {
            if (edit->text() == QLatin1String("Visitekaartjes"))
                name = edit;
        }
        QVERIFY(name);
        name->setFocus();
        // Moves the cursor behind the last character without selecting, so the typed text is added
        // to the name instead of replacing it.
        name->end(false);
        QTest::keyClicks(name, QStringLiteral(" 3x4"));
        QTRY_COMPARE(app->recordModel()->record().name(), QStringLiteral("Visitekaartjes 3x4"));
        // The form writes its changes into the record while typing. A field that was not touched
        // has to come through as it was, here with its one group id.
        QCOMPARE(app->recordModel()->record().getStrings(QStringLiteral("userGroups")), QStringList { "#27:0" });
    }

    void cancelClosesWithoutCalls()
    {
        ZVFileRecordEditorImpositionApp* app = open(QStringLiteral("#31:3407"));
        QVERIFY(pictureArrives(app));
        // Makes an unsaved change, so that Cancel has something to throw away and could be tempted
        // to store it.
        app->parametersModel()->setRows(qint64(3));
        const qsizetype from = server().receivedRequests().size();
        QTest::mouseClick(app->editor()->cancelButton(), Qt::LeftButton);
        QTRY_COMPARE(m_stopped, QStringList { QStringLiteral("editor-#31:3407") });
        // The changed rows may still ask for a picture, so other requests are allowed. None may go
        // to the persister, neither to validate nor to save.
        for (const TestRequest& request : server().receivedRequests().mid(from))
            QVERIFY2(!request.address.startsWith(QLatin1String("zv.file.persister")), qPrintable(request.address));
    }
};

// Creates the QApplication and runs the private slots as tests. The moc output is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestImpositionEditor)
#include "tst_imposition_editor.moc"
