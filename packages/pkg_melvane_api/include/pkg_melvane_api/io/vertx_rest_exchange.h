#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

// One call over the REST endpoint: a form POST to the REST URL + "/rest/" + session id. The future gives the reply
// object ({"status", "result"}); a body that is not JSON gives an empty object, and a POST without any answer a
// failed reply made here (its text never holds the session id).
class VertxRestExchange
{
public:
    // One reply of the event bus; an answer past this size fails like a POST without an answer.
    static constexpr qint64 maxAnswerBytes = 16 * 1024 * 1024;

    [[nodiscard]] static QFuture<JsonObjectV2> post(const QString& address, const JsonObjectV2& parameters);
    // The same under another session's id than the user's, for that session's own business; it tells the
    // connection nothing of whether the server answered.
    [[nodiscard]] static QFuture<JsonObjectV2> postAs(
        const QString& sessionId, const QString& address, const JsonObjectV2& parameters);
    // "address=...&data=base64%3A...", escaped by hand: a "+" of the Base64 text must reach the server as "%2B".
    [[nodiscard]] static QByteArray formBody(const QString& address, const JsonObjectV2& parameters);
    [[nodiscard]] static QString url(const QString& sessionId);
    [[nodiscard]] static QString url();
};
