#include "pkg_melvane_api/api/system_routines.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_SystemRoutines)

QFuture<SystemRoutinesLogClientExceptionResult> _SystemRoutines::LogClientException(
    const SystemRoutinesLogClientExceptionParameters& parameters)
{
    // Always by REST, also while the bus is connected.
    return Melvane::_vertxRequest(QStringLiteral("zv.system.routines.log.client.exception"), parameters,
        SystemRoutinesLogClientExceptionResult(), true);
}
