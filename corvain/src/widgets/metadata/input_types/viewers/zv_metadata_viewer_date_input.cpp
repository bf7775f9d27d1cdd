/*
 * Shows a timestamp field as a date. The base's shownText() calls _transformValue, which ignores
 * the text it is given and formats value() instead, so the date comes from the timestamp and not
 * from its display text.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_date_input.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_value_rules.h"

#include "pkg_core/mixins/zv_formatters_mixin.h"

namespace {

const bool zvMetadataViewerDateInputRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerDateInput>(QStringLiteral("DateInput"));

} // namespace

ZVMetadataViewerDateInput::ZVMetadataViewerDateInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerDateInput* ZVMetadataViewerDateInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerDateInput(key, parameters);
}

qint64 ZVMetadataViewerDateInput::value() const
{
    // The fallback 0 takes the same way as a found value, so the formatter is handed a number in
    // either case.
    return MetadataValueRules::storedTimestamp(
        MetadataValueRules::sourceValue(entity(), metadataDefinition(), qint64(0)));
}

QString ZVMetadataViewerDateInput::_dateFormatter() const
{
    return ZVFormattersMixin::formatDate(value());
}

QString ZVMetadataViewerDateInput::_transformValue(const QString&) const
{
    return _dateFormatter();
}

QWidget* ZVMetadataViewerDateInput::_renderGeneric()
{
    ZVLabelOptions options;
    options.tooltip = [] { return QStringLiteral("YYYY-MM-DD"); };
    // makeLabel calls shownText() and so runs the date formatter; the tooltip is all that is added
    // to the usual label.
    return makeLabel(viewtype(), options);
}
