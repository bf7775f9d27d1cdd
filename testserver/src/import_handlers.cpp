#include "handlers.h"

#include <QTimer>

namespace TestServerHandlers {

namespace {

const QString ridKey = QStringLiteral("@rid");

struct Sheet
{
    QStringList columns;
    QList<QStringList> rows;
};

QList<QStringList> rowsOf(const JsonValue& value)
{
    QList<QStringList> rows;
    if (!value.isList())
        return rows;
    for (const JsonValue& row : *value.toList()) {
        QStringList cells;
        if (row.isList()) {
            for (const JsonValue& cell : *row.toList())
                cells << (cell.isString() ? cell.toText() : cell.textForm());
        }
        rows << cells;
    }
    return rows;
}

// A temporary file read as a spreadsheet: the rows of the stored spreadsheet it was made from, or its text as
// lines of cells separated by ";", the first line naming the columns.
std::optional<Sheet> sheetOf(const Call& call, const TestTempFile& temp)
{
    if (!temp.sourceRecord.isEmpty()) {
        const auto source = call.server.records().record(temp.sourceRecord);
        if (!source || !(*source)[QStringLiteral("columns")].isList())
            return std::nullopt;
        return Sheet { source->getStrings(QStringLiteral("columns")), rowsOf((*source)[QStringLiteral("rows")]) };
    }
    const QStringList lines = QString::fromUtf8(temp.content).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.isEmpty())
        return std::nullopt;
    Sheet sheet { lines.first().split(QLatin1Char(';')), {} };
    for (const QString& line : lines.mid(1))
        sheet.rows << line.split(QLatin1Char(';'));
    return sheet;
}

// The spreadsheet of the request's temporary file, or the reply that refuses the call.
std::pair<std::optional<Sheet>, QByteArray> requiredSheet(const Call& call)
{
    const auto temp = call.server.tempFile(call.text(QStringLiteral("tempfileId")));
    if (!temp)
        return { std::nullopt,
            unavailable(QStringLiteral("No temporary file ") + call.text(QStringLiteral("tempfileId"))) };
    auto sheet = sheetOf(call, *temp);
    if (!sheet)
        return { std::nullopt, error(QStringLiteral("Not a spreadsheet")) };
    return { sheet, {} };
}

std::optional<QByteArray> refuseCommon(const Call& call)
{
    for (const char* key : { "customer", "tempfileId", "sessionId" }) {
        if (!call.has(QString::fromLatin1(key)))
            return missing(QString::fromLatin1(key));
    }
    if (!call.mayUse(call.text(QStringLiteral("customer"))))
        return denied(call.text(QStringLiteral("customer")));
    return std::nullopt;
}

} // namespace

