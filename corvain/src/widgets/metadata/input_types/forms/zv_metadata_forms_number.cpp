/*
 * Builds the settings forms of the number inputs and of the shop-item order button, and derives
 * the validation rule of each input. One base class does the shared work, steered by a Kind that
 * says whether values are whole, which editors to use and whether rounding to halves is offered.
 * Bounds are stored as texts: normalise makes numbers of them for the editors and handBack makes
 * texts again. _validate checks range and default value, getInputValidation writes the rule.
 * Concrete constructors end with start(), once their own state is set. The order button adds two
 * definition lists, held as ids and handed back as names.
 */
#include "widgets/metadata/input_types/forms/zv_metadata_forms_number.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/vo/validation_error.h"
#include "widgets/zv_metadata_definitions_field.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataFormIntegerInput, "ZVMetadataFormIntegerInput")
Q_LOGGING_CATEGORY(lcZVMetadataFormFloatInput, "ZVMetadataFormFloatInput")
Q_LOGGING_CATEGORY(lcZVMetadataFormCurrencyInput, "ZVMetadataFormCurrencyInput")
Q_LOGGING_CATEGORY(lcZVMetadataFormShopItemOrderButton, "ZVMetadataFormShopItemOrderButton")

using ZVMetadataForms::field;

namespace {

// Keys of the stored settings. The rule built in getInputValidation uses other names for the same
// things: minimumValue becomes minimum there, exclusiveMinimumValue becomes exclusiveMinimum.
const QString kMetadataFormsNumberDefaultValue = QStringLiteral("defaultValue");
const QString kMetadataFormsNumberMinimum = QStringLiteral("minimumValue");
const QString kMetadataFormsNumberMaximum = QStringLiteral("maximumValue");
const QString kExclusiveMinimum = QStringLiteral("exclusiveMinimumValue");
const QString kExclusiveMaximum = QStringLiteral("exclusiveMaximumValue");

// Wide enough for any amount a user types, and still read as a number by the number editors.
JsonObjectV2 unbounded()
{
    // _validate reads the bounds back as double. Both limits are whole numbers that a double holds
    // exactly, so nothing is rounded on the way.
    JsonObjectV2 settings;
    settings.put(kMetadataFormsNumberMinimum, qint64(-9007199254740991));
    settings.put(kMetadataFormsNumberMaximum, qint64(9007199254740991));
    return settings;
}

// A stored bound as a number for the editors. A value that is not text passes through unchanged,
// and a blank text counts as 0. The text " 12 " is trimmed to "12" and then read by wholeOf or
// decimalOf.
JsonValue parsedBound(const JsonValue& value, bool whole)
{
    if (!value.isString())
        return value;
    const QString text = value.toText().trimmed();
    if (text.isEmpty())
        return whole ? JsonValue(qint64(0)) : JsonValue(0.0);
    if (whole)
        return ZVMetadataForms::wholeOf(text);
    return ZVMetadataForms::decimalOf(text);
}

// The checks compute in double, so a whole bound is cast back for the message: 5.0 is shown as 5.
QString numberText(double value, bool whole)
{
    return whole ? QString::number(qint64(value)) : ZVMetadataForms::realText(value);
}

JsonValue numberValue(const JsonValue& value, bool whole)
{
    // Two returns instead of one conditional expression: an integer and a double in one
    // conditional both come out as double, and a whole value would enter the rule as a real.
    if (whole)
        return ZVMetadataForms::wholeOf(value);
    return ZVMetadataForms::decimalOf(value);
}

} // namespace

