#include "pkg_core/extensions/patterns.h"

// "\z" rather than "$": a "$" would also accept a text that ends in a line break.

const QRegularExpression& reMultipleSpaces()
{
    // Unicode properties, so that the blanks trimMid folds are the ones QString::trimmed() strips.
    static const QRegularExpression re(QStringLiteral("\\s{2,}"), QRegularExpression::UseUnicodePropertiesOption);
    return re;
}

const QRegularExpression& reOrientDbRecordId()
{
    static const QRegularExpression re(QStringLiteral("^#\\d+:\\d+\\z"));
    return re;
}

const QRegularExpression& hexColorRegexp()
{
    static const QRegularExpression re(QStringLiteral("^#([a-fA-F0-9]{6}|[a-fA-F0-9]{3})\\z"));
    return re;
}
