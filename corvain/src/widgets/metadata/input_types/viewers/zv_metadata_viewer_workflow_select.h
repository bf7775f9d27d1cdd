#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include "widgets/buttons/zv_workflow_executor_button.h"

#include <QPointer>

// The viewer of WorkflowSelect fields: the workflow's name with the script as tooltip and, in forms, the button that
// runs the workflow for the record.
class ZVMetadataViewerWorkflowSelect : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerWorkflowSelect(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerWorkflowSelect* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The setting "readOnly" when it is a boolean.
    [[nodiscard]] bool readOnly() const;
    // The part before the first comma; "--" when empty.
    [[nodiscard]] QString value() const { return shownText(); }
    // The part after the last comma (all of it without a comma); "--" when empty.
    [[nodiscard]] QString title() const;

    [[nodiscard]] ZVWorkflowExecutorButton* executorButton() const { return m_button; }

protected:
    [[nodiscard]] QWidget* _renderForViewtype() override;
    [[nodiscard]] QString _transformValue(const QString& value) const override;

private:
    [[nodiscard]] QWidget* _renderAsForm();
    [[nodiscard]] ZVLabel* valueLabel(ViewType viewType);

    QPointer<ZVWorkflowExecutorButton> m_button;
};
