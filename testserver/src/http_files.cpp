// The download, configuration-file and upload paths of the test server.
#include "testserver/test_server.h"

#include "content_viewer_contents.h"
#include "demo_content.h"
#include "upload_receiver.h"

#include <QCryptographicHash>

#include "pkg_core/vo/json_object_v2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QUrl>
#include <QUuid>

namespace {

// Puts just the path into the response; HttpConnection opens the file and streams it. A folder or
// a missing file gives 404, and a negative cutOffAfter means the whole file is sent.
TestHttpResponse fileResponse(const QString& path, qint64 cutOffAfter)
{
    if (!QFileInfo(path).isFile())
        return TestHttpResponse::errorPage(404, "Not Found");
    TestHttpResponse response;
    response.contentType = QMimeDatabase().mimeTypeForFile(path).name().toUtf8();
    response.bodyPath = path;
    response.cutOffAfter = cutOffAfter;
    return response;
}

// JSON text with every non-ASCII character escaped, so that it can stand in a status line.
QByteArray asciiJson(const JsonObjectV2& object)
{
    const QString text = object.toString();
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            out += char(c.unicode());
        else
            out += "\\u" + QByteArray::number(c.unicode(), 16).rightJustified(4, '0');
    }
    return out;
}

// Gives an empty array when the type is not multipart/form-data or names no boundary. From
// multipart/form-data; boundary="abc"; x=y it takes abc, without the quotes.
QByteArray multipartBoundary(const QByteArray& contentType)
{
    if (!contentType.toLower().startsWith("multipart/form-data"))
        return {};
    const qsizetype at = contentType.indexOf("boundary=");
    if (at < 0)
        return {};
    // Cut from the original text, not from a lower-cased one, because upper and lower case differ
    // in a boundary. The 9 is the length of "boundary=".
    QByteArray boundary = contentType.mid(at + 9);
    const qsizetype end = boundary.indexOf(';');
    if (end >= 0)
        boundary.truncate(end);
    boundary = boundary.trimmed();
    if (boundary.startsWith('"') && boundary.endsWith('"') && boundary.size() >= 2)
        boundary = boundary.mid(1, boundary.size() - 2);
    return boundary;
}

} // namespace

QStringList TestHttpRequest::segments() const
{
    QStringList decoded;
    // Split first and decoded after, so an encoded slash stays inside its segment:
    // "/content/download/a%2Fb" gives "content", "download" and "a/b". Part 0 is the empty text
    // before the first slash and is left out.
    const QList<QByteArray> parts = path.split('/');
    for (qsizetype i = 1; i < parts.size(); ++i)
        decoded << QUrl::fromPercentEncoding(parts.at(i));
    return decoded;
}

void TestServer::addRecordFile(const QString& recordId, const QString& path)
{
    // The key has no "#", as ids in download paths come without it: "#12:3" is kept as "12:3". The
    // content maps further down keep the "#", so keys of the two kinds must not be mixed.
    m_recordFiles.insert(QString(recordId).remove(QLatin1Char('#')), path);
}

void TestServer::addRecordImage(const QString& recordId, const QString& path)
{
    m_recordImages.insert(QString(recordId).remove(QLatin1Char('#')), path);
}

void TestServer::serveTempfile(const QString& tempfileId, const QString& extension, const QString& path)
{
    // A download must name this extension as well as the id, or it gets 404.
    m_tempfiles.insert(tempfileId, { path, extension });
}

void TestServer::addFont(const QString& fontId, const QString& fileName, const QString& path)
{
    // The key is built as the font branch of serveFiles() builds it from the path: id without "#",
    // a slash, the file name.
    m_fonts.insert(QString(fontId).remove(QLatin1Char('#')) + QLatin1Char('/') + fileName, path);
}

