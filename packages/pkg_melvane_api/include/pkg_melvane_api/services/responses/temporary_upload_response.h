#pragma once

#include "pkg_melvane_api/services/responses/tempfile_upload_response.h"

// The server's answer to a loose temporary upload: where the server keeps the file for later server calls.
class TemporaryUploadResponse : public TempfileUploadResponse
{
public:
    using TempfileUploadResponse::TempfileUploadResponse;

    [[nodiscard]] QString tempfileId() const { return textOf(QStringLiteral("tempfileId")); }
    [[nodiscard]] QString tempfileExtension() const { return textOf(QStringLiteral("tempfileExtension")); }
};
