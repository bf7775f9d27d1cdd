/*
 * Walks a nested JSON tree in which each level's entries are objects inside their parent, and
 * turns them into sorted key lists and display texts. The key methods give the keys to pass on to
 * the next level, and the label and footnote methods follow the same path of keys down to one
 * entry. Nothing is kept between calls: the tree comes in with each call and is only read.
 */
#include "core/mixins/zv_dna_mixin.h"

#include "core/intl/intl.h"

#include <algorithm>

namespace {

// An attribute's text form; a missing one reads "null".
QString attribute(const JsonObjectV2& entry, const QString& key)
{
    const JsonValue value = entry[key];
    return value.isNull() ? QStringLiteral("null") : value.textForm();
}

// Child keys compare by their entries' sort texts, code unit by code unit.
void sortBySortKey(QStringList& keys, const JsonObjectV2& parent)
{
    // Sort texts compare as text, not as numbers, so "10" comes before "9". An entry without one
    // sorts as "null", after digits and capitals. Entries with equal texts keep the order in which
    // keys() gave them.
    std::stable_sort(keys.begin(), keys.end(), [&parent](const QString& a, const QString& b) {
        return attribute(parent.getObject(a), QStringLiteral("_sortKey"))
            < attribute(parent.getObject(b), QStringLiteral("_sortKey"));
    });
}

QStringList childKeys(const JsonObjectV2& entry)
{
    QStringList keys;
    for (const QString& key : entry.keys()) {
        if (key != QLatin1String("?") && !key.startsWith(u'_'))
            keys.append(key);
    }
    sortBySortKey(keys, entry);
    return keys;
}

} // namespace

QStringList ZVDnaMixin::firstLevelKeys(const JsonObjectV2& tree, const QString& regio)
{
    QStringList keys;
    for (const QString& key : tree.keys()) {
        // With regio "NL" the keys "AB" and "ABNL" are taken and "ABBE" is not; with an empty
        // regio only "AB" is.
        if (key.size() == 2 || (!regio.isEmpty() && key.size() > 2 && key.mid(2) == regio))
            keys.append(key);
    }
    sortBySortKey(keys, tree);
    return keys;
}

QStringList ZVDnaMixin::secondLevelKeys(const QString& firstKey, const JsonObjectV2& tree)
{
    return childKeys(tree.getObject(firstKey));
}

QStringList ZVDnaMixin::thirdLevelKeys(const QString& firstKey, const QString& secondKey, const JsonObjectV2& tree)
{
    return childKeys(tree.getObject(firstKey).getObject(secondKey));
}

QString ZVDnaMixin::firstLevelLabel(const QString& firstKey, const JsonObjectV2& tree)
{
    return getSafeItemLabel(tree.getObject(firstKey));
}

QString ZVDnaMixin::secondLevelLabel(const QString& firstKey, const QString& secondKey, const JsonObjectV2& tree)
{
    return getSafeItemLabel(tree.getObject(firstKey).getObject(secondKey));
}

QString ZVDnaMixin::thirdLevelLabel(
    const QString& firstKey, const QString& secondKey, const QString& thirdKey, const JsonObjectV2& tree)
{
    return getSafeItemLabel(tree.getObject(firstKey).getObject(secondKey).getObject(thirdKey));
}

QString ZVDnaMixin::thirdLevelFootnote(
    const QString& firstKey, const QString& secondKey, const QString& thirdKey, const JsonObjectV2& tree)
{
    return getSafeItemFootnote(tree.getObject(firstKey).getObject(secondKey).getObject(thirdKey));
}

QString ZVDnaMixin::levelText(const JsonObjectV2& entry)
{
    const JsonValue value = entry[QStringLiteral("_text")];
    // Only a string can hold a translation: a number 12 gives "12", and a missing text gives an
    // empty one.
    if (!value.isString())
        return value.isNull() ? QString() : value.textForm();
    return Intl::translationFromJsonString(value);
}

QString ZVDnaMixin::getSafeItemLabel(const JsonObjectV2& entry)
{
    const QString text = entry[QStringLiteral("_text")].isNull() ? QStringLiteral("null") : levelText(entry);
    return text.isEmpty() || text == QLatin1String("null") ? QStringLiteral("???") : text.toUpper();
}

QString ZVDnaMixin::getSafeItemFootnote(const JsonObjectV2& entry)
{
    // Unlike a label, a footnote is neither translated nor upper-cased.
    const QString text = attribute(entry, QStringLiteral("_footnote"));
    return text.isEmpty() || text == QLatin1String("null") ? QString() : text;
}
