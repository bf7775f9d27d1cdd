/*
 * Draws a record's picture, fetched from the server once the control is first painted. That paint
 * starts a one-shot timer whose _update looks the record up in FilesStore; resolve picks the id of
 * the file to show, _updateSrc turns it into an image address, and load downloads and decodes the
 * image and asks for a new paint. The answers arrive in continuations, so paintEvent works from
 * whatever m_image and m_imageFailed hold at that moment. When controls are built anew, picturesIn
 * and carryPictures hand the old images over.
 */
#include "widgets/zv_file_thumbnail.h"

#include "core/flux/files_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/vo/record_reads.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_melvane_api/services/preview_download_service.h"
#include "pkg_melvane_api/services/thumbnail_download_service.h"

#include <QLoggingCategory>
#include <QPainter>
#include <QTimer>

Q_LOGGING_CATEGORY(lcZVFileThumbnail, "ZVFileThumbnail", QtWarningMsg)
Q_LOGGING_CATEGORY(lcZVFilePreview, "ZVFilePreview", QtWarningMsg)

namespace {

// The size limit handed to the HTTP client, 16,777,216 bytes; it applies to previews as well as
// thumbnails.
constexpr qint64 maxThumbnailBytes = 16 * 1024 * 1024;

// The FileLink definition of the record that is marked to picture it.
std::optional<DatabaseObject> thumbnailDefinition(const DatabaseObject& record)
{
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions)
        return std::nullopt;
    // The first match in the record's own order wins. Definitions that are not in the store are
    // passed over like those of another input type.
    for (const QString& id : RecordReads::metadataDefinitions(record)) {
        std::optional<DatabaseObject> definition = definitions->fetch(id);
        if (!definition || definition->inputType() != QLatin1String("FileLink"))
            continue;
        const JsonValue marked = definition->settings()[QStringLiteral("useAsItemThumbnail")];
        // Needs a real boolean: a setting stored as the text "true" does not mark the definition.
        if (marked.isBool() && marked.toBool())
            return definition;
    }
    return std::nullopt;
}

} // namespace

ZVFileImage::ZVFileImage(Kind kind, QString recordId, double size, QWidget* parent)
    : QWidget(parent)
    , m_kind(kind)
    , m_recordId(std::move(recordId))
    , m_size(size)
{
    // The name is also the key under which picturesIn and carryPictures match old and new
    // controls, so a thumbnail's image never lands in a preview.
    setObjectName(kind == Kind::thumbnail ? QStringLiteral("fileThumbnail") : QStringLiteral("filePreview"));
    setFixedSize(int(size), int(size));
}

// Started by the first paint rather than by showing: a tile far down a scrolled list is shown but never painted
// until it scrolls into view, and asks the server for nothing until then.
void ZVFileImage::startOnce()
{
    if (m_started)
        return;
    m_started = true;
    // With this as the timer's context, a control destroyed before the delay is over gets no call.
    QTimer::singleShot(m_kind == Kind::thumbnail ? 100 : 1000, this, &ZVFileImage::_update);
}

void ZVFileImage::_update()
{
    auto* files = ServiceRegistry::find<FilesStore>();
    const std::optional<DatabaseObject> record = files ? files->fetch(m_recordId) : std::nullopt;
    // The control stays a plain grey square here, without the cross. m_started remains set, so
    // later paints do not try again; that takes a direct call to _update.
    if (!record) {
        if (auto* records = ServiceRegistry::find<RecordStore>())
            records->dumpStatistics();
        const QString line = QStringLiteral("Record ") + m_recordId + QStringLiteral(" not in store");
        if (m_kind == Kind::thumbnail)
            qCCritical(lcZVFileThumbnail).noquote() << line;
        else
            qCCritical(lcZVFilePreview).noquote() << line;
        return;
    }
    resolve(*record);
}

