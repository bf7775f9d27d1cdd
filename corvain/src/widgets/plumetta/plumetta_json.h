#pragma once

#include "pkg_core/vo/json_value.h"

#include <QStringList>

#include <memory>

// A list of texts as one JSON list value, for record fields such as "userGroups" and "metadataDefinitions".
[[nodiscard]] inline JsonValue textListValue(const QStringList& texts)
{
    auto list = std::make_shared<JsonList>();
    for (const QString& text : texts)
        list->append(JsonValue(text));
    return JsonValue(list);
}
