// The print road as users walk it: a template changed in the designer and saved prints its new text and colour in
// the PDF beside it, a long text every word of it; an imposition template changed by the keyboard shows the change in
// its preview and is stored.
#include "designer_steps.h"
#include "file_rows.h"
#include "pdf_tools.h"

#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QGraphicsView>
#include <QImage>
#include <QTemporaryDir>

#include <cmath>

using namespace fileRows;

namespace {

// The widget of that name inside the root, shown and reachable.
QWidget* shownIn(QWidget* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>(name))
        if (widget->isVisible())
            return widget;
    return nullptr;
}

// The number of separate areas of the colour in the picture, each at least minimum pixels large: what the eye counts
// as that many shapes.
int areasOf(const QImage& picture, QRgb colour, int minimum)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    const auto near = [colour](QRgb pixel) {
        return std::abs(qRed(pixel) - qRed(colour)) + std::abs(qGreen(pixel) - qGreen(colour))
            + std::abs(qBlue(pixel) - qBlue(colour))
            < 12;
    };
    QVector<bool> seen(qsizetype(image.width()) * image.height(), false);
    int areas = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (seen[qsizetype(y) * image.width() + x] || !near(image.pixel(x, y)))
                continue;
            int size = 0;
            QList<QPoint> open { QPoint(x, y) };
            seen[qsizetype(y) * image.width() + x] = true;
            while (!open.isEmpty()) {
                const QPoint p = open.takeLast();
                ++size;
                for (const QPoint step : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
                    const QPoint q = p + step;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= image.width() || q.y() >= image.height())
                        continue;
                    const qsizetype at = qsizetype(q.y()) * image.width() + q.x();
                    if (seen[at] || !near(image.pixel(q)))
                        continue;
                    seen[at] = true;
                    open << q;
                }
            }
            areas += size >= minimum ? 1 : 0;
        }
    }
    return areas;
}

// Save clicked and the PDF of that name waited for beside the template; then the PDF that the server made of the
// template, written into the folder, and what pdftotext reads of it, fixed spaces as blanks. Empty when a step
// failed.
struct SavedPdf
{
    QString path;
    QString text;
};

SavedPdf savedPdf(Journey& journey, const QString& templateRid, const QString& pdfName, const QTemporaryDir& dir)
{
    SavedPdf saved;
    if (!clickOnTop(
            journey, [&] { return journey.find(QStringLiteral("saveButton")); }, QStringLiteral("Save"))
        || !journey.waitFor(
            [&] { return fileRow(journey, pdfName) != nullptr; }, QStringLiteral("the PDF beside the template"), 60000))
        return saved;
    saved.path = PdfTools::pdfMadeOf(journey.server(), templateRid, dir).path;
    const std::optional<QString> text = saved.path.isEmpty()
        ? std::nullopt
        : PdfTools::run(QStringLiteral("pdftotext"), { saved.path, QStringLiteral("-") });
    saved.text = text ? QString(*text).replace(QChar(0xA0), u' ') : QString();
    return saved;
}

} // namespace

class TstJourneyPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* program : { "pdftotext", "pdftoppm" }) {
            if (PdfTools::tool(QString::fromLatin1(program)).isEmpty())
                QSKIP("poppler-utils are not installed");
        }
    }

    // As torvin: the price of the offer template gets a new text through the text dialog and a green box through
    // the properties panel; after Save the PDF stands beside the template and prints both.
    void changeATemplateAndFindItsPdf()
    {
        const QString templateRid = QStringLiteral("#31:1000");
        const QString priceId = QStringLiteral("a4000000-0000-4000-8000-000000001008");
        const QString newText = QStringLiteral("Nu 9,99");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")) && openChildren(journey, QStringLiteral("Shop"))
                && clickText(journey, QStringLiteral("Posters")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("aanbieding-a4.pdf")) != nullptr; },
                     QStringLiteral("the template's row")),
            qPrintable(said(journey)));
        QVERIFY2(editFile(journey, QStringLiteral("aanbieding-a4.pdf"), "ZVPlumettaRecordEditor"), qPrintable(said(journey)));

        // The price on the canvas, clicked where the user sees it.
        auto* canvas = journey.window().findChild<PlumettaCanvas*>();
        QVERIFY(canvas);
        QVERIFY2(journey.waitFor([&] { return canvas->itemById(priceId) != nullptr; }, QStringLiteral("the price")),
            qPrintable(said(journey)));
        QWidget* viewport = canvas->view()->viewport();
        const QPoint price = canvas->view()->mapFromScene(canvas->itemById(priceId)->sceneBoundingRect().center());
        QVERIFY2(clickAt(journey, viewport, price, QStringLiteral("the price")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return shownIn(&journey.window(), QStringLiteral("plumettaProperties")); },
                     QStringLiteral("the properties of the price")),
            qPrintable(said(journey)));

        // Its text, through the dialog that OK closes: Enter there leaves it open.
        const auto textCell = [&] {
            return shownIn(shownIn(&journey.window(), QStringLiteral("StaticTextProperty")), QStringLiteral("value"));
        };
        if (!textCell())
            QVERIFY2(clickText(journey, QStringLiteral("Common")), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(journey, textCell, QStringLiteral("the text cell")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.focused() && journey.focused()->window() != &journey.window(); },
                     QStringLiteral("the text dialog with the focus")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.press(Qt::Key_Backspace);
        journey.type(newText);
        QWidget* dialog = journey.focused()->window();
        journey.press(Qt::Key_Return);
        QVERIFY2(dialog->isVisible() && journey.focused() && journey.focused()->window() == dialog,
            qPrintable(said(journey)));
        QVERIFY2(journey.click(dialog->findChild<QWidget*>(QStringLiteral("ok"))), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return textCell() && journey.visibleText(textCell()) == newText; },
                     QStringLiteral("the new text in the panel")),
            qPrintable(said(journey)));

        // Its fill, one of the template's own colours from the chooser.
        const QString green = QStringLiteral("13865E");
        const auto swatch = [&] {
            return shownIn(shownIn(&journey.window(), QStringLiteral("FillColorProperty")), QStringLiteral("swatch"));
        };
        if (!swatch())
            QVERIFY2(clickText(journey, QStringLiteral("Fill")), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(journey, swatch, QStringLiteral("the fill colour")), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return shownIn(journey.window().findChild<QWidget*>(QStringLiteral("plumettaColorToolbar")), green); },
                     QStringLiteral("the green swatch")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the chooser to close")),
            qPrintable(said(journey)));

        // What the server stored: the PDF made from the template holds the new text, and its price box is green.
        QTemporaryDir dir;
        const SavedPdf pdf = savedPdf(journey, templateRid, QStringLiteral("aanbieding-a4-1.pdf"), dir);
        QVERIFY2(!pdf.text.isEmpty(), qPrintable(said(journey)));
        const QString path = pdf.path;
        QVERIFY2(pdf.text.contains(newText), qPrintable(pdf.text));
        QVERIFY2(!pdf.text.contains(QStringLiteral("12,99")), qPrintable(pdf.text));
        // One pixel a millimetre; the page's trim box lies 10 mm inside the sheet, the price box at 130, 205 mm.
        const QString prefix = dir.filePath(QStringLiteral("page"));
        QVERIFY(PdfTools::run(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("25.4"), QStringLiteral("-singlefile"), QStringLiteral("-png"), path,
                prefix }));
        const QImage page(prefix + QStringLiteral(".png"));
        const QRgb corner = page.pixel(10 + 132, 10 + 207);
        const QColor expected(QRgb(0xFF13865E));
        QVERIFY2(std::abs(qRed(corner) - expected.red()) + std::abs(qGreen(corner) - expected.green())
                    + std::abs(qBlue(corner) - expected.blue())
                < 120,
            qPrintable(QColor(corner).name()));
    }

    // As torvin, whose fonts hold Roboto only in bold: the poster's title, reached through the objects list as the
    // locked frame over the page takes the clicks on it, gets a long Dutch text that wraps over several lines, and
    // Save follows at once, the editing ended by a click beside the page or still going on. The PDF beside the
    // template holds every word of it, the record's campaign in place of its field.
    void aLongTextIsPrintedWhole_data()
    {
        QTest::addColumn<bool>("endedFirst");
        QTest::newRow("editing ended beside the page") << true;
        QTest::newRow("saved while editing") << false;
    }

    void aLongTextIsPrintedWhole()
    {
        QFETCH(bool, endedFirst);
        const QString templateRid = QStringLiteral("#31:400");
        const QString pageId = QStringLiteral("0b6c7a4e-3f1d-4c2a-9e8b-5d4f3a2b1c01");
        const QString titleId = QStringLiteral("0b6c7a4e-3f1d-4c2a-9e8b-5d4f3a2b1c03");
        const QString typed = QStringLiteral("Één façade, één prijs: ${campagne} bij Torvin, met een lange regel die "
                                             "zeker afbreekt binnen het kader van de titel");
        Journey journey;
        QVERIFY2(designerSteps::openTemplate(journey, QStringLiteral("torvin"), QStringLiteral("Posters"),
                     QStringLiteral("poster-voorjaar.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(designerSteps::designCame(journey), qPrintable(said(journey)));
        auto* canvas = journey.window().findChild<PlumettaCanvas*>();
        QVERIFY(canvas);
        QWidget* viewport = canvas->view()->viewport();
        const auto titleSpot
            = [&] { return canvas->view()->mapFromScene(canvas->itemById(titleId)->sceneBoundingRect().center()); };

        // A click on the title selects the page under the frame; its objects list offers the title.
        QVERIFY2(clickAt(journey, viewport, titleSpot(), QStringLiteral("the title")), qPrintable(said(journey)));
        QVERIFY2(clickText(journey, QStringLiteral("Objects")), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         for (QWidget* row :
                             journey.window().findChildren<QWidget*>(QStringLiteral("_LockPropertyUnselected")))
                             if (row->isVisible() && row->property("elementId").toString() == titleId)
                                 return row;
                         return nullptr;
                     },
                     QStringLiteral("the title in the objects list")),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return canvas->model()->selected().contains(canvas->itemById(titleId)->model()); },
                QStringLiteral("the title selected")),
            qPrintable(said(journey)));

        // A double click on it starts the editing; what it held is typed over.
        QVERIFY2(clickAt(journey, viewport, titleSpot(), QStringLiteral("the title")), qPrintable(said(journey)));
        QVERIFY2(clickAt(journey, viewport, titleSpot(), QStringLiteral("the title")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return canvas->itemById(titleId)->model()->isEditing(); },
                     QStringLiteral("the title in editing")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(typed);
        if (endedFirst) {
            const QPoint aside(viewport->width() / 2, viewport->height() - 30);
            QVERIFY2(clickAt(journey, viewport, aside, QStringLiteral("the canvas beside the page")),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !canvas->itemById(titleId)->model()->isEditing(); },
                         QStringLiteral("the editing ended")),
                qPrintable(said(journey)));
        }

        QTemporaryDir dir;
        const SavedPdf pdf = savedPdf(journey, templateRid, QStringLiteral("poster-voorjaar-1.pdf"), dir);
        QVERIFY2(!pdf.text.isEmpty(), qPrintable(said(journey)));
        const QString printed = pdf.text.simplified();
        const QString expected = QString(typed).replace(QStringLiteral("${campagne}"), QStringLiteral("Voorjaar"));
        QVERIFY2(printed.contains(expected), qPrintable(printed));
    }

    // As demo: the business cards' imposition gets one column less by the keyboard; the preview draws the pages that
    // are left, and Save stores the new grid.
    void imposeATemplateAndSeeThePreviewFollow()
    {
        const QString rid = QStringLiteral("#31:3409");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders"))
                && openChildren(journey, QStringLiteral("Beeldbank")) && clickText(journey, QStringLiteral("Impositie")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("Visitekaartjes")) != nullptr; },
                     QStringLiteral("the template's row")),
            qPrintable(said(journey)));
        QVERIFY2(editFile(journey, QStringLiteral("Visitekaartjes"), "ZVFileRecordEditorImpositionApp"),
            qPrintable(said(journey)));

        // The pages the preview draws, counted on its picture as the user counts them.
        const auto preview = [&] { return visibleOfClass(&journey.window(), "ZVImpositionPagePreview"); };
        const auto pagesShown = [&] { return preview() ? areasOf(preview()->grab().toImage(), 0xFFE3F2FD, 400) : -1; };
        QVERIFY2(journey.waitFor([&] { return pagesShown() == 12; }, QStringLiteral("twelve cards in the preview")),
            qPrintable(said(journey) + QStringLiteral("\npages: %1").arg(pagesShown())));

        QVERIFY2(clickText(journey, QStringLiteral("Layout")), qPrintable(said(journey)));
        const auto gridX = [&]() -> QWidget* {
            QWidget* field = shownIn(&journey.window(), QStringLiteral("gridX"));
            return field ? field->findChild<TouchSpin*>() : nullptr;
        };
        QVERIFY2(clickOnTop(
                     journey, [&]() -> QWidget* { return gridX() ? static_cast<TouchSpin*>(gridX())->valueText() : nullptr; },
                     QStringLiteral("Grid X")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.focused() == gridX(); }, QStringLiteral("Grid X with the focus")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Minus);
        QVERIFY2(journey.waitFor([&] { return pagesShown() == 8; }, QStringLiteral("eight cards in the preview")),
            qPrintable(said(journey) + QStringLiteral("\npages: %1").arg(pagesShown())));
        // Typed, the number takes over as well.
        journey.type(QStringLiteral("1"));
        QVERIFY2(journey.waitFor([&] { return pagesShown() == 4; }, QStringLiteral("four cards in the preview")),
            qPrintable(said(journey) + QStringLiteral("\npages: %1").arg(pagesShown())));

        QVERIFY2(journey.saveAndClose("ZVFileRecordEditorImpositionApp"), qPrintable(said(journey)));
        QVERIFY(!preview());
        const std::optional<JsonObjectV2> stored = journey.server().records().record(rid);
        QVERIFY(stored);
        const JsonObjectV2 definition
            = JsonObjectV2::fromJsonString(stored->getString(QStringLiteral("_templateDefinition")));
        QCOMPARE(definition.getInteger(QStringLiteral("columns")), 1);
        QCOMPARE(definition.getInteger(QStringLiteral("rows")), 4);
        QVERIFY2(journey.waitFor([&] { return !journey.server().records().lockOf(rid); }, QStringLiteral("the lock's release")),
            qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyPrint)
#include "tst_journey_print.moc"
