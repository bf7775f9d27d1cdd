#include "pkg_melvane_api/services/platform/http_client.h"

#include "streamed_upload.h"

#include <QCoreApplication>
#include <QIODevice>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QUuid>

#include <memory>

namespace {

using Promise = std::shared_ptr<QPromise<HttpResponse>>;

Promise newPromise()
{
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    return promise;
}

thread_local QPointer<QNetworkAccessManager> s_network;

// A manager that the application deletes with its other children, after its own teardown, leaves a request still
// in flight (a poll, say) to its HTTP thread, which never frees it. Deleted before that teardown, it ends cleanly.
void dropGuiThreadNetwork()
{
    delete s_network.data();
}

// One manager per thread: its connections stay open between requests and its network thread starts once.
QNetworkAccessManager* threadNetwork()
{
    if (!s_network) {
        s_network = new QNetworkAccessManager();
        QThread* thread = QThread::currentThread();
        if (QCoreApplication* app = QCoreApplication::instance(); app && app->thread() == thread) {
            s_network->setParent(app);
            qAddPostRoutine(dropGuiThreadNetwork);
        } else {
            QObject::connect(
                thread, &QThread::finished, thread, [doomed = s_network] { delete doomed.data(); },
                Qt::DirectConnection);
        }
    }
    return s_network;
}

QNetworkRequest newRequest(const QUrl& url)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
    return request;
}

// The status line and headers; invalid (status 0) while none arrived.
HttpResponse head(QNetworkReply* reply)
{
    HttpResponse response;
    response.statusCode = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    response.reasonPhrase = reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    response.headers = reply->rawHeaderPairs();
    return response;
}

// Errors below 200 are those of the connection itself (refused, closed, timed out, proxy); from 200 on they
// only restate the status code of a complete answer.
bool brokeOff(QNetworkReply* reply)
{
    const int error = reply->error();
    return error > QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied;
}

void fail(const Promise& promise, QNetworkReply* reply)
{
    promise->setException(std::make_exception_ptr(HttpTransportException(reply->error(), reply->errorString())));
    promise->finish();
}

void complete(const Promise& promise, HttpResponse response)
{
    promise->addResult(std::move(response));
    promise->finish();
}

void settlePromise(const Promise& promise, HttpResponse response, const std::exception_ptr& error)
{
    if (error) {
        promise->setException(error);
        promise->finish();
    } else {
        complete(promise, std::move(response));
    }
}

// Settles a streamed GET once: with the answer (no body) or the error; whole when the body came complete.
using Settle = std::function<void(HttpResponse response, std::exception_ptr error, bool whole)>;

// Breaks the reply off once its announced or received size passes maxBytes (when not negative); the text says why.
std::shared_ptr<QString> limitSize(QNetworkAccessManager* network, QNetworkReply* reply, qint64 maxBytes)
{
    auto refused = std::make_shared<QString>();
    if (maxBytes < 0)
        return refused;
    const auto check = [reply, maxBytes, refused](qint64 size) {
        if (size <= maxBytes || !refused->isEmpty())
            return;
        *refused = QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes);
        reply->abort();
    };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, network,
        [reply, check] { check(reply->header(QNetworkRequest::ContentLengthHeader).toLongLong()); });
    QObject::connect(
        reply, &QNetworkReply::downloadProgress, network, [check](qint64 received, qint64) { check(received); });
    return refused;
}

// The whole answer read at the end, up to maxBytes.
QFuture<HttpResponse> collect(
    QNetworkAccessManager* network, QNetworkReply* reply, HttpClient::Progress onProgress, qint64 maxBytes)
{
    Promise promise = newPromise();
    const std::shared_ptr<QString> refused = limitSize(network, reply, maxBytes);
    if (onProgress) {
        // The reply ends with a (0, 0) that says nothing about the transfer.
        QObject::connect(reply, &QNetworkReply::uploadProgress, network,
            [onProgress = std::move(onProgress)](qint64 sent, qint64 total) {
                if (sent != 0 || total != 0)
                    onProgress(sent, total);
            });
    }
    QObject::connect(reply, &QNetworkReply::finished, network, [promise, reply, network, refused] {
        HttpResponse response = head(reply);
        if (!refused->isEmpty()) {
            promise->setException(
                std::make_exception_ptr(HttpTransportException(QNetworkReply::UnknownContentError, *refused)));
            promise->finish();
        } else if (response.statusCode == 0 || brokeOff(reply)) {
            fail(promise, reply);
        } else {
            response.body = reply->readAll();
            complete(promise, std::move(response));
        }
        reply->deleteLater();
    });
    return promise->future();
}

