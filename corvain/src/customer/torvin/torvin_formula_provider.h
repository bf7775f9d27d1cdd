#pragma once

#include "customer/customer_formula_provider.h"

// The Torvin edition's formulas: the sort key and the name of article records under "DNA" and "Media", derived
// from their article number "c_artikelnummer".
class TorvinFormulaProvider : public CustomerFormulaProvider
{
public:
    [[nodiscard]] QStringList triggerFormulasAfterLoadFields(const QString& rootFolder) override;
    [[nodiscard]] QStringList formulaSourceFields(const QString& rootFolder) override;
    [[nodiscard]] QStringList editableComputedFields(const QString& rootFolder) override;

private:
    std::optional<DatabaseObject> _triggerFormula(const QString& field, DatabaseObject record) override;
    static void _f_sortKey(DatabaseObject& record);
    static void _f_name(DatabaseObject& record);
};
