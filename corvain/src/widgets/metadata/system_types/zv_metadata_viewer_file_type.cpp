/*
 * Shows a file's type as a label with a help tooltip, and registers a tag under which the
 * component registry can make the viewer. The registered function passes key and parameters to
 * fromMap(), and the new viewer draws itself through redraw(). Drawing takes the text from value()
 * and the tooltip from helpText(); both catch a definition that cannot be read and fall back to a
 * default text or an empty tooltip.
 */
#include "widgets/metadata/system_types/zv_metadata_viewer_file_type.h"

#include "core/intl/intl.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/system_types/system_field_label.h"

namespace {

const bool zvMetadataViewerFileTypeRegistered
    = MetadataComponents::registerTag(QStringLiteral("zv-metadata-viewer-file-type"),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVMetadataViewerFileType::fromMap(key, parameters);
        });

} // namespace

ZVMetadataViewerFileType::ZVMetadataViewerFileType(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerFileType* ZVMetadataViewerFileType::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerFileType(key, parameters);
}

QString ZVMetadataViewerFileType::value() const
{
    const DatabaseObject record = entity();
    JsonValue shown = record[fieldName()];
    // The fallbacks run only on null: a value that is present but empty stops the search here and
    // is left to formatEmpty() below.
    if (shown.isNull())
        shown = record[QStringLiteral("_fileType")];
    if (shown.isNull()) {
        try {
            shown = metadataDefinition().settings()[QStringLiteral("defaultValue")];
        } catch (const std::exception&) {
        }
    }
    return shown.isNull() ? QStringLiteral("--") : MetadataFieldRules::formatEmpty(MetadataFieldRules::valueText(shown));
}

QString ZVMetadataViewerFileType::helpText() const
{
    try {
        return Intl::translationFromJsonString(JsonValue(metadataDefinition().help()));
    } catch (const std::exception&) {
        return {};
    }
}

QWidget* ZVMetadataViewerFileType::_renderForViewtype()
{
    return systemFieldLabel(*this, value(), helpText());
}
