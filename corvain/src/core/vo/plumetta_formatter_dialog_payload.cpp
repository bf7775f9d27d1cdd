/*
 * Writes the payload as JSON text, with each record turned into its own JSON object in one list.
 */
#include "core/vo/plumetta_formatter_dialog_payload.h"

QString PlumettaFormatterDialogPayload::toString() const
{
    auto list = std::make_shared<JsonList>();
    for (DatabaseObject record : records)
        list->append(JsonValue(record.toJson()));
    JsonObjectV2 json;
    json.put(QStringLiteral("callerId"), callerId);
    json.put(QStringLiteral("records"), list);
    return json.toString();
}
