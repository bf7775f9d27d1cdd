/*
 * Sends the typed disk space request to its fixed address through Melvane::_vertxRequest and hands
 * back the future of the result.
 */
#include "pkg_melvane_api/api/server_diskspace.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ServerDiskspace)

QFuture<ServerDiskspaceDiskspaceResult> _ServerDiskspace::GetDiskspace(
    const ServerDiskspaceDiskspaceParameters& parameters)
{
    return Melvane::_vertxRequest(
        QStringLiteral("zv.server.diskspace.getdiskspace"), parameters, ServerDiskspaceDiskspaceResult());
}
