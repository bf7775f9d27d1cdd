#include "handlers.h"
#include "record_calls.h"

#include "demo_content.h"
#include "testserver/zip_archive.h"

#include <QTimer>
#include <algorithm>
#include <memory>

// The services of the customer editions and of the stock-item viewer.
namespace TestServerHandlers {

namespace {

const QString visselPrefix = QStringLiteral("zv.vissel.");

bool sameFile(const JsonObjectV2& file, const JsonObjectV2& query)
{
    for (const QString& key :
        { QStringLiteral("customer"), QStringLiteral("name"), QStringLiteral("year"), QStringLiteral("week") }) {
        if (file.getString(key) != query.getString(key))
            return false;
    }
    return true;
}

// Imposition templates are records of class "ImpositionTemplate" with "name"
// and "slots".
void installVissel(TestServer& server)
{
    // The rows below the skipped header rows are mapped one per work step; the reply brings the report and the
    // result archive (one text file per mapped row and the report) as a temporary file.
    server.setAsyncHandler(visselPrefix + QStringLiteral("briefing.mapper"),
        [&server](const TestRequest& request, const TestServer::Replier& reply) {
            const JsonObjectV2 query = body(request);
            const QString tempfile = query.getString(QStringLiteral("tempfileId"));
            if (tempfile.isEmpty())
                return reply(error(QStringLiteral("No briefing spreadsheet")));
            if (query.getString(QStringLiteral("sessionId")) != request.sessionId)
                return reply(RecordCalls::denied(QStringLiteral("Not this session's briefing")));
            const auto temp = server.tempFile(tempfile);
            if (!temp)
                return reply(unavailable(QStringLiteral("No temporary file ") + tempfile));
            const QString fileName = temp->targetFilename.contains(u'.')
                ? temp->targetFilename
                : QStringLiteral("briefing.") + QString(temp->extension).remove(u'.');
            const auto sheet = DemoContent::spreadsheetRows(fileName, temp->content);
            if (!sheet || sheet->isEmpty())
                return reply(ServerJson::reply("error",
                    RecordCalls::object(
                        { { QStringLiteral("message"), QStringLiteral("Not a briefing spreadsheet: ") + fileName } })
                        .toUtf8()));
            const qint64 skipped = query.getInteger(QStringLiteral("skipRows"));
            if (skipped < 0)
                return reply(error(QStringLiteral("skipRows must not be negative")));
            QList<QStringList> rows;
            for (const QStringList& row : sheet->mid(skipped)) {
                if (std::any_of(row.begin(), row.end(), [](const QString& cell) { return !cell.trimmed().isEmpty(); }))
                    rows << row;
            }
            if (rows.isEmpty())
                return reply(error(QStringLiteral("No briefing rows below the %1 header rows").arg(skipped)));
            const QString folder = QStringLiteral("briefing-") + fileName.section(u'.', 0, 0);
            auto archive = std::make_shared<ZipArchive>();
            QList<std::function<void()>> steps;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                steps << [archive, folder, i, row = rows.at(i)] {
                    archive->add(folder + QStringLiteral("/row-%1.txt").arg(i + 1, 3, 10, QLatin1Char('0')),
                        row.join(u'\t').toUtf8() + '\n');
                };
            }
            const QString report = QStringLiteral("Briefing %1: %2 rows mapped, %3 header rows skipped\nFirst row: %4")
                                       .arg(fileName)
                                       .arg(rows.size())
                                       .arg(skipped)
                                       .arg(rows.constFirst().join(QStringLiteral(" | ")));
            server.runPaced(steps, [&server, archive, folder, report, reply] {
                archive->add(folder + QStringLiteral("/report.txt"), report.toUtf8() + '\n');
                const TestTempFile zip
                    = server.addTempFile(archive->bytes(), QStringLiteral("zip"), folder + QStringLiteral(".zip"));
                const JsonObjectV2 value = RecordCalls::object({ { QStringLiteral("enclosingfolder"), folder },
                    { QStringLiteral("archive"), zip.extension }, { QStringLiteral("tempfileId"), zip.id } });
                reply(ok(RecordCalls::object(
                    { { QStringLiteral("value"), value }, { QStringLiteral("report"), report } })));
            });
        });
    // Works after the reply: a print message per step, then the ready message of
    // the session.
    server.setHandler(visselPrefix + QStringLiteral("simple.order.processor"), [&server](const TestRequest& request) {
        const JsonObjectV2 query = body(request);
        const QString customer = query.getString(QStringLiteral("customer"));
        const QString session = query.getString(QStringLiteral("sessionId"));
        if (session != request.sessionId)
            return RecordCalls::denied(QStringLiteral("Not this session's order"));
        const bool known = server.records().contains(query.getString(QStringLiteral("file")));
        const bool dryRun = query.getBoolean(QStringLiteral("dryRun"));
        QTimer::singleShot(0, &server, [&server, customer, session, known, dryRun, query] {
            const QString processor = QStringLiteral("zv.batch.processor.");
            if (!known) {
                server.push(processor + QStringLiteral("alert.") + customer,
                    RecordCalls::object(
                        { { QStringLiteral("message"), QStringLiteral("The order spreadsheet is not there") } })
                        .toUtf8());
            } else {
                server.push(processor + QStringLiteral("print.") + customer,
                    RecordCalls::object(
                        { { QStringLiteral("message"),
                            QStringLiteral("Order ") + query.getString(QStringLiteral("ordernummer"))
                                + (dryRun ? QStringLiteral(" checked") : QStringLiteral(" laid out")) } })
                        .toUtf8());
            }
            server.push(QStringLiteral("global.vissel.simple.order.processor.ready.") + session,
                RecordCalls::object({ { QStringLiteral("ok"), known } }).toUtf8());
        });
        return ok();
    });
    server.setHandler(visselPrefix + QStringLiteral("get.simple.order.processor.imposition.template.names"),
        [&server](const TestRequest&) {
            QStringList names;
            for (const JsonObjectV2& layout : server.records().records(QStringLiteral("ImpositionTemplate")))
                names.append(layout.getString(QStringLiteral("name")));
            return ok(RecordCalls::object({ { QStringLiteral("names"), textList(names) } }));
        });
    server.setHandler(visselPrefix + QStringLiteral("get.simple.order.processor.imposition.template.slots"),
        [&server](const TestRequest&) {
            JsonObjectV2 byName;
            for (const JsonObjectV2& layout : server.records().records(QStringLiteral("ImpositionTemplate")))
                byName.put(layout.getString(QStringLiteral("name")), layout[QStringLiteral("slots")]);
            return ok(RecordCalls::object({ { QStringLiteral("slots"), byName } }));
        });
}

void installDrumm(TestServer& server)
{
    server.setHandler(QStringLiteral("zv.drumm.finders.find.file"), [&server](const TestRequest& request) {
        const JsonObjectV2 query = body(request);
        const auto files = server.records().records(
            QStringLiteral("File"), [&](const JsonObjectV2& file) { return sameFile(file, query); });
        return ok(RecordCalls::object({ { QStringLiteral("ids"), textList(ridsOf(files)) } }));
    });
    // A record is matched when a file of its name exists for the customer, and
    // validated when it has a name, a year and a week.
    server.setHandler(QStringLiteral("zv.drumm.validators.validate.bean.rules"), [&server](const TestRequest& request) {
        const JsonObjectV2 query = body(request);
        const JsonValue given = query[QStringLiteral("object")];
        if (!given.isMapLike())
            return error(QStringLiteral("\"object\" must be a record"));
        JsonObjectV2 record = JsonObjectV2(given).clone();
        const QString customer = query.getString(QStringLiteral("customer"));
        const bool matched
            = server.records()
                  .first(QStringLiteral("File"),
                      [&](const JsonObjectV2& file) {
                          return file.getString(QStringLiteral("customer")) == customer
                              && file.getString(QStringLiteral("name")) == record.getString(QStringLiteral("name"));
                      })
                  .has_value();
        QList<JsonObjectV2> findings;
        for (const QString& key : { QStringLiteral("name"), QStringLiteral("year"), QStringLiteral("week") }) {
            if (record.getString(key).trimmed().isEmpty())
                findings.append(RecordCalls::object(
                    { { QStringLiteral("instance"),
                          RecordCalls::object({ { QStringLiteral("pointer"), QStringLiteral("/") + key } }) },
                        { QStringLiteral("message"), key + QStringLiteral(" is required") } }));
        }
        record.put(QStringLiteral("validationReport"),
            RecordCalls::object({ { QStringLiteral("objects"), objectList(findings) } }));
        record.put(QStringLiteral("fileMatched"), matched);
        record.put(QStringLiteral("fileValidated"), findings.isEmpty());
        record.put(QStringLiteral("validated"), matched && findings.isEmpty());
        return ok(RecordCalls::object({ { QStringLiteral("object"), record } }));
    });
}

// Stock items are records of class "StockItem" with "file", "name", a number
// "amount" and, on any of them, the figure's "label" (a localised label's
// JSON text; without one the name and " in stock"). The acting user's stamp
// must be the session's user and the customer one the user may act for; a
// file the user cannot see is "unavailable".
void installStockItems(TestServer& server)
{
    on(server, "zv.stock.item.viewer.data.fetcher.fetch", [](const Call& call) {
        if (call.body.getJsonObject(QStringLiteral("@payload")).getString(QStringLiteral("user")) != call.user.userId)
            return RecordCalls::denied(QStringLiteral("The acting user is not the session's"));
        if (const std::optional<QByteArray> refused = refuseCustomer(call))
            return *refused;
        const QString file = call.text(QStringLiteral("file"));
        if (!recordOf(call, QString(), file))
            return unavailable(QStringLiteral("No file ") + file);
        const QString name = call.text(QStringLiteral("name"));
        qint64 whole = 0;
        double amount = 0;
        bool fractional = false;
        QString label;
        for (const JsonObjectV2& item :
            call.server.records().records(QStringLiteral("StockItem"), [&](const JsonObjectV2& stock) {
                return stock.getString(QStringLiteral("file")) == file
                    && stock.getString(QStringLiteral("name")) == name;
            })) {
            const JsonValue value = item[QStringLiteral("amount")];
            fractional = fractional || value.isReal();
            whole += value.toInteger();
            amount += value.toDouble();
            if (label.isEmpty())
                label = item.getString(QStringLiteral("label"));
        }
        const JsonValue figure = fractional ? JsonValue(amount) : JsonValue(whole);
        return ok(RecordCalls::object({ { QStringLiteral("value"), figure },
            { QStringLiteral("label"), label.isEmpty() ? name + QStringLiteral(" in stock") : label } }));
    });
}

} // namespace

void installEditions(TestServer& server)
{
    installVissel(server);
    installDrumm(server);
    installStockItems(server);
}

} // namespace TestServerHandlers