QByteArray quotedHeaderValue(const QString& text)
{
    QByteArray value = text.toUtf8();
    value.replace('\\', "\\\\");
    value.replace('"', "\\\"");
    value.replace('\r', ' ');
    value.replace('\n', ' ');
    return '"' + value + '"';
}

// The body of a GET handed to onChunk as it arrives; settle gets the answer without its body, or the error, once.
void startStreamed(const QUrl& url, HttpClient::HeadersHandler onHeaders, HttpClient::ChunkHandler onChunk,
    HttpClient::Progress onProgress, Settle settle)
{
    QNetworkAccessManager* network = threadNetwork();
    QNetworkReply* reply = network->get(newRequest(url));

    struct State
    {
        bool headSeen = false;
        bool stoppedAtHead = false;
        bool brokenByReceiver = false;
        qint64 received = 0;
    };
    auto state = std::make_shared<State>();

    // Returns false once the transfer is to end here.
    auto pass = [state, reply, onHeaders = std::move(onHeaders), onChunk = std::move(onChunk),
                    onProgress = std::move(onProgress)]() -> bool {
        if (state->stoppedAtHead || state->brokenByReceiver) {
            if (reply->isOpen())
                (void)reply->readAll(); // drained, or the reply would stall at its buffer size
            return false;
        }
        if (!state->headSeen) {
            if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 0)
                return true;
            state->headSeen = true;
            if (onHeaders && !onHeaders(head(reply))) {
                state->stoppedAtHead = true;
                return false;
            }
        }
        const QByteArray chunk = reply->readAll();
        if (chunk.isEmpty())
            return true;
        state->received += chunk.size();
        if (onChunk && !onChunk(chunk)) {
            state->brokenByReceiver = true;
            return false;
        }
        // Only the body that was taken counts: an answer turned down at its head reports nothing.
        if (onProgress) {
            const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
            onProgress(state->received, length.isValid() ? length.toLongLong() : -1);
        }
        return true;
    };

    // Keeps the reply's own buffer small: chunks leave it as they arrive.
    reply->setReadBufferSize(256 * 1024);
    QObject::connect(reply, &QNetworkReply::readyRead, network, [reply, state, pass] {
        // A receiver that cannot take more ends the transfer; an unwanted answer (its status says so, and the
        // reply reports that status itself) is drained to its end instead, as aborting it would report twice.
        if (!pass() && state->brokenByReceiver && reply->isRunning())
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, network, [settle = std::move(settle), reply, state, pass] {
        const bool going = pass();
        HttpResponse response = head(reply);
        if (state->stoppedAtHead) {
            settle(std::move(response), {}, false);
        } else if (state->brokenByReceiver) {
            settle({},
                std::make_exception_ptr(HttpTransportException(
                    QNetworkReply::OperationCanceledError, QStringLiteral("The transfer was broken off"))),
                false);
        } else if (!going || response.statusCode == 0 || brokeOff(reply)) {
            settle({}, std::make_exception_ptr(HttpTransportException(reply->error(), reply->errorString())), false);
        } else if (const qint64 announced = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong();
                   announced > 0 && reply->rawHeader("Content-Encoding").isEmpty() && state->received != announced) {
            settle({},
                std::make_exception_ptr(HttpTransportException(QNetworkReply::RemoteHostClosedError,
                    QStringLiteral("The answer ended after %1 of %2 bytes").arg(state->received).arg(announced))),
                false);
        } else {
            settle(std::move(response), {}, true);
        }
        reply->deleteLater();
    });
}

} // namespace

