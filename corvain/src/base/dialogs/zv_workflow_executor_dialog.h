#pragma once

#include "core/vo/database_object.h"

#include <QDialog>

// Runs one workflow for the owner record named in its payload {"owner": {"@class", "id", "jobField"}}. It closes
// with a boolean result: true when a job was submitted.
class ZVWorkflowExecutorDialog : public QDialog
{
    Q_OBJECT

public:
    ZVWorkflowExecutorDialog(QString workflowName, DatabaseObject payload, QWidget* parent = nullptr);

    [[nodiscard]] const QString& workflowName() const { return m_workflowName; }
    [[nodiscard]] const DatabaseObject& payload() const { return m_payload; }

private:
    QString m_workflowName;
    DatabaseObject m_payload;
};
