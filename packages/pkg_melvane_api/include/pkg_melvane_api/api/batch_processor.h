#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class BatchProcessorProcessByWorkflowJobIdParameters : public Parameters
{
    MELVANE_PARAMETERS(BatchProcessorProcessByWorkflowJobIdParameters)
    MELVANE_PARAMETER(workflowJob)
};

// Success means the job was submitted; its progress arrives through the pushes.
class BatchProcessorProcessResult : public Result
{
    MELVANE_RESULT(BatchProcessorProcessResult)
};

// The job pushes report every job of the server: only `user` tells whose job it is.
class BatchProcessorJobMessagePayload : public Result
{
    MELVANE_RESULT(BatchProcessorJobMessagePayload)
    MELVANE_RESULT_TEXT(user)
    MELVANE_RESULT_TEXT(jobName)
};

class BatchProcessorJobCreatedMessagePayload : public BatchProcessorJobMessagePayload
{
public:
    using BatchProcessorJobMessagePayload::BatchProcessorJobMessagePayload;
};

class BatchProcessorJobStartedMessagePayload : public BatchProcessorJobMessagePayload
{
public:
    using BatchProcessorJobMessagePayload::BatchProcessorJobMessagePayload;
};

class BatchProcessorJobEndedMessagePayload : public BatchProcessorJobMessagePayload
{
public:
    using BatchProcessorJobMessagePayload::BatchProcessorJobMessagePayload;
};

class BatchProcessorStepStartedMessagePayload : public Result
{
    MELVANE_RESULT(BatchProcessorStepStartedMessagePayload)
};

class BatchProcessorStepEndedMessagePayload : public Result
{
    MELVANE_RESULT(BatchProcessorStepEndedMessagePayload)
};

class BatchProcessorStepFailedMessagePayload : public Result
{
    MELVANE_RESULT(BatchProcessorStepFailedMessagePayload)
};

class BatchProcessorAlertMessagePayload : public Result
{
    MELVANE_RESULT(BatchProcessorAlertMessagePayload)
    MELVANE_RESULT_TEXT(message)
};

class BatchProcessorPrintMessagePayload : public Result
{
    MELVANE_RESULT(BatchProcessorPrintMessagePayload)
    MELVANE_RESULT_TEXT(message)
};

// Starts stored workflow jobs and reports the progress of jobs and their steps, alerts and print messages. The
// step, alert and print pushes are per customer: nothing is registered or removed while the customer id is blank.
class _BatchProcessor
{
    MELVANE_SUB_API(_BatchProcessor)
    [[nodiscard]] QFuture<BatchProcessorProcessResult> ProcessByWorkflowJobId(
        const BatchProcessorProcessByWorkflowJobIdParameters& parameters);

    MELVANE_PUSH(JobCreated, BatchProcessorJobCreatedMessagePayload, "zv.batch.processor.job.created")
    MELVANE_PUSH(JobStarted, BatchProcessorJobStartedMessagePayload, "zv.batch.processor.job.started")
    MELVANE_PUSH(JobEnded, BatchProcessorJobEndedMessagePayload, "zv.batch.processor.job.ended")
    MELVANE_CUSTOMER_PUSH(StepStarted, BatchProcessorStepStartedMessagePayload, "zv.batch.processor.step.started.")
    MELVANE_CUSTOMER_PUSH(StepEnded, BatchProcessorStepEndedMessagePayload, "zv.batch.processor.step.ended.")
    MELVANE_CUSTOMER_PUSH(StepFailed, BatchProcessorStepFailedMessagePayload, "zv.batch.processor.step.failed.")
    MELVANE_CUSTOMER_PUSH(Alert, BatchProcessorAlertMessagePayload, "zv.batch.processor.alert.")
    MELVANE_CUSTOMER_PUSH(Print, BatchProcessorPrintMessagePayload, "zv.batch.processor.print.")
};