namespace {

// The counterpart of fileResponse() for content held in memory: without a path, HttpConnection
// writes the body in one go.
TestHttpResponse bytesResponse(const QByteArray& bytes, const QByteArray& contentType, qint64 cutOffAfter)
{
    TestHttpResponse response;
    response.contentType = contentType;
    response.body = bytes;
    response.cutOffAfter = cutOffAfter;
    return response;
}

// The content of a real file of the fixture folder ({"file": "files/a.svg"}); only paths inside that folder count.
std::optional<RecordContent> fixtureFileContent(const QString& fixtures, const QString& name, const QString& file)
{
    if (fixtures.isEmpty() || QDir::isAbsolutePath(file))
        return std::nullopt;
    // Both paths are made canonical before they are compared, so ".." and symbolic links are
    // resolved by then. The slash after the root matters: without it a root "/data/fix" would also
    // accept "/data/fix2/a.svg". A file that does not exist has an empty canonical path and is
    // turned away too.
    const QString root = QDir(fixtures).canonicalPath();
    const QString path = QFileInfo(QDir(root).filePath(file)).canonicalFilePath();
    if (root.isEmpty() || path.isEmpty() || !path.startsWith(root + u'/'))
        return std::nullopt;
    QFile source(path);
    if (!source.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DemoContent::fromBytes(name, source.readAll());
}

} // namespace

// Makes the content of a record at its first use and keeps it. The pointer belongs to the cache,
// and setting other content for the record may end it, so callers should use it at once and not
// store it. Null means that nothing is described for the id, that the record is missing, or that
// making the content failed.
const RecordContent* TestServer::contentOf(const QString& recordId)
{
    const QString rid = recordId.startsWith(u'#') ? recordId : QString(QLatin1Char('#') + recordId);
    // Kept content is found before the record is asked for, so it may be set for an id whose
    // record does not exist yet; storeUpload() depends on that.
    if (const auto it = m_contents.constFind(rid); it != m_contents.cend())
        return it->get();
    const auto description = m_contentDescriptions.constFind(rid);
    const auto record = m_records->record(rid);
    if (description == m_contentDescriptions.cend() || !record)
        return nullptr;
    const QString name = record->getString(QStringLiteral("name"));
    std::optional<RecordContent> made;
    if (const QString file = description->getString(QStringLiteral("file")); !file.isEmpty())
        made = fixtureFileContent(m_fixtureDirectory, name, file);
    else
        made = ContentViewerContents::make(name, *description);
    // A failure is not remembered, so the next call tries again.
    if (!made)
        return nullptr;
    auto content = std::make_shared<RecordContent>(std::move(*made));
    // Size and hash on the record are taken from the bytes just made, so that clients comparing
    // them with a download find them equal.
    JsonObjectV2 facts;
    facts.put(QStringLiteral("size"), qint64(content->bytes.size()));
    facts.put(QStringLiteral("hash"),
        QString::fromLatin1(QCryptographicHash::hash(content->bytes, QCryptographicHash::Sha256).toHex()));
    facts.put(QStringLiteral("previewCount"),
        ContentViewerContents::previewCountAtFirstUse(*this, rid, *description, content->pages.size()));
    m_records->amend(rid, facts);
    m_contents.insert(rid, content);
    return content.get();
}

// Content made or set for the record comes before a file registered with addRecordFile(). An empty
// file gives an empty array, which differs from no value.
std::optional<QByteArray> TestServer::recordContent(const QString& recordId)
{
    if (const RecordContent* content = contentOf(recordId))
        return content->bytes;
    QFile file(m_recordFiles.value(QString(recordId).remove(QLatin1Char('#'))));
    // An id that was never registered gives an empty file name, which is checked before opening.
    if (!file.fileName().isEmpty() && file.open(QIODevice::ReadOnly))
        return file.readAll();
    return std::nullopt;
}

// Derives the full content, not just the bytes, from the file name and the data, and replaces what
// was kept before. The record's size and hash are not touched here; storeUpload() writes them
// itself.
void TestServer::setRecordContent(const QString& recordId, const QString& fileName, const QByteArray& bytes)
{
    const QString rid = recordId.startsWith(u'#') ? recordId : QString(QLatin1Char('#') + recordId);
    m_contents.insert(rid, std::make_shared<RecordContent>(DemoContent::fromBytes(fileName, bytes)));
    // From now on the content no longer follows from its description, so the description goes.
    m_contentDescriptions.remove(rid);
}

// Takes content that is already complete, so its pages, rows and thumbnail are used as given and
// not derived from bytes.
void TestServer::setRecordContent(const QString& recordId, const RecordContent& content)
{
    const QString rid = recordId.startsWith(u'#') ? recordId : QString(QLatin1Char('#') + recordId);
    m_contents.insert(rid, std::make_shared<RecordContent>(content));
    m_contentDescriptions.remove(rid);
}

std::optional<QList<QStringList>> TestServer::spreadsheetRows(const QString& recordId)
{
    const RecordContent* content = contentOf(recordId);
    // Content without rows and a record without content look the same to the caller.
    if (!content || content->rows.isEmpty())
        return std::nullopt;
    return content->rows;
}

// Makes everything described ahead of its first use, which also puts the sizes and hashes on the
// records. The results can be dropped here because contentOf() keeps them.
void TestServer::makeDemoContent()
{
    for (const QString& rid : m_contentDescriptions.keys())
        (void)contentOf(rid);
}

QString TestServer::uploadFolder() const
{
    if (!m_uploadFolder.isEmpty())
        return m_uploadFolder;
    // The temporary folder is created on first need, which changes a member in a const method. It
    // is deleted along with its QTemporaryDir, so uploads stored there do not outlive the server
    // object; a folder set explicitly is left in place.
    if (!m_ownUploadFolder)
        const_cast<TestServer*>(this)->m_ownUploadFolder = std::make_unique<QTemporaryDir>();
    return m_ownUploadFolder->path();
}

void TestServer::setUploadAnswer(int status, const QByteArray& reason)
{
    // A status above 0 replaces the answer of successful uploads, and 0 or less restores the
    // normal one. The upload is still stored either way, as finishUpload() looks at this last.
    m_uploadStatus = status;
    m_uploadReason = reason;
}

// No value means that the path is not one served here, so the caller can try elsewhere; a known
// path with nothing behind it is answered with an error page instead.
std::optional<TestHttpResponse> TestServer::serveFiles(const TestHttpRequest& request)
{
    if (request.method != "GET")
        return std::nullopt;
    const QStringList segments = request.segments();
    // value() gives an empty string for a missing segment, so short paths simply match no kind.
    const QString kind = segments.value(0);
    const QString area = segments.value(1);

    if (kind == QLatin1String("configuration")) {
        if (m_configurationFolder.isEmpty())
            return TestHttpResponse::errorPage(404, "Not Found");
        const QStringList rest = segments.mid(1);
        // The segments are already decoded, so "%2e%2e" shows up here as ".." and an encoded slash
        // as a real one. Empty parts, as in "a//b", are refused as well.
        for (const QString& part : rest) {
            if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") || part.contains(u'/')
                || part.contains(u'\\'))
                return TestHttpResponse::errorPage(404, "Not Found");
        }
        const QString path = QDir(m_configurationFolder).filePath(rest.join(QLatin1Char('/')));
        // The check on the parts does not see symbolic links; comparing canonical paths catches a
        // link that leads out of the folder.
        const QString root = QFileInfo(m_configurationFolder).canonicalFilePath() + QLatin1Char('/');
        if (!QFileInfo(path).isFile() || !QFileInfo(path).canonicalFilePath().startsWith(root))
            return TestHttpResponse::errorPage(404, "Not Found");
        // The simulated cut-off applies to downloads, not to configuration files, hence -1.
        return fileResponse(path, -1);
    }
    if (kind == QLatin1String("font") && area == QLatin1String("download")) {
        // A font path is font/download/id/name and has no session segment, so it is handled before
        // the session check below.
        if (segments.size() != 4)
            return TestHttpResponse::errorPage(404, "Not Found");
        // A font registered with addFont() wins over a record with the same id and name.
        const QString path = m_fonts.value(segments.at(2) + QLatin1Char('/') + segments.at(3));
        if (!path.isEmpty())
            return fileResponse(path, m_cutOffDownloadsAfter);
        // A font file record of the fixtures, by its id and its name.
        const auto record = m_records->record(QLatin1Char('#') + segments.at(2));
        if (record && record->getString(QStringLiteral("name")) == segments.at(3)) {
            if (const RecordContent* content = contentOf(segments.at(2)))
                return bytesResponse(content->bytes, content->mimeType, m_cutOffDownloadsAfter);
        }
        return TestHttpResponse::errorPage(404, "Not Found");
    }

