/*
 * Shows an e-mail address in a colour that tells whether the shown text passes EmailValidator. The
 * two colours are the editor's constants, so a change there shows here too.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_e_mail_input.h"

#include "core/util/email_validator.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_e_mail_input.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_widgets/display/zv_label.h"

namespace {

const bool zvMetadataViewerEMailInputRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerEMailInput>(QStringLiteral("EMailInput"));

} // namespace

ZVMetadataViewerEMailInput::ZVMetadataViewerEMailInput(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerEMailInput* ZVMetadataViewerEMailInput::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerEMailInput(key, parameters);
}

bool ZVMetadataViewerEMailInput::isValid() const
{
    // Judges the text on display, so a default that stands in for a missing value is judged as
    // well.
    return EmailValidator::validate(displayText());
}

QWidget* ZVMetadataViewerEMailInput::_renderGeneric()
{
    ZVLabelOptions options;
    // Fixed when the label is built: a changed value needs a redraw to change colour.
    options.style.color = isValid() ? ZVMetadataEditorEMailInput::validColor : ZVMetadataEditorEMailInput::invalidColor;
    return makeLabel(viewtype(), options);
}
