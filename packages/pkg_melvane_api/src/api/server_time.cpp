/*
 * Binds GetServerTime of the _ServerTime singleton to its server address.
 */
#include "pkg_melvane_api/api/server_time.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ServerTime)

MELVANE_CALL_AT(_ServerTime, ServerTime, GetServerTime, "zv.server.time.get.server.time")
