/*
 * Stores a clone of the record at creation and in setRecord, which also notifies, even for an
 * equal record.
 */
#include "core/models/zv_database_object_model.h"

ZVDatabaseObjectModel* ZVDatabaseObjectModel::fromDatabaseObject(DatabaseObject record, QObject* parent)
{
    auto* model = new ZVDatabaseObjectModel(parent);
    model->m_record = record.clone();
    return model;
}

void ZVDatabaseObjectModel::setRecord(DatabaseObject record)
{
    m_record = record.clone();
    notifyListeners();
}
