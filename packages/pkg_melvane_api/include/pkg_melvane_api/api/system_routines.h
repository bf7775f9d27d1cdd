#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class SystemRoutinesLogClientExceptionParameters : public Parameters
{
    MELVANE_PARAMETERS(SystemRoutinesLogClientExceptionParameters)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(message)
};

class SystemRoutinesLogClientExceptionResult : public Result
{
    MELVANE_RESULT(SystemRoutinesLogClientExceptionResult)
};

// Not a call: published as GenericParameters, it asks one server node to collect its garbage.
class SystemRoutinesDoSystemGcParameters : public Parameters
{
    MELVANE_PARAMETERS(SystemRoutinesDoSystemGcParameters)
    MELVANE_PARAMETER(host)
};

// Client errors into the server's log.
class _SystemRoutines
{
    MELVANE_SUB_API(_SystemRoutines)
    MELVANE_CALL(SystemRoutines, LogClientException)
};
