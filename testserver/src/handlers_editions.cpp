/*
 * Imitates three groups of edition services: the briefing and order runs, the file look-up with
 * its bean validation, and the stock figure. The two runs check the request first, then build a
 * list of small steps and give it to the server's paced runner. The briefing holds its reply until
 * the last step is done, while the order replies at once and reports by pushed messages. Steps
 * outlive the call that built them, so they capture values or shared pointers, and the server
 * alone by reference. The other services answer directly from the stored records.
 */
#include "handlers.h"
#include "record_calls.h"

#include "demo_content.h"
#include "testserver/zip_archive.h"

#include <QTimer>

#include <algorithm>
#include <memory>
#include <QUuid>

// The services of the customer editions and of the stock-item viewer.
namespace TestServerHandlers {

namespace {

const QString visselPrefix = QStringLiteral("zv.vissel.");

// All four keys must agree, compared as text. A key absent from both the file and the query counts
// as equal, so a query without a week finds the files that have none.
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
// and "slots"; one with a "customer" belongs to that customer alone.
QList<JsonObjectV2> templatesFor(TestServer& server, const TestRequest& request)
{
    // The customer comes from the session and not from the body, so a request cannot ask for
    // another customer's templates.
    const QString customer = user(server, request).customerId;
    return server.records().records(QStringLiteral("ImpositionTemplate"), [&](const JsonObjectV2& layout) {
        const QString owner = layout.getString(QStringLiteral("customer"));
        return owner.isEmpty() || owner == customer;
    });
}

// "A" is 0, "AA" 26; -1 for a reference that is no column.
qsizetype columnOf(const QString& reference)
{
    // Letters are digits from 1 to 26 in base 26, and the final minus one makes the result
    // zero-based. "AB" gives 1, then 1 * 26 + 2 = 28, so column 27. Case and surrounding blanks do
    // not matter. An empty reference leaves 0 and returns -1, like an invalid one.
    qsizetype index = 0;
    for (const QChar c : reference.trimmed().toUpper()) {
        // One character outside A to Z spoils the whole reference: "B2" is -1, not column 1.
        if (c < u'A' || c > u'Z')
            return -1;
        index = index * 26 + (c.unicode() - u'A' + 1);
    }
    return index - 1;
}

// The order's work: the "output" folder below the media folder, then one laid-out file per shop row, and an
// alert for each media column whose header names no file of the media folder.
QList<std::function<void()>> orderSteps(TestServer& server, const JsonObjectV2& query, const JsonObjectV2& media,
    const std::function<void(const QString&, const QString&)>& print)
{
    const QString mediaId = media.getString(QStringLiteral("@rid"));
    const QString customer = media.getString(QStringLiteral("customer"));
    const QString order = query.getString(QStringLiteral("ordernummer"));
    // The spreadsheet is read while the steps are built, not while they run. If it yields no rows,
    // the list holds just the folder step.
    const auto rows = server.spreadsheetRows(query.getString(QStringLiteral("file"))).value_or(QList<QStringList>());
    // Each of these may be -1; the code below then uses a substitute or skips the media check
    // instead of failing.
    const qsizetype number = columnOf(query.getString(QStringLiteral("filiaalNummer")));
    const qsizetype name = columnOf(query.getString(QStringLiteral("filiaalNaam")));
    const qsizetype first = columnOf(query.getString(QStringLiteral("firstMediaColumn")));
    const qsizetype last = columnOf(query.getString(QStringLiteral("lastMediaColumn")));
    // The folder's id is known only once the first step has run. The shared string lets that step
    // hand it to the file steps, which read it when their turn comes.
    auto output = std::make_shared<QString>();
    QList<std::function<void()>> steps;
    // This step must stay first in the list: the files made by later steps take their parent
    // folder from what it writes.
    steps << [&server, mediaId, customer, output] {
        // An "output" folder already below the media folder is used again, so repeated runs
        // collect their files in one place.
        const auto found = server.records().first(QStringLiteral("Folder"), [&](const JsonObjectV2& folder) {
            return folder.getString(QStringLiteral("folder")) == mediaId
                && folder.getString(QStringLiteral("name")) == QLatin1String("output");
        });
        *output = found ? found->getString(QStringLiteral("@rid"))
                        : server.records()
                              .create(QStringLiteral("Folder"),
                                  RecordCalls::object({ { QStringLiteral("name"), QStringLiteral("output") },
                                      { QStringLiteral("customer"), customer }, { QStringLiteral("folder"), mediaId },
                                      { QStringLiteral("active"), qint64(1) } }))
                              .getString(QStringLiteral("@rid"));
    };
    const QStringList header = rows.isEmpty() ? QStringList() : rows.first();
    const QList<JsonObjectV2> mediaFiles = server.records().children(QStringLiteral("File"), mediaId);
    // The bounds cover every odd input: no valid first column means no check, a last column of -1
    // ends the loop at once, and a range wider than the sheet stops at the header's end. With "C"
    // to "F" and a header of four cells, columns 2 and 3 are checked.
    for (qsizetype column = std::max<qsizetype>(first, 0); first >= 0 && column <= last && column < header.size(); ++column) {
        const QString wanted = header.at(column).trimmed();
        const bool present = std::any_of(mediaFiles.begin(), mediaFiles.end(), [&](const JsonObjectV2& file) {
            // The header needs to be only the start of a file name, in any case: "poster" is met
            // by "Poster_A4.pdf". A blank header is the start of every name, so it raises an alert
            // only when the media folder has no files.
            return file.getString(QStringLiteral("name")).startsWith(wanted, Qt::CaseInsensitive);
        });
        if (!present)
            steps << [print, wanted] { print(QStringLiteral("alert"), QStringLiteral("No media file for ") + wanted); };
    }
    // Row 0 is the header, so the shops start at 1.
    for (qsizetype row = 1; row < rows.size(); ++row) {
        const QStringList cells = rows.at(row);
        // Rows may be shorter than the header. Without a shop number the row's index stands in, so
        // the first shop row becomes "1"; a missing shop name just stays empty.
        const QString shop = number >= 0 && number < cells.size() ? cells.at(number) : QString::number(row);
        const QString shopName = name >= 0 && name < cells.size() ? cells.at(name) : QString();
        steps << [&server, output, customer, order, shop, shopName, print] {
            // Order "4711" and shop "12" give "4711_12.pdf".
            const QString fileName = order + u'_' + shop + QStringLiteral(".pdf");
            const JsonObjectV2 made = server.records().create(QStringLiteral("File"),
                RecordCalls::object({ { QStringLiteral("name"), fileName }, { QStringLiteral("customer"), customer },
                    { QStringLiteral("folder"), *output }, { QStringLiteral("active"), qint64(1) } }));
            // QString::arg has no escape for a percent sign, so both characters of "%%" reach the
            // file, as the PDF end marker needs. The three values go in with one call, so a "%1"
            // inside a shop name is not replaced in turn.
            server.setRecordContent(made.getString(QStringLiteral("@rid")), fileName,
                QStringLiteral("%PDF-1.4\n%% order %1, shop %2 %3\n%%EOF\n").arg(order, shop, shopName).toUtf8());
            print(QStringLiteral("print"), QStringLiteral("Shop ") + shop + u' ' + shopName + QStringLiteral(" laid out"));
        };
    }
    return steps;
}

void installVissel(TestServer& server)
{
    // The rows below the skipped header rows are mapped one per work step; the reply brings the report and the
    // result archive (one text file per mapped row and the report) as a temporary file.
    server.setAsyncHandler(visselPrefix + QStringLiteral("briefing.mapper"),
        [&server](const TestRequest& request, const TestServer::Replier& reply) {
            const JsonObjectV2 query = body(request);
            const QString tempfile = query.getString(QStringLiteral("tempfileId"));
            // Every refusal in this handler replies and returns at once, so a request gets one
            // answer: an error here or the result at the end of the run.
            if (tempfile.isEmpty())
                return reply(error(QStringLiteral("No briefing spreadsheet")));
            if (query.getString(QStringLiteral("sessionId")) != request.sessionId)
                return reply(RecordCalls::denied(QStringLiteral("Not this session's briefing")));
            const auto temp = server.tempFile(tempfile);
            if (!temp)
                return reply(unavailable(QStringLiteral("No temporary file ") + tempfile));
            // The sheet reader is given a file name, so one is made up when the target name has no
            // dot. The extension may be stored with or without its dot: "xlsx" and ".xlsx" both
            // give "briefing.xlsx". It is copied first because remove changes the string it is
            // called on.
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
            // A skip count beyond the end of the sheet leaves no rows and ends in the "No briefing
            // rows" error below.
            for (const QStringList& row : sheet->mid(skipped)) {
                // Blank rows are dropped after the skip, so a blank row among the headers still
                // counts as a skipped one. With skipRows 2 and the rows title, blank, A, blank, B,
                // the rows A and B remain.
                if (std::any_of(row.begin(), row.end(), [](const QString& cell) { return !cell.trimmed().isEmpty(); }))
                    rows << row;
            }
            if (rows.isEmpty())
                return reply(error(QStringLiteral("No briefing rows below the %1 header rows").arg(skipped)));
            // The name is cut at its first dot: "week.12.xlsx" gives the folder "briefing-week".
            const QString folder = QStringLiteral("briefing-") + fileName.section(u'.', 0, 0);
            // Shared, because the steps and the closing function all write to it after this
            // handler has returned.
            auto archive = std::make_shared<ZipArchive>();
            QList<std::function<void()>> steps;
            for (qsizetype i = 0; i < rows.size(); ++i) {
                // The row is copied into the step, as the local list is gone by the time the step
                // runs. File numbers start at 1 and are padded to three digits at least:
                // "row-001.txt", but "row-1000.txt".
                steps << [archive, folder, i, row = rows.at(i)] {
                    archive->add(folder + QStringLiteral("/row-%1.txt").arg(i + 1, 3, 10, QLatin1Char('0')),
                        row.join(u'\t').toUtf8() + '\n');
                };
            }
            // The counts refer to the rows kept, without the blank ones. Taking the first row is
            // allowed because an empty list was refused above.
            const QString report = QStringLiteral("Briefing %1: %2 rows mapped, %3 header rows skipped\nFirst row: %4")
                                       .arg(fileName)
                                       .arg(rows.size())
                                       .arg(skipped)
                                       .arg(rows.constFirst().join(QStringLiteral(" | ")));
            server.runPaced(steps, [&server, archive, folder, report, reply] {
                // The report goes in last, and the archive's bytes are taken only after it; an
                // entry added later would be lacking in the temporary file.
                archive->add(folder + QStringLiteral("/report.txt"), report.toUtf8() + '\n');
                const TestTempFile zip
                    = server.addTempFile(archive->bytes(), QStringLiteral("zip"), folder + QStringLiteral(".zip"));
                const JsonObjectV2 value = RecordCalls::object({ { QStringLiteral("enclosingfolder"), folder },
                    { QStringLiteral("archive"), zip.extension }, { QStringLiteral("tempfileId"), zip.id } });
                reply(ok(RecordCalls::object(
                    { { QStringLiteral("value"), value }, { QStringLiteral("report"), report } })));
            });
        });
    // Works after the reply, one paced step at a time: a real run lays out one file per shop row of the order
    // spreadsheet into "output" below the media folder (made when missing), with a print message each and an
    // alert for a media column without its file there; a dry run only checks. Then the ready message of the
    // session. A run of another session, for another customer or without a media folder the user may use is
    // refused: an error, and nothing is pushed.
    server.setHandler(visselPrefix + QStringLiteral("simple.order.processor"), [&server](const TestRequest& request) {
        const Call call(server, request);
        const JsonObjectV2 query = call.body;
        const QString customer = query.getString(QStringLiteral("customer"));
        const QString session = query.getString(QStringLiteral("sessionId"));
        // The checks go from session to customer to media folder, and the first that fails gives
        // the reply. Nothing has been scheduled or pushed at that point.
        if (session != request.sessionId)
            return RecordCalls::denied(QStringLiteral("Not this session's order"));
        if (!call.mayUse(customer))
            return denied(customer);
        const QString folder = query.getString(QStringLiteral("folder"));
        const auto media = recordOf(call, QStringLiteral("Folder"), folder);
        if (!media)
            return error(QStringLiteral("No media folder ") + folder);
        const QString file = query.getString(QStringLiteral("file"));
        // A missing spreadsheet does not refuse the call. It is accepted with "ok", and the run
        // then reports the failure by an alert and a ready message whose "ok" is false.
        const bool known = server.records().contains(file);
        const bool dryRun = query.getBoolean(QStringLiteral("dryRun"));
        const QString processor = QStringLiteral("zv.batch.processor.");
        // The kind becomes part of the address, so print messages and alerts arrive on separate
        // addresses, each ending in the customer. The strings are captured by value because the
        // steps call this after the handler has returned.
        const auto print = [&server, processor, customer](const QString& kind, const QString& message) {
            server.push(processor + kind + u'.' + customer,
                RecordCalls::object({ { QStringLiteral("message"), message } }).toUtf8());
        };
        // For a dry run with a known spreadsheet the list stays empty, and the run goes straight
        // to its closing messages.
        QList<std::function<void()>> steps;
        if (!known) {
            steps << [print] { print(QStringLiteral("alert"), QStringLiteral("The order spreadsheet is not there")); };
        } else if (!dryRun) {
            // Building the steps already reads the spreadsheet and the media files; the folder and
            // the files are written only as the steps run.
            steps << orderSteps(server, query, *media, print);
        }
        const QString order = query.getString(QStringLiteral("ordernummer"));
        // The run's last message goes out together with its end, as the server's processor sends them.
        QTimer::singleShot(0, &server, [&server, steps, session, known, dryRun, order, print] {
            // A timer of zero fires from the event loop, after this handler has returned its
            // reply. With the server as its context object, it does not fire once the server is
            // destroyed.
            server.runPaced(steps, [&server, session, known, dryRun, order, print] {
                // Without the spreadsheet there is no closing print message, as the alert has
                // already told what happened. The ready message goes out in both cases, so a
                // waiting client is released.
                if (known)
                    print(QStringLiteral("print"),
                        QStringLiteral("Order ") + order
                            + (dryRun ? QStringLiteral(" checked") : QStringLiteral(" laid out")));
                // Addressed by session and not by customer, so it concerns the session that
                // started the run, while the print messages concern the whole customer.
                server.push(QStringLiteral("global.vissel.simple.order.processor.ready.") + session,
                    RecordCalls::object({ { QStringLiteral("ok"), known } }).toUtf8());
            });
        });
        // This says that the run was accepted, not that it succeeded.
        return ok();
    });
    // The templates of the session's customer and those of every customer.
    server.setHandler(visselPrefix + QStringLiteral("get.simple.order.processor.imposition.template.names"),
        [&server](const TestRequest& request) {
            QStringList names;
            for (const JsonObjectV2& layout : templatesFor(server, request))
                names.append(layout.getString(QStringLiteral("name")));
            return ok(RecordCalls::object({ { QStringLiteral("names"), textList(names) } }));
        });
    server.setHandler(visselPrefix + QStringLiteral("get.simple.order.processor.imposition.template.slots"),
        [&server](const TestRequest& request) {
            JsonObjectV2 byName;
            // The names are the keys here, so templates that share a name end up as one entry, the
            // one read last, while the list of names above repeats them.
            for (const JsonObjectV2& layout : templatesFor(server, request))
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
        // No match is an "ok" with an empty list, not "unavailable".
        return ok(RecordCalls::object({ { QStringLiteral("ids"), textList(ridsOf(files)) } }));
    });
    // A record is matched when a file of its name exists for the customer, and
    // validated when it has a name, a year and a week.
    server.setHandler(QStringLiteral("zv.drumm.validators.validate.bean.rules"), [&server](const TestRequest& request) {
        const JsonObjectV2 query = body(request);
        const JsonValue given = query[QStringLiteral("object")];
        // This is checked before the value is turned into an object, so a text, a number or a
        // missing "object" is answered with an error.
        if (!given.isMapLike())
            return error(QStringLiteral("\"object\" must be a record"));
        // The report and the flags are added to a copy, so the object from the request stays as it
        // was sent.
        JsonObjectV2 record = JsonObjectV2(given).clone();
        const QString customer = query.getString(QStringLiteral("customer"));
        // Year and week play no part in the match, unlike in sameFile: a file of the same name
        // from another week still counts.
        const bool matched
            = server.records()
                  .first(QStringLiteral("File"),
                      [&](const JsonObjectV2& file) {
                          return file.getString(QStringLiteral("customer")) == customer
                              && file.getString(QStringLiteral("name")) == record.getString(QStringLiteral("name"));
                      })
                  .has_value();
        QList<JsonObjectV2> findings;
        // A value of blanks counts as missing. A record with a name, a year and the week " " gets
        // one finding, with the pointer "/week".
        for (const QString& key : { QStringLiteral("name"), QStringLiteral("year"), QStringLiteral("week") }) {
            if (record.getString(key).trimmed().isEmpty())
                findings.append(RecordCalls::object(
                    { { QStringLiteral("instance"),
                          RecordCalls::object({ { QStringLiteral("pointer"), QStringLiteral("/") + key } }) },
                        { QStringLiteral("message"), key + QStringLiteral(" is required") } }));
        }
        // The report is put in even without findings, so a client can rely on the key and on its
        // "objects" list.
        record.put(QStringLiteral("validationReport"),
            RecordCalls::object({ { QStringLiteral("objects"), objectList(findings) } }));
        record.put(QStringLiteral("fileMatched"), matched);
        record.put(QStringLiteral("fileValidated"), findings.isEmpty());
        // The overall flag needs both: a complete record without a file is fileValidated but not
        // validated. The call itself is "ok" either way.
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
        // The stamp is checked first, then the customer, then the file, so that a refused caller
        // learns nothing about whether the file exists.
        if (call.body.getJsonObject(QStringLiteral("@payload")).getString(QStringLiteral("user")) != call.user.userId)
            return RecordCalls::denied(QStringLiteral("The acting user is not the session's"));
        if (const std::optional<QByteArray> refused = refuseCustomer(call))
            return *refused;
        const QString file = call.text(QStringLiteral("file"));
        if (!recordOf(call, QString(), file))
            return unavailable(QStringLiteral("No file ") + file);
        const QString name = call.text(QStringLiteral("name"));
        // Two sums run side by side because it is not known beforehand whether an amount has a
        // fraction. The integer sum stays exact where a double would start to round.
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
            // A single real amount makes the whole figure real: 3 and 4 give the integer 7, 3 and
            // 2.5 give 5.5. The integer sum is then ignored.
            fractional = fractional || value.isReal();
            whole += value.toInteger();
            amount += value.toDouble();
            // The first label that is not empty wins; later ones are not looked at.
            if (label.isEmpty())
                label = item.getString(QStringLiteral("label"));
        }
        // Without any matching item the loop adds nothing, and the answer is the integer 0 with
        // the default label, not "unavailable".
        const JsonValue figure = fractional ? JsonValue(amount) : JsonValue(whole);
        return ok(RecordCalls::object({ { QStringLiteral("value"), figure },
            { QStringLiteral("label"), label.isEmpty() ? name + QStringLiteral(" in stock") : label } }));
    });
}

} // namespace

// The three groups share no address, so the order of these calls is free.
void installEditions(TestServer& server)
{
    installVissel(server);
    installDrumm(server);
    installStockItems(server);
}

} // namespace TestServerHandlers