// Stores the kind but does not call start(): while this constructor runs, virtual calls do not
// reach the derived class. Each concrete class calls it from its own constructor body.
ZVMetadataFormNumber::ZVMetadataFormNumber(
    Kind kind, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataForm(key, parameters, parent)
    , m_kind(std::move(kind))
{ }

QList<DatabaseObject> ZVMetadataFormNumber::pseudoDefinitions() const
{
    // The default value and the bounds can have different editors: the currency form edits its
    // default as CurrencyInput but its bounds as FloatInput. All three get the wide limits of
    // unbounded(), so the range being edited does not limit its own editors; check compares the
    // values.
    QList<ZVMetadataFormField> fields { field(kMetadataFormsNumberDefaultValue, m_kind.defaultValueType, unbounded()),
        field(kMetadataFormsNumberMinimum, m_kind.boundType, unbounded()),
        field(kMetadataFormsNumberMaximum, m_kind.boundType, unbounded()), field(kExclusiveMinimum),
        field(kExclusiveMaximum), field(QStringLiteral("emptyAllowed")), field(QStringLiteral("readOnly")),
        field(QStringLiteral("batchEditable")), field(QStringLiteral("withSteppers")) };
    // Of the kinds in this file only FloatInput sets this flag.
    if (m_kind.roundToHalves)
        fields << field(QStringLiteral("roundToHalves"));
    return ZVMetadataForms::definitionsOf(fields);
}

// Counterpart of handBack. A bound that is absent stays absent here.
void ZVMetadataFormNumber::normalise(JsonObjectV2& copy) const
{
    for (const QString& key : { kMetadataFormsNumberMinimum, kMetadataFormsNumberMaximum }) {
        if (copy.containsKey(key))
            copy.put(key, parsedBound(copy[key], m_kind.whole));
    }
}

// Writes both bounds as texts, even one that was absent. For whole kinds anything but an integer
// becomes "0"; for the others anything but a number becomes "0.0". A decimal kind can still hold
// an integer such as 5, which is written as "5".
void ZVMetadataFormNumber::handBack(JsonObjectV2& settings) const
{
    for (const QString& key : { kMetadataFormsNumberMinimum, kMetadataFormsNumberMaximum }) {
        const JsonValue value = settings[key];
        QString text;
        if (m_kind.whole)
            text = value.isInteger() ? QString::number(value.toInteger()) : QStringLiteral("0");
        else if (value.isInteger())
            text = QString::number(value.toInteger());
        else
            text = value.isReal() ? ZVMetadataForms::realText(value.toDouble()) : QStringLiteral("0.0");
        settings.put(key, text);
    }
}

std::optional<JsonObjectV2> ZVMetadataFormNumber::check(const JsonObjectV2& settings, bool dutch) const
{
    return _validate(settings, dutch, m_kind.whole);
}

// A maximum of 0 means no maximum, so each check against mx asks for mx != 0. Minimum 5 with
// maximum 0 is accepted; whole numbers with minimum 10 and maximum 5 put "Enter a number smaller
// than 5" on the minimum. The exclusive and inclusive checks of a bound exclude each other, so the
// default value gets at most one message per bound.
JsonObjectV2 ZVMetadataFormNumber::_validate(const JsonObjectV2& settings, bool dutch, bool whole)
{
    const auto read = [&settings, whole](const QString& key) {
        const JsonValue value = settings[key];
        // Whole values are widened to double so that the comparisons below serve both kinds.
        return whole ? double(ZVMetadataForms::wholeOf(value)) : ZVMetadataForms::decimalOf(value);
    };
    const double d = read(kMetadataFormsNumberDefaultValue);
    const double mn = read(kMetadataFormsNumberMinimum);
    const double mx = read(kMetadataFormsNumberMaximum);
    const bool exMin = ZVMetadataForms::flagOf(settings[kExclusiveMinimum]);
    const bool exMax = ZVMetadataForms::flagOf(settings[kExclusiveMaximum]);
    const bool boundSet = mn != 0 || mx != 0;
    const auto smaller = [dutch, whole](double bound) -> QString {
        return (dutch ? QStringLiteral("Voer een waarde in kleiner dan ") : QStringLiteral("Enter a number smaller than "))
            + numberText(bound, whole);
    };
    const auto larger = [dutch, whole](double bound) -> QString {
        return (dutch ? QStringLiteral("Voer een waarde in groter dan ") : QStringLiteral("Enter a number larger than "))
            + numberText(bound, whole);
    };
    ValidationErrors errors;
    if (mn > mx && mx != 0)
        errors.add(ValidationError(kMetadataFormsNumberMinimum, smaller(mx)));
    // An exclusive minimum of 0 counts once a maximum is given: with 0 to 10 a default of 0 is
    // refused, with 0 to 0 it passes.
    if (exMin && d <= mn && boundSet)
        errors.add(ValidationError(kMetadataFormsNumberDefaultValue, larger(mn)));
    if (exMax && d >= mx && mx != 0)
        errors.add(ValidationError(kMetadataFormsNumberDefaultValue, smaller(mx)));
    // The kinds differ when the minimum is 0 and a maximum is set. With 0 to 10 and a default of
    // -5, decimals report an error because boundSet is true, while whole numbers skip the check
    // because mn is 0.
    if (!exMin && d < mn && (whole ? mn != 0 : boundSet))
        errors.add(ValidationError(kMetadataFormsNumberDefaultValue, larger(mn)));
    if (!exMax && d > mx && mx != 0)
        errors.add(ValidationError(kMetadataFormsNumberDefaultValue, smaller(mx)));
    return errors.get();
}

// Works in two steps: each bound is written with its exclusive flag, then bounds that set no limit
// are removed again. The removal compares the finished numbers, so it has to follow both calls of
// bound().
JsonObjectV2 ZVMetadataFormNumber::getInputValidation() const
{
    const JsonObjectV2 s = getSettings();
    const bool whole = m_kind.whole;
    const QString type = whole ? QStringLiteral("integer") : QStringLiteral("number");
    JsonObjectV2 rule;
    // With emptyAllowed the type is a list, such as "integer" and "null", so that null is accepted
    // too.
    rule.put(QStringLiteral("type"),
        ZVMetadataForms::flagOf(s[QStringLiteral("emptyAllowed")]) ? JsonValue::list({ type, QStringLiteral("null") })
                                                                    : JsonValue(type));
    // Only a text of length zero counts as empty. An absent value does not, which is why the flag
    // is also tested for null below.
    const auto isEmptyText = [&s](const QString& key) { return s[key].isString() && s[key].toText().isEmpty(); };
    // An empty bound leaves out both keys, an empty flag leaves out only the flag. The flag is
    // written beside the bound and does not take the place of its number.
    const auto bound = [&](const QString& key, const QString& name, const QString& exclusiveKey,
                           const QString& exclusiveName) {
        if (isEmptyText(key))
            return;
        rule.put(name, numberValue(s[key], whole));
        if (isEmptyText(exclusiveKey))
            return;
        // An absent flag is written as false.
        const JsonValue flag = s[exclusiveKey];
        rule.put(exclusiveName, flag.isNull() ? JsonValue(false) : flag);
    };
    bound(
        kMetadataFormsNumberMinimum, QStringLiteral("minimum"), kExclusiveMinimum, QStringLiteral("exclusiveMinimum"));
    bound(
        kMetadataFormsNumberMaximum, QStringLiteral("maximum"), kExclusiveMaximum, QStringLiteral("exclusiveMaximum"));
    rule.put(QStringLiteral("default"), numberValue(s[kMetadataFormsNumberDefaultValue], whole));
    rule.put(QStringLiteral("additionalProperties"), false);
    // 0 and 0 is no range, so all four keys go. 5 and 0 keeps the minimum and loses the maximum,
    // as does 10 and 5. 0 and 10 stays as it is, so the minimum of 0 then counts.
    if (rule.containsKey(QStringLiteral("minimum")) && rule.containsKey(QStringLiteral("maximum"))) {
        const double minimum = rule[QStringLiteral("minimum")].toDouble();
        const double maximum = rule[QStringLiteral("maximum")].toDouble();
        const auto drop = [&rule](std::initializer_list<const char*> keys) {
            for (const char* key : keys)
                rule.remove(QString::fromLatin1(key));
        };
        if (minimum == 0 && maximum == 0)
            drop({ "minimum", "maximum", "exclusiveMinimum", "exclusiveMaximum" });
        else if (maximum == 0 || maximum < minimum)
            // A maximum equal to the minimum is a fixed value and stays.
            drop({ "maximum", "exclusiveMaximum" });
    }
    return rule;
}

// The braces fill Kind in order: whole, editor of the default value, editor of the bounds,
// rounding to halves.
ZVMetadataFormIntegerInput::ZVMetadataFormIntegerInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormNumber(
        { true, QStringLiteral("IntegerInput"), QStringLiteral("IntegerInput"), false }, key, parameters, parent)
{
    start();
}

const QLoggingCategory& ZVMetadataFormIntegerInput::logger() const
{
    return lcZVMetadataFormIntegerInput();
}

ZVMetadataFormFloatInput::ZVMetadataFormFloatInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormNumber(
        { false, QStringLiteral("FloatInput"), QStringLiteral("FloatInput"), true }, key, parameters, parent)
{
    start();
}

const QLoggingCategory& ZVMetadataFormFloatInput::logger() const
{
    return lcZVMetadataFormFloatInput();
}

ZVMetadataFormCurrencyInput::ZVMetadataFormCurrencyInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormNumber(
        { false, QStringLiteral("CurrencyInput"), QStringLiteral("FloatInput"), false }, key, parameters, parent)
{
    start();
}

const QLoggingCategory& ZVMetadataFormCurrencyInput::logger() const
{
    return lcZVMetadataFormCurrencyInput();
}

// Shop-item order button

namespace {

// {"active": 1, "metadataDefinitions": the ids of the definitions the entries name, by id or by name}; entries
// that name nothing cached are dropped.
DatabaseObject resolvedList(const JsonValue& entries)
{
    // Ids keep the order of the entries, and a definition given twice, say by name and by id, is
    // taken once. Without a store the list stays empty.
    QStringList ids;
    const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (store && entries.isList()) {
        for (const JsonValue& entry : *entries.toList()) {
            const QString text = entry.textForm();
            // An entry that has the form of a record id is looked up by id alone, with no second
            // try by name.
            const std::optional<DatabaseObject> found
                = DatabaseObject::isRecordId(text) ? store->fetch(text) : store->fetchByName(text);
            if (found && !ids.contains(found->recordId()))
                ids << found->recordId();
        }
    }
    DatabaseObject record;
    record.setActive(1);
    record.setMetadataDefinitions(ids);
    return record;
}

// The way back from resolvedList. An id the store does not know is left out, and without a store
// the result is an empty list, not null.
JsonValue namesOf(const DatabaseObject& record)
{
    auto names = std::make_shared<JsonList>();
    const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    for (const QString& id : record.metadataDefinitions()) {
        if (const std::optional<DatabaseObject> found = store ? store->fetch(id) : std::nullopt)
            names->append(found->name());
    }
    return JsonValue(names);
}

} // namespace

// Derives from the number form and not from the integer form, whose constructor would call start()
// before the lists are resolved.
ZVMetadataFormShopItemOrderButton::ZVMetadataFormShopItemOrderButton(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormNumber(
        { true, QStringLiteral("IntegerInput"), QStringLiteral("IntegerInput"), false }, key, parameters, parent)
    , m_orderLineChanged(new ZVMetadataDefinitionsChangedModel(this))
    , m_orderNameChanged(new ZVMetadataDefinitionsChangedModel(this))
{
    // The records are resolved before start(), because the handBack and addRowsBelow of this class
    // read them.
    const JsonObjectV2 given = formParameters().settings();
    m_orderLine = resolvedList(given[QStringLiteral("objects")]);
    m_orderName = resolvedList(given[QStringLiteral("fields")]);
    // Each list has its own notifier, so a pick rebuilds only the field of that list.
    connect(m_orderLineChanged, &ZVChangeNotifier::changed, this, [this] { refill(m_orderLineField, true); });
    connect(m_orderNameChanged, &ZVChangeNotifier::changed, this, [this] { refill(m_orderNameField, false); });
    start();
}

// The lists live in the two records, not in the settings, so they have to be written here on top
// of what the base hands back.
void ZVMetadataFormShopItemOrderButton::handBack(JsonObjectV2& settings) const
{
    ZVMetadataFormNumber::handBack(settings);
    settings.put(QStringLiteral("objects"), namesOf(m_orderLine));
    settings.put(QStringLiteral("fields"), namesOf(m_orderName));
}

// Makes a field without placing it; refill puts it into the layout, which also gives it a parent.
// Editing takes both a form in edit mode and a user in one of the three groups; without a user
// model the field is read-only.
ZVMetadataDefinitionsField* ZVMetadataFormShopItemOrderButton::listField(bool orderLine)
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    ZVMetadataDefinitionsField::Options options;
    options.editable = isEditing() && user
        && user->isValidForUserGroups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") });
    // The field keeps the callbacks below and could call them after the form is gone, hence the
    // guarded pointer.
    QPointer<ZVMetadataFormShopItemOrderButton> self(this);
    if (orderLine) {
        options.label = [self] {
            return self && self->isDutch() ? QStringLiteral("Extra veld voor order record")
                                           : QStringLiteral("Extra field for order record");
        };
    } else {
        options.label = [self] {
            return self && self->isDutch() ? QStringLiteral("Extra veld voor order regel naam")
                                           : QStringLiteral("Extra field for order line name");
        };
    }
    options.onChanged = [self, orderLine](const DatabaseObject& picked) {
        if (self)
            self->pickDefinitions(orderLine ? QStringLiteral("objects") : QStringLiteral("fields"),
                DatabaseObject(picked).metadataDefinitions());
    };
    // The field shows a copy; the form's record changes only through a pick.
    const DatabaseObject& record = orderLine ? m_orderLine : m_orderName;
    auto* field = new ZVMetadataDefinitionsField(DatabaseObject::fromJsonString(JsonObjectV2(JsonValue(record.toMap())).toString()), options);
    field->setObjectName(orderLine ? QStringLiteral("orderRecordDefinitions") : QStringLiteral("orderNameDefinitions"));
    return field;
}

// The pointer comes in by reference, so the member itself is moved on to the new field. m_lists
// must exist, which addRowsBelow sees to before its first call.
void ZVMetadataFormShopItemOrderButton::refill(ZVMetadataDefinitionsField*& field, bool orderLine)
{
    ZVMetadataDefinitionsField* next = listField(orderLine);
    if (field) {
        // replaceWidget returns the old layout item, which the caller must delete, but leaves the
        // old widget alive under its parent. It is therefore hidden at once, and deleted later
        // because a pick in that very field can lead here while its callback is still running.
        delete m_lists->replaceWidget(field, next);
        field->hide();
        field->deleteLater();
    } else {
        m_lists->addWidget(next);
    }
    field = next;
}

void ZVMetadataFormShopItemOrderButton::addRowsBelow(QVBoxLayout* column)
{
    // The lists get a widget of their own, so that refill exchanges fields without touching the
    // form's column. The order of the two refills is the order on screen.
    auto* lists = new QWidget(this);
    m_lists = new QVBoxLayout(lists);
    m_lists->setContentsMargins(0, 0, 0, 0);
    m_lists->setSpacing(0);
    column->addWidget(lists);
    refill(m_orderLineField, true);
    refill(m_orderNameField, false);
}

// Any list name other than "objects" means the order line name. The ids are set before the
// notification, because the refill it triggers reads the record.
void ZVMetadataFormShopItemOrderButton::pickDefinitions(const QString& list, const QStringList& ids)
{
    const bool orderLine = list == QLatin1String("objects");
    (orderLine ? m_orderLine : m_orderName).setMetadataDefinitions(ids);
    (orderLine ? m_orderLineChanged : m_orderNameChanged)->notifyListeners();
}

const QLoggingCategory& ZVMetadataFormShopItemOrderButton::logger() const
{
    return lcZVMetadataFormShopItemOrderButton();
}

namespace {

// The constant exists for its initializer, which registers the forms during static initialization.
// The && stops at the first false, and the forms after it would then not be registered.
const bool registeredNumber = ZVMetadataForms::registerFormOf<ZVMetadataFormIntegerInput>(QStringLiteral("IntegerInput"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormFloatInput>(QStringLiteral("FloatInput"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormCurrencyInput>(QStringLiteral("CurrencyInput"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormShopItemOrderButton>(QStringLiteral("ShopItemOrderButton"));

} // namespace
