/*
 * Renders a PDF job by handing PdfJobRenderer two lookups, one for fonts and one for images, which
 * it can call with the names found in the job. The lookups draw on the record database, the
 * server's stored contents and files on disk, and answer with nothing when a name leads nowhere.
 * storeRenderedPdf() is the separate second step: it writes the facts of a finished rendering on
 * an existing record and makes the bytes that record's content.
 */
#include "plumetta_pdf_rendering.h"

#include "demo_content.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <stdexcept>

namespace TestServerHandlers {

namespace {

// Files of fonts-liberation2 that stand in for Arial.
const QStringList arialFiles { QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"),
    QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf") };

std::optional<QByteArray> readFile(const QString& path)
{
    // An unreadable file gives no value while an empty one gives empty bytes, so callers can move
    // on to another path only in the first case.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// PDF coordinates grow upwards, so the rectangle's top(), its smaller y, is the lower edge: a box
// from (0, 0) of 595 by 842 gives llx 0, lly 0, urx 595, ury 842.
JsonObjectV2 boxFacts(const QRectF& box)
{
    JsonObjectV2 facts;
    facts.put(QStringLiteral("llx"), box.left());
    facts.put(QStringLiteral("lly"), box.top());
    facts.put(QStringLiteral("urx"), box.right());
    facts.put(QStringLiteral("ury"), box.bottom());
    return facts;
}

// A font file as a job names it: the family, "-", the face and the file's extension, from the file's description
// ("family,style,weight") or, without one, from its name ("Family-Bold.ttf").
QString fontJobName(const JsonObjectV2& file)
{
    const QString name = file.getString(QStringLiteral("name"));
    const qsizetype dot = name.lastIndexOf(u'.');
    // Without an extension, or with nothing before it, there is no job name; the empty result
    // equals no real font name.
    if (dot <= 0)
        return {};
    const QString extension = name.mid(dot + 1);
    const JsonValue info = file[QStringLiteral("_fontInfo")];
    if (info.isString() && !info.toText().isEmpty()) {
        // The description "Roboto,italic,bold" on a file with the extension "ttf" gives
        // "Roboto-BoldItalic.ttf". Any other style or weight word counts as upright or regular.
        const QStringList parts = info.toText().split(u',');
        if (parts.size() < 3)
            return {};
        const bool italic = parts.at(1) == QLatin1String("italic");
        const bool bold = parts.at(2) == QLatin1String("bold");
        const QString face = italic ? (bold ? QStringLiteral("BoldItalic") : QStringLiteral("Italic"))
                                    : (bold ? QStringLiteral("Bold") : QStringLiteral("Regular"));
        return parts.at(0) + u'-' + face + u'.' + extension;
    }
    // Only a missing or empty description falls through to the file's own name; one of another
    // type gives no job name.
    if (!info.isNull() && !info.isString())
        return {};
    static const QStringList faces { QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
        QStringLiteral("BoldItalic") };
    const QString base = name.left(dot);
    const qsizetype dash = base.lastIndexOf(u'-');
    for (const QString& face : faces) {
        // The face is matched without regard to case but written in its standard form:
        // "Lato-bold.ttf" gives "Lato-Bold.ttf". An ending that is no face stays part of the
        // family, so "Open-Sans.ttf" gives "Open-Sans-Regular.ttf".
        if (dash > 0 && base.mid(dash + 1).compare(face, Qt::CaseInsensitive) == 0)
            return base.left(dash) + u'-' + face + u'.' + extension;
    }
    return base + QStringLiteral("-Regular.") + extension;
}

} // namespace

PdfJobRenderer::Result renderPlumettaJob(const Call& call, const QString& customer, const QString& job)
{
    TestServer& server = call.server;
    RecordDatabase& db = server.records();
    const auto fonts = [&server, &db, customer](const QString& name) -> std::optional<QByteArray> {
        const auto folder = db.first(QStringLiteral("Folder"), [&](const JsonObjectV2& f) {
            return f.getString(QStringLiteral("customer")) == customer
                && f.getString(QStringLiteral("name")) == QLatin1String("Fonts");
        });
        if (folder) {
            const QString folderId = folder->getString(QStringLiteral("@rid"));
            auto file = db.first(fileClass, [&](const JsonObjectV2& f) {
                return RecordDatabase::parentOf(f) == folderId && f.getString(QStringLiteral("name")) == name;
            });
            // A file with exactly the requested name wins; the derived names are tried only after
            // that, so a literal match is never shadowed by a described one.
            if (!file) {
                file = db.first(fileClass, [&](const JsonObjectV2& f) {
                    return RecordDatabase::parentOf(f) == folderId && fontJobName(f) == name;
                });
            }
            // A font record without content does not end the search, so "Arial.ttf" can still
            // reach the fallback below.
            if (file) {
                if (auto bytes = server.recordContent(file->getString(QStringLiteral("@rid"))))
                    return bytes;
            }
        }
        if (name == QLatin1String("Arial.ttf")) {
            for (const QString& path : arialFiles) {
                if (auto bytes = readFile(path))
                    return bytes;
            }
        }
        return std::nullopt;
    };
    const auto images = [&call, &server, &db](const QString& name) -> std::optional<QByteArray> {
        if (name.startsWith(u'#')) {
            const auto record = db.record(name);
            // An unknown id, a record that is no file and a file of an owner the session may not
            // use all get the same empty answer.
            if (!record || record->getString(QStringLiteral("@class")) != fileClass || !call.mayUse(ownerOf(*record)))
                return std::nullopt;
            return server.recordContent(name);
        }
        // These names throw, unlike a file that is merely not found. Only a whole ".." segment
        // counts, so "logo..png" passes.
        if (name.isEmpty() || QDir::isAbsolutePath(name) || name.contains(u'\\')
            || name.split(u'/').contains(QStringLiteral("..")))
            throw std::invalid_argument(QStringLiteral("Refused file name: %1").arg(name).toStdString());
        const QString assets = server.fixtureDirectory();
        if (assets.isEmpty())
            return std::nullopt;
        return readFile(QDir(assets).filePath(QStringLiteral("assets/") + name));
    };
    return PdfJobRenderer(fonts, images).render(job);
}

void storeRenderedPdf(TestServer& server, const QString& pdfRid, const QString& name,
    const PdfJobRenderer::Result& rendered)
{
    const RecordContent content = DemoContent::fromBytes(name, rendered.pdf);
    JsonObjectV2 facts;
    facts.put(QStringLiteral("size"), qint64(rendered.pdf.size()));
    facts.put(QStringLiteral("hash"),
        QString::fromLatin1(QCryptographicHash::hash(rendered.pdf, QCryptographicHash::Sha256).toHex()));
    facts.put(QStringLiteral("previewCount"), qint64(rendered.pageCount));
    // Only the first page's box is recorded. When there is none the key is left out, and amend()
    // then leaves an earlier value on the record as it was.
    if (!rendered.mediaboxes.isEmpty())
        facts.put(QStringLiteral("mediabox"), boxFacts(rendered.mediaboxes.first()));
    if (!rendered.trimboxes.isEmpty())
        facts.put(QStringLiteral("trimbox"), boxFacts(rendered.trimboxes.first()));
    // amend() writes in place, so storing a rendering adds no version and no history entry to the
    // record.
    server.records().amend(pdfRid, facts);
    server.setRecordContent(pdfRid, content);
}

} // namespace TestServerHandlers
