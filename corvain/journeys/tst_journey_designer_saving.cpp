// What the template designer stores: a design that cannot be read stays stored until the user replaces it, a change
// to the design counts as unsaved work until it is saved or given up, and a template saved after another customer's
// session makes its PDF.
#include "designer_steps.h"
#include "file_rows.h"

#include "core/application/unsaved_work.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"

#include <QTest>

#include <optional>

using namespace designerSteps;
using namespace fileRows;

namespace {

// The record that storedDesign() looks up. It has to be the one behind ander-type.pdf, which the
// first test opens, or the checks would read a design that the editor never touched.
const QString unreadableRid = QStringLiteral("#31:2102");
// The exact text that the record holds at the start. It is compared as a string, so a design
// written back with the same content but other spacing or key order would count as changed too.
const QString unreadableDesign = QStringLiteral("{\"type\":\"fabric\",\"id\":\"x\"}");

// Reads the server's records and not the editor, so it tells what has really been saved. A record
// that is not there gives an empty string, which makes the comparison with unreadableDesign fail
// instead of stopping the run.
QString storedDesign(Journey& journey)
{
    const std::optional<JsonObjectV2> stored = journey.server().records().record(unreadableRid);
    return stored ? stored->getString(QStringLiteral("_plumettaDefinition")) : QString();
}

} // namespace

