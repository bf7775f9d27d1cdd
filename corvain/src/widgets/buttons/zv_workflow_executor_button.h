#pragma once

#include "core/vo/database_object.h"
#include "widgets/buttons/zv_session_state_button.h"

// Opens the workflow executor dialog for one workflow and one owner record, beside the read-only display of a
// workflow field.
class ZVWorkflowExecutorButton : public ZVSessionStateButton
{
    Q_OBJECT

public:
    ZVWorkflowExecutorButton(QString workflowName, DatabaseObject owner, DatabaseObject metadataDefinition,
        bool disabled = false, bool showLabel = false, QWidget* parent = nullptr);

    // {"owner": {"@class": the owner's class, "id": its "@rid", "jobField": the definition's "name" or "--"}}
    [[nodiscard]] static DatabaseObject workflowPayload(
        const DatabaseObject& owner, const DatabaseObject& metadataDefinition);
    [[nodiscard]] DatabaseObject workflowPayload() const { return workflowPayload(m_owner, m_metadataDefinition); }

protected:
    [[nodiscard]] bool isDisabledBySubclass() const override { return m_disabled; }
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    void _ON_Pressed();

    QString m_workflowName;
    DatabaseObject m_owner;
    DatabaseObject m_metadataDefinition;
    bool m_disabled;
};
