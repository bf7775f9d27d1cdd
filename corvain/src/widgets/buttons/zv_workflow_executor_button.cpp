/*
 * Pressing the button opens a dialog for one named workflow, with a small payload built from the
 * owner record and the metadata definition given at construction. The base class receives the look
 * and the press handler; in return this class tells it the fixed disabled flag and the log
 * category. The payload is built anew on each press.
 */
#include "widgets/buttons/zv_workflow_executor_button.h"

#include "base/dialogs/zv_workflow_executor_dialog.h"

#include <QDebug>

Q_LOGGING_CATEGORY(lcZVWorkflowExecutorButton, "ZVWorkflowExecutorButton")

namespace {

const ZVLabelledButtonLook& workflowLook()
{
    static const ZVLabelledButtonLook look { ZVIcons::settings, std::nullopt, QStringLiteral("Execute"),
        QStringLiteral("Uitvoeren"), ZVLabelledButtonLook::Tooltip::builtIn, QStringLiteral("Execute workflow"),
        QStringLiteral("Workflow uitvoeren") };
    return look;
}

} // namespace

ZVWorkflowExecutorButton::ZVWorkflowExecutorButton(QString workflowName, DatabaseObject owner,
    DatabaseObject metadataDefinition, bool disabled, bool showLabel, QWidget* parent)
    : ZVSessionStateButton(workflowLook(), [this] { _ON_Pressed(); }, showLabel, parent)
    , m_workflowName(std::move(workflowName))
    , m_owner(std::move(owner))
    , m_metadataDefinition(std::move(metadataDefinition))
    , m_disabled(disabled)
{
    setObjectName(QStringLiteral("workflowExecutorButton"));
    // During the base constructor a virtual call cannot reach this class's override, and
    // m_disabled is not set yet, so the state is worked out only here.
    updateEnabled();
}

DatabaseObject ZVWorkflowExecutorButton::workflowPayload(
    const DatabaseObject& owner, const DatabaseObject& metadataDefinition)
{
    QString jobField = metadataDefinition.getString(QStringLiteral("name"));
    if (jobField.isEmpty())
        jobField = QStringLiteral("--");
    JsonObjectV2 ownerJson;
    ownerJson.put(QStringLiteral("@class"), owner.getString(QStringLiteral("@class")));
    ownerJson.put(QStringLiteral("id"), owner.getString(QStringLiteral("@rid")));
    ownerJson.put(QStringLiteral("jobField"), jobField);
    JsonObjectV2 payload;
    payload.put(QStringLiteral("owner"), ownerJson.heldValue());
    return DatabaseObject::fromMap(payload);
}

const QLoggingCategory& ZVWorkflowExecutorButton::logger() const
{
    return lcZVWorkflowExecutorButton();
}

void ZVWorkflowExecutorButton::_ON_Pressed()
{
    qCInfo(lcZVWorkflowExecutorButton) << "ZVWorkflowExecutorButton._ON_Pressed";
    auto* dialog = new ZVWorkflowExecutorDialog(m_workflowName, workflowPayload(), window());
    // open() returns at once and no pointer to the dialog is kept, so the dialog has to delete
    // itself when it closes.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // With the dialog as context the connection ends with it. A result other than 0 is logged as
    // "true".
    connect(dialog, &QDialog::finished, dialog, [](int result) {
        qDebug().noquote() << QStringLiteral("WORKFLOWEXECUTOR DIALOG RETURNED ")
                + QString::fromLatin1(result ? "true" : "false");
    });
    dialog->open();
}
