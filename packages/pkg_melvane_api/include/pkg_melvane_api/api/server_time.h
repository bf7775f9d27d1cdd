#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class ServerTimeGetServerTimeParameters : public Parameters
{
    MELVANE_PARAMETERS(ServerTimeGetServerTimeParameters)
};

class ServerTimeGetServerTimeResult : public Result
{
    MELVANE_RESULT(ServerTimeGetServerTimeResult)
    MELVANE_RESULT_TEXT(time)
};

class ServerTimeTimeMessagePayload : public Result
{
    MELVANE_RESULT(ServerTimeTimeMessagePayload)
    MELVANE_RESULT_TEXT(time)
};

// The server's clock.
class _ServerTime
{
    MELVANE_SUB_API(_ServerTime)
    MELVANE_CALL(ServerTime, GetServerTime)
    MELVANE_PUSH(Time, ServerTimeTimeMessagePayload, "zv.server.time.time")
};
