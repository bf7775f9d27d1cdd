/*
 * Provides the settings forms of single-line text, multi-line text and JSON properties. The two
 * text forms share ZVMetadataFormText, which converts length bounds between stored text and
 * editable integers, checks them against the default value and derives a validation rule from
 * them. In both bounds 0 stands for no limit. The JSON form has no such checks; it turns typed
 * text into an object on hand-back and shows the stored object in an extra row while editing. Each
 * concrete class calls start() in its own constructor and is registered at the end.
 */
#include "widgets/metadata/input_types/forms/zv_metadata_forms_text.h"

#include "core/vo/validation_error.h"
#include "widgets/zv_form_field.h"

#include "pkg_widgets/display/zv_label.h"

Q_LOGGING_CATEGORY(lcZVMetadataFormTextInput, "ZVMetadataFormTextInput")
Q_LOGGING_CATEGORY(lcZVMetadataFormTextArea, "ZVMetadataFormTextArea")
Q_LOGGING_CATEGORY(lcZVMetadataFormJsonProperty, "ZVMetadataFormJsonProperty")

using ZVMetadataForms::field;

namespace {

// The bounds are texts such as "12" in stored settings and integers while the form edits them.
const QString kMinimum = QStringLiteral("minimumLength");
const QString kMaximum = QStringLiteral("maximumLength");
const QString kMetadataFormsTextDefaultValue = QStringLiteral("defaultValue");

// A stored length bound as the form shows it: the empty text 0, other texts their integer (0 when they do not
// parse), numbers as they are.
JsonValue shownBound(const JsonValue& value)
{
    if (!value.isString())
        return value;
    bool ok = false;
    // Blanks around the number are ignored, so " 12 " gives 12. Text such as "abc" or "12.5", or a
    // number too large for 64 bits, leaves ok false and gives 0, which means no limit.
    const qint64 whole = value.toText().trimmed().toLongLong(&ok);
    return ok ? whole : qint64(0);
}

// The bound as stored: the decimal text of an integer, "0" for anything else.
QString storedBound(const JsonValue& value)
{
    return value.isInteger() ? QString::number(value.toInteger()) : QStringLiteral("0");
}

} // namespace

