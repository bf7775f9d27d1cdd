/*
 * Filters records by condition rows and converts those rows to and from the JSON text kept as a
 * setting. The functions share no state: rows and records come in as arguments and results go out
 * as new values. doApplyFilter() first turns the usable rows into prepared checks, then runs each
 * record through them. rowsToJsonText() and rowsFromJsonText() are each other's counterpart, and a
 * text of another shape gives no rows at all rather than a part of them.
 */
#include "base/sheets/zv_list_filter_edit_sheet_state.h"

#include "widgets/filters/list_filter_conditions.h"

#include <pkg_core/factories/zv_uuid_factory.h>
#include <pkg_core/vo/json_object_v2.h>

#include <algorithm>
#include <charconv>
#include <vector>
#include <functional>

Q_LOGGING_CATEGORY(lcZVListFilterEditSheet, "ZVListFilterEditSheet")

namespace {

using Test = bool (*)(const QString& field, const QString& value);

// Both sides lower-cased already; texts compared by code units, never as numbers.
Test testFor(const QString& condition)
{
    namespace C = ListFilterConditions;
    // The lambdas capture nothing and so convert to plain function pointers, which keeps a check
    // small and cheap to call for every record.
    if (condition == C::contains)
        return [](const QString& f, const QString& v) { return f.contains(v); };
    if (condition == C::equals)
        return [](const QString& f, const QString& v) { return f == v; };
    if (condition == C::startsWith)
        return [](const QString& f, const QString& v) { return f.startsWith(v); };
    if (condition == C::endsWith)
        return [](const QString& f, const QString& v) { return f.endsWith(v); };
    if (condition == C::notContains)
        return [](const QString& f, const QString& v) { return !f.contains(v); };
    if (condition == C::notEquals)
        return [](const QString& f, const QString& v) { return f != v; };
    if (condition == C::notStartsWith)
        return [](const QString& f, const QString& v) { return !f.startsWith(v); };
    if (condition == C::notEndsWith)
        return [](const QString& f, const QString& v) { return !f.endsWith(v); };
    // Being a text comparison, "10" is less than "9", because "1" sorts before "9".
    if (condition == C::lessThan)
        return [](const QString& f, const QString& v) { return f < v; };
    if (condition == C::greaterThan)
        return [](const QString& f, const QString& v) { return f > v; };
    // An unknown condition gives null. The caller then leaves the row out, so it excludes no
    // record.
    return nullptr;
}

// The lower-cased text form of a value into text, whose room is kept from record to record: ASCII texts and
// integers are lowered in place without a text of their own.
void lowerTextForm(const JsonValue& value, QString& text)
{
    if (value.isInteger()) {
        // A 64-bit integer takes at most 20 characters with its sign, so the conversion cannot run
        // out of room. Digits and the minus sign need no lowering.
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, value.toInteger()).ptr;
        text.resize(end - digits);
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i] = QLatin1Char(digits[i]);
        return;
    }
    // The remaining kinds, null among them, are lowered through their general text form.
    if (!value.isString()) {
        text = value.textForm().toLower();
        return;
    }
    const QString source = value.as<QString>();
    text.resize(source.size());
    // This pointer is good only while text keeps its buffer, which is why the loop returns right
    // after assigning a new text.
    QChar* out = text.data();
    const QChar* in = source.constData();
    for (qsizetype i = 0; i < source.size(); ++i) {
        const char16_t c = in[i].unicode();
        // The first character outside ASCII drops the work so far and lowers the whole source by
        // Unicode rules, which may change its length. "CAFÉ" gets as far as "caf" and is then done
        // again in full.
        if (c >= 0x80) {
            text = source.toLower();
            return;
        }
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
    }
}

QString describe(const ListFilterObject& row)
{
    return row.field().value_or(QString()) + QStringLiteral(" : ") + row.condition() + QStringLiteral(" : ")
        + row.value().textForm();
}

bool isBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

// The one untouched default row is skipped without a word.
bool isUntouchedDefault(const ZVListFilterEditSheetState::Rows& rows)
{
    // Looks for a single row with a field and a condition but a blank value. The answer only
    // silences the log line; the row's part in the filtering is decided by isValid().
    if (rows.size() != 1)
        return false;
    const ListFilterObject& row = rows.constFirst();
    return !isBlank(row.field().value_or(QString())) && !isBlank(row.condition()) && isBlank(row.value().textForm());
}

} // namespace

