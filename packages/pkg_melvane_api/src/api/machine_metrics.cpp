/*
 * Ties the machine metrics query to its address under zv.machine.metrics.
 */
#include "pkg_melvane_api/api/machine_metrics.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_MachineMetrics)

MELVANE_CALL_AT(_MachineMetrics, MachineMetrics, GetMetrics, "zv.machine.metrics.get.metrics")
