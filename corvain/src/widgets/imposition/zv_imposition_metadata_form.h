#pragma once

#include "widgets/plumetta/zv_plumetta_metadata_form.h"

// The metadata of an imposition template's File: the template editor's metadata form, with the sort key of the
// name and region upper-cased as a whole.
class ZVImpositionMetadataForm : public ZVPlumettaMetadataForm
{
    Q_OBJECT

public:
    explicit ZVImpositionMetadataForm(QWidget* parent = nullptr);

protected:
    [[nodiscard]] QString sortKeyOf(const QString& name, const QString& regio) const override;
    // Nothing is laid out again: the preview follows the parameter model, not the metadata.
    void afterValueChanged() override { }
    // As the other panels' forms: nothing on the right, where the panels' scrollbar comes once a panel is open.
    [[nodiscard]] QMargins frameMargins() const override;
    // The template's settings are the panels' to show, at their own fields, where they follow the edit.
    [[nodiscard]] JsonObjectV2 shownReport(const JsonObjectV2& report) const override;
};
