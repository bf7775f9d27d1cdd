/*
 * Declares read-only queries about batch jobs, each a parameters class and a result class bound by
 * name in the sub-API class. Job instances are looked up by job name, while the details of one
 * execution are looked up by execution id.
 */
#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class BatchInfoGetJobInstanceCountParameters : public Parameters
{
    MELVANE_PARAMETERS(BatchInfoGetJobInstanceCountParameters)
    MELVANE_PARAMETER(jobName)
};

class BatchInfoGetJobInstanceCountResult : public Result
{
    MELVANE_RESULT(BatchInfoGetJobInstanceCountResult)
    MELVANE_RESULT_INTEGER(instanceCount)
};

class BatchInfoGetJobInstancesParameters : public Parameters
{
    MELVANE_PARAMETERS(BatchInfoGetJobInstancesParameters)
    MELVANE_PARAMETER(jobName)
    MELVANE_PARAMETER(start)
    MELVANE_PARAMETER(count)
};

// The ids come through CallClasses::integers, which gives an empty list for a missing or null key
// too, so an empty list alone does not prove that the job has no instances.
class BatchInfoGetJobInstancesResult : public Result
{
    MELVANE_RESULT(BatchInfoGetJobInstancesResult)
    MELVANE_RESULT_INTEGERS(instanceIds)
};

class BatchInfoGetJobInfoParameters : public Parameters
{
    MELVANE_PARAMETERS(BatchInfoGetJobInfoParameters)
    MELVANE_PARAMETER(executionId)
};

// The job execution: "executionId", "jobInfo" with "jobParameters" and the times.
class BatchInfoGetJobInfoResult : public Result
{
    // Only the id has a getter; the nested "jobInfo" and the times have to be read from the JSON.
    MELVANE_RESULT(BatchInfoGetJobInfoResult)
    MELVANE_RESULT_INTEGER(executionId)
};

class BatchInfoGetWorkflowNamesParameters : public Parameters
{
    MELVANE_PARAMETERS(BatchInfoGetWorkflowNamesParameters)
};

class BatchInfoGetWorkflowNamesResult : public Result
{
    MELVANE_RESULT(BatchInfoGetWorkflowNamesResult)
    MELVANE_RESULT_TEXTS(workflowNames)
};

// The executions of the server's batch jobs and the workflows it offers.
class _BatchInfo
{
    MELVANE_SUB_API(_BatchInfo)
    MELVANE_CALL(BatchInfo, GetJobInstanceCount)
    MELVANE_CALL(BatchInfo, GetJobInstances)
    MELVANE_CALL(BatchInfo, GetJobInfo)
    MELVANE_CALL(BatchInfo, GetWorkflowNames)
};
