/*
 * Sends the batch processing request through Melvane::_vertxRequest directly, not through
 * MELVANE_CALL_AT.
 */
#include "pkg_melvane_api/api/batch_processor.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_BatchProcessor)

QFuture<BatchProcessorProcessResult> _BatchProcessor::ProcessByWorkflowJobId(
    const BatchProcessorProcessByWorkflowJobIdParameters& parameters)
{
    // The address writes workflowjobid as one word, where the method name splits it.
    return Melvane::_vertxRequest(
        QStringLiteral("zv.batch.processor.process.by.workflowjobid"), parameters, BatchProcessorProcessResult());
}
