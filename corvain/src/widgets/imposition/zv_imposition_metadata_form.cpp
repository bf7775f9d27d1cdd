/*
 * Adapts the shared metadata form to the imposition editor, with its own sort key, margins and
 * choice of validation findings.
 */
#include "widgets/imposition/zv_imposition_metadata_form.h"

#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "widgets/imposition/zv_imposition_component.h"

#include <memory>

ZVImpositionMetadataForm::ZVImpositionMetadataForm(QWidget* parent)
    : ZVPlumettaMetadataForm(false, parent)
{
    setObjectName(QStringLiteral("impositionMetadataForm"));
}

QString ZVImpositionMetadataForm::sortKeyOf(const QString& name, const QString& regio) const
{
    // Upper case makes the order ignore case: "Delta" with "noord" gives "DELTANOORD".
    return (name + regio).toUpper();
}

QMargins ZVImpositionMetadataForm::frameMargins() const
{
    const int inset = ZVImpositionComponent::inset;
    // Left, top, right, bottom: the right side gets no margin.
    return { inset, inset, 0, inset };
}

JsonObjectV2 ZVImpositionMetadataForm::shownReport(const JsonObjectV2& report) const
{
    const JsonValue objects = report[QStringLiteral("objects")];
    if (!objects.isList())
        return report;
    auto kept = std::make_shared<JsonList>();
    for (const JsonValue& item : *objects.toList()) {
        const QString pointer = item.isMapLike()
            ? JsonObjectV2(item).getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"))
            : QString();
        // Findings on the template definition are left out of this form; the others keep their
        // order.
        if (!ZVValidationErrorMessageMixin::matchesPointer(pointer, QStringLiteral("_templateDefinition")))
            kept->append(item);
    }
    // Replacing the list in a clone leaves the caller's report whole.
    JsonObjectV2 shown = report.clone();
    shown.put(QStringLiteral("objects"), JsonValue(kept));
    return shown;
}
