#pragma once

#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

// Stands in for an editor where a field cannot be edited: shows the record's value, or the message its owner put in
// the value's place, and never changes the record.
class ZVMetadataEditorDummy : public ZVMetadataEditor
{
    Q_OBJECT

public:
    ZVMetadataEditorDummy(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorDummy* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The record's value as stored.
    [[nodiscard]] JsonValue getValue() const override { return storedValue(); }
    // There is nothing to set: the shown value is the record's.
    void setValue(const JsonValue&) override { }

protected:
    ZVMetadataEditorDummy(const QString& key, const std::optional<JsonObjectV2>& parameters, bool alwaysFaded,
        QWidget* parent);
    [[nodiscard]] QWidget* _renderGeneric() override;

private:
    bool m_alwaysFaded = false;
};

// The placeholder of a field hidden by the edition's rules on this record: as the dummy editor, always faded when
// read-only.
class ZVMetadataEditorDummyError : public ZVMetadataEditorDummy
{
    Q_OBJECT

public:
    ZVMetadataEditorDummyError(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataEditorDummyError* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
};
