#pragma once

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QString>

// The ids of the session's user and customer that server calls send, read when the call is made; empty before
// a user model is registered.
namespace SessionIds {

inline QString customerId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

inline QString userId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->userId() : QString();
}

// The name the chat room writes with the user's messages.
inline QString userName()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->userName() : QString();
}

} // namespace SessionIds
