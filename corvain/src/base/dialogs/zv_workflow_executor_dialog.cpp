#include "base/dialogs/zv_workflow_executor_dialog.h"

#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"

#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ZVWorkflowExecutorDialog::ZVWorkflowExecutorDialog(QString workflowName, DatabaseObject payload, QWidget* parent)
    : QDialog(parent)
    , m_workflowName(std::move(workflowName))
    , m_payload(std::move(payload))
{
    setObjectName(QStringLiteral("workflowExecutorDialog"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new ZVDialogHeader([this] {
        return (MelvaneText::of(this).isDutch() ? QStringLiteral("Workflow uitvoeren: ")
                                                : QStringLiteral("Execute workflow: "))
            + m_workflowName;
    }));
    const JsonObjectV2 owner = m_payload.toJson().getJsonObject(QStringLiteral("owner"));
    auto* record = new QLabel(owner.getString(QStringLiteral("@class")) + u' ' + owner.getString(QStringLiteral("id")));
    record->setObjectName(QStringLiteral("owner"));
    record->setTextFormat(Qt::PlainText);
    layout->addWidget(record, 1);
    auto* footer = new QHBoxLayout;
    footer->addStretch();
    footer->addWidget(new ZVCancelButton({ .onPressed = [this] { done(0); }, .showLabel = true }));
    layout->addLayout(footer);
    resize(520, 280);
}
