#pragma once

#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

// The settings of text and text-area fields: default value, length bounds (stored as decimal texts, 0 for none),
// pattern and flags, with checks of the bounds against each other and the default value.
class ZVMetadataFormText : public ZVMetadataForm
{
    Q_OBJECT

public:
    [[nodiscard]] JsonObjectV2 getInputValidation() const override;
    // The length checks: min above a set max, a default shorter than min or longer than max.
    [[nodiscard]] static JsonObjectV2 _validate(const JsonObjectV2& settings, bool dutch);

protected:
    ZVMetadataFormText(QString defaultValueType, const QString& key, const std::optional<JsonObjectV2>& parameters,
        QWidget* parent);

    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    void normalise(JsonObjectV2& copy) const override;
    void handBack(JsonObjectV2& settings) const override;
    [[nodiscard]] std::optional<JsonObjectV2> check(const JsonObjectV2& settings, bool dutch) const override;

private:
    QString m_defaultValueType;
};

class ZVMetadataFormTextInput : public ZVMetadataFormText
{
    Q_OBJECT

public:
    ZVMetadataFormTextInput(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

protected:
    [[nodiscard]] const QLoggingCategory& logger() const override;
};

class ZVMetadataFormTextArea : public ZVMetadataFormText
{
    Q_OBJECT

public:
    ZVMetadataFormTextArea(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

protected:
    [[nodiscard]] const QLoggingCategory& logger() const override;
};

// The settings of JSON-property fields: the default value, stored as a JSON object when its text is one, and the
// query of paths the viewer shows; in mode edit a row below shows the default value as JSON.
class ZVMetadataFormJsonProperty : public ZVMetadataForm
{
    Q_OBJECT

public:
    ZVMetadataFormJsonProperty(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] JsonObjectV2 getInputValidation() const override;

protected:
    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    void handBack(JsonObjectV2& settings) const override;
    // No checks of its own: always the empty report, which clears old messages.
    [[nodiscard]] std::optional<JsonObjectV2> check(const JsonObjectV2& settings, bool dutch) const override;
    [[nodiscard]] QList<QPointer<QWidget>> suffixItems() override;
    [[nodiscard]] const QLoggingCategory& logger() const override;
};
