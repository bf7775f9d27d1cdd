#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class ServerDiskspaceDiskspaceParameters : public Parameters
{
    MELVANE_PARAMETERS(ServerDiskspaceDiskspaceParameters)
};

class ServerDiskspaceDiskspaceResult : public Result
{
    MELVANE_RESULT(ServerDiskspaceDiskspaceResult)
    MELVANE_RESULT_TEXT(serverName)
    MELVANE_RESULT_TEXT(time)
    MELVANE_RESULT_TEXT(diskspace)
};

class ServerDiskspaceDiskspacePayload : public Result
{
    MELVANE_RESULT(ServerDiskspaceDiskspacePayload)
    MELVANE_RESULT_TEXT(serverName)
    MELVANE_RESULT_TEXT(time)
    MELVANE_RESULT_TEXT(diskspace)
};

// The server's disk space; an answer reads like a push.
class _ServerDiskspace
{
    MELVANE_SUB_API(_ServerDiskspace)
    [[nodiscard]] QFuture<ServerDiskspaceDiskspaceResult> GetDiskspace(
        const ServerDiskspaceDiskspaceParameters& parameters);
    MELVANE_PUSH(Diskspace, ServerDiskspaceDiskspacePayload, "zv.server.diskspace.diskspace")
};
