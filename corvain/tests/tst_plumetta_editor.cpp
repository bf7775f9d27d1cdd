// The template designer against the loopback server, logged in as torvin: validation, saving an existing and a new
// template, the PDF request and its failure, an unreadable design, the colour sheet, the floating menu and the
// properties panel, and the image provider.
#include "plumetta_test_support.h"

#include "widgets/buttons/zv_labelled_button.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/plumetta/providers/zv_plumetta_providers.h"
#include "widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "widgets/plumetta/zv_plumetta_panels.h"
#include "widgets/plumetta/zv_plumetta_record_editor.h"
#include "widgets/zv_modal_route.h"

#include "core/metadata/metadata_contract.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/helpers/plumetta_dialogs.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_plumetta/widgets/plumetta_properties.h"

#include <QDialog>
#include <QPushButton>
#include <QScopeGuard>

#include <QApplication>
#include <QVBoxLayout>

namespace {

// Id of the stored template that most tests here open.
const QString poster = QStringLiteral("#31:400");

// Runs the event loop until the future is done, for at most ten seconds. A timeout and an
// exception both give an empty result. Where T is itself an optional there are two levels: the
// outer one says that the call finished, the inner one whether it had an answer.
template <typename T> std::optional<T> waitFor(QFuture<T> future)
{
    if (!QTest::qWaitFor([&] { return future.isFinished(); }, 10000))
        return std::nullopt;
    try {
        return future.result();
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

// Runs the designer as a user would meet it, against a session that is built anew for each test
// and each data row. Tests read the outcome from three places: the state of the editor, the
// messages collected in the session and the requests that the server received.
class TstPlumettaEditor : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<PlumettaSession> session;
    // Reads the record from the session's metadata, so it can be called only between init() and
    // cleanup().
    DatabaseObject cached(const QString& rid) { return session->metadata.recordOrEmpty(rid); }

private slots:
    // Qt Test calls this before each test and each data row, so collected messages and requests
    // start empty. When the check fails, the test itself is not run.
    void init()
    {
        session = std::make_unique<PlumettaSession>();
        QVERIFY(session->start());
    }
    // By now the Designer, a local of the test, is gone, so the session it refers to outlives it.
    void cleanup() { session.reset(); }

    // An emptied name fails the server's check: the count is reported, the field marked, Save stays off until a
    // validation passes again.
    void validationErrorKeepsSaveOff()
    {
        Designer designer(*session, cached(poster));
        QVERIFY(designer.loaded);
        // Guards the two uses of the pointer below: a form without this field must fail here
        // instead of crashing.
        QVERIFY(designer.field(QStringLiteral("name")));
        designer.field(QStringLiteral("name"))->setValue(JsonValue(QString()));
        // The handler starts a request and returns before the answer, so the editor has to be idle
        // again before its report is read.
        designer.editor()->_ON_ValidateClick();
        QVERIFY(designer.idle());
        // The local event bus delivers in a later turn.
        QTRY_VERIFY2(session->errors.contains(QStringLiteral("1 invalid field")) || session->errors.contains(QStringLiteral("1 foutief veld")),
            qPrintable(session->errors.join(u'|')));
        QVERIFY(!designer.editor()->validationReport().isEmpty());
        // Save goes off while Validate stays on, so the user can correct the field and check
        // again.
        QVERIFY(designer.editor()->saveButton()->isDisabledState());
        QVERIFY(!designer.editor()->validateButton()->isDisabledState());

        // Filling the field is only half of the way back: the report is cleared and Save returns
        // after the second validation.
        designer.field(QStringLiteral("name"))->setValue(JsonValue(QStringLiteral("poster-voorjaar.pdf")));
        designer.editor()->_ON_ValidateClick();
        QVERIFY(designer.idle());
        QVERIFY(designer.editor()->validationReport().isEmpty());
        QVERIFY(!designer.editor()->saveButton()->isDisabledState());
        QCOMPARE(session->server().receivedRequests().size() > 0, true);
        // Both validations passed through here without storing anything.
        QVERIFY(session->metadata.session->requestsTo(QStringLiteral("zv.file.persister.save")).isEmpty());
    }

    // A refusal of the check that names no field is an error on Validate and on Save, never "valid", and saves nothing.
    void refusalWithoutFieldsIsAnError()
    {
        Designer designer(*session, cached(poster));
        QVERIFY(designer.loaded);
        // Replaces the server's answer to the validation address with a refusal that carries a
        // text but no list of fields.
        session->server().setHandler(QStringLiteral("zv.file.persister.validate"), [](const TestRequest&) {
            return QByteArray(R"({"status":"denied","result":"Not now"})");
        });
        designer.editor()->_ON_ValidateClick();
        QVERIFY(designer.idle());
        QTRY_VERIFY2(!session->errors.isEmpty(), "no message");
        // The errors list also collects messages of success, so the valid text is searched for in
        // it, in both languages because this test sets no locale.
        QVERIFY2(!session->errors.contains(QStringLiteral("All fields are valid"))
                && !session->errors.contains(QStringLiteral("Alle velden zijn OK")),
            qPrintable(session->errors.join(u'|')));
        QVERIFY(designer.editor()->validationReport().isEmpty());
        // Emptied so that the wait after Save can be met only by a message from that save, not by
        // the one from Validate.
        session->errors.clear();
        // Save runs the same check first, so the refusal stops it there: the editor stays open and
        // no save request goes out.
        designer.editor()->_ON_SaveClick();
        QVERIFY(designer.idle());
        QTRY_VERIFY(!session->errors.isEmpty());
        QVERIFY(!session->errors.contains(QStringLiteral("All fields are valid")));
        QVERIFY(!designer.editor()->isClosed());
        QVERIFY(session->metadata.session->requestsTo(QStringLiteral("zv.file.persister.save")).isEmpty());
    }

    // Saving an existing template stores the canvas document and then sends the job of that document; the server
    // renders the PDF beside the template.
    void existingTemplateIsSavedThenRendered()
    {
        Designer designer(*session, cached(poster));
        QVERIFY(designer.loaded);
        designer.editor()->_ON_SaveClick();
        // The editor closes after the save and the job, so once it has closed both requests can be
        // counted.
        QVERIFY(QTest::qWaitFor([&] { return designer.editor()->isClosed(); }, 15000));
        const QList<TestRequest> saves = session->metadata.session->requestsTo(QStringLiteral("zv.file.persister.save"));
        QCOMPARE(saves.size(), 1);
        const QList<TestRequest> jobs = session->metadata.session->requestsTo(QStringLiteral("zv.plumetta.to.pdf"));
        QCOMPARE(jobs.size(), 1);
        const JsonObjectV2 job = JsonObjectV2::fromJsonUtf8(jobs.first().body);
        // The job names the template by its record id and carries the customer along with the
        // document.
        QCOMPARE(job.getString(QStringLiteral("file")), poster);
        QCOMPARE(job.getString(QStringLiteral("customer")), QStringLiteral("#21:1"));
        // The payload is text inside the job, not a nested object, so it is searched as a string.
        QVERIFY(job.getString(QStringLiteral("payload")).contains(QStringLiteral("\"Pdflib\"")) || job.getString(QStringLiteral("payload")).startsWith(u'{'));
        const JsonObjectV2 stored = session->stored(poster);
        // The design is stored as one JSON string in its field, the same form in which the editor
        // reads it.
        QVERIFY(stored[QStringLiteral("_plumettaDefinition")].isString());
        QVERIFY(stored.getString(QStringLiteral("_plumettaDefinition")).contains(QStringLiteral("0b6c7a4e-3f1d-4c2a-9e8b-5d4f3a2b1c02")));
        // The PDF is a file record of its own, found by its name, with -1 before the extension.
        // The check on its folder below shows where it was put.
        const auto pdf = session->server().records().first(QStringLiteral("File"), [](const JsonObjectV2& file) {
            return file.getString(QStringLiteral("name")) == QLatin1String("poster-voorjaar-1.pdf");
        });
        // The collected messages are printed on failure, since a refused job shows up there.
        QVERIFY2(pdf, qPrintable(session->errors.join(u'|')));
        QCOMPARE(pdf->getString(QStringLiteral("folder")), QStringLiteral("#30:5"));
        QVERIFY(session->errors.isEmpty());
    }

    // A template the store does not hold is created, then given the system definitions and its field values in a
    // second save; no PDF is asked for.
    void newTemplateIsCreatedWithDefaults()
    {
        // The record carries no "@rid", so it has to be created before it can be saved.
        DatabaseObject record = DatabaseObject::fromJsonString(QStringLiteral(
            "{\"name\":\"nieuw-sjabloon.pdf\",\"folder\":\"#30:5\",\"_fileType\":\"pdf-template\",\"metadataDefinitions\":[\"#33:7\"]}"));
        // The demo document is put in as JSON text, since the field holds a string.
        record.put(QStringLiteral("_plumettaDefinition"), JsonObjectV2(JsonValue(ZVPlumettaRecordEditor::demoDocument())).toString());
        Designer designer(*session, record);
        QVERIFY(designer.loaded);
        designer.editor()->_ON_SaveClick();
        // On a timeout the message lists the errors and the addresses called, which shows at what
        // step the save stopped.
        QVERIFY2(QTest::qWaitFor([&] { return designer.editor()->isClosed(); }, 15000),
            qPrintable(session->errors.join(u'|') + session->metadata.session->addresses().join(u',')));
        QCOMPARE(session->metadata.session->requestsTo(QStringLiteral("zv.file.persister.create")).size(), 1);
        QCOMPARE(session->metadata.session->requestsTo(QStringLiteral("zv.file.persister.save")).size(), 1);
        QVERIFY(session->metadata.session->requestsTo(QStringLiteral("zv.plumetta.to.pdf")).isEmpty());
        const auto created = session->server().records().first(QStringLiteral("File"), [](const JsonObjectV2& file) {
            return file.getString(QStringLiteral("name")) == QLatin1String("nieuw-sjabloon.pdf");
        });
        QVERIFY(created);
        // The definition that the record came with, #33:7, must survive next to the added #33:2
        // and #33:3: the defaults are merged in and do not replace the list.
        const QStringList definitions = created->getStrings(QStringLiteral("metadataDefinitions"));
        QVERIFY2(definitions.contains(QStringLiteral("#33:7")), qPrintable(definitions.join(u',')));
        QVERIFY2(definitions.contains(QStringLiteral("#33:2")) && definitions.contains(QStringLiteral("#33:3")), qPrintable(definitions.join(u',')));
        // The record above names no customer, so this value was filled in during the save.
        QCOMPARE(created->getString(QStringLiteral("customer")), QStringLiteral("#21:1"));
        QVERIFY(created->getString(QStringLiteral("_plumettaDefinition")).contains(QStringLiteral("839c085b-8726-4bc7-932c-d11cbd00e742")));
    }

    // The server refuses the job (an image by a path it does not serve): the reason is shown in the user's language
    // under a title that says the PDF was not made, and the editor closes.
    void pdfFailureIsShownBeforeClosing_data()
    {
        // The expected text is only the start of the message. It stops after the colon, so the
        // path that follows is not compared.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("shown");
        QTest::newRow("English") << QStringLiteral("en_US")
                                 << QStringLiteral("The PDF could not be made: Image not found: ");
        QTest::newRow("Dutch") << QStringLiteral("nl_NL")
                               << QStringLiteral("De PDF kon niet worden gemaakt: Afbeelding niet gevonden: ");
    }
    void pdfFailureIsShownBeforeClosing()
    {
        QFETCH(QString, locale);
        QFETCH(QString, shown);
        session->errors.clear();
        // The language follows the locale of the window, so it is set before the designer is
        // opened.
        session->window->setLocale(QLocale(locale));
        // Restores the locale on every way out, also when a failing check returns early.
        const auto unset = qScopeGuard([this] { session->window->unsetLocale(); });
        Designer designer(*session, cached(QStringLiteral("#31:2101")));
        QVERIFY(designer.loaded);
        designer.editor()->_ON_SaveClick();
        QVERIFY(QTest::qWaitFor([&] { return designer.editor()->isClosed(); }, 15000));
        // A failed job must not leave the editor busy, and it is sent once without a retry.
        QVERIFY(!designer.editor()->isBusy());
        QCOMPARE(session->metadata.session->requestsTo(QStringLiteral("zv.plumetta.to.pdf")).size(), 1);
        // Looks through all messages, as others may come before it. It is a lambda so that the
        // waiting check below can run it again until the message arrives.
        const auto told = [&] {
            return std::any_of(session->errors.cbegin(), session->errors.cend(),
                [&](const QString& error) { return error.startsWith(shown); });
        };
        QTRY_VERIFY2(told(), qPrintable(session->errors.join(u'|')));
    }

    // A design that cannot be read stays as it is: the user is told, Save is off and asks nothing of the server.
    void unreadableDesignIsNeverSavedOver_data()
    {
        QTest::addColumn<QString>("design");
        // The three designs fail at different depths: this one breaks off and does not parse, the
        // next parses but has another type, and the last has the right type but a faulty child.
        QTest::newRow("not JSON") << QStringLiteral("{\"type\":\"plumetta\",");
        QTest::newRow("another kind of document") << QStringLiteral("{\"type\":\"fabric\",\"id\":\"x\"}");
        // The id of the page is there, but it is the number 7 and not a string, which counts as
        // having none.
        QTest::newRow("an element without an id") << QStringLiteral(
            "{\"type\":\"plumetta\",\"id\":\"plumetta\",\"children\":[{\"type\":\"page\",\"id\":7}]}");
    }
    void unreadableDesignIsNeverSavedOver()
    {
        QFETCH(QString, design);
        // The design is overwritten in a clone, so the record held by the session keeps its own.
        DatabaseObject record = cached(poster).clone();
        record.put(QStringLiteral("_plumettaDefinition"), design);
        Designer designer(*session, record, false);
        // Waits for the unreadable state, where the other tests check that the designer has
        // loaded.
        QVERIFY(QTest::qWaitFor([&] { return designer.editor()->isDocumentUnreadable(); }, 5000));
        QTRY_VERIFY(session->errors.join(u'|').contains(QLatin1String("cannot be read")));
        QVERIFY(designer.editor()->saveButton()->isDisabledState());
        session->errors.clear();
        // Calling the handler passes by the disabled button, so this tests that the handler itself
        // refuses. It must answer with a message and not just do nothing.
        designer.editor()->_ON_SaveClick();
        QTRY_VERIFY(!session->errors.isEmpty());
        QVERIFY(session->metadata.session->requestsTo(QStringLiteral("zv.file.persister.save")).isEmpty());
    }

    // The legacy list of an old template is converted onto the canvas.
    void legacyTemplateOpensConverted()
    {
        DatabaseObject record = DatabaseObject::fromMap(session->stored(QStringLiteral("#31:403")).clone());
        Designer designer(*session, record);
        QVERIFY(designer.loaded);
        // The conversion has to be the first thing recorded: a design that is shown before it is
        // converted would put another message in front.
        QVERIFY(designer.messages.first().startsWith(QLatin1String("action: ConvertAction")));
        QVERIFY(designer.editor()->canvas()->isNotEmpty());
    }

    // A sheet closed without a choice still takes the colour it was opened with.
    void dismissedColourSheetKeepsTheGivenColour()
    {
        Designer designer(*session, cached(poster));
        QVERIFY(designer.loaded);
        // The future stays open as long as the sheet does, so the test can go on and close the
        // sheet itself.
        QFuture<std::optional<QColor>> chosen = designer.editor()->_ON_ColorSelection(QColor(0xFF, 0, 0));
        const QList<ZVModalRoute*> routes = ZVModalRoute::openRoutes(session->window.get());
        QVERIFY(!routes.isEmpty());
        // The last open route is the sheet that was just opened.
        routes.last()->dismiss();
        const auto result = waitFor(chosen);
        // Two levels are checked: that the future finished, and that it holds a colour although
        // nothing was chosen.
        QVERIFY(result && *result);
        QCOMPARE(**result, QColor(0xFF, 0, 0));
        // Used colours are kept as six capital hex digits without a number sign: (255, 0, 0)
        // becomes FF0000.
        QVERIFY(designer.editor()->usedColors().contains(QStringLiteral("FF0000")));
        // The event arrives in a later turn. Either its exact text within two seconds or some
        // colour event in the list is accepted.
        QVERIFY(QTest::qWaitFor([&] { return designer.messages.contains(QStringLiteral("event:  ColorSelectedEvent(color: FF0000)")); }, 2000)
            || std::any_of(designer.messages.cbegin(), designer.messages.cend(), [](const QString& m) { return m.contains(QLatin1String("ColorSelectedEvent")); }));
    }

    void imagePaths_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        const QString fallback = ZVPlumettaImageProvider::fallbackImagePath;
        // A record id passes unchanged, and so does an image path with an accepted extension,
        // whatever its case. The other rows must give the fallback.
        QTest::newRow("record id") << "#31:2100" << "#31:2100";
        QTest::newRow("upper-case extension") << "photo.JPG" << "photo.JPG";
        QTest::newRow("pinned asset path") << "images/logo.png" << "images/logo.png";
        QTest::newRow("gif") << "logo.gif" << fallback;
        QTest::newRow("new image element") << "default" << fallback;
        QTest::newRow("empty") << "" << fallback;
        // The extension is accepted here, so the climb alone must refuse it. The next row shows
        // that a normal first folder does not help: images/../../x.png still ends up one level
        // above the start.
        QTest::newRow("climbs out") << "../../etc/passwd.png" << fallback;
        QTest::newRow("inner climb") << "images/../../x.png" << fallback;
        QTest::newRow("absolute") << "/etc/x.png" << fallback;
        QTest::newRow("drive") << "C:/x.png" << fallback;
        // A record id needs two numbers with a colon between them, so #12 is not one, and it is no
        // image path either.
        QTest::newRow("not quite a record id") << "#12" << fallback;
    }
    void imagePaths()
    {
        QFETCH(QString, id);
        QFETCH(QString, path);
        QCOMPARE(ZVPlumettaImageProvider().getImagePath(id), path);
    }

    // Boxes come in points and go out in millimetres: the trim box rounded to 6 decimals, the media box not; ids
    // that are no record ids ask the server nothing.
    // On the stored template: with a page selected the menu adds a circle, which the panel then shows; the menu
    // removes it after "Yes", and the panel empties.
    void menuAndPanelOnTheTemplate()
    {
        Designer designer(*session, cached(poster));
        QVERIFY(designer.loaded);
        CanvasModel* model = designer.editor()->canvas()->model();
        ElementModel* page = model->root()->children().first();
        // The id is kept as text, so the page can be looked up again after elements were added and
        // removed.
        const QString pageId = page->id();
        const qsizetype children = page->children().size();
        // The selection goes over the bus and the menu follows in a later turn, so the next check
        // has to wait.
        designer.panel->bus()->fire(SelectByIdAction(pageId));
        PlumettaFab* fab = designer.editor()->fab();
        QTRY_VERIFY(fab->upperRow().contains(QStringLiteral("AddCircleButton")));
        QVERIFY(fab->lowerRow().contains(QStringLiteral("RemovePageButton")));
        fab->findChild<ZVExpandableFabActionButton*>(QStringLiteral("AddCircleButton"))->button()->click();
        // A new element becomes the selection, which is how the test gets hold of the circle
        // without knowing its id.
        QTRY_VERIFY(!model->selected().isEmpty() && model->selected().first()->type() == ElementType::circle);
        ElementModel* circle = model->selected().first();
        QCOMPARE(circle->parentModel()->id(), pageId);
        QCOMPARE(circle->parentModel()->children().size(), children + 1);
        // The panel must show this very object, so pointers are compared here.
        QTRY_VERIFY(designer.editor()->properties()->shown() == circle);
        QVERIFY(designer.editor()->properties()->rows(1).contains(QStringLiteral("StartAngleProperty")));

        QTRY_VERIFY(fab->lowerRow().contains(QStringLiteral("RemoveElementsButton")));
        // Copied before the removal, since the pointer must not be used once the circle is gone.
        const QString circleId = circle->id();
        fab->findChild<ZVExpandableFabActionButton*>(QStringLiteral("RemoveElementsButton"))->button()->click();
        QList<QDialog*> dialogs;
        // The list is assigned inside the check, so it is read again on each try until the dialog
        // is open.
        QTRY_VERIFY(!(dialogs = PlumettaDialogs::openDialogs()).isEmpty());
        dialogs.last()->findChild<QPushButton*>(QStringLiteral("yes"))->click();
        // Removing the circle must leave the page in place, so both are looked up by id. The
        // page's number of children then has to return to the starting value.
        QTRY_VERIFY(!model->modelById(circleId) && model->modelById(pageId));
        QTRY_COMPARE(model->modelById(pageId)->children().size(), children);
        QVERIFY(!designer.editor()->properties()->shown());
    }

    // The button bar shows its buttons as they draw themselves on the bar's colour: nothing shades their icons and
    // labels.
    void buttonBarShowsPlainButtons()
    {
        Designer designer(*session, cached(poster));
        QVERIFY(designer.loaded);
        auto* bar = designer.editor()->findChild<QWidget*>(QStringLiteral("plumettaButtonBar"));
        QVERIFY(bar);
        QWidget* window = bar->window();
        // Both pictures use the same format without transparency, so their pixels can be compared
        // directly.
        const QImage shown = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The middle of the bar, between Validate and Cancel, shows the bar alone.
        const QColor background = shown.pixelColor(bar->mapTo(window, bar->rect().center()));
        // The slide-out of this window is narrower than the editor: the buttons that it shows whole are compared.
        QList<ZVLabelledButton*> buttons = bar->findChildren<ZVLabelledButton*>();
        // Drops buttons that are cut off or covered, since their hidden parts would count as
        // differences.
        buttons.removeIf([](const ZVLabelledButton* b) { return b->visibleRegion() != QRegion(b->rect()); });
        // Without this the loop could pass by comparing nothing at all.
        QVERIFY(buttons.size() >= 2);
        for (ZVLabelledButton* button : std::as_const(buttons)) {
            QImage alone(button->size(), QImage::Format_RGB32);
            alone.fill(background);
            // DrawChildren alone leaves out the window background, so the bar's colour filled in
            // above shows through. Drawn this way, the button is free of effects that its parents
            // add in the window.
            button->render(&alone, QPoint(), QRegion(), QWidget::DrawChildren);
            const QPoint origin = button->mapTo(window, QPoint());
            int differing = 0;
            for (int y = 0; y < alone.height(); ++y) {
                for (int x = 0; x < alone.width(); ++x) {
                    const QColor a = alone.pixelColor(x, y);
                    const QColor b = shown.pixelColor(origin + QPoint(x, y));
                    // The differences of the three channels are added up: four steps in each make
                    // 12 and still pass, five make 15 and count.
                    if (std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue())
                        > 12)
                        ++differing;
                }
            }
            QVERIFY2(differing == 0,
                qPrintable(
                    QStringLiteral("%1: %2 pixels differ").arg(button->metaObject()->className()).arg(differing)));
        }
    }

