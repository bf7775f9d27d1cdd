/*
 * Builds and recognises failed replies for requests that got no answer, told apart from other
 * failures by flags beside the error text.
 */
#include "pkg_melvane_api/io/unreached_reply.h"

#include "pkg_melvane_api/io/vertx_event_bus.h"

namespace {

const QString unreachedKey = QStringLiteral("unreached");
const QString lostKey = QStringLiteral("lost");

} // namespace

namespace UnreachedReply {

JsonObjectV2 make(const QString& text)
{
    JsonObjectV2 reply = VertxEventBus::failedReply(text);
    reply.put(unreachedKey, true);
    return reply;
}

bool isUnreached(const JsonObjectV2& reply)
{
    return reply.getBoolean(unreachedKey);
}

// Carries both flags, so a lost reply also passes isUnreached().
JsonObjectV2 makeLost(const QString& text)
{
    JsonObjectV2 reply = make(text);
    reply.put(lostKey, true);
    return reply;
}

// The lost flag alone is not enough.
bool isLost(const JsonObjectV2& reply)
{
    return isUnreached(reply) && reply.getBoolean(lostKey);
}

} // namespace UnreachedReply
