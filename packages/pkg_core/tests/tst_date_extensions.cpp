/*
 * Checks the path text of a date and time, the bounds of a day, and copying and changing a date.
 * The expected values hold only in the zone that main() sets, so main() sets it before any date is
 * made and initTestCase() verifies that it took effect.
 */
#include "pkg_core/extensions/date.h"
#include "pkg_core/extensions/date_time_extension.h"

#include <QTest>
#include <QTimeZone>

// Runs in a zone east of UTC with summer time, so local and UTC readings differ.
class TestDateExtensions : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pathSuitableString_data();
    void pathSuitableString();
    void dayBounds_data();
    void dayBounds();
    void cloneKeepsInstantAndZone();
};

void TestDateExtensions::initTestCase()
{
    // In January the zone is one hour ahead of UTC, 3600 seconds. When this check fails, Qt Test
    // skips the other tests, whose results would mean nothing in another zone.
    QCOMPARE(QDateTime(QDate(2024, 1, 31), QTime(12, 0)).offsetFromUtc(), 3600);
}

void TestDateExtensions::pathSuitableString_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QString>("text");
    QTest::newRow("local") << QDateTime(QDate(2024, 1, 31), QTime(12, 30, 0))
                           << QStringLiteral("2024-01-31_12-30-00-000");
    // The UTC value is not converted and is marked with Z; 7 milliseconds are padded to 007.
    QTest::newRow("utc keeps Z") << QDateTime(QDate(2024, 1, 31), QTime(12, 30, 5, 7), Qt::UTC)
                                 << QStringLiteral("2024-01-31_12-30-05-007Z");
    // 12:30 at two hours ahead of UTC is 10:30 UTC, which is 11:30 in local winter time.
    QTest::newRow("offset written as local") << QDateTime(QDate(2024, 1, 31), QTime(12, 30), Qt::OffsetFromUTC, 7200)
                                             << QStringLiteral("2024-01-31_11-30-00-000");
}

void TestDateExtensions::pathSuitableString()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QString, text);
    QCOMPARE(DateTimeExtension::toPathSuitableString(dateTime), text);
}

void TestDateExtensions::dayBounds_data()
{
    QTest::addColumn<QDateTime>("dateTime");
    QTest::addColumn<QDate>("day");
    QTest::newRow("local afternoon") << QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9)) << QDate(2024, 1, 31);
    QTest::newRow("local midnight") << QDateTime(QDate(2024, 1, 31), QTime(0, 0)) << QDate(2024, 1, 31);
    // 23:30 UTC is already 1 February in local time; the day is the one the UTC value reads
    QTest::newRow("utc late evening") << QDateTime(QDate(2024, 1, 31), QTime(23, 30), Qt::UTC) << QDate(2024, 1, 31);
    QTest::newRow("summer time day") << QDateTime(QDate(2024, 7, 1), QTime(8, 0)) << QDate(2024, 7, 1);
}

void TestDateExtensions::dayBounds()
{
    QFETCH(QDateTime, dateTime);
    QFETCH(QDate, day);
    const QDateTime start = Date::startOfDay(dateTime);
    const QDateTime end = Date::endOfDay(dateTime);
    // Comparing two QDateTime values compares only the instants, so the zone needs its own check.
    QCOMPARE(start.timeZone(), QTimeZone::systemTimeZone());
    QCOMPARE(end.timeZone(), QTimeZone::systemTimeZone());
    QCOMPARE(start, QDateTime(day, QTime(0, 0), Qt::LocalTime));
    QCOMPARE(end, QDateTime(day, QTime(23, 59, 59, 999), Qt::LocalTime));
}

void TestDateExtensions::cloneKeepsInstantAndZone()
{
    const QDateTime utc(QDate(2024, 1, 31), QTime(1, 2, 3, 4), Qt::UTC);
    const QDateTime copy = Date::clone(utc);
    QCOMPARE(copy.toMSecsSinceEpoch(), utc.toMSecsSinceEpoch());
    QCOMPARE(copy.timeZone(), QTimeZone::utc());
    // The date is taken from the UTC value, but the result is in local time. The last argument, 9,
    // leaves no trace, since QDateTime counts no finer than milliseconds.
    QCOMPARE(Date::setHour(utc, 5, 6, 7, 8, 9), QDateTime(QDate(2024, 1, 31), QTime(5, 6, 7, 8), Qt::LocalTime));
}

int main(int argc, char** argv)
{
    // The zone is read from the environment, so this has to come before anything that uses local
    // time.
    qputenv("TZ", "Europe/Amsterdam");
    QCoreApplication app(argc, argv);
    TestDateExtensions test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_date_extensions.moc"
