#pragma once

#include "base/dialogs/zv_not_available_dialog.h"
#include "core/vo/database_object.h"

// Runs one workflow for the owner record named in its payload {"owner": {"@class", "id", "jobField"}}. This version
// does not have its screen yet: it says so, submits nothing and closes with the result false.
class ZVWorkflowExecutorDialog : public ZVNotAvailableDialog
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
