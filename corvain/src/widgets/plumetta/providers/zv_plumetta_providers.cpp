/*
 * Supplies a canvas with pictures, page facts, record texts and the script steps run before a
 * render. The image queries first test the id with isRecordId(): records are looked up on the
 * server, while any other name gets a fixed answer in a finished future, so callers handle both
 * alike. getImage() turns a failed request into an empty result; the PDF and page queries leave a
 * failure in their future for the caller. Texts are filled from the record that the context's
 * model holds.
 */
#include "widgets/plumetta/providers/zv_plumetta_providers.h"

#include "core/models/zv_database_object_model.h"
#include "core/providers/melvane_providers.h"
#include "core/util/image_decoding.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/pdf_info.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/preview_download_service.h"
#include "pkg_melvane_api/services/previews_download_service.h"
#include "pkg_state_management/zv_provider.h"
#include "widgets/pickers/zv_file_select_dialog.h"

#include <QCoreApplication>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>

Q_LOGGING_CATEGORY(lcZVPlumettaImageProvider, "ZVPlumettaImageProvider")

namespace {

// T follows from the argument, so it must have the exact type the caller returns: readyValue(1)
// gives a future of std::optional<int>.
template <typename T> QFuture<std::optional<T>> readyValue(T value)
{
    return QtFuture::makeReadyFuture(std::optional<T>(std::move(value)));
}

// A template because the media box and trim box results are separate types that share the same
// four accessors. The corners keep their order: lower left, then upper right.
template <typename Box> PdfRect inMillimetres(const Box& box, bool rounded)
{
    const auto mm = [rounded](double points) {
        const double value = points / ZVPlumettaImageProvider::pointsPerMillimetre;
        return rounded ? DoubleExtension::toPrecision(value, 6) : value;
    };
    return PdfRect(mm(box.llx()), mm(box.lly()), mm(box.urx()), mm(box.ury()));
}

} // namespace

ZVPlumettaImageProvider::ZVPlumettaImageProvider(Browse browse)
    : m_browse(std::move(browse))
{ }

bool ZVPlumettaImageProvider::isRecordId(const QString& imageId)
{
    // "#12:34" matches; "12:34", "#12:" and "logo.png" do not. The pattern is anchored at both
    // ends and built once.
    static const QRegularExpression pattern(QStringLiteral("^#\\d+:\\d+$"));
    return pattern.match(imageId).hasMatch();
}

// From two pages on, the request names the page; for a count of 1 or less pageIndex is ignored and
// the single preview is asked for.
QString ZVPlumettaImageProvider::previewUrl(const QString& imageId, int pageIndex, int pageCount)
{
    return pageCount >= 2 ? PreviewsDownloadService::request(imageId, pageIndex)
                          : PreviewDownloadService::request(imageId);
}

QImage ZVPlumettaImageProvider::fallbackImage()
{
    // The ":/" prefix reads from the Qt resources; an asset that is missing or cannot be decoded
    // gives a null image.
    QImage image(QStringLiteral(":/") + fallbackImagePath);
    if (!image.isNull())
        return image;
    // Drawn when the asset is missing from the build: a grey card with a cross.
    image = QImage(400, 300, QImage::Format_ARGB32);
    image.fill(QColor(0xFFE0E0E0));
    QPainter painter(&image);
    painter.setPen(QPen(QColor(0xFF9E9E9E), 6));
    painter.drawLine(0, 0, 400, 300);
    painter.drawLine(0, 300, 400, 0);
    return image;
}

QStringList ZVPlumettaImageProvider::loadedFontFiles()
{
    const auto* providers = ServiceRegistry::find<MelvaneProviders>();
    if (!providers)
        return {};
    QStringList names(providers->loadedFontFiles.cbegin(), providers->loadedFontFiles.cend());
    // Sorted so that the list reads the same whatever order the provider's container holds the
    // names in.
    names.sort();
    return names;
}

// Fonts A and B replaced by a.ttf and b.ttf give "Not every font is available; the PDF prints A in
// a.ttf, B in b.ttf." With no substitutes the text is empty, which callers can take as nothing to
// report.
QString ZVPlumettaImageProvider::fontSubstitutesMessage(const QList<FontSubstitute>& substitutes, bool dutch)
{
    if (substitutes.isEmpty())
        return {};
    QStringList pairs;
    for (const FontSubstitute& substitute : substitutes)
        pairs << substitute.font + QStringLiteral(" in ") + substitute.file;
    return (dutch ? QStringLiteral("Niet elk lettertype is beschikbaar; de PDF drukt ")
                  : QStringLiteral("Not every font is available; the PDF prints "))
        + pairs.join(QStringLiteral(", ")) + u'.';
}

