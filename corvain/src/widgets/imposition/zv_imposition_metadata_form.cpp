#include "widgets/imposition/zv_imposition_metadata_form.h"

ZVImpositionMetadataForm::ZVImpositionMetadataForm(QWidget* parent)
    : ZVPlumettaMetadataForm(false, parent)
{
    setObjectName(QStringLiteral("impositionMetadataForm"));
}

QString ZVImpositionMetadataForm::sortKeyOf(const QString& name, const QString& regio) const
{
    return (name + regio).toUpper();
}
