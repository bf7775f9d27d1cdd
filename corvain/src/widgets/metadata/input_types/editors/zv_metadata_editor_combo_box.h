#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "pkg_core/vo/data_object.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QList>
#include <QPointer>

// The editor of ComboBox fields: a dropdown of the definition's active options, sorted by sort key and label. The
// option list and the first choice are worked out once; a choice is written into the record at once.
class ZVMetadataEditorComboBox : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorComboBox(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorComboBox* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The offered options in display order, and the current value (a text; null only after setValue found nothing
    // and there is no default).
    [[nodiscard]] const QList<DataObject>& items() const { return _items; }
    [[nodiscard]] const JsonValue& item() const { return _item; }

    [[nodiscard]] JsonValue getValue() const override;
    // Picks the option whose value or English or Dutch label the value names; neither writes nor reports.
    void setValue(const JsonValue& value) override;
    // What a click on the option with this value does: the value is current and in the record, then the editor
    // redraws and reports.
    void choose(const QString& value);

    // The closed dropdown's text: the current option's label, "--" when none is current.
    [[nodiscard]] QString shownLabel() const;
    [[nodiscard]] ZVDropdownBase* dropdown() const { return m_dropdown; }

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    void _update();
    [[nodiscard]] JsonValue defaultValue() const;

    QList<DataObject> _items;
    JsonValue _item;
    QPointer<ZVDropdownBase> m_dropdown;
};
