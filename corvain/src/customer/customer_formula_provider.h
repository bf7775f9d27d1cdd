#pragma once

#include "core/providers/customer_rule_bases.h"

// A customer's formulas under the root folders "DNA" and "Media": a field change runs the formulas of that field, a
// load those of each listed field the record has. Derived providers tell which fields have formulas.
class CustomerFormulaProvider : public FormulaProvider
{
public:
    [[nodiscard]] DatabaseObject doCalculateFormulasAfterLoad(
        const DatabaseObject& record, const QString& rootFolder) override;
    [[nodiscard]] std::optional<DatabaseObject> doCalculateFormulasAfterFieldChange(
        const QString& fieldName, const DatabaseObject& record, const QString& rootFolder) override;

protected:
    // The record, changed in place, or nothing when the field feeds no formula.
    virtual std::optional<DatabaseObject> _triggerFormula(const QString& field, DatabaseObject record) = 0;
};