    // Counts all segments, including the kind and "download": "/thumbnail/download/s/12:3/x" has
    // 5.
    static const QHash<QString, qsizetype> segmentCounts { { QStringLiteral("thumbnail"), 5 },
        { QStringLiteral("preview"), 5 }, { QStringLiteral("previews"), 6 }, { QStringLiteral("content"), 6 },
        { QStringLiteral("tempfile"), 6 } };
    if (area != QLatin1String("download") || !segmentCounts.contains(kind))
        return std::nullopt;
    // This must come before the at() calls below, which need the segment to exist.
    if (segments.size() != segmentCounts.value(kind))
        return TestHttpResponse::errorPage(404, "Not Found");
    if (!isSession(segments.at(2)))
        return TestHttpResponse::errorPage(403, "Forbidden");

    // Content the server made or received: its bytes, its page images, its thumbnail.
    if (kind != QLatin1String("tempfile")) {
        // Once there is content, this block answers in every case, and files registered for the
        // same id are not looked at.
        if (const RecordContent* content = contentOf(segments.at(3))) {
            if (kind == QLatin1String("content"))
                return bytesResponse(content->bytes, content->mimeType, m_cutOffDownloadsAfter);
            // Content without a thumbnail of its own falls through to page 0.
            if (kind == QLatin1String("thumbnail") && !content->thumbnail.isEmpty())
                return bytesResponse(content->thumbnail, "image/png", m_cutOffDownloadsAfter);
            bool pageOk = true;
            // Pages count from 0, so three pages are 0 to 2. "preview" and "thumbnail" have no
            // page number and use page 0. A number that is negative or unreadable gives 400, one
            // past the end 404.
            const qsizetype page = kind == QLatin1String("previews") ? segments.at(4).toInt(&pageOk) : 0;
            if (!pageOk || page < 0)
                return TestHttpResponse::errorPage(400, "Bad Request");
            if (page >= content->pages.size())
                return TestHttpResponse::errorPage(404, "Not Found");
            return bytesResponse(content->pages.at(page), "image/png", m_cutOffDownloadsAfter);
        }
    }
    QString path;
    if (kind == QLatin1String("tempfile")) {
        // Temporary files come from two places: paths given to serveTempfile() and contents held
        // in memory. The path is preferred, and in both cases the extension in the address must
        // match.
        const auto found = m_tempfiles.constFind(segments.at(3));
        if (found != m_tempfiles.constEnd() && found->extension == segments.at(4))
            path = found->path;
        const std::optional<TestTempFile> made = tempFile(segments.at(3));
        if (path.isEmpty() && made && made->extension == segments.at(4)) {
            TestHttpResponse response;
            response.contentType = QMimeDatabase().mimeTypeForFile(made->targetFilename).name().toUtf8();
            response.body = made->content;
            response.cutOffAfter = m_cutOffDownloadsAfter;
            return response;
        }
    } else if (kind == QLatin1String("content")) {
        path = m_recordFiles.value(segments.at(3));
    } else {
        if (kind == QLatin1String("previews")) {
            bool pageOk = false;
            // The number is only validated, since the one registered image stands for every page.
            // toInt() gives 0 for text that is no number, so pageOk has to be checked too.
            if (segments.at(4).toInt(&pageOk) < 0 || !pageOk)
                return TestHttpResponse::errorPage(400, "Bad Request");
        }
        // Without an image of its own, a record shows its registered file as preview.
        path = m_recordImages.value(segments.at(3), m_recordFiles.value(segments.at(3)));
    }
    return path.isEmpty() ? TestHttpResponse::errorPage(404, "Not Found") : fileResponse(path, m_cutOffDownloadsAfter);
}