// Picks the file in three steps: the link in the marked field, the file the record belongs to, the
// record itself. The middle step is taken when no definition is marked; a marked field that is
// empty leads straight to the record's own id.
void ZVFileImage::resolve(const DatabaseObject& record)
{
    const std::optional<DatabaseObject> definition = thumbnailDefinition(record);
    if (definition && !definition->recordId().isEmpty()) {
        const JsonValue linked = record[definition->getString(QStringLiteral("name"), QStringLiteral("--"))];
        if (!linked.isNull() && !linked.toText().isEmpty()) {
            _updateSrc(linked.toText());
            return;
        }
    }
    if (!definition && record.containsKey(QStringLiteral("belongsTo"))
        && record.getString(QStringLiteral("belongsToClass")) == QLatin1String("File")) {
        GenericPersisterGetObjectByIdParameters parameters;
        parameters.id(record.getString(QStringLiteral("belongsTo")));
        parameters.withFingerprint(false);
        guarded(this, Melvane::_singleton().GenericPersister().GetObjectById(parameters))
            .then([this](QFuture<GenericPersisterGetObjectByIdResult> done) {
                try {
                    const JsonObjectV2 answer = done.result().json();
                    // The file the record belongs to, from the cache or as the server just gave it.
                    auto* files = ServiceRegistry::find<FilesStore>();
                    const QString rid = answer.getString(QStringLiteral("@rid"));
                    const std::optional<DatabaseObject> cached = files ? files->fetch(rid) : std::nullopt;
                    // The owning file goes through the same three steps, so its own marked field
                    // or its own owner may decide in turn. A copy in the store is preferred to the
                    // answer just received.
                    resolve(cached.value_or(DatabaseObject::fromMap(answer)));
                } catch (...) {
                    // After a failed lookup no address is set and nothing is loaded, so an image
                    // already shown stays.
                    static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
                }
            });
        return;
    }
    _updateSrc(record.recordId());
}

void ZVFileImage::_updateSrc(const QString& id)
{
    // The id is set before the download starts, so imageId tells what was resolved and not that an
    // image has arrived.
    m_imageId = id;
    m_src = m_kind == Kind::thumbnail ? ThumbnailDownloadService::request(id) : PreviewDownloadService::request(id);
    update();
    load();
}

void ZVFileImage::load()
{
    if (!m_src)
        return;
    guarded(this, HttpClient::get(HttpClient::rawUrl(*m_src), maxThumbnailBytes))
        .then([this](QFuture<HttpResponse> done) {
            // Stays null on a status other than 200, on an exception and on a body that cannot be
            // decoded; all three count as the same failure below.
            QImage image;
            try {
                const HttpResponse response = done.result();
                if (response.statusCode == 200)
                    image.loadFromData(response.body);
            } catch (...) {
            }
            // A failed load leaves the earlier image in place. m_imageFailed is set all the same,
            // but the cross is painted only while there is no image at all.
            if (!image.isNull())
                m_image = image;
            m_imageFailed = image.isNull();
            update();
        });
}

void ZVFileImage::carryImage(const QImage& image)
{
    // A carried picture only fills a gap: it never replaces one this control already has,
    // whichever of the two came first.
    if (!m_image.isNull() || image.isNull())
        return;
    m_image = image;
    update();
}

QHash<QString, QImage> ZVFileImage::picturesIn(const QWidget* root)
{
    QHash<QString, QImage> pictures;
    if (!root)
        return pictures;
    for (const ZVFileImage* picture : root->findChildren<ZVFileImage*>()) {
        // Inserting under a name already present replaces the entry, so of several images with one
        // name the last one found is kept.
        if (!picture->image().isNull())
            pictures.insert(picture->objectName(), picture->image());
    }
    return pictures;
}

void ZVFileImage::carryPictures(QWidget* root, const QHash<QString, QImage>& pictures)
{
    if (!root || pictures.isEmpty())
        return;
    for (ZVFileImage* picture : root->findChildren<ZVFileImage*>())
        picture->carryImage(pictures.value(picture->objectName()));
}

void ZVFileImage::paintEvent(QPaintEvent*)
{
    startOnce();
    QPainter painter(this);
    const QRectF box(0, 0, m_size, m_size);
    if (m_image.isNull()) {
        painter.fillRect(box, QColor(0xFFDCDCDC));
        if (m_imageFailed) {
            // A cross over the grey square: the image could not be loaded.
            painter.setPen(QPen(QColor(0xFF9E9E9E), 1.5));
            // Leaves the middle 30 percent: at size 200 the inset is 70 on each side, so the cross
            // runs from 70 to 130.
            const QRectF mark = box.adjusted(m_size * 0.35, m_size * 0.35, -m_size * 0.35, -m_size * 0.35);
            painter.drawLine(mark.topLeft(), mark.bottomRight());
            painter.drawLine(mark.topRight(), mark.bottomLeft());
        }
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (m_kind == Kind::thumbnail) {
        painter.drawImage(box, m_image);
        return;
    }
    // Scales to fit and centres: an image of 400 x 100 in a box of 200 becomes 200 x 50, drawn at
    // (0, 75).
    QSizeF fitted = m_image.size();
    fitted.scale(box.size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF((m_size - fitted.width()) / 2, (m_size - fitted.height()) / 2), fitted), m_image);
}
