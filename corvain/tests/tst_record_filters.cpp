/*
 * Checks five small helpers against fixed input and expected output: two record filters, a chain
 * of up to three list filters, a mapping of a number to a share, and a label maker. Records are
 * built from JSON text and filtered lists are compared by name, so a lost, extra or reordered
 * record shows up as a different string list. The tests share no state and do not depend on the
 * order they run in.
 */
#include "core/mixins/zv_filter_mixin.h"
#include "core/mixins/zv_intl_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/mixins/zv_value_mapping_mixin.h"
#include "core/models/zv_user_model.h"

#include <QTest>

#include <limits>

namespace {

DatabaseObject record(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

QStringList names(const QList<DatabaseObject>& records)
{
    QStringList result;
    for (const DatabaseObject& r : records)
        result << r.name();
    return result;
}

QSet<QString> setOf(const QStringList& list)
{
    return QSet<QString>(list.begin(), list.end());
}

} // namespace

class TstRecordFilters : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: filterInactive_data() fills the rows, then
    // filterInactive() runs once per row. Renaming one without the other breaks the pair.
    void filterInactive_data();
    void filterInactive();
    void filterIsValidForUserGroups();
    void listFilterOrder_data();
    void listFilterOrder();
    void mapValue_data();
    void mapValue();
    void messageFromString_data();
    void messageFromString();
};

void TstRecordFilters::filterInactive_data()
{
    QTest::addColumn<bool>("showInactive");
    QTest::addColumn<QStringList>("kept");
    // With inactive records hidden, 0, false and an absent field drop out, while 1, true and the
    // text "2" stay.
    QTest::newRow("hidden") << false << QStringList { "one", "true", "text" };
    QTest::newRow("shown") << true << QStringList { "zero", "one", "true", "false", "missing", "text" };
}

void TstRecordFilters::filterInactive()
{
    QFETCH(bool, showInactive);
    QFETCH(QStringList, kept);
    // A record made from JSON starts with "active": 1; "missing" drops it.
    DatabaseObject missing = record(QStringLiteral("{\"name\":\"missing\"}"));
    static_cast<void>(missing.remove(QStringLiteral("active")));
    const QList<DatabaseObject> records { record(QStringLiteral("{\"name\":\"zero\",\"active\":0}")),
        record(QStringLiteral("{\"name\":\"one\",\"active\":1}")),
        record(QStringLiteral("{\"name\":\"true\",\"active\":true}")),
        record(QStringLiteral("{\"name\":\"false\",\"active\":false}")), missing,
        record(QStringLiteral("{\"name\":\"text\",\"active\":\"2\"}")) };
    QCOMPARE(names(ZVFilterMixin::filterInactive(records, showInactive)), kept);
}

void TstRecordFilters::filterIsValidForUserGroups()
{
    ZVUserModel user;
    // Both lookups answer with nothing, so the outcome rests on the group sets given below.
    user.setUserGroupRecords(
        { [](const QString&) { return std::optional<DatabaseObject>(); }, [] { return QList<DatabaseObject>(); } });
    user.setUserId(QStringLiteral("#12:3"));
    user.setCustomerName(QStringLiteral("Vissel"));
    user.setRealCustomerName(QStringLiteral("Vissel"));
    // The customer has "admin" but the user does not. That is why the record "admins" must drop
    // out: a group of the customer alone does not admit the user.
    user.setCustomerUserGroups(setOf({ "shop", "admin" }));
    user.setUserGroups(setOf({ "shop" }));
    user.setEffectiveUserGroups(setOf({ "shop" }));
    // One shared group is enough, as "shop" shows by also listing "admin". A record with no group
    // list and one with an empty list are both open to the user.
    const QList<DatabaseObject> records { record(QStringLiteral("{\"name\":\"admins\",\"userGroups\":[\"admin\"]}")),
        record(QStringLiteral("{\"name\":\"open\"}")), record(QStringLiteral("{\"name\":\"empty\",\"userGroups\":[]}")),
        record(QStringLiteral("{\"name\":\"shop\",\"userGroups\":[\"shop\",\"admin\"]}")) };
    QCOMPARE(
        names(ZVFilterMixin::filterIsValidForUserGroups(records, &user)), (QStringList { "open", "empty", "shop" }));
}

