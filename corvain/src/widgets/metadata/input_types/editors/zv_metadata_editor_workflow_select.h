#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QPointer>
#include <QStringList>

// The editor of WorkflowSelect fields: a dropdown of the server's workflow names. The value is the chosen name,
// followed by a comma and the definition's script when it names one.
class ZVMetadataEditorWorkflowSelect : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorWorkflowSelect(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorWorkflowSelect* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The names offered, in the server's order; only "--" until the server answers.
    [[nodiscard]] const QStringList& workflows() const { return m_workflows; }
    // The current name; null after setValue(null).
    [[nodiscard]] const std::optional<QString>& workflow() const { return m_workflow; }
    // The definition's "script"; empty when it names none.
    [[nodiscard]] QString script() const;

    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    // Makes the name the current one, redraws and tells the owner.
    void choose(const QString& name);

    [[nodiscard]] ZVDropdownBase* dropdown() const { return m_dropdown; }

protected:
    [[nodiscard]] bool offersReadOnly() const override { return true; }
    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    void fetchWorkflowNames();
    void scheduleRedraw();

    QStringList m_workflows;
    std::optional<QString> m_workflow;
    QPointer<ZVDropdownBase> m_dropdown;
    bool m_redrawScheduled = false;
    bool m_namesRead = false;
};
