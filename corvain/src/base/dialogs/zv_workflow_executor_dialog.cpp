#include "base/dialogs/zv_workflow_executor_dialog.h"

#include "l10n/melvane_text.h"

ZVWorkflowExecutorDialog::ZVWorkflowExecutorDialog(QString workflowName, DatabaseObject payload, QWidget* parent)
    : ZVNotAvailableDialog(
        // The header reads its title while the base is built, before the members exist.
        [this, name = workflowName]() -> QString {
            return (MelvaneText::of(this).isDutch() ? QStringLiteral("Workflow uitvoeren: ")
                                                    : QStringLiteral("Execute workflow: "))
                + name;
        },
        parent)
    , m_workflowName(std::move(workflowName))
    , m_payload(std::move(payload))
{
    setObjectName(QStringLiteral("workflowExecutorDialog"));
}
