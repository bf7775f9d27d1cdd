/*
 * Makes a plain text viewer available under a tag of its own: loading the program registers a
 * factory that builds one through fromMap, and the constructor draws it at once.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_dummy.h"

#include "widgets/metadata/metadata_components.h"

namespace {

const bool zvMetadataViewerDummyRegistered = MetadataComponents::registerTag(QStringLiteral("zv-metadata-viewer-dummy"),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVMetadataViewerDummy::fromMap(key, parameters);
    });

} // namespace

ZVMetadataViewerDummy::ZVMetadataViewerDummy(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerDummy* ZVMetadataViewerDummy::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    // No parent is given, so the caller takes ownership.
    return new ZVMetadataViewerDummy(key, parameters);
}
