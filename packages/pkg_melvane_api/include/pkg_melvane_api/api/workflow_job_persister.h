#pragma once

#include "pkg_melvane_api/api/call_classes.h"

// A new workflow job. The constructor writes the initial record of the executor's form; fromJson copies a whole
// record and then always sets `context` to "user".
class WorkflowJobPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(WorkflowJobPersisterCreateParameters)
    WorkflowJobPersisterCreateParameters() = default;
    WorkflowJobPersisterCreateParameters(const QString& name, const QString& customer, const QString& user,
        const QString& belongsTo, const QString& belongsToClass, const QStringList& metadataDefinitions,
        const QString& jobField);
    [[nodiscard]] static WorkflowJobPersisterCreateParameters fromJson(const JsonObjectV2& record);

    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(belongsTo)
    MELVANE_PARAMETER(belongsToClass)
    MELVANE_PARAMETER(metadataDefinitions)
    MELVANE_PARAMETER(status)
    MELVANE_PARAMETER(active)
    MELVANE_PARAMETER(jobField)
    MELVANE_PARAMETER(context)
};

class WorkflowJobPersisterCreateResult : public Result
{
    MELVANE_RESULT(WorkflowJobPersisterCreateResult)
    MELVANE_RESULT_TEXT(workflowJob)
};

// Stores new workflow jobs.
class _WorkflowJobPersister
{
    MELVANE_SUB_API(_WorkflowJobPersister)
    MELVANE_CALL(WorkflowJobPersister, Create)
};