// Does not call start(): the logger is overridden further down, and a virtual call made from this
// constructor would not reach that override. Each subclass has to do it once this part is built.
ZVMetadataFormText::ZVMetadataFormText(
    QString defaultValueType, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataForm(key, parameters, parent)
    , m_defaultValueType(std::move(defaultValueType))
{ }

// The default value uses the field type given by the subclass, so it is edited as the same kind of
// text the form configures.
QList<DatabaseObject> ZVMetadataFormText::pseudoDefinitions() const
{
    return ZVMetadataForms::definitionsOf({ field(kMetadataFormsTextDefaultValue, m_defaultValueType),
        field(kMinimum, QStringLiteral("IntegerInput")), field(kMaximum, QStringLiteral("IntegerInput")),
        field(QStringLiteral("pattern"), QStringLiteral("TextInput")), field(QStringLiteral("emptyAllowed")),
        field(QStringLiteral("readOnly")), field(QStringLiteral("batchEditable")) });
}

// A bound that is missing stays missing here; only handBack() fills it in.
void ZVMetadataFormText::normalise(JsonObjectV2& copy) const
{
    for (const QString& key : { kMinimum, kMaximum }) {
        if (copy.containsKey(key))
            copy.put(key, shownBound(copy[key]));
    }
}

// The counterpart of normalise(), and it relies on it: a bound must be an integer by now, since
// one still held as text, such as "12", would be written as "0". Both keys are written in any
// case, so a missing bound is stored as "0".
void ZVMetadataFormText::handBack(JsonObjectV2& settings) const
{
    for (const QString& key : { kMinimum, kMaximum })
        settings.put(key, storedBound(settings[key]));
}

// Always returns a filled optional, also when no error was found; the errors are in the object it
// holds.
std::optional<JsonObjectV2> ZVMetadataFormText::check(const JsonObjectV2& settings, bool dutch) const
{
    return _validate(settings, dutch);
}

// Errors are filed under the key of the field they concern. The tests are independent, so one call
// can report on the bounds and on the default value together; dutch only picks the language of the
// messages.
JsonObjectV2 ZVMetadataFormText::_validate(const JsonObjectV2& settings, bool dutch)
{
    const qint64 min = ZVMetadataForms::wholeOf(settings[kMinimum]);
    const qint64 max = ZVMetadataForms::wholeOf(settings[kMaximum]);
    const JsonValue stored = settings[kMetadataFormsTextDefaultValue];
    // Null becomes an empty text here, so that a missing default value skips both length tests
    // below.
    const QString value = stored.isNull() ? QString() : stored.textForm();
    ValidationErrors errors;
    // A maximum of 0 sets no limit and cannot conflict: minimum 5 with maximum 0 passes, minimum 5
    // with maximum 3 is reported at the minimum.
    if (min > max && max != 0) {
        errors.add(ValidationError(kMinimum,
            (dutch ? QStringLiteral("Voer een waarde in kleiner dan ") : QStringLiteral("Enter a number smaller than "))
                + QString::number(max)));
    }
    // An empty default means that none is set, so it is accepted whatever the minimum. The length
    // is QString::size(), which counts UTF-16 units: an emoji outside the basic plane counts as 2.
    if (min > 0 && !value.isEmpty() && value.size() < min) {
        errors.add(ValidationError(kMetadataFormsTextDefaultValue,
            dutch ? QStringLiteral("Voer een tekst van minimaal %1 tekens in").arg(min)
                  : QStringLiteral("Enter a text of minimal %1 characters").arg(min)));
    }
    // The message names max + 1 because the maximum itself is allowed: with maximum 10, a text of
    // 11 is refused with "shorter than 11".
    if (max > 0 && !value.isEmpty() && value.size() > max) {
        errors.add(ValidationError(kMetadataFormsTextDefaultValue,
            dutch ? QStringLiteral("Voer een tekst korter dan %1 tekens in").arg(max + 1)
                  : QStringLiteral("Enter a text shorter than %1 characters").arg(max + 1)));
    }
    return errors.get();
}

// The result is an "anyOf" list, of which a value has to satisfy one entry. With emptyAllowed,
// minimum 3 and maximum 10 it holds three: null, a string of maxLength 0, and a string of
// minLength 3 and maxLength 10.
JsonObjectV2 ZVMetadataFormText::getInputValidation() const
{
    const JsonObjectV2 settings = getSettings();
    const qint64 min = ZVMetadataForms::wholeOf(settings[kMinimum]);
    const qint64 max = ZVMetadataForms::wholeOf(settings[kMaximum]);
    const QString type = QStringLiteral("type");
    const QString string = QStringLiteral("string");
    auto alternatives = std::make_shared<JsonList>();
    // Empty input gets entries of its own, so it passes even where the pattern or the minimum
    // length of the text entry would refuse it.
    if (ZVMetadataForms::flagOf(settings[QStringLiteral("emptyAllowed")])) {
        JsonObjectV2 null;
        null.put(type, QStringLiteral("null"));
        JsonObjectV2 empty;
        empty.put(type, string);
        empty.put(QStringLiteral("maxLength"), 0);
        alternatives->append(JsonValue(null));
        alternatives->append(JsonValue(empty));
    }
    JsonObjectV2 text;
    text.put(type, string);
    const JsonValue pattern = settings[QStringLiteral("pattern")];
    if (pattern.isString() && !pattern.toText().isEmpty())
        text.put(QStringLiteral("pattern"), pattern);
    // A maximum alone also brings in a minLength, of 0, which restricts nothing.
    if (min != 0 || max != 0)
        text.put(QStringLiteral("minLength"), min);
    // A 0 must not be written here: as maxLength it would admit only the empty text instead of
    // lifting the limit.
    if (max != 0)
        text.put(QStringLiteral("maxLength"), max);
    alternatives->append(JsonValue(text));
    JsonObjectV2 rule;
    rule.put(QStringLiteral("anyOf"), JsonValue(alternatives));
    return rule;
}

ZVMetadataFormTextInput::ZVMetadataFormTextInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormText(QStringLiteral("TextInput"), key, parameters, parent)
{
    // By now the default value type is set and logger() resolves to this class.
    start();
}

const QLoggingCategory& ZVMetadataFormTextInput::logger() const
{
    return lcZVMetadataFormTextInput();
}

ZVMetadataFormTextArea::ZVMetadataFormTextArea(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormText(QStringLiteral("TextArea"), key, parameters, parent)
{
    start();
}

const QLoggingCategory& ZVMetadataFormTextArea::logger() const
{
    return lcZVMetadataFormTextArea();
}

// JSON property

ZVMetadataFormJsonProperty::ZVMetadataFormJsonProperty(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataForm(key, parameters, parent)
{
    start();
}

QList<DatabaseObject> ZVMetadataFormJsonProperty::pseudoDefinitions() const
{
    return ZVMetadataForms::definitionsOf({ field(kMetadataFormsTextDefaultValue, QStringLiteral("JsonProperty")),
        field(QStringLiteral("query"), QStringLiteral("TextInput")) });
}

// Maps, numbers and null pass through untouched; only lists and texts are converted.
void ZVMetadataFormJsonProperty::handBack(JsonObjectV2& settings) const
{
    const JsonValue value = settings[kMetadataFormsTextDefaultValue];
    // Only an object is kept as JSON; a list the editor read stays the text it was typed as.
    if (value.isList()) {
        settings.put(kMetadataFormsTextDefaultValue, JsonObjectV2(value).toString());
        return;
    }
    if (!value.isString())
        return;
    const QString text = value.toText().trimmed();
    if (!text.startsWith(u'{') || !text.endsWith(u'}'))
        return;
    // Text that does not read as an object stays as it is.
    const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(text);
    // An empty result alone does not tell an empty object from unreadable text, so the text is
    // compared too: "{}" and "{ }" are stored as an empty object, while other text that yields
    // nothing is kept as typed.
    if (parsed.isNotEmpty() || QString(text).remove(u' ') == QLatin1String("{}"))
        settings.put(kMetadataFormsTextDefaultValue, JsonValue(parsed));
}

// Nothing is reported for this form; text that is not an object is kept by handBack() and not
// refused.
std::optional<JsonObjectV2> ZVMetadataFormJsonProperty::check(const JsonObjectV2&, bool) const
{
    return ValidationErrors().get();
}

JsonObjectV2 ZVMetadataFormJsonProperty::getInputValidation() const
{
    JsonObjectV2 rule;
    rule.put(QStringLiteral("type"), QStringLiteral("object"));
    rule.put(QStringLiteral("additionalProperties"), false);
    return rule;
}

// Adds one read-only row with the default value as JSON, and only in edit mode.
QList<QPointer<QWidget>> ZVMetadataFormJsonProperty::suffixItems()
{
    if (!isEditing())
        return {};
    // The label's text function may run after the model is gone; the QPointer then reads as null
    // and the label falls back to "{}".
    QPointer<ZVMetadataFormModel> model = m_model;
    auto* value = new ZVLabel(
        [model] {
            if (!model)
                return QStringLiteral("{}");
            const JsonValue stored = model->settings()[kMetadataFormsTextDefaultValue];
            // A text or list has no object to show yet, so it also appears as "{}".
            return stored.isMapLike() ? JsonObjectV2(stored).toString() : QStringLiteral("{}");
        },
        ViewType::form);
    value->setObjectName(QStringLiteral("defaultValueJson"));
    // Without this the label would keep its first text while the value is edited. With the label
    // as context object, Qt drops the connection when the label is destroyed.
    connect(m_model, &ZVChangeNotifier::changed, value, [value] { value->refresh(); });
    ZVFormFieldOptions options;
    options.dividerLines = ZVFormFieldDividerLines::bottomOnly;
    // The title is a function, so it can follow a change of language; if the form no longer exists
    // it falls back to English.
    QPointer<ZVMetadataFormJsonProperty> self(this);
    auto* row = new ZVFormField(
        [self] { return self && self->isDutch() ? QStringLiteral("Waarde") : QStringLiteral("Value"); }, value, options);
    row->setObjectName(QStringLiteral("field_value"));
    return { row };
}

const QLoggingCategory& ZVMetadataFormJsonProperty::logger() const
{
    return lcZVMetadataFormJsonProperty();
}

namespace {

// Runs during static initialisation. A false result stops the && chain, so the forms after it
// would not be registered.
const bool registeredText = ZVMetadataForms::registerFormOf<ZVMetadataFormTextInput>(QStringLiteral("TextInput"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormTextArea>(QStringLiteral("TextArea"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormJsonProperty>(QStringLiteral("JsonProperty"));

} // namespace