namespace HttpClient {

QUrl rawUrl(const QString& text)
{
    return QUrl::fromEncoded(text.toUtf8(), QUrl::TolerantMode);
}

QFuture<HttpResponse> get(const QUrl& url, qint64 maxBytes)
{
    QNetworkAccessManager* network = threadNetwork();
    return collect(network, network->get(newRequest(url)), {}, maxBytes);
}

QFuture<HttpResponse> postEmpty(const QUrl& url, qint64 maxBytes)
{
    QNetworkAccessManager* network = threadNetwork();
    return collect(network, network->post(newRequest(url), QByteArray()), {}, maxBytes);
}

QFuture<HttpResponse> postForm(const QUrl& url, const QByteArray& body, qint64 maxBytes)
{
    QNetworkAccessManager* network = threadNetwork();
    QNetworkRequest request = newRequest(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return collect(network, network->post(request, body), {}, maxBytes);
}

QFuture<HttpResponse> postMultipart(const QUrl& url, const FilePart& file, Progress onProgress, qint64 maxBytes)
{
    const QByteArray boundary = "carvelle-" + QUuid::createUuid().toByteArray(QUuid::Id128);
    const QByteArray head = "--" + boundary + "\r\nContent-Disposition: form-data; name="
        + quotedHeaderValue(file.fieldName) + "; filename=" + quotedHeaderValue(file.fileName) + "\r\nContent-Type: "
        + file.contentType + "\r\nContent-Length: " + QByteArray::number(file.length) + "\r\n\r\n";
    const QByteArray tail = "\r\n--" + boundary + "--\r\n";
    std::unique_ptr<QIODevice> device(file.device);
    device->setParent(nullptr);

    // The transfer runs on a thread of its own; its signals come back to an object on the caller's thread, which
    // completes the future there.
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("HTTP upload"));
    device->moveToThread(thread);
    auto* upload = new StreamedUpload(url, { { "Content-Type", "multipart/form-data; boundary=\"" + boundary + '"' } },
        head, std::move(device), file.length, tail, maxBytes);
    upload->moveToThread(thread);
    auto* home = new QObject();
    Promise promise = newPromise();
    const auto end = [thread, upload, home] {
        upload->disconnect(home);
        QMetaObject::invokeMethod(upload, [upload] {
            delete upload;
            QThread::currentThread()->quit();
        });
        home->deleteLater();
    };
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    if (onProgress)
        QObject::connect(upload, &StreamedUpload::progressed, home, std::move(onProgress));
    QObject::connect(upload, &StreamedUpload::answered, home, [promise, end](const HttpResponse& response) {
        complete(promise, response);
        end();
    });
    QObject::connect(upload, &StreamedUpload::failed, home, [promise, end](int error, const QString& text) {
        promise->setException(
            std::make_exception_ptr(HttpTransportException(static_cast<QNetworkReply::NetworkError>(error), text)));
        promise->finish();
        end();
    });
    thread->start();
    QMetaObject::invokeMethod(upload, &StreamedUpload::start, Qt::QueuedConnection);
    return promise->future();
}

QFuture<HttpResponse> getStreamed(const QUrl& url, HeadersHandler onHeaders, ChunkHandler onChunk, Progress onProgress)
{
    Promise promise = newPromise();
    startStreamed(url, std::move(onHeaders), std::move(onChunk), std::move(onProgress),
        [promise](HttpResponse response, std::exception_ptr error, bool) {
            settlePromise(promise, std::move(response), error);
        });
    return promise->future();
}

QFuture<HttpResponse> getStreamedOffThread(
    const QUrl& url, HeadersHandler onHeaders, ChunkHandler onChunk, EndHandler onEnd, Progress onProgress)
{
    Promise promise = newPromise();
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("HTTP download"));
    // Receives progress and the end on the caller's thread; the transfer's thread posts the end last, so no
    // progress comes after it.
    auto* home = new QObject();
    auto* worker = new QObject();
    worker->moveToThread(thread);
    QObject::connect(
        thread, &QThread::finished, worker, [worker] { delete worker; }, Qt::DirectConnection);
    QObject::connect(thread, &QThread::finished, thread, &QObject::deleteLater);

    Progress relay;
    if (onProgress) {
        relay = [home, onProgress = std::move(onProgress)](qint64 done, qint64 total) {
            QMetaObject::invokeMethod(home, [onProgress, done, total] { onProgress(done, total); });
        };
    }
    const auto settle
        = [promise, home, onEnd = std::move(onEnd)](HttpResponse response, std::exception_ptr error, bool whole) {
              if (!error && whole && onEnd) {
                  if (const QString why = onEnd(); !why.isEmpty())
                      error = std::make_exception_ptr(HttpTransportException(QNetworkReply::UnknownContentError, why));
              }
              QMetaObject::invokeMethod(home, [promise, home, response = std::move(response), error]() mutable {
                  settlePromise(promise, std::move(response), error);
                  delete home;
              });
              QThread::currentThread()->quit();
          };
    QObject::connect(thread, &QThread::started, worker,
        [url, onHeaders = std::move(onHeaders), onChunk = std::move(onChunk), relay, settle]() mutable {
            startStreamed(url, std::move(onHeaders), std::move(onChunk), std::move(relay), std::move(settle));
        });
    thread->start();
    return promise->future();
}

} // namespace HttpClient
