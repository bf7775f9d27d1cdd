#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "pkg_core/vo/data_object.h"

#include <QList>

#include <optional>

// The editor of a File's "_fileType": a dropdown of the known file kinds. A choice is written into the record at
// once and then reported. It has a look for the form view only.
class ZVMetadataEditorFileType : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorFileType(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorFileType* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool hasComponentForViewType(ViewType viewType) const override { return viewType == ViewType::form; }
    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    [[nodiscard]] const QList<DataObject>& items() const { return _items; }
    [[nodiscard]] const std::optional<QString>& item() const { return _item; }
    // The label of the chosen kind in the current locale, "--" when none is chosen.
    [[nodiscard]] QString selectedLabel() const;
    [[nodiscard]] bool isDisabled() const;
    // Chooses the kind as a click on its option does.
    void choose(const QString& kind);

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    void _update();
    // The record key the choice is written under: the definition's "name", "_fileType" when it has none.
    [[nodiscard]] QString targetField() const;

    QList<DataObject> _items;
    std::optional<QString> _item;
};
