#pragma once

#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

class ZVMetadataDefinitionsField;
class ZVMetadataDefinitionsChangedModel;

// The settings of number fields: a default value, a range whose bounds are stored as texts (0 for none), each
// bound inclusive or exclusive, and flags; checks of the range against the default value.
class ZVMetadataFormNumber : public ZVMetadataForm
{
    Q_OBJECT

public:
    [[nodiscard]] JsonObjectV2 getInputValidation() const override;
    // The range checks of whole numbers (whole) or decimals.
    [[nodiscard]] static JsonObjectV2 _validate(const JsonObjectV2& settings, bool dutch, bool whole);

protected:
    struct Kind
    {
        bool whole;
        QString defaultValueType;
        QString boundType;
        bool roundToHalves;
    };

    ZVMetadataFormNumber(Kind kind, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    void normalise(JsonObjectV2& copy) const override;
    void handBack(JsonObjectV2& settings) const override;
    [[nodiscard]] std::optional<JsonObjectV2> check(const JsonObjectV2& settings, bool dutch) const override;

    Kind m_kind;
};

class ZVMetadataFormIntegerInput : public ZVMetadataFormNumber
{
    Q_OBJECT

public:
    ZVMetadataFormIntegerInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

protected:
    [[nodiscard]] const QLoggingCategory& logger() const override;
};

class ZVMetadataFormFloatInput : public ZVMetadataFormNumber
{
    Q_OBJECT

public:
    ZVMetadataFormFloatInput(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

protected:
    [[nodiscard]] const QLoggingCategory& logger() const override;
};

class ZVMetadataFormCurrencyInput : public ZVMetadataFormNumber
{
    Q_OBJECT

public:
    ZVMetadataFormCurrencyInput(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

protected:
    [[nodiscard]] const QLoggingCategory& logger() const override;
};

// The order amount of a shop item as the integer form has it, and two lists of further definitions: the fields
// copied into the order record ("objects") and those making up the order line's name ("fields"), handed back as
// definition names.
class ZVMetadataFormShopItemOrderButton : public ZVMetadataFormNumber
{
    Q_OBJECT

public:
    ZVMetadataFormShopItemOrderButton(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] const DatabaseObject& _recordForOrderLineMetadataDefinitions() const { return m_orderLine; }
    [[nodiscard]] const DatabaseObject& _recordForOrderNameMetadataDefinitions() const { return m_orderName; }
    [[nodiscard]] ZVMetadataDefinitionsField* orderLineField() const { return m_orderLineField; }
    [[nodiscard]] ZVMetadataDefinitionsField* orderNameField() const { return m_orderNameField; }
    // The definitions picked for a list: "objects" (order record) or "fields" (order line name).
    void pickDefinitions(const QString& list, const QStringList& ids);

protected:
    void handBack(JsonObjectV2& settings) const override;
    void addRowsBelow(QVBoxLayout* column) override;
    [[nodiscard]] const QLoggingCategory& logger() const override;

private:
    [[nodiscard]] ZVMetadataDefinitionsField* listField(bool orderLine);
    void refill(ZVMetadataDefinitionsField*& field, bool orderLine);

    DatabaseObject m_orderLine;
    DatabaseObject m_orderName;
    ZVMetadataDefinitionsChangedModel* m_orderLineChanged = nullptr;
    ZVMetadataDefinitionsChangedModel* m_orderNameChanged = nullptr;
    ZVMetadataDefinitionsField* m_orderLineField = nullptr;
    ZVMetadataDefinitionsField* m_orderNameField = nullptr;
    QVBoxLayout* m_lists = nullptr;
};
