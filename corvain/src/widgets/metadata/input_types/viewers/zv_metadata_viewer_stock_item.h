#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include <QPointer>

#include <memory>

class MetadataDefinitionsStore;
class RecordStore;
class ZVMetadataContainer;

// A stock item read-only, for screens that make it by its tag: the four values of the stock-item editor's nested
// form, each through its own viewer. In a form it is that nested form; in every other view type one line
// "quantity / minimum / contents packing unit".
class ZVMetadataViewerStockItem : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerStockItem(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVMetadataViewerStockItem() override;
    [[nodiscard]] static ZVMetadataViewerStockItem* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] ZVMetadataContainer* nestedForm() const { return m_nested; }

protected:
    [[nodiscard]] QWidget* _renderForViewtype() override;
    [[nodiscard]] QString _transformValue(const QString& value) const override;

private:
    QPointer<ZVMetadataContainer> m_nested;
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
};
