#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QString>

// What the JSON import application is opened with: {"context": the record id of the target folder}.
class ZVJsonImportAppPayload
{
public:
    ZVJsonImportAppPayload() = default;
    explicit ZVJsonImportAppPayload(const QString& context) { m_json.put(QStringLiteral("context"), context); }

    // An empty text, or one that is no JSON object, gives an empty payload.
    [[nodiscard]] static ZVJsonImportAppPayload fromString(const QString& text)
    {
        ZVJsonImportAppPayload payload;
        if (text.trimmed().isEmpty())
            return payload;
        const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(text);
        if (parsed.heldValue().isMapLike())
            payload.m_json.addAll(parsed);
        return payload;
    }

    // "" when missing.
    [[nodiscard]] QString context() const { return m_json.getString(QStringLiteral("context")); }
    [[nodiscard]] QString toString() const { return m_json.toString(); }

private:
    JsonObjectV2 m_json;
};
