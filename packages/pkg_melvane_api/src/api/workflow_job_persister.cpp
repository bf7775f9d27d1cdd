/*
 * Prepares the parameters for creating a workflow job, from single values or from a record, and
 * binds the Create call.
 */
#include "pkg_melvane_api/api/workflow_job_persister.h"

#include "pkg_melvane_api/api/melvane.h"

WorkflowJobPersisterCreateParameters::WorkflowJobPersisterCreateParameters(const QString& name, const QString& customer,
    const QString& user, const QString& belongsTo, const QString& belongsToClass,
    const QStringList& metadataDefinitions, const QString& jobField)
{
    this->name(name);
    this->customer(customer);
    this->user(user);
    this->belongsTo(belongsTo);
    this->belongsToClass(belongsToClass);
    this->metadataDefinitions(metadataDefinitions);
    // Jobs made from single values start as "NEW" and active.
    status(QStringLiteral("NEW"));
    active(1);
    this->jobField(jobField);
}

// Works on a copy, so setting the context leaves the caller's record alone. Status and active are
// not filled in here; they come from the record.
WorkflowJobPersisterCreateParameters WorkflowJobPersisterCreateParameters::fromJson(const JsonObjectV2& record)
{
    WorkflowJobPersisterCreateParameters parameters(MelvanePush::copyOf(record.heldValue()));
    parameters.context(QStringLiteral("user"));
    return parameters;
}

MELVANE_SUB_API_SINGLETON(_WorkflowJobPersister)

MELVANE_CALL_AT(_WorkflowJobPersister, WorkflowJobPersister, Create, "zv.workflow.job.persister.create")
