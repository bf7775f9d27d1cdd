/*
 * Builds the settings forms of field types that need no logic of their own, and registers each
 * form under its type name. A form with fields hands a Shape to ZVMetadataFormPlain: its fields,
 * optional positions, a function that turns settings into a validation rule, and a logging
 * category. ZVMetadataFormPlain answers the virtual calls of its base class from that Shape, so
 * the subclasses consist of constructors alone. The rule functions share the small helpers at the
 * top and yield JSON Schema objects. The forms without fields pass a fixed string rule to their
 * base class instead.
 */
#include "widgets/metadata/input_types/forms/zv_metadata_forms_plain.h"

// Q_LOGGING_CATEGORY defines a function that returns the category; the address of that function is
// what goes into a Shape.
Q_LOGGING_CATEGORY(lcZVMetadataFormCheckBox, "ZVMetadataFormCheckBox")
Q_LOGGING_CATEGORY(lcZVMetadataFormIntegerCheckBox, "ZVMetadataFormIntegerCheckBox")
Q_LOGGING_CATEGORY(lcZVMetadataFormDateInput, "ZVMetadataFormDateInput")
Q_LOGGING_CATEGORY(lcZVMetadataFormDnaLink, "ZVMetadataFormDnaLink")
Q_LOGGING_CATEGORY(lcZVMetadataFormEMailInput, "ZVMetadataFormEMailInput")
Q_LOGGING_CATEGORY(lcZVMetadataFormFileLink, "ZVMetadataFormFileLink")
Q_LOGGING_CATEGORY(lcZVMetadataFormFolderLink, "ZVMetadataFormFolderLink")
Q_LOGGING_CATEGORY(lcZVMetadataFormReadOnlyJsonProperty, "ZVMetadataFormReadOnlyJsonProperty")

using ZVMetadataForms::field;

namespace {

const QString kType = QStringLiteral("type");
// Key written into a validation rule. Its value is read from the settings under kDefaultValue, so
// the two keys are not interchangeable.
const QString kDefault = QStringLiteral("default");
const QString kDefaultValue = QStringLiteral("defaultValue");
const QString kAdditional = QStringLiteral("additionalProperties");

// Decides whether null joins the allowed types in the link, date and e-mail rules; the check box
// rules do not consult it.
bool emptyAllowed(const JsonObjectV2& settings)
{
    return ZVMetadataForms::flagOf(settings[QStringLiteral("emptyAllowed")]);
}

// The "type" entry of a rule: for "string" with nullable true it is the list ["string", "null"],
// with nullable false the plain text "string".
JsonValue typeOrNullable(const QString& type, bool nullable)
{
    return nullable ? JsonValue::list({ type, QStringLiteral("null") }) : JsonValue(type);
}

// {"type", "default" (null when absent), "additionalProperties": false}.
JsonObjectV2 typedWithDefault(const QString& type, const JsonObjectV2& settings)
{
    JsonObjectV2 rule;
    rule.put(kType, type);
    rule.put(kDefault, settings[kDefaultValue]);
    rule.put(kAdditional, false);
    return rule;
}

// Shared by the DNA, file and folder links. Their other flags, such as downloadAllowed, do not
// change the rule.
JsonObjectV2 linkRule(const JsonObjectV2& settings)
{
    JsonObjectV2 rule = typedWithDefault(QStringLiteral("string"), settings);
    // Overwrites the "type" that typedWithDefault has already put, so this has to come after that
    // call; the default and additionalProperties stay as they were.
    if (emptyAllowed(settings))
        rule.put(kType, typeOrNullable(QStringLiteral("string"), true));
    return rule;
}


} // namespace

