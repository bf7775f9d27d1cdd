#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include <QPointer>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcZVMetadataEditorStockItem)

class MetadataDefinitionsStore;
class RecordStore;
class ZVFormFieldInfoModel;
class ZVMetadataContainer;

// The editor of StockItem fields: a nested form of four fields (quantity, minimum, packing contents as whole numbers
// and the packing unit as a choice of the definition's options). Edits stay in the nested form until the owner
// collects the values; the editor never reports a change.
class ZVMetadataEditorStockItem : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorStockItem(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVMetadataEditorStockItem() override;
    [[nodiscard]] static ZVMetadataEditorStockItem* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The nested form's values as an object, or the record's value as stored while the form is not shown.
    [[nodiscard]] JsonValue getValue() const override;
    // Only logged: the nested form holds what the user typed.
    void setValue(const JsonValue& value) override;

    [[nodiscard]] ZVMetadataContainer* nestedForm() const { return m_nested; }

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] const QLoggingCategory& logger() const override { return lcZVMetadataEditorStockItem(); }
    bool event(QEvent* event) override;

private:
    void updateNestedWidths();

    // Kept for the editor's lifetime, so that the nested form and its inputs keep their state across redraws.
    QPointer<QWidget> m_host;
    QPointer<ZVMetadataContainer> m_nested;
    ZVFormFieldInfoModel* m_nestedInfo = nullptr;
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
};
