#pragma once

#include "pkg_melvane_api/services/responses/http_response.h"

#include <QFuture>

// The server's API level; the client's own is 1.
class ApiVersionService
{
public:
    static constexpr int clientApiLevel = 1;
    [[nodiscard]] static QFuture<HttpResponse> getApiVersion();
};
