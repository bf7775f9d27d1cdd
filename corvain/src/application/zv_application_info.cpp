/*
 * Copies a launch description under a new identifier and turns it into a keyed map, from which
 * both the JSON object and the text form are made, so a key added to that map shows up in both.
 */
#include "application/zv_application_info.h"

ZVApplicationInfo ZVApplicationInfo::copyWith(const QString& newComponentId) const
{
    // Each field is named by hand: one added to the struct but not here would silently fall back
    // to its default in the copy.
    return ZVApplicationInfo { .parentId = parentId,
        .componentRef = {},
        .componentId = newComponentId,
        .componentTag = componentTag,
        .componentUnique = componentUnique,
        .payload = payload,
        .pushValue = pushValue,
        .modal = modal,
        .fullWidth = fullWidth,
        .ignorePayload = ignorePayload,
        .requestEditNext = false };
}

JsonMapPtr ZVApplicationInfo::toMap() const
{
    // A missing parent becomes null, while a parent that is present but empty stays an empty text,
    // so readers can tell the two apart.
    return std::make_shared<JsonMap>(std::initializer_list<JsonMap::Entry> {
        { QStringLiteral("parentId"), parentId ? JsonValue(*parentId) : JsonValue() },
        { QStringLiteral("componentRef"), componentRef },
        { QStringLiteral("componentId"), componentId },
        { QStringLiteral("componentTag"), componentTag },
        { QStringLiteral("componentUnique"), componentUnique },
        { QStringLiteral("payload"), payload },
        { QStringLiteral("modal"), modal },
        { QStringLiteral("fullWidth"), fullWidth },
        { QStringLiteral("ignorePayload"), ignorePayload },
        { QStringLiteral("requestEditNext"), requestEditNext },
        { QStringLiteral("childApp"), JsonValue() },
        { QStringLiteral("pushValue"), pushValue },
    });
}

JsonObjectV2 ZVApplicationInfo::toJson() const
{
    return JsonObjectV2::fromMap(JsonValue(toMap()));
}

QString ZVApplicationInfo::toString() const
{
    return JsonValue(toMap()).textForm();
}
