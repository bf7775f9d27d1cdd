#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

// The texts of stored times in milliseconds since the epoch, as the time viewers show them.
namespace SystemTimeTexts {

// "YYYY-MM-DD - HH:MM:SS" and "HH:MM:SS".
[[nodiscard]] QString dateTimeHint();
[[nodiscard]] QString timeHint();
// "--" for null and for anything but a number; a time of day or a date and time "--" when not above 0; a duration
// as hours:mm:ss.microseconds, with a leading "-" when negative.
[[nodiscard]] QString text(const JsonValue& value, bool timeOnly, bool isDuration);
[[nodiscard]] QString formatDuration(double milliseconds);

} // namespace SystemTimeTexts

// The viewer of "_persistTime" and of any field of a definition of input type "PersistTime": a date and time, a
// time of day ("timeOnly") or a duration ("timeOnly" and "isDuration"), both flags read from the definition itself.
class ZVMetadataViewerPersistTime : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerPersistTime(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerPersistTime* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool timeOnly() const;
    [[nodiscard]] bool isDuration() const;
    [[nodiscard]] QString value() const;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderForViewtype() override;
};

// The viewer of a user's "_loginTime": its date and time.
class ZVMetadataViewerLoginTime : public ZVMetadataViewer
{
    Q_OBJECT

public:
    ZVMetadataViewerLoginTime(
        const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    [[nodiscard]] static ZVMetadataViewerLoginTime* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString value() const;

protected:
    [[nodiscard]] bool drawsFromParameters() const override { return true; }
    [[nodiscard]] QWidget* _renderForViewtype() override;
};
