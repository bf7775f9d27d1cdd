#include "pkg_melvane_api/services/responses/tempfile_upload_response.h"

TempfileUploadResponse::TempfileUploadResponse(const JsonObjectV2& answer)
{
    // An answer that is not an object (a list, a scalar) leaves the response empty.
    if (answer.heldMap())
        addAll(answer);
}

QString TempfileUploadResponse::textOf(const QString& key) const
{
    const JsonValue value = (*this)[key];
    return value.isNull() ? QStringLiteral("null") : value.textForm();
}
