#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "pkg_widgets/input/zv_check_box.h"

#include <QPointer>

// The editor of CheckBox fields: a check box whose flag the owner collects as true or false; read-only, a faded
// mark. The flag is read once, when the editor is made; later values come through setValue.
class ZVMetadataEditorCheckBox : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorCheckBox(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorCheckBox* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool isChecked() const { return m_checked; }
    [[nodiscard]] JsonValue getValue() const override;
    void setValue(const JsonValue& value) override;

    // The box while the editor is enabled.
    [[nodiscard]] ZVCheckBox* checkBox() const { return m_box; }

protected:
    // For the integer check box, which reads and hands out its flag its own way; it sets the flag and redraws.
    struct Deferred
    { };
    ZVMetadataEditorCheckBox(
        Deferred, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    [[nodiscard]] virtual bool flagOf(const JsonValue& value) const;
    [[nodiscard]] virtual bool rendersDisabled() const { return _shouldRenderDisabled(); }
    [[nodiscard]] QWidget* _renderGeneric() override;
    // The record's value, else "defaultValue", else null.
    [[nodiscard]] JsonValue initialValue() const;

    bool m_checked = false;

private:
    QPointer<ZVCheckBox> m_box;
};
