/*
 * Turns stored JSON values and typed texts into numbers, flags, timestamps and locale-dependent
 * amounts. A value passes through a fixed order of sources: the record's own entry, then the
 * "defaultValue" setting, then a fallback or display text given by the caller. Texts are checked
 * against one of two anchored patterns before Qt converts them, so forms that Qt alone would take,
 * such as "inf", are refused. The reading functions report failure as an empty optional, while the
 * bounds and timestamps fall back to 0 and the flags to false. Nothing is kept between calls
 * except the two compiled patterns.
 */
#include "widgets/metadata/metadata_value_rules.h"

#include "core/intl/intl.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"

#include <QRegularExpression>

#include <cmath>

namespace MetadataValueRules {

namespace {

const QRegularExpression& wholePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?[0-9]+$"));
    return pattern;
}

// Optional sign, digits with an optional decimal part (or a decimal part alone), optional exponent.
const QRegularExpression& decimalPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[+-]?([0-9]+[.]?[0-9]*|[.][0-9]+)([eE][+-]?[0-9]+)?$"));
    return pattern;
}

// The pattern fixes the form and the conversion checks the range: "1e999" matches, yet overflows a
// double and so gives nothing.
std::optional<double> parseDecimal(const QString& text)
{
    if (!decimalPattern().match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

} // namespace

JsonValue sourceValue(const DatabaseObject& record, DatabaseObject definition, const JsonValue& fallback)
{
    // Unlike readableValue, this does not test whether the stored value makes sense: any value
    // that is not null hides the default.
    const JsonValue stored = record[MetadataFieldRules::fieldName(definition)];
    if (!stored.isNull())
        return stored;
    const JsonValue preset = setting(definition, QStringLiteral("defaultValue"));
    return preset.isNull() ? fallback : preset;
}

JsonValue setting(DatabaseObject definition, const QString& key)
{
    // An exception while the settings are read becomes null, so callers treat broken settings like
    // an absent entry and go on to their own fallback.
    try {
        return definition.settings()[key];
    } catch (const std::exception&) {
        return {};
    }
}

JsonValue readableValue(const DatabaseObject& record, DatabaseObject definition,
    const std::function<bool(const JsonValue&)>& reads, bool* unreadable)
{
    const JsonValue stored = record[MetadataFieldRules::fieldName(definition)];
    // The null test comes first, so reads is never called with a null value, here or for the
    // preset below.
    const bool storedReads = !stored.isNull() && reads(stored);
    if (unreadable)
        *unreadable = !stored.isNull() && !storedReads;
    if (storedReads)
        return stored;
    const JsonValue preset = setting(definition, QStringLiteral("defaultValue"));
    return !preset.isNull() && reads(preset) ? preset : JsonValue();
}

namespace {

// The number of the record's value, or of the default, or of shown, by read; nothing when the record holds a value
// that does not read and no default reads.
template <typename Number>
std::optional<Number> shownNumber(const DatabaseObject& record, const DatabaseObject& definition, const QString& shown,
    const std::function<std::optional<Number>(const QString&)>& read)
{
    // With "abc" stored and a default of "5" the result is 5; with "abc" stored and no default it
    // is nothing, so display text cannot pass for the record's value.
    bool unreadable = false;
    const JsonValue readable = readableValue(
        record, definition,
        [&read](const JsonValue& value) { return read(MetadataFieldRules::valueText(value)).has_value(); },
        &unreadable);
    if (!readable.isNull())
        return read(MetadataFieldRules::valueText(readable));
    if (unreadable)
        return std::nullopt;
    // Reached only when the record holds null and no default reads. Display text that is no number
    // then counts as 0 instead of failing.
    return read(shown).value_or(Number(0));
}

} // namespace

std::optional<qint64> shownInteger(const DatabaseObject& record, const DatabaseObject& definition, const QString& shown)
{
    return shownNumber<qint64>(record, definition, shown, [](const QString& text) { return readInteger(text); });
}

std::optional<double> shownDecimal(const DatabaseObject& record, const DatabaseObject& definition, const QString& shown)
{
    return shownNumber<double>(
        record, definition, shown, [](const QString& text) { return readDecimal(text, QStringLiteral("0.0")); });
}

std::optional<qint64> readInteger(const QString& text, QString* cutText)
{
    // The cut comes before the empty test, so ".5" is cut to the empty text and reads as 0, while
    // "-.5" leaves a lone "-" and gives nothing.
    QString cut = text.trimmed();
    const qsizetype dot = cut.indexOf(u'.');
    if (dot >= 0)
        cut.truncate(dot);
    if (cut.isEmpty())
        cut = QStringLiteral("0");
    // Filled before the checks, so the caller has the text for its message when reading fails too.
    if (cutText)
        *cutText = cut;
    if (!wholePattern().match(cut).hasMatch())
        return std::nullopt;
    // The pattern sets no limit on length: 9223372036854775808 matches but is one above the
    // largest qint64, so ok turns false.
    bool ok = false;
    const qint64 value = cut.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<double> readDecimal(const QString& text, const QString& emptyText, bool toHalves, QString* cleanText)
{
    QString clean = text.trimmed();
    if (clean.isEmpty())
        clean = emptyText;
    // This runs after emptyText is put in, so a comma there is converted as well. Grouping is not
    // understood: "1.234,5" becomes "1.234.5", which does not match and gives nothing.
    clean.replace(u',', u'.');
    clean.remove(QStringLiteral("&nbsp;"));
    if (cleanText)
        *cleanText = clean;
    std::optional<double> value = parseDecimal(clean);
    if (value && toHalves) {
        // std::round takes halves away from zero: 2.25 * 2 = 4.5 gives 5, so 2.5.
        const double halves = std::round(*value * 2) / 2;
        // Doubling can overflow although the value itself was finite: 1e308 * 2 is infinite.
        if (!std::isfinite(halves))
            return std::nullopt;
        value = halves;
    }
    return value;
}

double wholeBound(const JsonValue& value)
{
    if (value.isNull())
        return 0;
    // No cut at the point takes place here, in contrast to readInteger: the text "12.5" is no
    // whole number and gives the bound 0, not 12.
    const QString text = MetadataFieldRules::valueText(value).trimmed();
    if (!wholePattern().match(text).hasMatch())
        return 0;
    bool ok = false;
    const qint64 whole = text.toLongLong(&ok);
    return ok ? double(whole) : 0;
}

double decimalBound(const JsonValue& value)
{
    if (value.isNull())
        return 0;
    // This goes straight to parseDecimal without the comma rule of readDecimal, so the text "2,5"
    // gives 0.
    return parseDecimal(MetadataFieldRules::valueText(value).trimmed()).value_or(0);
}

QString decimalText(double value)
{
    return JsonObjectV2::realToText(value);
}

QLocale currentLocale()
{
    if (const auto* model = ServiceRegistry::find<ZVLocaleModel>())
        return model->localeObject();
    return QLocale();
}

QString currentLocaleName()
{
    if (const auto* model = ServiceRegistry::find<ZVLocaleModel>())
        return model->locale();
    return Intl::currentLocale();
}

QString currencyText(double amount)
{
    if (const auto* model = ServiceRegistry::find<ZVLocaleModel>())
        return model->currencyFormatter().format(amount);
    return QLocale().toCurrencyString(amount);
}

QString plainAmount(double amount, const QLocale& locale)
{
    // The currency's decimals, as its format writes them for zero.
    const QString zero = locale.toCurrencyString(0.0);
    // Counts the digits behind the decimal point of a formatted zero: "0,00 €" gives 2 because the
    // count stops at the blank, and a currency written without decimals gives 0.
    const qsizetype point = zero.lastIndexOf(locale.decimalPoint());
    qsizetype decimals = 0;
    if (point >= 0) {
        while (point + 1 + decimals < zero.size() && zero.at(point + 1 + decimals).isDigit())
            ++decimals;
    }
    QString text = decimalText(amount);
    // Zeros appended to an exponent form would change the exponent, so such a text is returned as
    // it is.
    if (text.contains(u'e') || text.contains(u'E'))
        return text;
    qsizetype dot = text.indexOf(u'.');
    if (dot < 0) {
        if (decimals == 0)
            return text;
        text += u'.';
        dot = text.size() - 1;
    }
    // Missing decimals are filled up but extra ones are never cut: with two decimals, "12.5"
    // becomes "12.50" and "12.345" stays.
    const qsizetype have = text.size() - dot - 1;
    if (have < decimals)
        text += QString(decimals - have, u'0');
    return text;
}

bool checkBoxFlag(const JsonValue& value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isNull())
        return false;
    const QString text = MetadataFieldRules::valueText(value).trimmed().toLower();
    return text.startsWith(u'j') || text.startsWith(u'y') || text == QLatin1String("1") || text == QLatin1String("x")
        || text == QLatin1String("true");
}

bool readsAsIntegerFlag(const JsonValue& value)
{
    if (value.isBool() || value.isNumber())
        return true;
    // Only the form of the text is tested, not its range. Twenty nines pass here, and
    // integerCheckBoxFlag then returns false because the conversion overflows.
    return value.isString() && wholePattern().match(value.toText().trimmed()).hasMatch();
}

bool integerCheckBoxFlag(const JsonValue& value)
{
    if (value.isNull())
        return false;
    if (value.isBool())
        return value.toBool();
    const QString text = MetadataFieldRules::valueText(value).trimmed();
    if (!wholePattern().match(text).hasMatch())
        return false;
    bool ok = false;
    const qint64 number = text.toLongLong(&ok);
    return ok && number > 0;
}

bool integerCheckBoxSetFlag(const JsonValue& value)
{
    if (value.isNull())
        return false;
    // Numbers are compared by value before the text rules, so a real 0.0 is unchecked whatever its
    // text looks like. A negative number is checked here, while integerCheckBoxFlag wants one
    // above 0.
    if (value.isNumber())
        return value.toDouble() != 0;
    if (value.isBool())
        return value.toBool();
    const QString text = MetadataFieldRules::valueText(value).trimmed().toLower();
    return !(text.isEmpty() || text == QLatin1String("0") || text == QLatin1String("false"));
}

qint64 storedTimestamp(const JsonValue& value)
{
    if (value.isNumber())
        return setTimestamp(value);
    if (!value.isString())
        return 0;
    const std::optional<double> number = parseDecimal(value.toText().trimmed());
    // Converting a double outside the qint64 range is undefined in C++. The limit of 9.0e18 lies
    // below the largest qint64, about 9.22e18, so the cast that follows stays in range.
    if (!number || std::abs(*number) > 9.0e18)
        return 0;
    return qint64(std::trunc(*number));
}

qint64 setTimestamp(const JsonValue& value)
{
    // Integers skip the detour through double, which would lose digits above 2^53.
    if (value.isInteger())
        return value.toInteger();
    if (!value.isReal())
        return 0;
    const double number = value.toDouble();
    if (!std::isfinite(number) || std::abs(number) > 9.0e18)
        return 0;
    return qint64(std::trunc(number));
}

} // namespace MetadataValueRules