QFuture<std::optional<QString>> ZVPlumettaImageProvider::browseImage(QObject* context, const QString& imageId)
{
    // A browse function given to the constructor takes the place of the file dialog.
    if (m_browse)
        return m_browse(context, imageId);
    // The cast gives null for a context that is not a widget, so the dialog may be asked for
    // without a parent.
    return ZVFileSelectDialog::choose(qobject_cast<QWidget*>(context), imageId);
}

QFuture<std::optional<QImage>> ZVPlumettaImageProvider::getImage(const QString& imageId, int pageIndex, int pageCount)
{
    // A local name is not loaded here: even "logo.png", which getImagePath() accepts, gets the
    // fallback picture.
    if (!isRecordId(imageId))
        return readyValue(fallbackImage());
    // The canvas waits for every image before it announces a load: a preview that cannot be had completes with
    // nothing, which the canvas draws as its error figure.
    return guarded(QCoreApplication::instance(),
        HttpClient::get(HttpClient::rawUrl(previewUrl(imageId, pageIndex, pageCount)), ImageDecoding::maxPreviewBytes))
        .then([imageId](const HttpResponse& response) -> std::optional<QImage> {
            QImage image;
            // Only the body of a 200 is decoded. Another status and a body that is no image both
            // leave the image null and share the warning below, which can therefore read "HTTP
            // 200".
            if (response.statusCode == 200)
                image.loadFromData(response.body);
            if (image.isNull()) {
                qCWarning(lcZVPlumettaImageProvider).noquote() << QStringLiteral("No preview of ") + imageId
                        + QStringLiteral(": HTTP ") + QString::number(response.statusCode);
                return std::nullopt;
            }
            return image;
        })
        .onFailed([imageId]() -> std::optional<QImage> {
            // Reached when the request or the step above threw; there is no status to log then.
            qCWarning(lcZVPlumettaImageProvider).noquote() << QStringLiteral("No preview of ") + imageId;
            return std::nullopt;
        });
}

// Decided by the record's name alone, not its content: "Folder.PDF" counts as a PDF, and a PDF
// saved without the extension does not.
QFuture<std::optional<bool>> ZVPlumettaImageProvider::getImageIsPdf(const QString& imageId)
{
    if (!isRecordId(imageId))
        return readyValue(false);
    FilePersisterGetFileByIdParameters parameters;
    parameters.file(imageId);
    parameters.withFingerprint(false);
    // The name is the one field the continuation reads; a test on another field needs that field
    // added here.
    parameters.withSelectedFields(QStringList { QStringLiteral("name") });
    return Melvane::_singleton().FilePersister().GetFileById(parameters).then(
        [](const FilePersisterGetFileByIdResult& file) {
            return std::optional<bool>(file.name().endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive));
        });
}

QFuture<std::optional<int>> ZVPlumettaImageProvider::getPageCount(const QString& imageId)
{
    // A local name counts as one page, which also makes previewUrl() choose the single preview.
    if (!isRecordId(imageId))
        return readyValue(1);
    PdfInfoGetPageCountParameters parameters;
    parameters.file(imageId);
    return Melvane::_singleton().PdfInfo().GetPageCount(parameters).then(
        [](const PdfInfoGetPageCountResult& result) { return std::optional<int>(int(result.count())); });
}

// The result is in millimetres and unrounded; a local name has no box and gets four zeros, not an
// empty optional.
QFuture<std::optional<PdfRect>> ZVPlumettaImageProvider::getMediabox(const QString& imageId, int)
{
    if (!isRecordId(imageId))
        return readyValue(PdfRect(0, 0, 0, 0));
    // The first page's box, whatever page is asked for.
    PdfInfoGetMediaboxParameters parameters;
    parameters.file(imageId);
    parameters.index(0);
    return Melvane::_singleton().PdfInfo().GetMediabox(parameters).then(
        [](const PdfInfoGetMediaboxResult& box) { return std::optional<PdfRect>(inMillimetres(box, false)); });
}

