#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"

#include <QPointer>

Q_DECLARE_LOGGING_CATEGORY(lcZVMetadataEditorDateInput)

// The editor of DateInput fields: the date as yyyy-MM-dd, a button that clears it and one that opens the date
// picker. The value is a whole number of milliseconds since the epoch, 0 for no date; the owner collects it.
class ZVMetadataEditorDateInput : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorDateInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorDateInput* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] qint64 timestamp() const { return m_timestamp; }
    [[nodiscard]] JsonValue getValue() const override { return m_timestamp; }
    void setValue(const JsonValue& value) override;

    void _ON_Browse();
    void _ON_Clear();
    [[nodiscard]] QString _dateFormatter() const;

    [[nodiscard]] ZVLabel* dateLabel() const { return m_label; }
    [[nodiscard]] ZVIconButton* clearButton() const { return m_clear; }
    [[nodiscard]] ZVIconButton* browseButton() const { return m_browse; }

protected:
    [[nodiscard]] QWidget* _renderGeneric() override;
    [[nodiscard]] const QLoggingCategory& logger() const override { return lcZVMetadataEditorDateInput(); }

private:
    // The row is kept and only its text and clear button follow the date: the buttons' own clicks change it.
    void showTimestamp();

    qint64 m_timestamp = 0;
    QPointer<ZVLabel> m_label;
    QPointer<ZVIconButton> m_clear;
    QPointer<ZVIconButton> m_browse;
};
