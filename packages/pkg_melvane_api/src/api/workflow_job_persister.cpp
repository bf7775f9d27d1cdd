#include "pkg_melvane_api/api/workflow_job_persister.h"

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
    status(QStringLiteral("NEW"));
    active(1);
    this->jobField(jobField);
}

WorkflowJobPersisterCreateParameters WorkflowJobPersisterCreateParameters::fromJson(const JsonObjectV2& record)
{
    WorkflowJobPersisterCreateParameters parameters(CallClasses::copyEntries(record.heldValue()));
    parameters.context(QStringLiteral("user"));
    return parameters;
}
