/*
 * Gives simple field types a settings form by describing it as data instead of overriding methods.
 * ZVMetadataFormPlain keeps a Shape and serves the field definitions, the validation rule and the
 * logger from it; its subclasses only choose the Shape in their constructors. The classes derived
 * from ZVMetadataFormWithoutFields have nothing to edit and supply just a rule.
 */
#pragma once

#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

#include <functional>

// The forms whose settings are exactly the values of their fields: the flags and default value of check boxes,
// dates, e-mail addresses and links, and the key list of read-only JSON properties.
class ZVMetadataFormPlain : public ZVMetadataForm
{
    Q_OBJECT

public:
    // Everything in which one plain form differs from another.
    struct Shape
    {
        // The order counts: where positions are given, they belong to the fields by index.
        QList<ZVMetadataFormField> fields;
        // Sort-key positions where they skip a number.
        QList<int> positions {};
        // Must be set, since getInputValidation() calls it without a test and an empty
        // std::function throws std::bad_function_call. It receives the current settings and
        // returns a complete rule.
        std::function<JsonObjectV2(const JsonObjectV2& settings)> validation;
        // Takes the address of a function defined by Q_LOGGING_CATEGORY. It must not be null, as
        // logger() calls through it directly.
        const QLoggingCategory& (*logger)();
    };

    // The Shape is taken by value and moved into the member, so subclasses can pass a temporary.
    // This constructor also starts the form; subclasses need no call of their own.
    ZVMetadataFormPlain(Shape shape, const QString& key, const std::optional<JsonObjectV2>& parameters,
        QWidget* parent = nullptr);

    [[nodiscard]] JsonObjectV2 getInputValidation() const override;

protected:
    [[nodiscard]] QList<DatabaseObject> pseudoDefinitions() const override;
    [[nodiscard]] const QLoggingCategory& logger() const override { return m_shape.logger(); }

private:
    // Set once by the constructor and only read afterwards, so fields, rule and logger stay
    // consistent for the life of the form.
    Shape m_shape;
};

class ZVMetadataFormCheckBox : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormCheckBox(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormIntegerCheckBox : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormIntegerCheckBox(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

// Dates are validated as integers, not as text.
class ZVMetadataFormDateInput : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormDateInput(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormDnaLink : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormDnaLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

// Apart from the format check, its rule differs from those of the links in leaving out an empty
// default.
class ZVMetadataFormEMailInput : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormEMailInput(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormFileLink : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormFileLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

// The one plain form whose sort-key positions have a gap.
class ZVMetadataFormFolderLink : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormFolderLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormReadOnlyJsonProperty : public ZVMetadataFormPlain
{
    Q_OBJECT

public:
    ZVMetadataFormReadOnlyJsonProperty(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};



// From here on the forms take no Shape: their rule is fixed at construction and does not follow
// the settings.
class ZVMetadataFormDummy : public ZVMetadataFormWithoutFields
{
    Q_OBJECT

public:
    ZVMetadataFormDummy(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormUserLink : public ZVMetadataFormWithoutFields
{
    Q_OBJECT

public:
    ZVMetadataFormUserLink(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormShopTrunkOrderButton : public ZVMetadataFormWithoutFields
{
    Q_OBJECT

public:
    ZVMetadataFormShopTrunkOrderButton(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormLocaleTextInput : public ZVMetadataFormWithoutFields
{
    Q_OBJECT

public:
    ZVMetadataFormLocaleTextInput(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};

class ZVMetadataFormLocaleTextAreaInput : public ZVMetadataFormWithoutFields
{
    Q_OBJECT

public:
    ZVMetadataFormLocaleTextAreaInput(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
};