    void boxesInMillimetres()
    {
        ZVPlumettaImageProvider images;
        // This test wraps answers in up to three levels: the call finished, there was an answer,
        // and then the box itself.
        const auto trim = waitFor(images.getTrimbox(QStringLiteral("#31:2100"), 3));
        const auto media = waitFor(images.getMediabox(QStringLiteral("#31:2100"), 0));
        QVERIFY(trim && *trim && media && *media);
        // 595.28 points divided by 2.834645669291339 points per millimetre is 210.00155555...,
        // which becomes 210.001556 at 6 decimals. QCOMPARE on doubles is strict enough to tell the
        // two apart.
        QCOMPARE((*trim)->urx(), 210.001556);
        QCOMPARE((*media)->urx(), 595.28 / 2.834645669291339);
        QCOMPARE((*media)->urx(), 210.0015555555555);
        // value_or(std::nullopt) takes off the outer level, so a timeout compares as an empty
        // answer and fails.
        QCOMPARE(waitFor(images.getImageIsPdf(QStringLiteral("#31:2100"))).value_or(std::nullopt), std::optional<bool>(true));
        // The count is taken after the real lookups. The calls from here on use ids that are no
        // record ids, and the same count afterwards shows that they were answered locally.
        const qsizetype before = session->server().receivedRequests().size();
        // 12:5 lacks the number sign, so it is treated as a plain image with one page.
        QCOMPARE(waitFor(images.getPageCount(QStringLiteral("12:5"))).value_or(std::nullopt), std::optional<int>(1));
        QCOMPARE(waitFor(images.getImageIsPdf(QStringLiteral("#12"))).value_or(std::nullopt), std::optional<bool>(false));
        const auto none = waitFor(images.getTrimbox(QStringLiteral("default"), 0));
        // Without a record behind it the box is present but has size zero, so callers get a box
        // and not an empty answer.
        QVERIFY(none && *none && (*none)->urx() == 0 && (*none)->ury() == 0);
        QCOMPARE(session->server().receivedRequests().size(), before);
        // Even the id of a new image element gives a picture to draw. A timeout or an empty answer
        // turns into a null QImage here and fails.
        QVERIFY(!waitFor(images.getImage(QStringLiteral("default"), 0, 1)).value_or(std::nullopt).value_or(QImage()).isNull());
    }
};

int main(int argc, char** argv)
{
    // The application object has to exist before the first widget. It is declared before the test
    // object and so outlives it.
    QApplication app(argc, argv);
    TstPlumettaEditor test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plumetta_editor.moc"
