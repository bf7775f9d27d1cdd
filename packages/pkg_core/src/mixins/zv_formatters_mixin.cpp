/*
 * Turns times, numbers and loose values into display text. A time that is zero or negative comes
 * out as the placeholder, which nullForEmpty turns back into no value. The date and time methods
 * take a locale and pattern from one of the small formatter factories at the end and show local
 * time.
 */
#include "pkg_core/mixins/zv_formatters_mixin.h"

#include "pkg_core/vo/json_object_v2.h"

#include <cmath>
#include <limits>

namespace {

const QString s_placeholder = QStringLiteral("--");

QLocale english()
{
    return QLocale(QLocale::English, QLocale::UnitedStates);
}

// Whole milliseconds of a positive time, kept inside the range QDateTime can hold.
qint64 wholeMilliseconds(double ms)
{
    // The largest qint64 rounds up to 2^63 as a double, which no longer fits when cast back; half
    // of it becomes 2^62, which does. An infinite time is cut to this limit too.
    constexpr double limit = static_cast<double>(std::numeric_limits<qint64>::max() / 2);
    return static_cast<qint64>(std::trunc(std::min(ms, limit)));
}

} // namespace

QString ZVFormattersMixin::NumberFormatter::format(double number) const
{
    // Halves round away from zero, and adding 0.0 turns a negative zero into a plain one, so -0.4
    // reads "0" and not "-0". With the German locale 1234567.5 reads "1.234.568".
    return locale.toString(std::round(number) + 0.0, 'f', 0);
}

QString ZVFormattersMixin::formatDate(qint64 ms)
{
    if (ms < 1)
        return s_placeholder;
    return shortDateFormatter().format(QDateTime::fromMSecsSinceEpoch(ms));
}

QString ZVFormattersMixin::formatDateTime(double ms)
{
    // Written as a negation so that NaN gets the placeholder too; ms <= 0 would let it through.
    if (!(ms > 0))
        return s_placeholder;
    return dateTimeFormatter().format(QDateTime::fromMSecsSinceEpoch(wholeMilliseconds(ms)));
}

QString ZVFormattersMixin::formatTime(double ms)
{
    if (!(ms > 0))
        return s_placeholder;
    return shortTimeFormatter().format(QDateTime::fromMSecsSinceEpoch(wholeMilliseconds(ms)));
}

QString ZVFormattersMixin::formatTimestamp(qint64 ms)
{
    if (ms < 1)
        return s_placeholder;
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString ZVFormattersMixin::formatNumber(double number)
{
    return numberFormatter().format(number);
}

QString ZVFormattersMixin::formatEmpty(const QVariant& value, const QString& alt)
{
    if (value.isNull())
        return alt;
    // a real reads 5.0, not 5, as everywhere else the client shows one
    const QString text
        = value.typeId() == QMetaType::Double ? JsonObjectV2::realToText(value.toDouble()) : value.toString();
    return text.isEmpty() ? alt : text;
}

std::optional<QString> ZVFormattersMixin::nullForEmpty(const QString& text)
{
    // The placeholder counts as empty, so text made by the methods above can be passed in
    // directly.
    if (text.isEmpty() || text == s_placeholder)
        return std::nullopt;
    return text;
}

ZVFormattersMixin::DateFormatter ZVFormattersMixin::shortDateFormatter()
{
    return { english(), QStringLiteral("yyyy-MM-dd") };
}

ZVFormattersMixin::DateFormatter ZVFormattersMixin::dateTimeFormatter()
{
    return { english(), QStringLiteral("yyyy-MM-dd - HH:mm:ss") };
}

ZVFormattersMixin::DateFormatter ZVFormattersMixin::shortTimeFormatter()
{
    // the "Hms" skeleton of en_US: 24-hour clock, two digits each
    return { english(), QStringLiteral("HH:mm:ss") };
}

ZVFormattersMixin::NumberFormatter ZVFormattersMixin::numberFormatter()
{
    return { QLocale(QLocale::German, QLocale::Germany), QStringLiteral("###,###,###,###") };
}
