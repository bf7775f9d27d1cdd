#include "handlers.h"
#include "imposition_rules.h"
#include "plumetta_pdf_rendering.h"

namespace TestServerHandlers {

namespace {

// JSON text that holds an object; the parser is not asked about anything else.
std::optional<JsonObjectV2> objectFromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (!trimmed.startsWith(QLatin1Char('{')) || !trimmed.endsWith(QLatin1Char('}')))
        return std::nullopt;
    return JsonObjectV2::fromJsonString(trimmed);
}

// The PDF that a job makes lands beside its source file, under the source's name with ".pdf"; a second run saves
// a new version of it. Returns the PDF's record id and name.
std::pair<QString, QString> storePdfBeside(RecordDatabase& db, const JsonObjectV2& source)
{
    const QString folder = source.getString(QStringLiteral("folder"));
    QString name = source.getString(QStringLiteral("name"));
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0)
        name.truncate(dot);
    name += QStringLiteral(".pdf");
    // A PDF source keeps its own name; its output takes "-1".
    if (name == source.getString(QStringLiteral("name")))
        name.insert(name.size() - 4, QStringLiteral("-1"));
    const auto existing = db.first(fileClass, [&](const JsonObjectV2& file) {
        return RecordDatabase::parentOf(file) == folder && file.getString(QStringLiteral("name")) == name;
    });
    JsonObjectV2 pdf;
    pdf.put(QStringLiteral("name"), name);
    pdf.put(QStringLiteral("customer"), source.getString(QStringLiteral("customer")));
    pdf.put(QStringLiteral("folder"), folder);
    pdf.put(QStringLiteral("active"), 1);
    pdf.put(QStringLiteral("previewCount"), 1);
    pdf.put(QStringLiteral("source"), source.getString(ridKey));
    if (existing) {
        (void)db.update(existing->getString(ridKey), pdf);
        return { existing->getString(ridKey), name };
    }
    return { db.create(fileClass, pdf).getString(ridKey), name };
}

} // namespace

void installDocumentHandlers(TestServer& server)
{
    RecordDatabase* db = &server.records();
    const auto on = [&server](const char* address, std::function<QByteArray(const Call&)> handler) {
        TestServerHandlers::on(server, address, std::move(handler));
    };
    // Made content sets the page count of its record first.
    const auto fileOf = [](const Call& call) {
        (void)call.server.recordContent(call.text(QStringLiteral("file")));
        return required(call, fileClass, QStringLiteral("file"));
    };
    // A box of a page; a page beyond the last is an error, a file without boxes has none.
    const auto box = [fileOf](const Call& call, const QString& key, const QString& fallback) {
        const auto [file, refused] = fileOf(call);
        if (!file)
            return refused;
        const qint64 index = call.body.getInteger(QStringLiteral("index"));
        if (!call.has(QStringLiteral("index")) || index < 0
            || index >= file->getInteger(QStringLiteral("previewCount")))
            return error(QStringLiteral("No page %1").arg(index));
        JsonObjectV2 found = file->getJsonObject(key);
        if (found.isEmpty() && !fallback.isEmpty())
            found = file->getJsonObject(fallback);
        if (found.isEmpty())
            return unavailable(QStringLiteral("Not a PDF file"));
        return ok(found);
    };
    on("zv.pdf.info.get.mediabox", [box](const Call& call) { return box(call, QStringLiteral("mediabox"), {}); });
    // Without a trim box of its own a page is trimmed at its media box.
    on("zv.pdf.info.get.trimbox",
        [box](const Call& call) { return box(call, QStringLiteral("trimbox"), QStringLiteral("mediabox")); });
    on("zv.pdf.info.get.page.count", [fileOf](const Call& call) {
        const auto [file, refused] = fileOf(call);
        if (!file)
            return refused;
        JsonObjectV2 result;
        result.put(QStringLiteral("count"), file->getInteger(QStringLiteral("previewCount")));
        return ok(result);
    });

    on("zv.imposition.generator.create.pdf", [db, fileOf](const Call& call) {
        const auto [file, refused] = fileOf(call);
        if (!file)
            return refused;
        const PdfJobRenderer::Result rendered = impositionPdf(*file);
        if (!rendered.ok())
            return error(rendered.error);
        const auto [pdfRid, pdfName] = storePdfBeside(*db, *file);
        storeRenderedPdf(call.server, pdfRid, pdfName, rendered);
        return ok();
    });
    on("zv.plumetta.to.pdf", [db, fileOf](const Call& call) {
        if (!call.mayUse(call.text(QStringLiteral("customer"))))
            return denied(call.text(QStringLiteral("customer")));
        const auto [file, refused] = fileOf(call);
        if (!file)
            return refused;
        const QString payload = call.text(QStringLiteral("payload"));
        if (!objectFromText(payload))
            return error(QStringLiteral("payload is not a JSON object"));
        const PdfJobRenderer::Result rendered = renderPlumettaJob(call, call.text(QStringLiteral("customer")), payload);
        if (!rendered.ok())
            return error(rendered.error);
        const auto [pdfRid, pdfName] = storePdfBeside(*db, *file);
        storeRenderedPdf(call.server, pdfRid, pdfName, rendered);
        return ok();
    });
}

} // namespace TestServerHandlers