void TstRecordFilters::listFilterOrder_data()
{
    QTest::addColumn<QString>("set"); // which of first, second, third are set
    QTest::addColumn<QStringList>("result");
    QTest::newRow("none: a copy") << "" << QStringList { "a", "b", "c" };
    QTest::newRow("second only") << "2" << QStringList { "b", "c" };
    // Traced: a, b, c goes to first, which leaves b, c; second leaves c; third keeps the last one,
    // still c.
    QTest::newRow("all, each on the previous") << "123" << QStringList { "c" };
    QTest::newRow("first and third") << "13" << QStringList { "c" };
}

void TstRecordFilters::listFilterOrder()
{
    QFETCH(QString, set);
    QFETCH(QStringList, result);
    QStringList calls;
    // Each function drops the first record it sees and notes how many it was given.
    const auto dropFirst = [&calls](const QString& which) {
        // The name is captured by value because the returned function outlives this call; the call
        // list is captured by reference so that the test sees the notes.
        return [&calls, which](
                   const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>& filters) {
            calls << which + QString::number(records.size()) + (filters ? QStringLiteral("+filters") : QString());
            return records.mid(1);
        };
    };
    ZVListFilteringMixin host;
    if (set.contains(u'1'))
        host.first = dropFirst(QStringLiteral("first"));
    if (set.contains(u'2'))
        host.second = dropFirst(QStringLiteral("second"));
    if (set.contains(u'3'))
        host.third = [&calls](const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>&) {
            calls << QStringLiteral("third") + QString::number(records.size());
            return records.mid(records.size() - 1);
        };
    const QList<DatabaseObject> records { record(QStringLiteral("{\"name\":\"a\"}")),
        record(QStringLiteral("{\"name\":\"b\"}")), record(QStringLiteral("{\"name\":\"c\"}")) };
    const QList<DatabaseObject> filtered = host.listFilter(records);
    QCOMPARE(names(filtered), result);
    // One character in the set stands for one installed function, so equal sizes mean that an
    // unset function is skipped and a set one runs once.
    QCOMPARE(calls.size(), set.size());
    if (set == QLatin1String("123"))
        QCOMPARE(calls, (QStringList { "first3", "second2", "third1" }));
    // The caller's list must come out of the filtering unchanged.
    QCOMPARE(records.size(), 3);
}

void TstRecordFilters::mapValue_data()
{
    const double inf = std::numeric_limits<double>::infinity();
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("share");
    QTest::newRow("half") << 5.0 << 10.0 << 0.5;
    QTest::newRow("above max") << 15.0 << 10.0 << 1.0;
    QTest::newRow("below zero") << -3.0 << 10.0 << 0.0;
    // A maximum of zero has to give 0 and not the result of a division by zero.
    QTest::newRow("max zero") << 5.0 << 0.0 << 0.0;
    QTest::newRow("NaN value") << std::numeric_limits<double>::quiet_NaN() << 10.0 << 0.0;
    // Infinity is not treated as a large number: 15 of 10 is capped to 1, but an infinite value
    // gives 0.
    QTest::newRow("infinite value") << inf << 10.0 << 0.0;
    QTest::newRow("infinite max") << 5.0 << inf << 0.0;
    QTest::newRow("NaN max") << 5.0 << std::numeric_limits<double>::quiet_NaN() << 0.0;
}

void TstRecordFilters::mapValue()
{
    QFETCH(double, value);
    QFETCH(double, max);
    QFETCH(double, share);
    // QCOMPARE allows a tiny relative difference between doubles, but an expected 0 is matched by
    // zero alone.
    QCOMPARE(ZVValueMappingMixin::mapValue(value, max), share);
}

void TstRecordFilters::messageFromString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("two underscores") << "__persistTime"
                                     << "PersistTime";
    QTest::newRow("one") << "_fooBar"
                         << "FooBar";
    QTest::newRow("plain") << "abc"
                           << "Abc";
    // The underscores at the front go and the first remaining letter is raised: "_a_b" becomes
    // "a_b", then "A_b".
    QTest::newRow("inner underscore kept") << "_a_b"
                                           << "A_b";
    QTest::newRow("empty") << ""
                           << "";
    // Nothing is left after stripping, so there is no first letter to raise and the label is
    // empty.
    QTest::newRow("underscores only") << "___"
                                      << "";
}

void TstRecordFilters::messageFromString()
{
    QFETCH(QString, text);
    QFETCH(QString, label);
    QCOMPARE(ZVIntlMixin::messageFromString(text), label);
}

// Supplies main() for this test program. The .moc include below is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TstRecordFilters)
#include "tst_record_filters.moc"