// Decides from the head alone, before the body is read. Null tells HttpConnection to treat the
// request as an ordinary one, which also puts it under the limit for bodies in memory.
UploadReceiver* TestServer::beginUpload(const TestHttpRequest& request, QObject* parent)
{
    if (request.method != "POST")
        return nullptr;
    const QStringList segments = request.segments();
    TestUpload upload;
    // The two forms are tempfile/upload/session/target/name/sequence and
    // temporary/upload/session/name; in both the session is segment 2.
    if (segments.size() == 6 && segments.at(0) == QLatin1String("tempfile")
        && segments.at(1) == QLatin1String("upload")) {
        upload.kind = QStringLiteral("tempfile");
        upload.targetId = segments.at(3);
        upload.pathFileName = segments.at(4);
        upload.sequence = segments.at(5);
    } else if (segments.size() == 4 && segments.at(0) == QLatin1String("temporary")
        && segments.at(1) == QLatin1String("upload")) {
        upload.kind = QStringLiteral("temporary");
        upload.pathFileName = segments.at(3);
    } else {
        return nullptr;
    }
    upload.sessionId = segments.at(2);
    TestHttpRequest head = request;
    head.body.clear();
    // The content type is read from request, not from head: the order in which arguments are
    // evaluated is not fixed, and head may already have been moved from.
    auto* receiver = new UploadReceiver(
        std::move(head), std::move(upload), multipartBoundary(request.header("content-type")), uploadFolder(), parent);
    receiver->setLimit(m_uploadLimit);
    return receiver;
}

