#pragma once

#include "pkg_melvane_api/services/responses/http_response.h"

#include <QByteArray>
#include <QFuture>
#include <QString>
#include <QUrl>

#include <functional>

class QIODevice;

// One short-lived HTTP/1.1 exchange per call (HTTP/1.1 keeps the reason phrase). The future completes with any
// answer the server gives and fails with HttpTransportException when there is none, or when the connection broke
// before the whole answer arrived.
namespace HttpClient {

// Bytes sent (or received) so far and the total; the total is -1 while it is not known.
using Progress = std::function<void(qint64 done, qint64 total)>;

// The text taken as it stands: Base64 characters in a path are not escaped again.
[[nodiscard]] QUrl rawUrl(const QString& text);

// The most an answer read whole may hold unless the caller names its own limit. An answer that announces more,
// or sends more, is broken off and the future fails with HttpTransportException.
constexpr qint64 maxAnswerBytes = 64 * 1024 * 1024;
// The most a configuration file (definitions, labels) may hold.
constexpr qint64 maxConfigurationBytes = 8 * 1024 * 1024;

[[nodiscard]] QFuture<HttpResponse> get(const QUrl& url, qint64 maxBytes = maxAnswerBytes);
[[nodiscard]] QFuture<HttpResponse> postEmpty(const QUrl& url, qint64 maxBytes = maxAnswerBytes);
// body is an already encoded application/x-www-form-urlencoded form.
[[nodiscard]] QFuture<HttpResponse> postForm(const QUrl& url, const QByteArray& body, qint64 maxBytes = maxAnswerBytes);

// One file part of a multipart/form-data POST, streamed from the device; its length is announced up front.
struct FilePart
{
    QString fieldName;
    QString fileName;
    QByteArray contentType;
    QIODevice* device = nullptr; // open for reading, not sequential; the exchange takes it over
    qint64 length = 0;
};
[[nodiscard]] QFuture<HttpResponse> postMultipart(
    const QUrl& url, const FilePart& file, Progress onProgress = {}, qint64 maxBytes = maxAnswerBytes);

// Called once with the answer's status line and headers before any chunk; returning false stops the transfer
// (the future then completes with that answer).
using HeadersHandler = std::function<bool(const HttpResponse& head)>;
// Called for each chunk of the body as it arrives; returning false breaks the transfer off (the future then fails).
using ChunkHandler = std::function<bool(const QByteArray& chunk)>;
// A GET whose body is handed on in chunks and never held whole; the response of the future has no body.
[[nodiscard]] QFuture<HttpResponse> getStreamed(
    const QUrl& url, HeadersHandler onHeaders, ChunkHandler onChunk, Progress onProgress = {});

// Called once after the last chunk of a complete answer; a text that is not empty fails the transfer all the same
// (a file that could not be flushed to disk, say).
using EndHandler = std::function<QString()>;
// As getStreamed, but the transfer and its three handlers run on a thread of their own, so that writing the body
// and flushing it at the end never hold up the caller's thread. Progress and the future's end come back to the
// caller's thread, which must run its event loop; no progress comes after the end.
[[nodiscard]] QFuture<HttpResponse> getStreamedOffThread(
    const QUrl& url, HeadersHandler onHeaders, ChunkHandler onChunk, EndHandler onEnd, Progress onProgress = {});

} // namespace HttpClient
