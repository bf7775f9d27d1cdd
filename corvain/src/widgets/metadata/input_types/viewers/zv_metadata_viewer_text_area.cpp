/*
 * Shows long texts by supplying its own label and text clean-up to the base viewer, and registers
 * itself under the input type's viewer tag.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_area.h"

#include "core/intl/intl.h"
#include "widgets/metadata/metadata_components.h"

namespace {

const bool zvMetadataViewerTextAreaRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerTextArea>(QStringLiteral("TextArea"));

} // namespace

ZVMetadataViewerTextArea::ZVMetadataViewerTextArea(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    // Called here and not left to the base constructor, where virtual calls would not yet reach
    // this class's _renderGeneric() and _transformValue().
    redraw();
}

ZVMetadataViewerTextArea* ZVMetadataViewerTextArea::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerTextArea(key, parameters);
}

QWidget* ZVMetadataViewerTextArea::_renderGeneric()
{
    // A form shows the whole text, its paragraphs wrapped at the value column; lists keep one line a row.
    ZVLabelOptions options;
    if (viewtype() == ViewType::form)
        options.softWrap = true;
    return makeLabel(viewtype(), std::move(options));
}

QString ZVMetadataViewerTextArea::_transformValue(const QString& value) const
{
    // Works on a copy for display; the value passed in stays unchanged.
    return Intl::removePdflibAnnotations(value);
}
