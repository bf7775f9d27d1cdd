/*
 * Ties the queries on batch jobs and workflows to their addresses; counting job instances and
 * fetching them are separate requests with separate addresses.
 */
#include "pkg_melvane_api/api/batch_info.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_BatchInfo)

MELVANE_CALL_AT(_BatchInfo, BatchInfo, GetJobInstanceCount, "zv.batch.info.get.job.instance.count")
MELVANE_CALL_AT(_BatchInfo, BatchInfo, GetJobInstances, "zv.batch.info.get.job.instances")
MELVANE_CALL_AT(_BatchInfo, BatchInfo, GetJobInfo, "zv.batch.info.get.job.info")
MELVANE_CALL_AT(_BatchInfo, BatchInfo, GetWorkflowNames, "zv.batch.info.get.workflow.names")
