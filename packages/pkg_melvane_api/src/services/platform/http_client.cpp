#include "pkg_melvane_api/services/platform/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPromise>

#include <memory>

namespace {

enum class Method { Get, PostEmpty, PostForm };

QFuture<HttpResponse> exchange(Method method, const QUrl& url, const QByteArray& body)
{
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    QFuture<HttpResponse> future = promise->future();

    auto* network = new QNetworkAccessManager();
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    QNetworkReply* reply = nullptr;
    switch (method) {
    case Method::Get:
        reply = network->get(request);
        break;
    case Method::PostEmpty:
        reply = network->post(request, QByteArray());
        break;
    case Method::PostForm:
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
        reply = network->post(request, body);
        break;
    }
    QObject::connect(reply, &QNetworkReply::finished, network, [promise, reply, network] {
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        if (!status.isValid()) {
            promise->setException(std::make_exception_ptr(HttpTransportException(reply->error(), reply->errorString())));
        } else {
            HttpResponse response;
            response.statusCode = status.toInt();
            response.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
            response.headers = reply->rawHeaderPairs();
            response.body = reply->readAll();
            promise->addResult(std::move(response));
        }
        promise->finish();
        reply->deleteLater();
        network->deleteLater();
    });
    return future;
}

} // namespace

namespace HttpClient {

QUrl rawUrl(const QString& text)
{
    return QUrl::fromEncoded(text.toUtf8(), QUrl::TolerantMode);
}

QFuture<HttpResponse> get(const QUrl& url)
{
    return exchange(Method::Get, url, {});
}

QFuture<HttpResponse> postEmpty(const QUrl& url)
{
    return exchange(Method::PostEmpty, url, {});
}

QFuture<HttpResponse> postForm(const QUrl& url, const QByteArray& body)
{
    return exchange(Method::PostForm, url, body);
}

} // namespace HttpClient
