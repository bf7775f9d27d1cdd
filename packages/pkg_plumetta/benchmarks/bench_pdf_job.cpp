// Times the PDF job of a generated 100-page template (50 elements a page: texts, shapes and images from two
// sources): the token tree and its JSON text, then the test server's renderer. Prints times and sizes, how often
// each image was embedded, and from how many pages on the job exceeds the 524288-character message envelope.
#include "pdf_renderer/pdf_job_renderer.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_state_management/zv_provider.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLoggingCategory>
#include <QTextStream>

#include <cstdio>

namespace {

constexpr qsizetype envelope = 524288;

// Serves the job only with names: getImagePath returns the id unchanged, so a.png and b.jpg can be
// matched by the renderer's image lookup in main. The other calls return empty futures that hold
// no result.
class NamedImages : public PlumettaImageProvider
{
public:
    QFuture<std::optional<QString>> browseImage(QObject*, const QString&) override { return {}; }
    QFuture<std::optional<QImage>> getImage(const QString&, int, int) override { return {}; }
    QFuture<std::optional<bool>> getImageIsPdf(const QString&) override { return {}; }
    QFuture<std::optional<int>> getPageCount(const QString&) override { return {}; }
    QFuture<std::optional<PdfRect>> getMediabox(const QString&, int) override { return {}; }
    QFuture<std::optional<PdfRect>> getTrimbox(const QString&, int) override { return {}; }
    QString getImagePath(const QString& imageId) override { return imageId; }
};

QString document(int pages)
{
    QStringList pageTexts;
    int n = 0;
    for (int p = 0; p < pages; ++p) {
        QStringList elements;
        for (int e = 0; e < 50; ++e) {
            // Five columns and ten rows; the last element, e = 49, starts at 162, 253 and ends at
            // 196, 277, inside the page of 210 by 297. The kind follows e % 5 too, so each column
            // holds a single kind.
            const double x = 10 + (e % 5) * 38;
            const double y = 10 + (e / 5) * 27;
            const QString frame = QStringLiteral("\"id\":\"e%1\",\"offset\":{\"dx\":%2,\"dy\":%3},"
                                                 "\"size\":{\"width\":34.0,\"height\":24.0}")
                                      .arg(n++)
                                      .arg(x)
                                      .arg(y);
            switch (e % 5) {
            case 0:
                // The text brings its PDFlib fragments and line offsets with it. n has already
                // gone up for the id, so element e0 reads "Artikel 1".
                elements << QStringLiteral("{\"type\":\"text\",%1,\"fillColors\":[\"transparent\"],\"textOffsetsY\":[5.0,10.0],"
                                           "\"textPdflib\":[\"<fillcolor={spotname {black} 1}><save fontname={Roboto-Regular} "
                                           "encoding=unicode><save fontsize=11.338583>Artikel %2\",\"\\rPrijs 12,99<restore>"
                                           "<restore>\"],\"usedFonts\":[\"Roboto\"],\"children\":[]}")
                                .arg(frame)
                                .arg(n);
                break;
            case 1:
                elements << QStringLiteral("{\"type\":\"image\",%1,\"imageId\":\"%2\",\"imageSize\":{\"width\":400.0,"
                                           "\"height\":300.0},\"fillColors\":[\"transparent\"],\"children\":[]}")
                                .arg(frame, e % 2 ? QStringLiteral("a.png") : QStringLiteral("b.jpg"));
                break;
            case 2:
                elements << QStringLiteral("{\"type\":\"rectangle\",%1,\"fillColors\":[\"FF13865E\"],\"strokeWidth\":0.5,"
                                           "\"radius\":2.0,\"children\":[]}")
                                .arg(frame);
                break;
            case 3:
                elements << QStringLiteral("{\"type\":\"ellipse\",%1,\"fillColors\":[\"B32196F3\"],\"angle\":15.0,\"children\":[]}")
                                .arg(frame);
                break;
            default:
                elements << QStringLiteral("{\"type\":\"circle\",%1,\"fillColors\":[\"FFD32F2F\"],\"strokeWidth\":1.0,"
                                           "\"startAngle\":30.0,\"endAngle\":300.0,\"children\":[]}")
                                .arg(frame);
            }
        }
        pageTexts << QStringLiteral("{\"type\":\"page\",\"id\":\"p%1\",\"fillColors\":[\"FFFFFFFF\"],"
                                    "\"size\":{\"width\":210.0,\"height\":297.0},\"children\":[%2]}")
                         .arg(p)
                         .arg(elements.join(u','));
    }
    return QStringLiteral("{\"type\":\"plumetta\",\"id\":\"plumetta\",\"children\":[%1]}").arg(pageTexts.join(u','));
}

// Encodes a picture of one colour, 400 by 300 like the imageSize in the document. Plain areas
// compress well, so these images add little to the size of the PDF.
QByteArray picture(const char* format, QRgb color)
{
    QImage image(400, 300, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QCoreApplication app(argc, argv);
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false"));
    QTextStream out(stdout);
    QObject host;
    // The provider hangs on host, the object passed to toPdflib as the context.
    new ZVProvider<PlumettaImageProvider>(&host, [](QObject*) { return new NamedImages; });
    const QStringList fonts { QStringLiteral("Roboto-Regular.ttf") };

    // The envelope: the job's length for 1 and 2 pages gives the length per page.
    qsizetype lengths[2] = {};
    // Each length gets a canvas of its own, so nothing from the one-page document is left in the
    // two-page one.
    for (int pages = 1; pages <= 2; ++pages) {
        CanvasModel canvas;
        canvas.fromMap(nullptr, JsonObjectV2::fromJsonString(document(pages)).heldMap());
        lengths[pages - 1] = PdflibJson::toJsonText(*canvas.toPdflib(&host, fonts)).size();
    }
    // Two lengths fix a straight line. Were they 10,000 and 19,000, a page would take 9,000
    // characters and the frame around the pages 1,000. It is an estimate, as ids grow longer with
    // the page count.
    const qsizetype perPage = lengths[1] - lengths[0];
    const qsizetype base = lengths[0] - perPage;

    CanvasModel canvas;
    // Loading the 100 pages comes before the timer starts, so only building the job is measured.
    canvas.fromMap(nullptr, JsonObjectV2::fromJsonString(document(100)).heldMap());
    QElapsedTimer timer;
    timer.start();
    const ITokenPtr root = canvas.toPdflib(&host, fonts);
    const qint64 treeMs = timer.elapsed();
    const QString job = PdflibJson::toJsonText(*root);
    // The timer is not restarted after the tree, so this is the time for the tree and its text
    // together.
    const qint64 jobMs = timer.elapsed();

    const QByteArray a = picture("PNG", qRgb(200, 60, 60));
    const QByteArray b = picture("JPEG", qRgb(60, 60, 200));
    QFile roboto(QStringLiteral("/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf"));
    // Where the font file cannot be read the bytes stay empty, and the lookup below then answers
    // as for an unknown font.
    const QByteArray font = roboto.open(QIODevice::ReadOnly) ? roboto.readAll() : QByteArray();
    int imageReads = 0;
    // The renderer asks for fonts and images by name through these two functions. They refer to
    // local variables of main, which must therefore live as long as the renderer. An empty
    // optional means the name is not known.
    const PdfJobRenderer renderer(
        [&font](const QString& name) -> std::optional<QByteArray> {
            if (name == QLatin1String("Roboto-Regular.ttf") && !font.isEmpty())
                return font;
            QFile arial(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
            // Requests for Arial are served with Liberation Sans, read from disk each time the
            // renderer asks.
            if (name == QLatin1String("Arial.ttf") && arial.open(QIODevice::ReadOnly))
                return arial.readAll();
            return std::nullopt;
        },
        [&](const QString& name) -> std::optional<QByteArray> {
            // Counted before the name is compared, so requests for unknown images are included.
            // The job places 1,000 images from two sources, and this number shows how often the
            // renderer went back for the bytes.
            ++imageReads;
            if (name == QLatin1String("a.png"))
                return a;
            if (name == QLatin1String("b.jpg"))
                return b;
            return std::nullopt;
        });
    // Restarted so that encoding the pictures and reading the font do not count as rendering.
    timer.restart();
    const PdfJobRenderer::Result result = renderer.render(job);
    const qint64 renderMs = timer.elapsed();

    out << "pages: 100, elements: " << 100 * 50 << "\n";
    out << "toPdflib: " << treeMs << " ms, with JSON: " << jobMs << " ms (target 500 ms)\n";
    // Sent as the text of "payload", every quote and backslash gains an escape.
    const qsizetype escapes = job.count(u'"') + job.count(u'\\');
    out << "job: " << job.size() << " characters (" << job.size() + escapes << " as the payload text), " << perPage
        << " per page\n";
    // The division gives the last page count that still fits, and one more is the first that does
    // not. With 9,000 a page and a base of 1,000, 523,288 / 9,000 is 58, so the limit is passed
    // from 59 pages on.
    out << "envelope of " << envelope << " characters exceeded from " << (envelope - base) / perPage + 1
        << " pages on\n";
    // The job's own figures are already printed by now, so they remain available when rendering
    // fails; the exit code of 1 tells a calling script.
    if (!result.ok()) {
        out << "render failed: " << result.error << "\n";
        return 1;
    }
    out << "render: " << renderMs << " ms (target 10000 ms), PDF " << result.pdf.size() << " bytes, "
        << result.pageCount << " pages\n";
    out << "image sources read: " << imageReads << ", embedded: " << result.embeddedImages.join(QStringLiteral(", "))
        << "\n";
    return 0;
}
