/*
 * Turns a list of texts into one JSON list value, keeping order and duplicates.
 */
#include "core/vo/batch_record_parameters.h"

JsonValue ZVBatchIdsParameters::textList(const QStringList& texts)
{
    auto list = std::make_shared<JsonList>();
    for (const QString& text : texts)
        list->append(JsonValue(text));
    return JsonValue(list);
}