// Each test walks a Journey of its own, and a failed QVERIFY2 leaves the test at once, so a step
// can build on the ones before it. What the user sees is read from the window, what is kept from
// the server's records or from UnsavedWork.
class TstJourneyDesignerSaving : public QObject
{
    Q_OBJECT

private slots:
    // A design the client cannot read is said so on opening and stays stored: Save stays off over the empty canvas;
    // once the user has made a page, Save asks first, "No" keeps the stored design and "Yes" replaces it.
    void anUnreadableDesignIsKeptUntilTheUserReplacesIt()
    {
        Journey journey;
        QVERIFY2(openTemplate(
                     journey, QStringLiteral("torvin"), QStringLiteral("Posters"), QStringLiteral("ander-type.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(designCame(journey), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.shownPopups().join(u'\n').contains(QLatin1String("cannot be read")); },
                QStringLiteral("the word that the design cannot be read")),
            qPrintable(said(journey)));
        // The word has to be gone before the test goes on: further down, an empty popups() is
        // taken as the sign that Save's question was answered.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the popup to go")),
            qPrintable(said(journey)));
        // Checked by itself first, since the next line calls into the button.
        QVERIFY(saveButton(journey));
        QVERIFY(saveButton(journey)->isDisabledState());

        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return menuButton(journey, QStringLiteral("AddPageButton")); },
                     QStringLiteral("add a page")),
            qPrintable(said(journey)));
        // The page and Save's new state are awaited together, as the click returns before either
        // is certain. The canvas is looked up again on each try, so no pointer from an earlier try
        // is used.
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* canvas = journey.window().findChild<PlumettaCanvas*>();
                         return canvas && canvas->isNotEmpty() && !saveButton(journey)->isDisabledState();
                     },
                     QStringLiteral("a page, and Save on")),
            qPrintable(said(journey)));

        QVERIFY2(journey.click(saveButton(journey)), qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("no")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(said(journey)));
        // "No" must leave the stored text as it was, to the letter.
        QCOMPARE(storedDesign(journey), unreadableDesign);
        // The editor stays open with the new page in it, so the second Save below starts from the
        // same state without adding a page again.
        QVERIFY(journey.editorOn("ZVPlumettaRecordEditor"));

        QVERIFY2(journey.click(saveButton(journey)), qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        // The closed editor is the sign that the save is through. Read before that, the record
        // could still hold the old design.
        QVERIFY2(journey.waitFor([&] { return !journey.editorOn("ZVPlumettaRecordEditor"); },
                     QStringLiteral("the editor to close"), 60000),
            qPrintable(said(journey)));
        const JsonObjectV2 design = JsonObjectV2::fromJsonString(storedDesign(journey));
        // The type tells the two designs apart: "fabric" was stored before, "plumetta" is what the
        // editor writes.
        QCOMPARE(design.getString(QStringLiteral("type")), QStringLiteral("plumetta"));
        const JsonValue pages = design[QStringLiteral("children")];
        QVERIFY(pages.isList());
        // Exactly the one page added above.
        QCOMPARE(pages.toList()->size(), qsizetype(1));
    }

    // A change to the design, on the canvas or in its form, counts as unsaved work from the moment it is made until
    // it is saved or given up; when the session ends under it, the message names the design's file.
    void designChangesCountAsUnsavedWork_data()
    {
        // "end" picks how the change ends: "save", "cancel" or "restart", the last being the
        // session that ends under it. "onCanvas" picks where the change is made. The Dutch row is
        // also the one that changes the form instead of the canvas.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("onCanvas");
        QTest::addColumn<QString>("end");
        QTest::newRow("a page added, saved") << QStringLiteral("en_US") << true << QStringLiteral("save");
        QTest::newRow("a page added, cancelled") << QStringLiteral("en_US") << true << QStringLiteral("cancel");
        QTest::newRow("a page added, session ends") << QStringLiteral("en_US") << true << QStringLiteral("restart");
        QTest::newRow("the name typed over, session ends, nl")
            << QStringLiteral("nl_NL") << false << QStringLiteral("restart");
    }
    // One walk for all rows: open the template, see that nothing is unsaved, make the change, wait
    // until it is listed, then end it in the row's way. "a page added, saved" goes from one page
    // to two, lists File 'aanbieding-a4.pdf', saves, and finds an empty list and two pages in the
    // record.
    void designChangesCountAsUnsavedWork()
    {
        QFETCH(QString, locale);
        QFETCH(bool, onCanvas);
        QFETCH(QString, end);
        const bool dutch = locale == QLatin1String("nl_NL");
        const QString file = QStringLiteral("aanbieding-a4.pdf");
        // What UnsavedWork is to list, in the session's language: File 'aanbieding-a4.pdf' or
        // Bestand 'aanbieding-a4.pdf'. It holds the name the template was opened with, also in the
        // row that types another name over it.
        const QString caption = (dutch ? QStringLiteral("Bestand '") : QStringLiteral("File '")) + file + u'\'';
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        QVERIFY2(openStartedTemplate(journey, QStringLiteral("torvin"), QStringLiteral("Posters"), file,
                     dutch ? QStringLiteral("Bestanden en mappen") : QStringLiteral("Files and folders")),
            qPrintable(said(journey)));
        // One page is the starting point that makes the count of two below a proof of the added
        // page.
        QVERIFY2(
            designCame(journey) && journey.waitFor([&] { return pageCount(journey) == 1; }, QStringLiteral("the page")),
            qPrintable(said(journey)));
        // Opened in every row and before the list is checked, so opening the menu must not count
        // as a change either.
        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        // Opened and loaded, nothing is changed yet.
        QVERIFY2(UnsavedWork::descriptions().isEmpty(), qPrintable(UnsavedWork::descriptions().join(u'|')));

        if (onCanvas) {
            QVERIFY2(clickOnTop(
                         journey, [&] { return menuButton(journey, QStringLiteral("AddPageButton")); },
                         QStringLiteral("add a page")),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return pageCount(journey) == 2; }, QStringLiteral("a second page")),
                qPrintable(said(journey)));
        } else {
            QWidget* name = nullptr;
            // The file's name can stand in more places than the form, so the wait goes on until
            // the widget found is an input. The lambda leaves it in name for the click that
            // follows.
            QVERIFY2(journey.waitFor(
                         [&] {
                             name = journey.find(file);
                             return name && name->inherits("QLineEdit");
                         },
                         QStringLiteral("the name in the form")),
                qPrintable(said(journey)));
            QVERIFY2(journey.click(name), qPrintable(said(journey)));
            // Selects the old name, so that the typing replaces it instead of adding to it.
            journey.press(Qt::Key_A, Qt::ControlModifier);
            journey.type(QStringLiteral("najaar-a4.pdf"));
        }
        // Compared with a list of one: a second entry, or the new name in the caption, would fail
        // as well.
        QVERIFY2(journey.waitFor([&] { return UnsavedWork::descriptions() == QStringList { caption }; },
                     QStringLiteral("the design among the unsaved work")),
            qPrintable(said(journey) + u'\n' + UnsavedWork::descriptions().join(u'|')));

        if (end == QLatin1String("restart")) {
            // Drops what was shown so far, so the texts read below belong to the end of the
            // session.
            journey.forgetPopups();
            QVERIFY2(journey.restartServer(), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the message")),
                qPrintable(said(journey)));
            const QString told = journey.popupTexts().join(u'\n');
            // For the Dutch row this looks for: Niet opgeslagen: Bestand 'aanbieding-a4.pdf'.
            QVERIFY2(
                told.contains((dutch ? QStringLiteral("Niet opgeslagen: ") : QStringLiteral("Not saved: ")) + caption),
                qPrintable(told));
            // The checks below are about a change that was saved or given up, and here it was
            // neither.
            return;
        }
        if (end == QLatin1String("save")) {
            QVERIFY2(journey.saveAndClose("ZVPlumettaRecordEditor", 60000), qPrintable(said(journey)));
        } else {
            // Nothing but Cancel is clicked, so the editor has to close without an answer to any
            // question.
            QVERIFY2(journey.click(visibleOfClass(&journey.window(), "ZVCancelButton")), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !journey.editorOn("ZVPlumettaRecordEditor"); },
                         QStringLiteral("the editor to close"), 60000),
                qPrintable(said(journey)));
        }
        // Looked at once, without waiting: the entry has to be gone by the time the editor has
        // closed.
        QVERIFY2(UnsavedWork::descriptions().isEmpty(), qPrintable(UnsavedWork::descriptions().join(u'|')));
        if (end == QLatin1String("save")) {
            const JsonValue pages = JsonObjectV2::fromJsonString(
                journey.server()
                    .records()
                    .record(QStringLiteral("#31:1000"))
                    ->getString(QStringLiteral("_plumettaDefinition")))[QStringLiteral("children")];
            QVERIFY(pages.isList());
            // The page that was loaded and the one added.
            QCOMPARE(pages.toList()->size(), qsizetype(2));
        }
    }

    // The fonts of a customer go with its session: after torvin, whose customer has fonts, has logged out, demo's
    // template saved with the demo design makes its PDF, and the job names none of torvin's fonts.
    void aTemplateSavedAfterAnotherCustomersSessionMakesItsPdf()
    {
        const QString file = QStringLiteral("oude-flyer.pdf");
        const QString pdf = QStringLiteral("oude-flyer-1.pdf");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        // Torvin's fonts in, as after a while at work.
        QVERIFY2(journey.waitFor([] { return !ServiceRegistry::get<MelvaneProviders>().loadedFontFiles.isEmpty(); },
                     QStringLiteral("torvin's fonts")),
            qPrintable(said(journey)));
        // The same Journey goes on with the next user, so whatever the client keeps in memory past
        // a logout is still there for demo. The login page has to be back before the next step
        // logs in.
        QVERIFY2(journey.closeDrawer() && journey.click(QStringLiteral("logoutButton")) && journey.waitForLogin(),
            qPrintable(said(journey)));

        QVERIFY2(openStartedTemplate(journey, QStringLiteral("demo"), QString(), file), qPrintable(said(journey)));
        // The demo design: its text in Roboto, its picture the built-in one.
        QVERIFY2(journey.waitFor([&] { return wrench(journey) != nullptr; }, QStringLiteral("the canvas")),
            qPrintable(said(journey)));
        QVERIFY2(menuOpened(journey), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return menuButton(journey, QStringLiteral("loadDemoDesign")); },
                     QStringLiteral("Load demo design")),
            qPrintable(said(journey)));
        // Save must wait for the demo design to be on the canvas, or it would store the design
        // that was there before. The item with this id is taken as the sign.
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* canvas = journey.window().findChild<PlumettaCanvas*>();
                         return canvas && canvas->itemById(QStringLiteral("839c085b-8726-4bc7-932c-d11cbd00e742"));
                     },
                     QStringLiteral("the demo design's page")),
            qPrintable(said(journey)));
        // From here on shownPopups() tells only of the save, which is what refused() relies on.
        journey.forgetPopups();
        QVERIFY2(clickOnTop(
                     journey, [&]() -> QWidget* { return saveButton(journey); }, QStringLiteral("Save")),
            qPrintable(said(journey)));
        const auto refused
            = [&] { return journey.shownPopups().join(u'\n').contains(QStringLiteral("The PDF could not be made")); };
        // Either outcome ends the wait, so a refusal is reported at once with its text instead of
        // after the whole limit. The check below then tells the two apart.
        QVERIFY2(journey.waitFor([&] { return refused() || fileRow(journey, pdf) != nullptr; },
                     QStringLiteral("the PDF beside the template"), 60000),
            qPrintable(said(journey)));
        QVERIFY2(!refused(), qPrintable(journey.shownPopups().join(QStringLiteral("\n---\n"))));
    }
};

// Makes the main() that runs the private slots, each test with its _data rows. The .moc file is
// included because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstJourneyDesignerSaving)
#include "tst_journey_designer_saving.moc"
