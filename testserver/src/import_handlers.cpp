/*
 * Answers the calls that import records from uploaded files and those that let a client look into
 * a spreadsheet first. The spreadsheet import passes all its refusals, then queues one step per
 * data row; each step turns cells into typed values through rowFields and creates, updates or
 * skips a record. The steps share one set of counters and ids, which the closing callback needs to
 * treat the remaining records and to send the reply. The JSON import does its work at once,
 * replies, and pushes the outcome afterwards.
 */
#include "handlers.h"

#include "demo_content.h"

#include <QTimer>

#include <algorithm>

#include <memory>

namespace TestServerHandlers {

namespace {

// A spreadsheet: the table rows of its first sheet, the first one usually naming the columns.
using Sheet = QList<QStringList>;

// A temporary file read as a spreadsheet, by the name it was made under.
std::optional<Sheet> sheetOf(const TestTempFile& temp)
{
    // A name without a dot gets one made from the extension, whose own dots are dropped: "xlsx"
    // and ".xlsx" both give "sheet.xlsx". The extension is copied first because remove() changes
    // the string in place.
    const QString name = temp.targetFilename.contains(u'.') ? temp.targetFilename
                                                            : QStringLiteral("sheet.") + QString(temp.extension).remove(u'.');
    return DemoContent::spreadsheetRows(name, temp.content);
}

// The spreadsheet of the request's temporary file, or the reply that refuses the call.
std::pair<std::optional<Sheet>, QByteArray> requiredSheet(const Call& call)
{
    const auto temp = call.server.tempFile(call.text(QStringLiteral("tempfileId")));
    if (!temp)
        return { std::nullopt,
            unavailable(QStringLiteral("No temporary file ") + call.text(QStringLiteral("tempfileId"))) };
    auto sheet = sheetOf(*temp);
    // A sheet without rows is refused as well, so callers that get a sheet can count on at least
    // one row.
    if (!sheet || sheet->isEmpty())
        return { std::nullopt, error(QStringLiteral("Not a spreadsheet")) };
    return { sheet, {} };
}

// Presence is tested before rights, so the first absent key is what gets reported, and the
// customer is known to be present when its use is checked. An empty result means the call may go
// on.
std::optional<QByteArray> refuseCommon(const Call& call)
{
    for (const char* key : { "customer", "tempfileId", "sessionId" }) {
        if (!call.has(QString::fromLatin1(key)))
            return missing(QString::fromLatin1(key));
    }
    if (const auto refused = refuseActing(call))
        return refused;
    if (!call.mayUse(call.text(QStringLiteral("customer"))))
        return denied(call.text(QStringLiteral("customer")));
    return std::nullopt;
}

// "A" is the first column, "AA" the 27th.
qsizetype columnIndex(const QString& letters)
{
    // Counts in base 26 with digits 1 to 26, then shifts to start at 0. "AA" goes 1, then 1 * 26 +
    // 1 = 27, and returns 26. Empty text or any character outside A to Z gives -1, which rowFields
    // reads as an empty cell.
    qsizetype index = 0;
    for (const QChar c : letters.toUpper()) {
        if (c < u'A' || c > u'Z')
            return -1;
        index = index * 26 + (c.unicode() - u'A' + 1);
    }
    return index - 1;
}

// A cell or constant through the field's transformations, in their order.
QString transformed(QString value, const JsonObjectV2& field)
{
    // Each step works on the result of the one before, so the order matters: a prefix "a" before
    // "uppercase" is capitalised too, after it it stays small. An unknown function leaves the
    // value as it is.
    for (const JsonObjectV2& step : field.getObjects(QStringLiteral("transformations"))) {
        const QString kind = step.getString(QStringLiteral("function")).toLower();
        const QList<JsonObjectV2> params = step.getObjects(QStringLiteral("params"));
        // value(0) gives a default object when a step has no params, where at(0) would be out of
        // range.
        const JsonObjectV2 first = params.value(0);
        if (kind == QLatin1String("lowercase"))
            value = value.toLower();
        else if (kind == QLatin1String("uppercase"))
            value = value.toUpper();
        else if (kind == QLatin1String("prefix"))
            value = first.getString(QStringLiteral("text")) + value;
        else if (kind == QLatin1String("suffix"))
            value += first.getString(QStringLiteral("text"));
        else if (kind == QLatin1String("padding")) {
            // The template gives both the width and the filling: "00000" with "42" takes its first
            // 3 characters and gives "00042". A value as long as the template or longer is left
            // alone.
            const QString pad = first.getString(QStringLiteral("template"));
            if (value.size() < pad.size())
                value = pad.left(pad.size() - value.size()) + value;
        } else if (kind == QLatin1String("replace")) {
            for (const JsonObjectV2& pair : params) {
                // Replacing an empty text would insert the replacement around every character, so
                // such a pair is passed over. Later pairs see earlier results: a to b, then b to
                // c, turns "a" into "c".
                if (!pair.getString(QStringLiteral("search")).isEmpty())
                    value.replace(pair.getString(QStringLiteral("search")), pair.getString(QStringLiteral("replace")));
            }
        } else if (kind == QLatin1String("isempty")) {
            // The cell gives way to the word "true" or "false", which suits a boolean field. Since
            // neither word is blank, even an empty cell then satisfies a mandatory field, unless a
            // later step blanks it.
            value = value.trimmed().isEmpty() ? QStringLiteral("true") : QStringLiteral("false");
        } else if (kind == QLatin1String("isnotempty")) {
            value = value.trimmed().isEmpty() ? QStringLiteral("false") : QStringLiteral("true");
        }
    }
    return value;
}

// The value in the field's type; nothing for a value that is not of it.
std::optional<JsonValue> typed(const QString& text, const QString& type)
{
    // This branch always gives a value: "TRUE" and "1" are true, and all other text, such as
    // "yes", is false.
    if (type == QLatin1String("boolean"))
        return JsonValue(text.trimmed().toLower() == QLatin1String("true") || text.trimmed() == QLatin1String("1"));
    bool ok = false;
    if (type == QLatin1String("integer")) {
        // The whole text must be a number, so "12 " passes after trimming while "3.0" does not.
        const qint64 number = text.trimmed().toLongLong(&ok);
        return ok ? std::optional<JsonValue>(JsonValue(number)) : std::nullopt;
    }
    if (type == QLatin1String("float")) {
        const double number = text.trimmed().toDouble(&ok);
        return ok ? std::optional<JsonValue>(JsonValue(number)) : std::nullopt;
    }
    // Any other type name ends here as text, with its surrounding blanks kept.
    return JsonValue(text);
}

// What one data row of the sheet becomes: the target record's fields, or nothing for a row that misses a
// mandatory value (or holds one that is not of its type).
std::optional<JsonObjectV2> rowFields(const QStringList& row, const QList<JsonObjectV2>& fields)
{
    JsonObjectV2 record;
    for (const JsonObjectV2& field : fields) {
        // The same test as in importDefinitionFindings: only an explicit false leaves the field
        // out.
        if (field[QStringLiteral("use")].isBool() && !field.getBoolean(QStringLiteral("use")))
            continue;
        const QString name = field.getString(QStringLiteral("fieldname"));
        const JsonValue constant = field[QStringLiteral("value")];
        QString text = constant.isNull() ? QString() : (constant.isString() ? constant.toText() : constant.textForm());
        // A "column" wins over the constant, even when its cell is empty. value() gives empty text
        // outside the row, so column "C" (index 2) in a row of two cells is blank instead of an
        // access out of range.
        if (field.containsKey(QStringLiteral("column")))
            text = row.value(columnIndex(field.getString(QStringLiteral("column"))));
        text = transformed(text, field);
        // Fields are mandatory unless the document says false outright.
        const bool mandatory = !field[QStringLiteral("mandatory")].isBool() || field.getBoolean(QStringLiteral("mandatory"));
        // Tested after the transformations, so a prefix put before an empty cell makes it count as
        // filled. A blank optional field is left out of the record; a blank mandatory one drops
        // the whole row.
        if (text.trimmed().isEmpty()) {
            if (mandatory)
                return std::nullopt;
            continue;
        }
        const auto value = typed(text, field.getString(QStringLiteral("type"), QStringLiteral("string")).toLower());
        // Text that does not fit the type is treated like a blank: "abc" in an integer field drops
        // the row if mandatory, otherwise just this field.
        if (!value) {
            if (mandatory)
                return std::nullopt;
            continue;
        }
        record.put(name, *value);
    }
    return record;
}

} // namespace

void installImportHandlers(TestServer& server)
{
    // Handlers keep this pointer by value; the database belongs to the server, which has to
    // outlive them.
    RecordDatabase* db = &server.records();
    // The lambda hides the function of the same name, hence the qualified call inside. It is used
    // only during this installation, so capturing the server by reference is enough.
    const auto on = [&server](const char* address, std::function<QByteArray(const Call&)> handler) {
        TestServerHandlers::on(server, address, std::move(handler));
    };

    // Works on a stored File record, not on a temporary file, so it does without refuseCommon and
    // looks the record up through recordOf.
    on("zv.spreadsheet.processor.get.columns", [](const Call& call) {
        const QString rid = call.text(QStringLiteral("file"));
        const auto file = recordOf(call, QStringLiteral("File"), rid);
        if (!file)
            return rid.isEmpty() ? missing(QStringLiteral("file")) : unavailable(QStringLiteral("No file ") + rid);
        const auto rows = call.server.spreadsheetRows(rid);
        if (!rows)
            return error(QStringLiteral("Not a spreadsheet: ") + file->getString(QStringLiteral("name")));
        // The columns are named by the given table row, the first one being 0.
        const qint64 row = call.body.getInteger(QStringLiteral("row"));
        // The range is tested before at(), which must not be called with an index outside the
        // list. An empty sheet therefore ends here for every row number.
        if (row < 0 || row >= rows->size())
            return error(QStringLiteral("No row %1").arg(row));
        // Each column as its letters, ":" and the header of that row.
        QStringList columns;
        const QStringList& header = rows->at(row);
        for (qsizetype index = 0; index < header.size(); ++index) {
            QString letters;
            // The reverse of columnIndex, last letter first. For index 27, n is 28: 27 % 26 = 1
            // gives "B", n becomes 27 / 26 = 1 and gives "A", then n is 0: "AB". Taking 1 off n
            // each time is what makes "Z" come before "AA".
            for (qsizetype n = index + 1; n > 0; n = (n - 1) / 26)
                letters.prepend(QChar(u'A' + int((n - 1) % 26)));
            columns << letters + u':' + header.at(index);
        }
        JsonObjectV2 result;
        result.put(QStringLiteral("columns"), textList(columns));
        return ok(result);
    });
    on("zv.spreadsheet.processor.get.row.samples", [](const Call& call) {
        if (const auto refused = refuseCommon(call))
            return *refused;
        const auto [sheet, refused] = requiredSheet(call);
        if (!sheet)
            return refused;
        // At least one row is returned, also for 0 or a negative number; mid() stops at the end of
        // the sheet when more are asked for.
        const qint64 wanted = call.body.getInteger(QStringLiteral("rows"));
        auto rows = std::make_shared<JsonList>();
        for (const QStringList& row : sheet->mid(0, std::max<qint64>(1, wanted)))
            rows->append(textList(row));
        JsonObjectV2 result;
        result.put(QStringLiteral("rows"), JsonValue(rows));
        return ok(result);
    });
    // The rows of the sheet become records of the document's target class in the target folder, one row per work
    // step with its progress on the talk-back address; a row's "name" finds the record it updates. A trial run
    // only counts.
    server.setAsyncHandler(QStringLiteral("zv.spreadsheet.processor.import"),
        [s = &server, db](const TestRequest& request, const TestServer::Replier& reply) {
            const Call call(*s, request);
            // All refusals come before the first step is queued, so a refused import has changed
            // no records. Each refusal returns straight after replying, which leaves the reply at
            // the end for imports that ran.
            if (const auto refused = refuseCommon(call))
                return reply(*refused);
            const auto definition
                = recordOf(call, QStringLiteral("ImportDefinition"), call.text(QStringLiteral("importDefinition")));
            if (!definition)
                return reply(unavailable(
                    QStringLiteral("No import definition ") + call.text(QStringLiteral("importDefinition"))));
            const QString target = call.text(QStringLiteral("targetId"));
            const auto folder = recordOf(call, QStringLiteral("Folder"), target);
            if (!folder)
                return reply(unavailable(QStringLiteral("No folder ") + target));
            // A trial run passes this check as well, since "dryRun" is not read until later.
            if (const auto refused = refuseWrite(call, folder, *folder))
                return reply(*refused);
            const auto [sheet, refused] = requiredSheet(call);
            if (!sheet)
                return reply(refused);
            const JsonObjectV2 document = JsonObjectV2::fromJsonString(definition->getString(QStringLiteral("value")));
            if (!document[QStringLiteral("fields")].isList())
                return reply(error(QStringLiteral("The import definition has no fields")));

            struct Run
            {
                // Every step raises exactly one of created, updated and skipped, so after the last
                // step they add up to rows.
                qint64 rows = 0, created = 0, updated = 0, skipped = 0;
                QStringList ids;
            };
            // The steps and the closing callback copy this pointer, so they all count into one
            // object, which stays alive after the handler has returned.
            auto run = std::make_shared<Run>();
            const QString klass = document.getString(QStringLiteral("targetclass"), QStringLiteral("File"));
            const QList<JsonObjectV2> fields = document.getObjects(QStringLiteral("fields"));
            const bool dryRun = call.body.getBoolean(QStringLiteral("dryRun"));
            const bool newOnly = document.getBoolean(QStringLiteral("newonly"));
            const bool existingOnly = document.getBoolean(QStringLiteral("existingonly"));
            // "recursive" has effect only together with "existingonly": subfolders are searched
            // for records to update, while new records go straight into the target folder.
            const bool deep = document.getBoolean(QStringLiteral("recursive")) && existingOnly;
            const QString existing = document.getString(QStringLiteral("existing"), QStringLiteral("nothing"));
            const QString channel = call.text(QStringLiteral("talkBackAddress"));
            const QString customer = call.text(QStringLiteral("customer"));
            const QStringList folders = deep ? ridsOf(db->subtree(target)) : QStringList { target };
            // The number of rows dropped from the top: 1 leaves out a header row, and a negative
            // number counts as 0. A start beyond the end leaves no data rows.
            const qsizetype start = std::max<qint64>(0, document.getInteger(QStringLiteral("startrow")));
            const Sheet data = sheet->mid(start);
            run->rows = data.size();
            // The customer's definitions of the fields the import writes, so that the new records show them.
            QStringList definitions;
            for (const JsonObjectV2& known : db->records(QStringLiteral("MetadataDefinition"),
                     [&](const JsonObjectV2& d) { return d.getString(QStringLiteral("customer")) == customer; })) {
                // "name" and "active" are taken whether or not the document lists them, because
                // new records get both.
                const QString name = known.getString(QStringLiteral("name"));
                if (name == QLatin1String("name") || name == QLatin1String("active")
                    || std::any_of(fields.cbegin(), fields.cend(), [&](const JsonObjectV2& field) {
                           return field.getString(QStringLiteral("fieldname")) == name;
                       }))
                    definitions << known.getString(ridKey);
            }

            QList<std::function<void()>> steps;
            for (qsizetype i = 0; i < data.size(); ++i) {
                // Captured by value, because the steps must not depend on locals of a handler that
                // has returned. Each step keeps its own row number.
                steps << [=] {
                    // Sent before the row is looked at, so skipped rows are reported too. The
                    // numbers count data rows, after "startrow" has been applied.
                    if (!channel.isEmpty())
                        s->talkBack(customer, channel, QStringLiteral("Row %1 of %2").arg(i + 1).arg(data.size()));
                    auto values = rowFields(data.at(i), fields);
                    // Without a name there is nothing to match the row by, so it is skipped like a
                    // row that rowFields rejected.
                    if (!values || values->getString(QStringLiteral("name")).isEmpty()) {
                        ++run->skipped;
                        return;
                    }
                    // Looked up when the step runs, so a row can meet a record made by an earlier
                    // one. Two rows named "a" that match nothing yet give one created and one
                    // updated; a trial run stores nothing and counts two created.
                    const auto found = db->first(klass, [&](const JsonObjectV2& record) {
                        return folders.contains(RecordDatabase::parentOf(record))
                            && record.getString(QStringLiteral("name")) == values->getString(QStringLiteral("name"));
                    });
                    if (found) {
                        if (newOnly) {
                            ++run->skipped;
                            return;
                        }
                        // Counted and noted before the trial run is told apart, so a trial reports
                        // the same ids for records it would update.
                        ++run->updated;
                        run->ids << found->getString(ridKey);
                        if (!dryRun)
                            (void)db->update(found->getString(ridKey), *values);
                        return;
                    }
                    // With both "newonly" and "existingonly" set, every row ends up skipped: found
                    // ones above, the others here.
                    if (existingOnly) {
                        ++run->skipped;
                        return;
                    }
                    // A new id exists only once the record is stored, so a trial run counts new
                    // records without listing ids for them.
                    ++run->created;
                    if (dryRun)
                        return;
                    // Customer and folder come from the request and are put after the row's
                    // values, so that columns of those names do not decide where the record goes.
                    // "active" becomes 1 only if the row has not set it.
                    values->put(QStringLiteral("customer"), customer);
                    values->put(QStringLiteral("folder"), target);
                    values->putIfAbsent(QStringLiteral("active"), [] { return JsonValue(1); });
                    values->put(QStringLiteral("metadataDefinitions"), textList(definitions));
                    run->ids << db->create(klass, *values).getString(ridKey);
                };
            }
            // This must run after all the steps, since it needs the complete list of ids and the
            // final counts.
            s->runPaced(steps, [=] {
                // Records of the folder that the import did not name go as the document says.
                if (!dryRun && existing != QLatin1String("nothing")) {
                    // Looks at the target's own children of this class. If the folder holds a, b
                    // and c and the sheet updates a and b, only c is treated here.
                    for (const JsonObjectV2& record : db->children(klass, target)) {
                        const QString rid = record.getString(ridKey);
                        if (run->ids.contains(rid))
                            continue;
                        // Any word other than "nothing" and "delete" switches the record off; one
                        // that is already inactive is not written again.
                        if (existing == QLatin1String("delete"))
                            db->remove(rid);
                        else if (record.getInteger(QStringLiteral("active")) != 0)
                            (void)db->update(rid, JsonObjectV2::fromJsonString(QStringLiteral("{\"active\":0}")));
                    }
                }
                JsonObjectV2 result;
                result.put(QStringLiteral("rows"), run->rows);
                result.put(QStringLiteral("newRecords"), run->created);
                result.put(QStringLiteral("updatedRecords"), run->updated);
                result.put(QStringLiteral("skippedRecords"), run->skipped);
                result.put(QStringLiteral("message"),
                    dryRun ? QStringLiteral("Trial run: nothing was stored") : QStringLiteral("Import done"));
                result.put(QStringLiteral("ids"), textList(run->ids));
                reply(ok(result));
            });
        });
    // The file is a JSON list of records, created in the target folder (top level without one); the outcome goes
    // out after the reply, on the reply address.
    on("zv.json.importer.import", [db](const Call& call) {
        if (const auto refused = refuseCommon(call))
            return *refused;
        // Required because the ids and counts are pushed there; the reply itself carries none of
        // them.
        const QString replyAddress = call.text(QStringLiteral("replyAddress"));
        if (replyAddress.isEmpty())
            return missing(QStringLiteral("replyAddress"));
        const auto temp = call.server.tempFile(call.text(QStringLiteral("tempfileId")));
        if (!temp)
            return unavailable(QStringLiteral("No temporary file ") + call.text(QStringLiteral("tempfileId")));
        // Trimming lets a file that ends in a line break pass the bracket test.
        const QByteArray text = temp->content.trimmed();
        if (!text.startsWith('[') || !text.endsWith(']'))
            return error(QStringLiteral("Not a JSON list of records"));
        const QString target = call.text(QStringLiteral("targetId"));
        // An empty target is allowed and means the top level, but a folder that is named has to be
        // found.
        if (!target.isEmpty() && !recordOf(call, QStringLiteral("Folder"), target))
            return unavailable(QStringLiteral("No folder ") + target);
        const QString customer = call.text(QStringLiteral("customer"));
        const JsonObjectV2 list = JsonObjectV2::fromJsonUtf8(text);
        QStringList ids;
        qint64 skipped = 0;
        for (const JsonValue& entry : *list.toList()) {
            // One unsuitable entry does not stop the import: two objects and a number give "2
            // records imported, 1 skipped".
            if (!entry.isMapLike()) {
                ++skipped;
                continue;
            }
            JsonObjectV2 record = entry.toObject();
            // Each entry may name its own class. The customer is put afterwards from the request,
            // so the entry's own does not decide. The target folder is given to files and folders
            // alone; other classes are stored without it.
            const QString klass = record.getString(QStringLiteral("@class"), QStringLiteral("File"));
            record.put(QStringLiteral("customer"), customer);
            if (!target.isEmpty() && (klass == QLatin1String("File") || klass == QLatin1String("Folder")))
                record.put(QStringLiteral("folder"), target);
            ids << db->create(klass, record).getString(ridKey);
        }
        JsonObjectV2 payload;
        payload.put(
            QStringLiteral("message"), QStringLiteral("%1 records imported, %2 skipped").arg(ids.size()).arg(skipped));
        payload.put(QStringLiteral("ids"), textList(ids));
        // Customer and reply address form the end of the address: "c1" and "r7" give one ending in
        // ".c1.r7".
        const QString address
            = QStringLiteral("zv.json.importer.import.result.message.") + customer + QLatin1Char('.') + replyAddress;
        TestServer* s = &call.server;
        // A timer of 0 fires from the event loop, after this handler has returned its reply. The
        // text is made now and captured by value, as neither payload nor call can be relied on by
        // then. With the server as context object, the timer does not fire once the server is
        // destroyed.
        QTimer::singleShot(0, s, [s, address, body = payload.toUtf8()] {
            // Asked when the timer fires, not when the call came in; a withheld result is kept
            // with its address.
            if (s->withholdsJsonImportResults())
                s->keepWithheldPush(address, body);
            else
                s->push(address, body);
        });
        return ok();
    });
}

} // namespace TestServerHandlers