ZVMetadataFormPlain::ZVMetadataFormPlain(
    Shape shape, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataForm(key, parameters, parent)
    , m_shape(std::move(shape))
{
    // Called here and not left to the base constructor: during that one, virtual calls do not
    // reach the overrides of this class and m_shape is not yet constructed. For the same reason, a
    // virtual method overridden in a subclass would be missed by calls made during start().
    start();
}

// The positions are passed on even when empty, which is the case for the forms here except the
// folder link.
QList<DatabaseObject> ZVMetadataFormPlain::pseudoDefinitions() const
{
    return ZVMetadataForms::definitionsOf(m_shape.fields, m_shape.positions);
}

// Worked out from the settings at the moment of the call and not cached, so a changed default or
// emptyAllowed shows up in the next rule.
JsonObjectV2 ZVMetadataFormPlain::getInputValidation() const
{
    return m_shape.validation(getSettings());
}

// Only the default value reaches the rule; batchEditable is a setting without influence on
// validation.
ZVMetadataFormCheckBox::ZVMetadataFormCheckBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain({ { field(kDefaultValue), field(QStringLiteral("batchEditable")) }, {},
                              [](const JsonObjectV2& s) { return typedWithDefault(QStringLiteral("boolean"), s); },
                              &lcZVMetadataFormCheckBox },
        key, parameters, parent)
{ }

// Differs from the check box in two places: the default value has its own field type, and the rule
// asks for "integer" where the other asks for "boolean".
ZVMetadataFormIntegerCheckBox::ZVMetadataFormIntegerCheckBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain(
        { { field(kDefaultValue, QStringLiteral("IntegerCheckBox")), field(QStringLiteral("batchEditable")) }, {},
            [](const JsonObjectV2& s) { return typedWithDefault(QStringLiteral("integer"), s); },
            &lcZVMetadataFormIntegerCheckBox },
        key, parameters, parent)
{ }

ZVMetadataFormDateInput::ZVMetadataFormDateInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain({ { field(kDefaultValue, QStringLiteral("DateInput")), field(QStringLiteral("emptyAllowed")),
                              field(QStringLiteral("batchEditable")) },
                              {},
                              [](const JsonObjectV2& s) {
                                  JsonObjectV2 rule = typedWithDefault(QStringLiteral("integer"), s);
                                  // The two branches exclude each other. With emptyAllowed the
                                  // type becomes ["integer", "null"] and no lower bound is set;
                                  // without it the type stays "integer" and "minimum" 1 refuses 0
                                  // and negative numbers as well.
                                  if (emptyAllowed(s))
                                      rule.put(kType, typeOrNullable(QStringLiteral("integer"), true));
                                  else
                                      rule.put(QStringLiteral("minimum"), 1);
                                  return rule;
                              },
                              &lcZVMetadataFormDateInput },
        key, parameters, parent)
{ }

// linkRule is an ordinary function, where other forms give a lambda; the std::function in Shape
// takes either.
ZVMetadataFormDnaLink::ZVMetadataFormDnaLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain(
        { { field(kDefaultValue, QStringLiteral("DnaLink")), field(QStringLiteral("emptyAllowed")) }, {}, &linkRule,
            &lcZVMetadataFormDnaLink },
        key, parameters, parent)
{ }

// The rule is put together step by step here, because typedWithDefault would write a "default"
// entry even when there is no default value.
ZVMetadataFormEMailInput::ZVMetadataFormEMailInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain(
        { { field(kDefaultValue, QStringLiteral("EMailInput")), field(QStringLiteral("emptyAllowed")) }, {},
            [](const JsonObjectV2& s) {
                JsonObjectV2 rule;
                rule.put(kType, typeOrNullable(QStringLiteral("string"), emptyAllowed(s)));
                const JsonValue value = s[kDefaultValue];
                // An absent setting and an empty text both count as no default: with defaultValue
                // "" the rule has no "default" key at all, so the empty text is not offered as an
                // e-mail address.
                if (!value.isNull() && !value.textForm().isEmpty())
                    rule.put(kDefault, value);
                rule.put(QStringLiteral("format"), QStringLiteral("email"));
                rule.put(kAdditional, false);
                return rule;
            },
            &lcZVMetadataFormEMailInput },
        key, parameters, parent)
{ }

// Of these five settings, linkRule reads the default value and emptyAllowed; the remaining three
// are only stored.
ZVMetadataFormFileLink::ZVMetadataFormFileLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain({ { field(kDefaultValue, QStringLiteral("FileLink")), field(QStringLiteral("emptyAllowed")),
                              field(QStringLiteral("downloadAllowed")), field(QStringLiteral("useAsItemThumbnail")),
                              field(QStringLiteral("batchEditable")) },
                              {}, &linkRule, &lcZVMetadataFormFileLink },
        key, parameters, parent)
{ }

// Positions pair with the fields by index: the first three fields take 1, 2 and 3, and
// batchEditable takes 5, so 4 stays free. A field added to this list needs a position of its own
// at the same index.
ZVMetadataFormFolderLink::ZVMetadataFormFolderLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain(
        { { field(kDefaultValue, QStringLiteral("FolderLink")), field(QStringLiteral("emptyAllowed")),
              field(QStringLiteral("downloadAllowed")), field(QStringLiteral("batchEditable")) },
            { 1, 2, 3, 5 }, &linkRule, &lcZVMetadataFormFolderLink },
        key, parameters, parent)
{ }

// The rule is the same whatever the settings hold, which is why the lambda leaves its parameter
// unnamed; the default value edited in this form is not copied into it.
ZVMetadataFormReadOnlyJsonProperty::ZVMetadataFormReadOnlyJsonProperty(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormPlain({ { field(kDefaultValue, QStringLiteral("TextInput")) }, {},
                              [](const JsonObjectV2&) {
                                  JsonObjectV2 rule;
                                  rule.put(kType, QStringLiteral("string"));
                                  rule.put(kAdditional, false);
                                  return rule;
                              },
                              &lcZVMetadataFormReadOnlyJsonProperty },
        key, parameters, parent)
{ }

namespace {

// Makes a new object on each call, so every form gets its own rule. With nullable true the result
// is {"type": ["string", "null"], "additionalProperties": false}.
JsonObjectV2 stringRule(bool nullable)
{
    JsonObjectV2 rule;
    rule.put(kType, typeOrNullable(QStringLiteral("string"), nullable));
    rule.put(kAdditional, false);
    return rule;
}

} // namespace

// Null passes validation here, as it does for the user link and the order button below,
// independently of any setting.
ZVMetadataFormDummy::ZVMetadataFormDummy(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormWithoutFields(key, parameters, stringRule(true), parent)
{ }

ZVMetadataFormUserLink::ZVMetadataFormUserLink(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormWithoutFields(key, parameters, stringRule(true), parent)
{ }

ZVMetadataFormShopTrunkOrderButton::ZVMetadataFormShopTrunkOrderButton(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormWithoutFields(key, parameters, stringRule(true), parent)
{ }

// Null is refused for both locale text forms: the type is the plain "string".
ZVMetadataFormLocaleTextInput::ZVMetadataFormLocaleTextInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormWithoutFields(key, parameters, stringRule(false), parent)
{ }

ZVMetadataFormLocaleTextAreaInput::ZVMetadataFormLocaleTextAreaInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormWithoutFields(key, parameters, stringRule(false), parent)
{ }

namespace {

// Registration is a side effect of initialising this constant at program start; the value itself
// is not read here. The calls are chained with &&, so a false result would end the chain and leave
// the types after it unregistered. A new form needs its own link in the chain, with the type name
// by which it is to be found.
const bool registeredPlain = ZVMetadataForms::registerFormOf<ZVMetadataFormCheckBox>(QStringLiteral("CheckBox"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormIntegerCheckBox>(QStringLiteral("IntegerCheckBox"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormDateInput>(QStringLiteral("DateInput"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormDnaLink>(QStringLiteral("DnaLink"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormEMailInput>(QStringLiteral("EMailInput"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormFileLink>(QStringLiteral("FileLink"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormFolderLink>(QStringLiteral("FolderLink"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormReadOnlyJsonProperty>(QStringLiteral("ReadOnlyJsonProperty"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormDummy>(QStringLiteral("Dummy"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormUserLink>(QStringLiteral("UserLink"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormShopTrunkOrderButton>(QStringLiteral("ShopTrunkOrderButton"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormLocaleTextInput>(QStringLiteral("LocaleTextInput"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormLocaleTextAreaInput>(QStringLiteral("LocaleTextAreaInput"));

} // namespace
