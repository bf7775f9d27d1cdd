#pragma once

#include "pkg_core/vo/json_object_v2.h"

// The server's answer to an upload into a record, with "path" set to the uploaded local path.
class TempfileUploadResponse : public JsonObjectV2
{
public:
    TempfileUploadResponse() = default;
    explicit TempfileUploadResponse(const JsonObjectV2& answer);

    // The text form of the value under the key; "null" when it is missing.
    [[nodiscard]] QString path() const { return textOf(QStringLiteral("path")); }

protected:
    [[nodiscard]] QString textOf(const QString& key) const;
};