// Works like getMediabox(), first page included, but rounds the millimetres. Comparing the two
// boxes for exact equality can therefore fail even where the points are the same.
QFuture<std::optional<PdfRect>> ZVPlumettaImageProvider::getTrimbox(const QString& imageId, int)
{
    if (!isRecordId(imageId))
        return readyValue(PdfRect(0, 0, 0, 0));
    PdfInfoGetTrimboxParameters parameters;
    parameters.file(imageId);
    parameters.index(0);
    return Melvane::_singleton().PdfInfo().GetTrimbox(parameters).then(
        [](const PdfInfoGetTrimboxResult& box) { return std::optional<PdfRect>(inMillimetres(box, true)); });
}

// Returns either the id exactly as given or the fallback path. A record id passes at once; a local
// name must stay inside the assets and end in a known image extension.
QString ZVPlumettaImageProvider::getImagePath(const QString& imageId)
{
    if (isRecordId(imageId))
        return imageId;
    // A local name never climbs out of or past the assets: ".." segments and absolute paths get the fallback.
    const QString normalised = QString(imageId).replace(u'\\', u'/');
    // Checked on a copy with forward slashes, so "a\..\b.png" is caught too. "a..b.png" passes,
    // because ".." has to be a whole segment, and "C:x.png" fails on its drive letter.
    if (normalised.startsWith(u'/') || normalised.split(u'/').contains(QStringLiteral(".."))
        || QRegularExpression(QStringLiteral("^[A-Za-z]:")).match(normalised).hasMatch())
        return fallbackImagePath;
    const qsizetype dot = imageId.lastIndexOf(u'.');
    if (dot < 0)
        return fallbackImagePath;
    // Lower case serves the comparison only: "Photo.JPG" is accepted and returned with its
    // capitals. "photo.png.txt" is judged by "txt" and gets the fallback.
    const QString extension = imageId.mid(dot + 1).toLower();
    if (extension == QLatin1String("jpeg") || extension == QLatin1String("jpg") || extension == QLatin1String("png"))
        return imageId;
    return fallbackImagePath;
}

// The map passed in is ignored; the base class is given the record's own fields instead. The
// record is read anew on each call, so a changed record shows at the next interpolation.
QString ZVPlumettaInterpolationProvider::doInterpolate(QObject* context, const QString& text, const JsonMap&) const
{
    // Both hosting screens provide the record; a canvas without one is a wiring fault that shows at once.
    const DatabaseObject record = ReadContext::read<ZVDatabaseObjectModel>(context).record();
    return PlumettaInterpolationProvider::doInterpolate(context, text, *record.toMap());
}

// Three passes over the same canvas: one with the default names of doPrijsDoorhaling(), then one
// for the "vanPrijs" elements and one for the "voorPrijs" elements. The names must match those
// used in the templates, so renaming them here alone breaks the link.
void ZVPlumettaScriptingProvider::doPriceStrikeThroughs(QObject* context, CanvasModel& canvasModel)
{
    doPrijsDoorhaling(context, canvasModel);
    doPrijsDoorhaling(context, canvasModel, QStringLiteral("vanPrijsEuros"), QStringLiteral("vanPrijsCenten"),
        QStringLiteral("vanPrijsLijn"));
    doPrijsDoorhaling(context, canvasModel, QStringLiteral("voorPrijsEuros"), QStringLiteral("voorPrijsCenten"),
        QStringLiteral("voorPrijsLijn"));
}

// The canvas model comes by reference, so what the script changes here is in place when the render
// starts.
void ZVPlumettaScriptingProvider::onBeforeRender(QObject* context, CanvasModel& canvasModel)
{
    qDebug().noquote() << "MyScriptingProvider::onBeforeRender()";
    // The demonstration fade rewrites every placeholder's fill, saved and printed: only the test bench runs it.
    doPriceStrikeThroughs(context, canvasModel);
}

void ZVPlumettaScriptingProvider::onAfterRender()
{
    qDebug().noquote() << "MyScriptingProvider::onAfterRender()";
}

ZVPlumettaMetadataHeader::ZVPlumettaMetadataHeader(QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 0, 0, 0);
    auto* label = new QLabel(QStringLiteral("Metadata"), this);
    label->setObjectName(QStringLiteral("metadataHeader"));
    // The label's own font is copied and only its weight changed, which keeps family and size.
    QFont font = label->font();
    font.setWeight(QFont::Bold);
    label->setFont(font);
    // The alignment keeps the label at its natural size on the left instead of stretching it over
    // the row.
    layout->addWidget(label, 0, Qt::AlignLeft | Qt::AlignVCenter);
}
