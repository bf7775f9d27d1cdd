#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class VertxMetricsGetMetricsParameters : public Parameters
{
    MELVANE_PARAMETERS(VertxMetricsGetMetricsParameters)
};

class VertxMetricsGetMetricsResult : public Result
{
    MELVANE_RESULT(VertxMetricsGetMetricsResult)
};

class VertxMetricsMetricsMessagePayload : public Result
{
    MELVANE_RESULT(VertxMetricsMetricsMessagePayload)
};

// The figures of the server's message bus; the consumers read the whole JSON.
class _VertxMetrics
{
    MELVANE_SUB_API(_VertxMetrics)
    MELVANE_CALL(VertxMetrics, GetMetrics)
    MELVANE_PUSH(Metrics, VertxMetricsMetricsMessagePayload, "zv.vertx.metrics.metrics")
};