// An upload into a folder becomes a file of that folder (a new version of the file of that name, when there is
// one); an upload onto a file becomes its new version. Either goes out as an entity push. Nothing for a target
// that is not there or not the session's customer's.
std::optional<QString> TestServer::storeUpload(const TestUpload& upload)
{
    const TestUser* user = sessionUser(upload.sessionId);
    const auto target = m_records->record(QString(QLatin1Char('#') + upload.targetId));
    if (!user || !target)
        return std::nullopt;
    const QString customer = target->getString(QStringLiteral("customer"));
    // The customer of the target must be the user's own, except for users of the one customer
    // named here, who may upload for any.
    if (customer != user->customerId && user->customerName != QLatin1String("Morvelt"))
        return std::nullopt;
    QFile file(upload.storedPath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    const QString klass = target->getString(QStringLiteral("@class"));
    // The name sent in the form comes first; the one from the address is used when the form has
    // none.
    const QString name = upload.fileName.isEmpty() ? upload.pathFileName : upload.fileName;
    std::optional<JsonObjectV2> existing;
    if (klass == QLatin1String("File")) {
        existing = target;
    } else if (klass == QLatin1String("Folder")) {
        // Looks for a file of the same name directly in this folder, not in folders below it.
        existing = m_records->first(QStringLiteral("File"), [&](const JsonObjectV2& record) {
            return RecordDatabase::parentOf(record) == target->getString(QStringLiteral("@rid"))
                && record.getString(QStringLiteral("name")) == name;
        });
    } else {
        return std::nullopt;
    }
    JsonObjectV2 facts;
    facts.put(QStringLiteral("size"), qint64(bytes.size()));
    facts.put(QStringLiteral("hash"),
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    QString rid;
    if (existing) {
        rid = existing->getString(QStringLiteral("@rid"));
        // Content goes in before the record is updated, so whoever reacts to the update reads the
        // new bytes. The file keeps its own name, even if the upload came under another.
        setRecordContent(rid, existing->getString(QStringLiteral("name")), bytes);
        (void)m_records->update(rid, facts);
    } else {
        JsonObjectV2 record = facts;
        record.put(QStringLiteral("name"), name);
        record.put(QStringLiteral("customer"), customer);
        record.put(QStringLiteral("folder"), target->getString(QStringLiteral("@rid")));
        record.put(QStringLiteral("active"), 1);
        // A new file carries the fields its folder carries.
        record.put(QStringLiteral("metadataDefinitions"), (*target)[QStringLiteral("metadataDefinitions")]);
        // The content is known before the record is announced, so that a listener can fetch it at once.
        const QString next = m_records->nextRecordId(QStringLiteral("File"));
        // create() has to hand out exactly this id, so no other File record may be created between
        // the two calls.
        setRecordContent(next, name, bytes);
        rid = m_records->create(QStringLiteral("File"), record).getString(QStringLiteral("@rid"));
    }
    return rid;
}

TestHttpResponse TestServer::finishUpload(UploadReceiver* receiver)
{
    // Requests are logged before the checks, so refused uploads are logged too.
    if (m_keepsRecords)
        m_httpRequests.append(receiver->request());
    TestUpload upload = receiver->upload();
    if (!isSession(upload.sessionId))
        return TestHttpResponse::errorPage(403, "Forbidden");
    // Asked before completeness, so that an upload over the limit gets 413 and not 400, whatever
    // else is wrong with it.
    if (receiver->tooLarge())
        return TestHttpResponse::errorPage(413, "Payload Too Large");
    if (!receiver->complete())
        return TestHttpResponse::errorPage(400, "Bad Request");

    JsonObjectV2 answer;
    if (upload.kind == QLatin1String("temporary")) {
        // The last suffix without its dot: "a.tar.gz" gives "gz". Downloads must use the same
        // text.
        const QString extension = QFileInfo(upload.fileName).suffix();
        // Up to this size an upload becomes one of the server's temporary files, which its calls (imports) read;
        // a larger one is kept on disk only, so that huge uploads pass through the server in little memory.
        constexpr qint64 maxInMemory = 64 * 1024 * 1024;
        QFile stored(upload.storedPath);
        if (upload.size <= maxInMemory && stored.open(QIODevice::ReadOnly)) {
            upload.tempfileId = addTempFile(stored.readAll(), extension, upload.fileName).id;
        } else {
            // Also the way for a small upload whose stored file cannot be opened.
            upload.tempfileId = QUuid::createUuid().toString(QUuid::WithoutBraces);
            serveTempfile(upload.tempfileId, extension, upload.storedPath);
        }
        answer.put(QStringLiteral("tempfileId"), upload.tempfileId);
        answer.put(QStringLiteral("tempfileExtension"), extension);
    } else {
        const auto stored = storeUpload(upload);
        // All reasons for storing nothing, from a missing target to a foreign customer, end in the
        // same 403.
        if (!stored)
            return TestHttpResponse::errorPage(403, "Forbidden");
        answer.put(QStringLiteral("status"), QStringLiteral("ok"));
        answer.put(QStringLiteral("target"), upload.targetId);
        answer.put(QStringLiteral("fileName"), upload.fileName);
        answer.put(QStringLiteral("file"), *stored);
    }
    answer.put(QStringLiteral("size"), upload.size);
    m_uploads.append(upload);
    // Reached by accepted uploads only. HttpConnection deletes the receiver soon after, while the
    // stored file may still be served by serveTempfile() and so has to outlast it.
    receiver->keep();

    TestHttpResponse response;
    response.status = m_uploadStatus > 0 ? m_uploadStatus : 200;
    // The result travels as the reason phrase of the status line and not in the body, which is why
    // it has to be plain ASCII.
    response.reason = m_uploadStatus > 0 ? m_uploadReason : asciiJson(answer);
    response.contentType = "text/plain";
    return response;
}
