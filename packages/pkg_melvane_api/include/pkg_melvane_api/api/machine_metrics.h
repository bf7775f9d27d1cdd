#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class MachineMetricsGetMetricsParameters : public Parameters
{
    MELVANE_PARAMETERS(MachineMetricsGetMetricsParameters)
};

class MachineMetricsGetMetricsResult : public Result
{
    MELVANE_RESULT(MachineMetricsGetMetricsResult)
};

class MachineMetricsMetricsMessagePayload : public Result
{
    MELVANE_RESULT(MachineMetricsMetricsMessagePayload)
};

// The figures of the server's machines; the consumers read the whole JSON.
class _MachineMetrics
{
    MELVANE_SUB_API(_MachineMetrics)
    MELVANE_CALL(MachineMetrics, GetMetrics)
    MELVANE_PUSH(Metrics, MachineMetricsMetricsMessagePayload, "zv.machine.metrics.metrics")
};
