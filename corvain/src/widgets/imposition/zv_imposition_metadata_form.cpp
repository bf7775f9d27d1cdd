#include "widgets/imposition/zv_imposition_metadata_form.h"

#include "core/models/zv_imposition_parameters_model.h"
#include "widgets/imposition/zv_imposition_component.h"

ZVImpositionMetadataForm::ZVImpositionMetadataForm(QWidget* parent)
    : ZVPlumettaMetadataForm(false, parent)
{
    setObjectName(QStringLiteral("impositionMetadataForm"));
}

QString ZVImpositionMetadataForm::sortKeyOf(const QString& name, const QString& regio) const
{
    return (name + regio).toUpper();
}

QMargins ZVImpositionMetadataForm::frameMargins() const
{
    const int inset = ZVImpositionComponent::inset;
    return { inset, inset, 0, inset };
}
