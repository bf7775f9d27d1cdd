#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QString>

// The stand-in reply of a request that did not reach the server, or whose answer could not come back, because the
// connection was down: a failed reply whose "unreached" is true. The client makes it itself; the connection banner
// tells the user of the outage, so such failures are not reported call by call, except those of requests that were
// sent: whether the server carried them out is not known.
namespace UnreachedReply {

[[nodiscard]] JsonObjectV2 make(const QString& text);
[[nodiscard]] bool isUnreached(const JsonObjectV2& reply);
// An unreached reply of a request that was sent: the server may have carried it out before the connection went.
[[nodiscard]] JsonObjectV2 makeLost(const QString& text);
[[nodiscard]] bool isLost(const JsonObjectV2& reply);

} // namespace UnreachedReply
