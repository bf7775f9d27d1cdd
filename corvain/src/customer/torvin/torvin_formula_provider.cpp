/*
 * Derives the sort key and the name of an article record from its article number. The three list
 * methods answer for a valid root folder and give an empty list for others, while _triggerFormula
 * works on its own copy of the record and returns that copy.
 */
#include "customer/torvin/torvin_formula_provider.h"

#include "customer/customer_rules.h"

using namespace CustomerRules;

namespace {

const QString kArticleNumber = QStringLiteral("c_artikelnummer");

bool isArticle(const DatabaseObject& record)
{
    // Ten keys that begin with "c_" make a record an article; with nine, both formulas leave it as
    // it is.
    return countKeysWithPrefix(record, { QLatin1StringView("c_") }) >= 10;
}

} // namespace

QStringList TorvinFormulaProvider::triggerFormulasAfterLoadFields(const QString& rootFolder)
{
    return isValidForRootFolder(rootFolder) ? QStringList { QStringLiteral("name") } : QStringList();
}

QStringList TorvinFormulaProvider::formulaSourceFields(const QString& rootFolder)
{
    return isValidForRootFolder(rootFolder) ? QStringList { kArticleNumber } : QStringList();
}

QStringList TorvinFormulaProvider::editableComputedFields(const QString& rootFolder)
{
    // The name first: a changed name gives the sort key a value of its own, which the formula's then replaces.
    return isValidForRootFolder(rootFolder) ? QStringList { QStringLiteral("name"), QStringLiteral("sortKey") }
                                            : QStringList();
}

std::optional<DatabaseObject> TorvinFormulaProvider::_triggerFormula(const QString& field, DatabaseObject record)
{
    if (field != kArticleNumber)
        return std::nullopt;
    _f_sortKey(record);
    _f_name(record);
    return record;
}

void TorvinFormulaProvider::_f_sortKey(DatabaseObject& record)
{
    // Padded on the left to six characters: "123a" becomes "00123A". A longer number is not cut.
    if (isArticle(record))
        record.setSortKey(getString(record, kArticleNumber).rightJustified(6, QLatin1Char('0')).toUpper());
}

void TorvinFormulaProvider::_f_name(DatabaseObject& record)
{
    // The extension goes to upper case with the number: "123a" gives "123A.PDF".
    if (isArticle(record))
        record.setName((getString(record, kArticleNumber) + QStringLiteral(".pdf")).toUpper());
}
