// The print road of each demo template, from the canvas to the PDF the server makes of it: the designer's Save stores
// the template and sends its job, and the PDF beside the template passes qpdf's check, embeds its fonts, holds the
// words of its texts, keeps the canvas's boxes, spot colours and layers, and shows what the canvas shows.
#include "pdf_tools.h"
#include "plumetta_test_support.h"

#include "../../packages/pkg_plumetta/tests/pdf_facts.h"

#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/elements/plumetta_text.h"
#include "pkg_plumetta/extensions/pdflib_primitives.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"

#include <QApplication>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cmath>

namespace {

constexpr double pixelsPerMillimetre = 4;
constexpr double pointsPerMillimetre = 2.834645669291339;
// The comparison works on the mean colours of squares of this side, in millimetres: small enough that an element
// shifted by a millimetre or two changes many of them, large enough that antialiasing and hinting average out.
constexpr double tileMillimetres = 2;
// Two squares differ when their mean colours lie further apart than this, in RGB units (of 441 at most): the spot
// colours go through CMYK on the way to the page image and come back up to some 60 units off, a square that an
// element covers in one image and not in the other is well over 100 off.
constexpr double tileTolerance = 96;
// At most this share of a page's squares may differ. What differs on a sound print road is a regular face printed
// with the only file the customer has, a bold one, and a picture that only the server can load by its file name;
// these stay under 1.5 % of the demo pages, an element left out or misplaced is well above 2 %. Words that the PDF
// leaves out are found by the text check below, however small they are.
constexpr double differingShareLimit = 0.02;

using PdfTools::run;
using PdfTools::tool;

void walk(ElementModel* model, const std::function<void(ElementModel*)>& visit)
{
    visit(model);
    for (ElementModel* child : model->children())
        walk(child, visit);
}

// The page as the canvas shows it, its trim box at pixelsPerMillimetre, without selection or handles.
QImage grab(PlumettaCanvas& canvas, const ElementModel& page)
{
    const QSizeF size = page.properties()->size;
    QImage image(
        qRound(size.width() * pixelsPerMillimetre), qRound(size.height() * pixelsPerMillimetre), QImage::Format_RGB32);
    image.fill(Qt::white);
    // The page's sheet, inside the margin of its crop marks.
    PlumettaObject* item = canvas.itemById(page.id());
    const QRectF source = item->contentItem()->mapRectToScene(QRectF(QPointF(0, 0), size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    canvas.view()->scene()->render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())), source);
    return image;
}

struct Comparison
{
    double differingShare = 1;
    double worstDistance = 0;
    QPoint worstTile; // in tiles
};

// The share of squares whose mean colours differ by more than the tolerance.
Comparison compare(const QImage& canvas, const QImage& pdf)
{
    Comparison result;
    const int side = int(tileMillimetres * pixelsPerMillimetre);
    const int columns = canvas.width() / side;
    const int rows = canvas.height() / side;
    if (columns == 0 || rows == 0 || pdf.width() < columns * side || pdf.height() < rows * side)
        return result;
    const auto mean = [side](const QImage& image, int tx, int ty) {
        double r = 0;
        double g = 0;
        double b = 0;
        for (int y = ty * side; y < (ty + 1) * side; ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = tx * side; x < (tx + 1) * side; ++x) {
                r += qRed(line[x]);
                g += qGreen(line[x]);
                b += qBlue(line[x]);
            }
        }
        const double n = double(side) * side;
        return std::array<double, 3> { r / n, g / n, b / n };
    };
    int differing = 0;
    for (int ty = 0; ty < rows; ++ty) {
        for (int tx = 0; tx < columns; ++tx) {
            const auto a = mean(canvas, tx, ty);
            const auto b = mean(pdf, tx, ty);
            const double distance = std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
            if (distance > result.worstDistance) {
                result.worstDistance = distance;
                result.worstTile = QPoint(tx, ty);
            }
            differing += distance > tileTolerance ? 1 : 0;
        }
    }
    result.differingShare = double(differing) / (columns * rows);
    return result;
}

} // namespace

class TstPlumettaPrintRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char* program : { "qpdf", "pdftotext", "pdffonts", "pdftoppm" }) {
            if (tool(QString::fromLatin1(program)).isEmpty())
                QSKIP("qpdf and poppler-utils are not installed");
        }
    }

    void templatePrintsWhatTheCanvasShows_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("login");
        QTest::newRow("poster, a picture of a PDF page and texts with field values") << "#31:400"
                                                                                     << "torvin";
        QTest::newRow("shelf cards, two pages with a grid, a turned group and an arc") << "#31:401"
                                                                                       << "torvin";
        QTest::newRow("offer, texts stored as text flows in the customer's fonts") << "#31:1000"
                                                                                   << "torvin";
        QTest::newRow("order card, a text in a container of the maker without fonts") << "#31:402"
                                                                                      << "demo";
    }

    void templatePrintsWhatTheCanvasShows()
    {
        QFETCH(QString, rid);
        QFETCH(QString, login);
        PlumettaSession session;
        QVERIFY(session.start(login, login));
        const DatabaseObject record = session.metadata.recordOrEmpty(rid);
        QVERIFY(record.isRecord());
        Designer designer(session, record);
        QVERIFY(designer.loaded);
        PlumettaCanvas* canvas = designer.editor()->canvas();
        CanvasModel* model = canvas->model();
        for (const QFuture<void>& layout : std::as_const(model->textLayouts))
            QTRY_VERIFY(layout.isFinished());

        // Nothing selected: no handles or guide lines over the grab.
        designer.panel->bus()->fire(UnselectAllAction());
        QTRY_VERIFY(model->selected().isEmpty());

        // What the canvas shows: its pages, the words of its texts and the colours it paints.
        QList<ElementModel*> pages = model->root()->children();
        QList<QImage> grabs;
        QStringList words;
        QStringList colours;
        const auto paints = [&colours](const QColor& colour) {
            const QString name = PdflibPrimitives::_pdflibColorToName(colour);
            if (colour.alpha() > 0 && !colours.contains(name))
                colours << name;
        };
        for (ElementModel* page : std::as_const(pages)) {
            grabs << grab(*canvas, *page);
            walk(page, [&](ElementModel* element) {
                const ElementProperties& p = *element->properties();
                if (element->type() == ElementType::grid)
                    return;
                if (!p.fillColors.isEmpty() && element->type() != ElementType::line)
                    paints(p.fillColors.first());
                if (p.strokeWidth > 0)
                    paints(p.strokeColor);
                if (element->type() != ElementType::text)
                    return;
                for (const QString& used : p.usedColors)
                    paints(ColorExtension::fromHex(used));
                auto* text = static_cast<PlumettaText*>(canvas->itemById(element->id()));
                const QString shown = QString(text->controller()->text()).replace(QChar(0xA0), u' ');
                for (const QString& word : shown.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    words << word;
            });
        }
        QVERIFY(!words.isEmpty());

        designer.editor()->_ON_SaveClick();
        QVERIFY2(QTest::qWaitFor([&] { return designer.editor()->isClosed(); }, 30000),
            qPrintable(session.errors.join(u'|')));
        QVERIFY2(session.errors.isEmpty(), qPrintable(session.errors.join(u'|')));
        QTemporaryDir dir;
        const PdfTools::ServerPdf made = PdfTools::pdfMadeOf(session.server(), rid, dir);
        QVERIFY(made.record);
        QCOMPARE(made.record->getString(QStringLiteral("folder")), record.getString(QStringLiteral("folder")));
        QVERIFY(!made.path.isEmpty());
        const QByteArray& pdf = made.content;
        const QString& path = made.path;

        if (qEnvironmentVariableIsSet("CARVELLE_KEEP_PRINT_ROAD")) {
            const QString stem = qEnvironmentVariable("CARVELLE_KEEP_PRINT_ROAD") + u'/'
                + QString(rid).remove(u'#').replace(u':', u'-');
            QFile::copy(path, stem + QStringLiteral(".pdf"));
            QFile job(stem + QStringLiteral(".job.json"));
            const QList<TestRequest> jobs = session.metadata.session->requestsTo(QStringLiteral("zv.plumetta.to.pdf"));
            if (!jobs.isEmpty() && job.open(QIODevice::WriteOnly))
                job.write(
                    JsonObjectV2::fromJsonUtf8(jobs.constLast().body).getString(QStringLiteral("payload")).toUtf8());
        }

        // The page images of the PDF at the grab's scale, set beside the grabs; the trim box lies 10 mm inside the
        // sheet.
        QList<Comparison> comparisons;
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QString prefix = dir.filePath(QStringLiteral("page%1").arg(i + 1));
            QVERIFY(run(QStringLiteral("pdftoppm"),
                { QStringLiteral("-r"), QString::number(pixelsPerMillimetre * 25.4), QStringLiteral("-f"),
                    QString::number(i + 1), QStringLiteral("-l"), QString::number(i + 1), QStringLiteral("-singlefile"),
                    QStringLiteral("-png"), path, prefix }));
            const QImage sheet = QImage(prefix + QStringLiteral(".png")).convertToFormat(QImage::Format_RGB32);
            const int margin = qRound(10 * pixelsPerMillimetre);
            const QImage printedPage = sheet.copy(QRect(QPoint(margin, margin), grabs.at(i).size()));
            const Comparison comparison = compare(grabs.at(i), printedPage);
            comparisons << comparison;
            qInfo().noquote() << QStringLiteral("%1 page %2: %3% of the squares differ, the most by %4 at %5, %6 mm")
                                     .arg(rid)
                                     .arg(i + 1)
                                     .arg(comparison.differingShare * 100, 0, 'f', 2)
                                     .arg(comparison.worstDistance, 0, 'f', 1)
                                     .arg(comparison.worstTile.x() * tileMillimetres)
                                     .arg(comparison.worstTile.y() * tileMillimetres);
            if (qEnvironmentVariableIsSet("CARVELLE_KEEP_PRINT_ROAD")) {
                const QString keep = qEnvironmentVariable("CARVELLE_KEEP_PRINT_ROAD");
                const QString stem
                    = QString(rid).remove(u'#').replace(u':', u'-') + QStringLiteral("-page%1").arg(i + 1);
                grabs.at(i).save(keep + u'/' + stem + QStringLiteral("-canvas.png"));
                printedPage.save(keep + u'/' + stem + QStringLiteral("-pdf.png"));
            }
        }

        QVERIFY(run(QStringLiteral("qpdf"), { QStringLiteral("--check"), path }));

        // Every font the PDF names is embedded, and there is one for the text.
        const std::optional<QString> fonts = run(QStringLiteral("pdffonts"), { path });
        QVERIFY(fonts);
        const QStringList fontLines = fonts->split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY2(!fontLines.isEmpty(), qPrintable(*fonts));
        for (const QString& line : fontLines) {
            const QStringList columns = line.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            QVERIFY2(columns.size() >= 5 && columns.at(columns.size() - 5) == QLatin1String("yes"), qPrintable(line));
        }

        const std::optional<QString> text = run(QStringLiteral("pdftotext"), { path, QStringLiteral("-") });
        QVERIFY(text);
        const QString printed = QString(*text).replace(QChar(0xA0), u' ');
        for (const QString& word : std::as_const(words))
            QVERIFY2(printed.contains(word), qPrintable(word + QStringLiteral(" is not in: ") + printed));

        const PdfFacts facts = factsOf(pdf);
        QCOMPARE(facts.layers, (QStringList { "Pagina", "Register", "Snij-file", "Info", "Cut-marks" }));
        QCOMPARE(facts.layersNotPrinted, QStringList { "Snij-file" });
        for (const QString& colour : std::as_const(colours)) {
            QVERIFY2(
                facts.separations.contains(colour) || facts.separations.contains(QStringLiteral("PANTONE ") + colour),
                qPrintable(colour + QStringLiteral(" among ") + facts.separations.join(u',')));
        }
        QCOMPARE(facts.pageTrimboxes.size(), pages.size());
        for (qsizetype i = 0; i < pages.size(); ++i) {
            const QSizeF size = pages.at(i)->properties()->size;
            const auto box = [](double left, double bottom, double right, double top) {
                return QStringLiteral("%1 %2 %3 %4")
                    .arg(left * pointsPerMillimetre, 0, 'f', 3)
                    .arg(bottom * pointsPerMillimetre, 0, 'f', 3)
                    .arg(right * pointsPerMillimetre, 0, 'f', 3)
                    .arg(top * pointsPerMillimetre, 0, 'f', 3);
            };
            QCOMPARE(facts.pageTrimboxes.at(i), box(10, 10, size.width() + 10, size.height() + 10));
            QCOMPARE(facts.pageBleedboxes.at(i), box(7, 7, size.width() + 13, size.height() + 13));
            QVERIFY2(comparisons.at(i).differingShare <= differingShareLimit,
                qPrintable(QStringLiteral("page %1: %2% of the squares differ")
                               .arg(i + 1)
                               .arg(comparisons.at(i).differingShare * 100)));
        }
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TstPlumettaPrintRoad test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plumetta_print_road.moc"
