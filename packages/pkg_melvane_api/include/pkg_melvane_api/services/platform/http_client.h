#pragma once

#include "pkg_melvane_api/services/responses/http_response.h"

#include <QFuture>
#include <QUrl>

// One short-lived HTTP/1.1 exchange per call (HTTP/1.1 keeps the reason phrase). The future completes with any
// answer the server gives and fails with HttpTransportException when there is none.
namespace HttpClient {

// The text taken as it stands: Base64 characters in a path are not escaped again.
[[nodiscard]] QUrl rawUrl(const QString& text);

[[nodiscard]] QFuture<HttpResponse> get(const QUrl& url);
[[nodiscard]] QFuture<HttpResponse> postEmpty(const QUrl& url);
// body is an already encoded application/x-www-form-urlencoded form.
[[nodiscard]] QFuture<HttpResponse> postForm(const QUrl& url, const QByteArray& body);

} // namespace HttpClient
