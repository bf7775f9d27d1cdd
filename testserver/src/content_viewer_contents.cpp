/*
 * Turns a fixture's description of a text file into the bytes and Content-Type of a download, and
 * puts off the page previews of records that ask for it. make() handles the texts that need more
 * than DemoContent::make gives them and passes the rest on. previewCountAtFirstUse() notes a
 * postponed record's page count in a store that hangs on the server object; the handler wrapped by
 * install() takes it out again once an update asking for all previews has succeeded.
 */
#include "content_viewer_contents.h"

#include "handlers.h"

#include <QFileInfo>
#include <QHash>

namespace {

const QString previewsPendingKey = QStringLiteral("previewsPending");

// The previews not made yet, by record id with the page count they will have; one per server.
class PendingPreviews : public QObject
{
public:
    explicit PendingPreviews(TestServer* server)
        : QObject(server)
    {
        setObjectName(QStringLiteral("pendingPreviews"));
    }

    // The store is a child of the server, so Qt deletes it with the server. It is found by object
    // name, which must stay equal to the one set in the constructor, or each call would make a
    // new, empty store.
    static PendingPreviews* of(TestServer& server)
    {
        if (auto* found = server.findChild<PendingPreviews*>(QStringLiteral("pendingPreviews"), Qt::FindDirectChildrenOnly))
            return found;
        return new PendingPreviews(&server);
    }

    QHash<QString, qsizetype> pages;
};

QByteArray contentViewerContentsMimeTypeOf(const QString& extension)
{
    static const QHash<QString, QByteArray> types { { QStringLiteral("txt"), "text/plain; charset=utf-8" },
        { QStringLiteral("xml"), "application/xml" }, { QStringLiteral("json"), "application/json" },
        { QStringLiteral("md"), "text/markdown; charset=utf-8" }, { QStringLiteral("html"), "text/html; charset=utf-8" },
        { QStringLiteral("htm"), "text/html; charset=utf-8" }, { QStringLiteral("svg"), "image/svg+xml" },
        { QStringLiteral("csv"), "text/csv; charset=utf-8" }, { QStringLiteral("tsv"), "text/tab-separated-values; charset=utf-8" } };
    return types.value(extension);
}

} // namespace

namespace ContentViewerContents {

std::optional<RecordContent> make(const QString& fileName, const JsonObjectV2& description)
{
    const QString extension = QFileInfo(fileName).suffix().toLower();
    const QByteArray kindType = contentViewerContentsMimeTypeOf(extension);
    const bool described = description.containsKey(QStringLiteral("contentType"))
        || description.containsKey(QStringLiteral("encoding"));
    // Plain txt and xml stay with DemoContent::make, which also draws a page picture of them. So
    // "a.txt" with only "text" is passed on, "a.txt" with an "encoding" or "a.md" is made here,
    // and an unknown extension needs "contentType" or "encoding" to get past this test.
    if (!description.containsKey(QStringLiteral("text")) || (kindType.isEmpty() && !described)
        || ((extension == QLatin1String("txt") || extension == QLatin1String("xml")) && !described)) {
        return DemoContent::make(fileName, description);
    }
    const QString text = description.getString(QStringLiteral("text"));
    const QString encoding = description.getString(QStringLiteral("encoding")).toLower();
    // An é becomes the single byte E9 in Latin-1 but C3 A9 in UTF-8; encoding names other than
    // these two also give UTF-8.
    RecordContent content = DemoContent::fromBytes(
        fileName, encoding == QLatin1String("latin1") || encoding == QLatin1String("iso-8859-1") ? text.toLatin1() : text.toUtf8());
    content.mimeType = description.containsKey(QStringLiteral("contentType"))
        ? description.getString(QStringLiteral("contentType")).toUtf8()
        : kindType;
    return content;
}

qint64 previewCountAtFirstUse(TestServer& server, const QString& recordId, const JsonObjectV2& description, qsizetype pages)
{
    if (description.getBoolean(previewsPendingKey)) {
        PendingPreviews::of(server)->pages.insert(recordId, pages);
        return 0;
    }
    // A content without page pictures still counts as one page.
    return std::max<qsizetype>(1, pages);
}

void install(TestServer& server)
{
    const QString address = QStringLiteral("zv.file.persister.update");
    // The present handler is copied before it is replaced, because the wrapper calls it. install()
    // therefore has to run after that handler is registered; before that it changes nothing.
    const TestServer::AsyncHandler update = server.handler(address);
    if (!update)
        return;
    server.setAsyncHandler(address,
        [s = &server, update](const TestRequest& request, const TestServer::Replier& reply) {
            const JsonObjectV2 body = TestServerHandlers::body(request);
            update(request, [s, body, reply](const QByteArray& answer) {
                const QString rid = body.getString(QStringLiteral("file"));
                PendingPreviews* pending = PendingPreviews::of(*s);
                const bool ok = JsonObjectV2::fromJsonUtf8(answer).getString(QStringLiteral("status")) == QLatin1String("ok");
                // A failed update leaves the entry pending for a later try, while take() removes
                // it, so the count is written once.
                if (ok && body.getBoolean(QStringLiteral("_withAllPreviews")) && pending->pages.contains(rid)) {
                    // The previews are made now: every page gets one.
                    JsonObjectV2 facts;
                    facts.put(QStringLiteral("previewCount"), qint64(pending->pages.take(rid)));
                    // The record is amended before the answer goes out, so a client that reads it
                    // on receiving the answer finds the new count.
                    s->records().amend(rid, facts);
                }
                reply(answer);
            });
        });
}

} // namespace ContentViewerContents
