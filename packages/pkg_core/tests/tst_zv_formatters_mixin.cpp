/*
 * Checks the display formatters for dates, numbers and empty values, and the way back from the
 * placeholder -- to null. main sets the time zone before the application object and the test
 * object exist, and the date rows depend on that because they expect New York clock times. The
 * _data slots fill typed columns, and their partners fetch these by name and compare. Plain
 * literals may be streamed into QString columns, since Qt Test converts them.
 */
#include "pkg_core/mixins/zv_formatters_mixin.h"

#include <QTest>

#include <limits>

// Runs in a zone west of UTC so that local time visibly differs from UTC; the first millisecond is still
// 1969-12-31 there.
class TestZVFormattersMixin : public QObject
{
    Q_OBJECT

private slots:
    void dates_data();
    void dates();
    void formatNumber_data();
    void formatNumber();
    void formatEmpty_data();
    void formatEmpty();
    void nullForEmpty_data();
    void nullForEmpty();
};

void TestZVFormattersMixin::dates_data()
{
    // 2024-01-31 14:05:09.123 in New York (UTC-5)
    const qint64 afternoon = QDateTime(QDate(2024, 1, 31), QTime(14, 5, 9, 123), Qt::LocalTime).toMSecsSinceEpoch();
    // The moment above is built from local clock parts and equals 19:05:09.123 UTC, so a formatter
    // working in UTC would show 19 instead of 14 as the hour.
    QTest::addColumn<double>("ms");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("dateTime");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("timestamp");
    QTest::newRow("afternoon") << double(afternoon) << "2024-01-31"
                               << "2024-01-31 - 14:05:09"
                               << "14:05:09"
                               << "2024-01-31 14:05:09.123";
    // Zero means no date, so the epoch itself shows as the placeholder, like negative values and
    // NaN.
    QTest::newRow("zero") << 0.0 << "--"
                          << "--"
                          << "--"
                          << "--";
    QTest::newRow("negative") << -5.0 << "--"
                              << "--"
                              << "--"
                              << "--";
    // One millisecond after the epoch it is still 19:00:00.001 on the evening before at UTC-5.
    // This is also the smallest whole value treated as a date.
    QTest::newRow("first millisecond, local") << 1.0 << "1969-12-31"
                                              << "1969-12-31 - 19:00:00"
                                              << "19:00:00"
                                              << "1969-12-31 19:00:00.001";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "--"
                                  << "--"
                                  << "--"
                                  << "--";
}

void TestZVFormattersMixin::dates()
{
    QFETCH(double, ms);
    QFETCH(QString, date);
    QFETCH(QString, dateTime);
    QFETCH(QString, time);
    QFETCH(QString, timestamp);
    // formatDate and formatTimestamp are given a qint64 here, and converting NaN to an integer is
    // undefined in C++. Zero takes its place and expects the same placeholder.
    const qint64 whole = std::isnan(ms) ? 0 : qint64(ms);
    QCOMPARE(ZVFormattersMixin::formatDate(whole), date);
    QCOMPARE(ZVFormattersMixin::formatDateTime(ms), dateTime);
    QCOMPARE(ZVFormattersMixin::formatTime(ms), time);
    QCOMPARE(ZVFormattersMixin::formatTimestamp(whole), timestamp);
    // Rows that expect the placeholder are left out, so a fraction is added only to real dates.
    if (!std::isnan(ms) && ms > 0) {
        // a fraction of a millisecond is dropped, never rounded up
        QCOMPARE(ZVFormattersMixin::formatDateTime(ms + 0.9), dateTime);
        QCOMPARE(ZVFormattersMixin::formatTime(ms + 0.9), time);
    }
}

void TestZVFormattersMixin::formatNumber_data()
{
    QTest::addColumn<double>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("999") << 999.0 << "999";
    // The dot groups thousands and is no decimal point: 1.000 is one thousand.
    QTest::newRow("1000") << 1000.0 << "1.000";
    QTest::newRow("millions") << 1234567.0 << "1.234.567";
    QTest::newRow("rounded half away from zero") << 2.5 << "3";
    // The fraction goes first, -1234.4 to -1234, and the digits are then grouped behind the sign.
    QTest::newRow("negative") << -1234.4 << "-1.234";
    // Rounding -0.2 gives a negative zero, which must be shown without its minus sign.
    QTest::newRow("tiny negative") << -0.2 << "0";
}

void TestZVFormattersMixin::formatNumber()
{
    QFETCH(double, number);
    QFETCH(QString, text);
    QCOMPARE(ZVFormattersMixin::formatNumber(number), text);
}

void TestZVFormattersMixin::formatEmpty_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("text");
    QTest::newRow("empty text") << QVariant(QString()) << QString() << "--";
    QTest::newRow("null") << QVariant() << QString() << "--";
    // Zero is a value and not an empty one, so it is not replaced by the placeholder.
    QTest::newRow("zero") << QVariant(0) << QString() << "0";
    QTest::newRow("text") << QVariant(QStringLiteral("Kassa")) << QString() << "Kassa";
    // A real keeps one decimal even when whole, so 5.0 does not read like the integer 5.
    QTest::newRow("whole real") << QVariant(5.0) << QString() << "5.0";
    QTest::newRow("alt for empty") << QVariant(QString()) << "n/a"
                                   << "n/a";
    QTest::newRow("alt unused") << QVariant(QStringLiteral("x")) << "n/a"
                                << "x";
}

void TestZVFormattersMixin::formatEmpty()
{
    QFETCH(QVariant, value);
    QFETCH(QString, alt);
    QFETCH(QString, text);
    // An empty alt in a row selects the call without a second argument, so those rows check the
    // default placeholder.
    QCOMPARE(alt.isEmpty() ? ZVFormattersMixin::formatEmpty(value) : ZVFormattersMixin::formatEmpty(value, alt), text);
}

void TestZVFormattersMixin::nullForEmpty_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("null");
    QTest::newRow("placeholder") << "--" << true;
    QTest::newRow("empty") << "" << true;
    // Only the exact placeholder and the empty text become null; a single dash is ordinary text.
    QTest::newRow("single dash") << "-" << false;
    QTest::newRow("text") << "Kassa" << false;
}

void TestZVFormattersMixin::nullForEmpty()
{
    QFETCH(QString, text);
    QFETCH(bool, null);
    const std::optional<QString> result = ZVFormattersMixin::nullForEmpty(text);
    QCOMPARE(!result.has_value(), null);
    // Reading an empty optional is undefined, so the text is compared only when there is one; it
    // must come back unchanged.
    if (result)
        QCOMPARE(*result, text);
    // what formatEmpty shows for an empty value reads back as null
    QVERIFY(!ZVFormattersMixin::nullForEmpty(ZVFormattersMixin::formatEmpty(QVariant())).has_value());
}

int main(int argc, char** argv)
{
    // The zone has to be in place before anything asks for local time, because the C library may
    // keep the zone it read first. A ready-made Qt Test main would leave no room for this line
    // ahead of the application object.
    qputenv("TZ", "America/New_York");
    QCoreApplication app(argc, argv);
    TestZVFormattersMixin test;
    // qExec returns nonzero when tests fail, and passing that on as the exit code lets the test
    // runner notice.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_zv_formatters_mixin.moc"
