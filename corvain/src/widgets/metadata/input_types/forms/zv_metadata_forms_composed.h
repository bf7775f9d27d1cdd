#pragma once

#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

class MetadataDefinitionsStore;
class RecordStore;

// The settings of workflow-select fields: the workflow started by default, joined with its script in the stored
// default value, the script on its own, and three flags; checks that both are given.
class ZVMetadataFormWorkflowSelect : public ZVMetadataForm
{
    Q_OBJECT

public:
    ZVMetadataFormWorkflowSelect(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] JsonObjectV2 getInputValidation() const override;
    [[nodiscard]] static JsonObjectV2 _validate(const JsonObjectV2& settings, bool dutch);

protected:
    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    void handBack(JsonObjectV2& settings) const override;
    [[nodiscard]] std::optional<JsonObjectV2> check(const JsonObjectV2& settings, bool dutch) const override;
    [[nodiscard]] const QLoggingCategory& logger() const override;
};

// Nothing to edit: shows, read-only, the name of the stock-item definition whose stock figures the viewer reads,
// the first StockItem definition known when the form starts ("--" without one).
class ZVMetadataFormStockItemViewer : public QWidget, public IMetadataFormComponent, public IMetadataFormState
{
    Q_OBJECT

public:
    ZVMetadataFormStockItemViewer(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVMetadataFormStockItemViewer() override;

    [[nodiscard]] const QString& value() const { return m_value; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] JsonObjectV2 getSettings() const override;
    [[nodiscard]] JsonObjectV2 getInputValidation() const override;

protected:
    void changeEvent(QEvent* event) override;

private:
    QString m_value;
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    ZVMetadataContainer* m_container = nullptr;
    class QLabel* m_text = nullptr;
};
