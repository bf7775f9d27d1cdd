/*
 * Builds a label by skipping every leading underscore and upper-casing what follows; "__" alone
 * gives an empty label.
 */
#include "core/mixins/zv_intl_mixin.h"

QString ZVIntlMixin::messageFromString(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && text.at(start) == u'_')
        ++start;
    QString result = text.mid(start);
    if (!result.isEmpty())
        result[0] = result.at(0).toUpper();
    return result;
}
