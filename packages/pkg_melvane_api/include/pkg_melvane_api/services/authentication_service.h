#pragma once

#include "pkg_melvane_api/services/responses/http_response.h"

#include <QFuture>
#include <QString>

// Login and password reset over plain HTTP; the caller judges the raw answer.
class AuthenticationService
{
public:
    [[nodiscard]] static QFuture<HttpResponse> doLogin(const QString& userName, const QString& password);
    [[nodiscard]] static QFuture<HttpResponse> doResetPassword(
        const QString& userName, const QString& email, const QString& locale);

    // A credential as it goes into a path: percent-encoded as a URI component, then Base64 (may hold "+", "/", "=").
    [[nodiscard]] static QString encodeCredential(const QString& value);
    // The configured base URL and a relative path joined by one "/".
    [[nodiscard]] static QString requestUrl(const QString& path);
};
