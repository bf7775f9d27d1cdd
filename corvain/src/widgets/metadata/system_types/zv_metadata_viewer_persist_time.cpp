/*
 * Turns stored times into text and shows them in two viewers, each registered under its own tag.
 * Both viewers pass through SystemTimeTexts::text(), which chooses between date and time, time of
 * day and duration. The persist-time viewer takes that choice from its definition's flags, while
 * the login-time viewer is fixed to date and time. Each constructor ends in redraw(), which needs
 * the base class to be set up first.
 */
#include "widgets/metadata/system_types/zv_metadata_viewer_persist_time.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/system_types/system_field_label.h"

#include "pkg_core/mixins/zv_formatters_mixin.h"

#include <cmath>

namespace {

const bool registeredPersistTime = MetadataComponents::registerTag(QStringLiteral("zv-metadata-viewer-persist-time"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetadataViewerPersistTime::fromMap(key, parameters);
    });
const bool registeredLoginTime = MetadataComponents::registerTag(QStringLiteral("zv-metadata-viewer-login-time"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetadataViewerLoginTime::fromMap(key, parameters);
    });

} // namespace

namespace SystemTimeTexts {

QString timeHint()
{
    return QStringLiteral("HH:MM:SS");
}

QString dateTimeHint()
{
    return QStringLiteral("YYYY-MM-DD - ") + timeHint();
}

QString formatDuration(double milliseconds)
{
    const bool negative = milliseconds < 0;
    // The whole sum is done in integer microseconds, rounded once, so that no part can round up on
    // its own and show 60 seconds. 3723004.5 ms becomes 3723004500: 1 hour, 62 % 60 = 2 minutes,
    // 3723 % 60 = 3 seconds and a rest of 4500, which reads "1:02:03.004500". Hours are not
    // wrapped at 24.
    const qint64 micro = std::llround(std::fabs(milliseconds) * 1000.0);
    const qint64 hours = micro / 3'600'000'000LL;
    const qint64 minutes = micro / 60'000'000LL % 60;
    const qint64 seconds = micro / 1'000'000LL % 60;
    const qint64 rest = micro % 1'000'000LL;
    return (negative ? QStringLiteral("-") : QString()) + QString::number(hours) + u':'
        + QStringLiteral("%1").arg(minutes, 2, 10, QLatin1Char('0')) + u':'
        + QStringLiteral("%1").arg(seconds, 2, 10, QLatin1Char('0')) + u'.'
        + QStringLiteral("%1").arg(rest, 6, 10, QLatin1Char('0'));
}

QString text(const JsonValue& value, bool timeOnly, bool isDuration)
{
    if (!value.isNumber())
        return QStringLiteral("--");
    const double ms = value.toDouble();
    // isDuration counts only together with timeOnly: a definition that sets isDuration alone still
    // gets a date and time.
    if (!timeOnly)
        return ZVFormattersMixin::formatDateTime(ms);
    if (!isDuration)
        return ZVFormattersMixin::formatTime(ms);
    return formatDuration(ms);
}

} // namespace SystemTimeTexts

ZVMetadataViewerPersistTime::ZVMetadataViewerPersistTime(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerPersistTime* ZVMetadataViewerPersistTime::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerPersistTime(key, parameters);
}

bool ZVMetadataViewerPersistTime::timeOnly() const
{
    return metadataDefinition()[QStringLiteral("timeOnly")].toBool();
}

bool ZVMetadataViewerPersistTime::isDuration() const
{
    return metadataDefinition()[QStringLiteral("isDuration")].toBool();
}

QString ZVMetadataViewerPersistTime::value() const
{
    // A field the definition gives no flags for is shown as date and time, since toBool() on an
    // absent flag is false.
    return SystemTimeTexts::text(entity()[fieldName()], timeOnly(), isDuration());
}

QWidget* ZVMetadataViewerPersistTime::_renderForViewtype()
{
    // The tooltip shows the pattern of the text, so it has to follow the same timeOnly flag as
    // value(); a duration gets the time pattern too.
    return systemFieldLabel(*this, value(), timeOnly() ? SystemTimeTexts::timeHint() : SystemTimeTexts::dateTimeHint());
}

ZVMetadataViewerLoginTime::ZVMetadataViewerLoginTime(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerLoginTime* ZVMetadataViewerLoginTime::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerLoginTime(key, parameters);
}

QString ZVMetadataViewerLoginTime::value() const
{
    // The field name is fixed here, so the viewer shows the login time whatever name its
    // definition carries.
    return SystemTimeTexts::text(entity()[QStringLiteral("_loginTime")], false, false);
}

QWidget* ZVMetadataViewerLoginTime::_renderForViewtype()
{
    return systemFieldLabel(*this, value(), SystemTimeTexts::dateTimeHint());
}
