/*
 * Runs a customer's formulas after a load or a field change by handing each field to
 * _triggerFormula of the derived provider.
 */
#include "customer/customer_formula_provider.h"

#include "customer/customer_rules.h"

DatabaseObject CustomerFormulaProvider::doCalculateFormulasAfterLoad(
    const DatabaseObject& record, const QString& rootFolder)
{
    for (const QString& field : triggerFormulasAfterLoadFields(rootFolder)) {
        // The result can be dropped because the formula changes the record in place.
        if (record.containsKey(field))
            (void)_triggerFormula(field, record);
    }
    return record;
}

std::optional<DatabaseObject> CustomerFormulaProvider::doCalculateFormulasAfterFieldChange(
    const QString& fieldName, const DatabaseObject& record, const QString& rootFolder)
{
    if (!CustomerRules::isValidForRootFolder(rootFolder))
        return std::nullopt;
    return _triggerFormula(fieldName, record);
}