void installImportHandlers(TestServer& server)
{
    RecordDatabase* db = &server.records();
    const auto on = [&server](const char* address, std::function<QByteArray(const Call&)> handler) {
        TestServerHandlers::on(server, address, std::move(handler));
    };

    on("zv.spreadsheet.processor.get.columns", [](const Call& call) {
        const QString rid = call.text(QStringLiteral("file"));
        const auto file = recordOf(call, QStringLiteral("File"), rid);
        if (!file)
            return rid.isEmpty() ? missing(QStringLiteral("file")) : unavailable(QStringLiteral("No file ") + rid);
        if (!(*file)[QStringLiteral("columns")].isList())
            return error(QStringLiteral("Not a spreadsheet: ") + file->getString(QStringLiteral("name")));
        // The columns are named by the given row: 0 is the header, further rows name them by their cells.
        const qint64 row = call.body.getInteger(QStringLiteral("row"));
        const QList<QStringList> rows = rowsOf((*file)[QStringLiteral("rows")]);
        if (row < 0 || row > rows.size())
            return error(QStringLiteral("No row %1").arg(row));
        JsonObjectV2 result;
        result.put(QStringLiteral("columns"),
            textList(row == 0 ? file->getStrings(QStringLiteral("columns")) : rows.at(row - 1)));
        return ok(result);
    });
    on("zv.spreadsheet.processor.get.row.samples", [](const Call& call) {
        if (const auto refused = refuseCommon(call))
            return *refused;
        const auto [sheet, refused] = requiredSheet(call);
        if (!sheet)
            return refused;
        const qint64 wanted = call.body.getInteger(QStringLiteral("rows"));
        auto rows = std::make_shared<JsonList>();
        rows->append(textList(sheet->columns));
        for (const QStringList& row : sheet->rows.mid(0, std::max<qint64>(0, wanted - 1)))
            rows->append(textList(row));
        JsonObjectV2 result;
        result.put(QStringLiteral("rows"), JsonValue(rows));
        return ok(result);
    });
    // Rows become file records in the target folder: a row whose key matches a record's key field updates it, the
    // others create records; a trial run only counts.
    on("zv.spreadsheet.processor.import", [db](const Call& call) {
        if (const auto refused = refuseCommon(call))
            return *refused;
        const auto definition
            = recordOf(call, QStringLiteral("ImportDefinition"), call.text(QStringLiteral("importDefinition")));
        if (!definition)
            return unavailable(QStringLiteral("No import definition ") + call.text(QStringLiteral("importDefinition")));
        const QString target = call.text(QStringLiteral("targetId"));
        if (!recordOf(call, QStringLiteral("Folder"), target))
            return unavailable(QStringLiteral("No folder ") + target);
        const auto [sheet, refused] = requiredSheet(call);
        if (!sheet)
            return refused;

        const JsonObjectV2 mapping = definition->getJsonObject(QStringLiteral("mapping"));
        const QString keyColumn = definition->getString(QStringLiteral("keyField"));
        const QString keyField = mapping.getString(keyColumn);
        const bool dryRun = call.body.getBoolean(QStringLiteral("dryRun"));
        const QString channel = call.text(QStringLiteral("talkBackAddress"));
        const QString customer = call.text(QStringLiteral("customer"));
        qint64 created = 0;
        qint64 updated = 0;
        qint64 skipped = 0;
        QStringList ids;
        for (qsizetype i = 0; i < sheet->rows.size(); ++i) {
            const QStringList& row = sheet->rows.at(i);
            JsonObjectV2 fields;
            for (qsizetype c = 0; c < sheet->columns.size() && c < row.size(); ++c) {
                const QString field = mapping.getString(sheet->columns.at(c));
                if (!field.isEmpty())
                    fields.put(field, row.at(c));
            }
            const QString key = fields.getString(keyField);
            if (!channel.isEmpty())
                call.server.talkBack(
                    customer, channel, QStringLiteral("Row %1 of %2").arg(i + 1).arg(sheet->rows.size()));
            if (key.isEmpty()) {
                ++skipped;
                continue;
            }
            const auto existing = db->first(QStringLiteral("File"), [&](const JsonObjectV2& file) {
                return RecordDatabase::parentOf(file) == target && file.getString(keyField) == key;
            });
            if (existing) {
                ++updated;
                ids << existing->getString(ridKey);
                if (!dryRun)
                    (void)db->update(existing->getString(ridKey), fields);
                continue;
            }
            ++created;
            if (dryRun)
                continue;
            fields.put(QStringLiteral("customer"), customer);
            fields.put(QStringLiteral("folder"), target);
            if (fields.getString(QStringLiteral("name")).isEmpty())
                fields.put(QStringLiteral("name"), key);
            ids << db->create(QStringLiteral("File"), fields).getString(ridKey);
        }
        JsonObjectV2 result;
        result.put(QStringLiteral("rows"), qint64(sheet->rows.size()));
        result.put(QStringLiteral("newRecords"), created);
        result.put(QStringLiteral("updatedRecords"), updated);
        result.put(QStringLiteral("skippedRecords"), skipped);
        result.put(QStringLiteral("message"),
            dryRun ? QStringLiteral("Trial run: nothing was stored") : QStringLiteral("Import done"));
        result.put(QStringLiteral("ids"), textList(ids));
        return ok(result);
    });
    // The file is a JSON list of records, created in the target folder (top level without one); the outcome goes
    // out after the reply, on the reply address.
    on("zv.json.importer.import", [db](const Call& call) {
        if (const auto refused = refuseCommon(call))
            return *refused;
        const QString replyAddress = call.text(QStringLiteral("replyAddress"));
        if (replyAddress.isEmpty())
            return missing(QStringLiteral("replyAddress"));
        const auto temp = call.server.tempFile(call.text(QStringLiteral("tempfileId")));
        if (!temp)
            return unavailable(QStringLiteral("No temporary file ") + call.text(QStringLiteral("tempfileId")));
        const QByteArray text = temp->content.trimmed();
        if (!text.startsWith('[') || !text.endsWith(']'))
            return error(QStringLiteral("Not a JSON list of records"));
        const QString target = call.text(QStringLiteral("targetId"));
        if (!target.isEmpty() && !recordOf(call, QStringLiteral("Folder"), target))
            return unavailable(QStringLiteral("No folder ") + target);
        const QString customer = call.text(QStringLiteral("customer"));
        const JsonObjectV2 list = JsonObjectV2::fromJsonUtf8(text);
        QStringList ids;
        qint64 skipped = 0;
        for (const JsonValue& entry : *list.toList()) {
            if (!entry.isMapLike()) {
                ++skipped;
                continue;
            }
            JsonObjectV2 record = entry.toObject();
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
        const QString address
            = QStringLiteral("zv.json.importer.import.result.message.") + customer + QLatin1Char('.') + replyAddress;
        TestServer* s = &call.server;
        QTimer::singleShot(0, s, [s, address, body = payload.toUtf8()] { s->push(address, body); });
        return ok();
    });
}

} // namespace TestServerHandlers