ZVListFilterEditSheetState::Records ZVListFilterEditSheetState::doApplyFilter(
    const Records& records, const std::optional<Rows>& filters)
{
    // Without rows the records come back as they are.
    if (!filters || filters->isEmpty())
        return records;
    // One usable row, prepared before the pass so that its condition is looked up and its value
    // lowered once, not per record. The field name keeps its case.
    struct Check
    {
        Test test;
        QString field;
        QString value;
    };
    std::vector<Check> checks;
    const bool silent = isUntouchedDefault(*filters);
    for (const ListFilterObject& row : *filters) {
        if (!row.isValid()) {
            if (!silent)
                qCDebug(lcZVListFilterEditSheet).noquote() << QStringLiteral("ListFilterEditSheet invalid: ") + describe(row);
            continue;
        }
        qCDebug(lcZVListFilterEditSheet).noquote() << QStringLiteral("ListFilterEditSheet valid: ") + describe(row);
        // Reading the field without a test relies on isValid() having passed above.
        if (const Test test = testFor(row.condition()))
            checks.push_back({ test, *row.field(), row.value().textForm().toLower() });
    }
    // A list of its own, even when no row takes part. The rows hold together: one pass, each record leaving at the
    // first row it fails.
    if (checks.empty())
        return Records(records.cbegin(), records.cend());
    Records kept;
    // Room for the case that every record passes. Records keep their order.
    kept.reserve(records.size());
    // Shared by all checks and records, so its buffer is reused; each check overwrites it before
    // testing.
    QString text;
    for (const DatabaseObject& record : records) {
        // With the rows contains "an" and startsWith "s" on one field, "Anna" passes the first as
        // "anna", fails the second and is dropped, while "Sander" passes both.
        const bool passes = std::all_of(checks.cbegin(), checks.cend(), [&](const Check& check) {
            // A missing field reads as null, whose text is "null".
            lowerTextForm(record[check.field], text);
            return check.test(text, check.value);
        });
        if (passes)
            kept.append(record);
    }
    return kept;
}

ListFilterObject ZVListFilterEditSheetState::defaultRow()
{
    // Each call draws a new id, so several added default rows stay distinct. The value is an empty
    // text.
    return ListFilterObject(QStringLiteral("name"), ListFilterConditions::contains, JsonValue(QString()),
        ZVUuidFactory::instance().newUuid());
}

QString ZVListFilterEditSheetState::settingsName(const QString& hostSettingsName, const QString& customerName)
{
    // Host "orders" and customer "demo" give "zv-list-filter-orders-demo". The sheet and
    // storedFilters() both build the name here, so they meet at the same setting, and customers
    // keep separate rows.
    return QStringLiteral("zv-list-filter-") + hostSettingsName + QLatin1Char('-') + customerName;
}

JsonValue ZVListFilterEditSheetState::rowsToJson(const Rows& rows)
{
    // No rows give an empty list, not null, so the text reads back as an empty set of rows.
    auto list = std::make_shared<JsonList>();
    list->reserve(rows.size());
    for (const ListFilterObject& row : rows)
        list->append(JsonValue(row.toJson()));
    return JsonValue(list);
}

QString ZVListFilterEditSheetState::rowsToJsonText(const Rows& rows)
{
    return JsonObjectV2(rowsToJson(rows)).toString();
}

std::optional<ZVListFilterEditSheetState::Rows> ZVListFilterEditSheetState::rowsFromJson(const JsonValue& list)
{
    // nullopt means "not a row list" and differs from an empty result, which is a valid set
    // without rows. The sheet warns only about the first.
    if (!list.isList())
        return std::nullopt;
    Rows rows;
    for (const JsonValue& element : *list.toList()) {
        const JsonMapPtr map = element.isMapLike() ? element.toMap() : JsonMapPtr();
        // One element that is not a map rejects the whole list: a row followed by the number 3
        // gives nullopt, not one row.
        if (!map)
            return std::nullopt;
        rows.append(ListFilterObject::fromMap(map));
    }
    return rows;
}

std::optional<ZVListFilterEditSheetState::Rows> ZVListFilterEditSheetState::rowsFromJsonText(const QString& text)
{
    return rowsFromJson(JsonObjectV2::fromJsonString(text).heldValue());
}

ZVListFilteringMixin::RecordFilter ZVListFilterEditSheetState::bind(ZVListFilteringMixin::RecordFilter filter, Rows rows)
{
    // Filter and rows are captured by value, so later edits do not reach the bound function. The
    // rows passed at the call are ignored in favour of the bound ones, and an empty filter lets
    // every record through.
    return [filter = std::move(filter), rows = std::move(rows)](
               const Records& records, const std::optional<Rows>&) { return filter ? filter(records, rows) : records; };
}
