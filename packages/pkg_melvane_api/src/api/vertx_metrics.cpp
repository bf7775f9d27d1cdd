/*
 * Binds GetMetrics of the _VertxMetrics singleton to its server address.
 */
#include "pkg_melvane_api/api/vertx_metrics.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_VertxMetrics)

MELVANE_CALL_AT(_VertxMetrics, VertxMetrics, GetMetrics, "zv.vertx.metrics.get.metrics")
