/*
 * Compares two JSON values in one recursive descent and collects the differences as a flat list of
 * patch operations. diff starts walk at the root with an empty path; walk goes down while both
 * sides are maps or both are lists, adds one path segment per level and appends to the one output
 * list. Where the kinds differ or a plain value is reached, sameValue decides whether a
 * replacement is written.
 */
#include "widgets/history/json_patch_diff.h"

namespace JsonPatchDiff {

namespace {

JsonObjectV2 operation(const char* op, const QString& path, const JsonValue& value)
{
    JsonObjectV2 entry;
    entry.put(QStringLiteral("op"), QString::fromLatin1(op));
    entry.put(QStringLiteral("path"), path);
    entry.put(QStringLiteral("value"), value);
    return entry;
}

void walk(const JsonValue& previous, const JsonValue& current, const QString& path, QList<JsonObjectV2>& out)
{
    if (previous.isMapLike() && current.isMapLike()) {
        const JsonObjectV2 before(previous);
        const JsonObjectV2 after(current);
        for (const QString& key : before.keys()) {
            if (!after.containsKey(key))
                out << operation("remove", path + u'/' + escapeSegment(key), before[key]);
        }
        for (const QString& key : after.keys()) {
            const QString child = path + u'/' + escapeSegment(key);
            if (before.containsKey(key))
                walk(before[key], after[key], child, out);
            else
                out << operation("add", child, after[key]);
        }
        return;
    }
    if (previous.isList() && current.isList()) {
        const JsonListPtr before = previous.toList();
        const JsonListPtr after = current.toList();
        const qsizetype common = std::min(before->size(), after->size());
        // Elements pair up by position, not by content: [1,2] to [0,1,2] gives replacements at /0
        // and /1 and an addition of 2 at /2.
        for (qsizetype i = 0; i < common; ++i)
            walk(before->at(i), after->at(i), path + u'/' + QString::number(i), out);
        for (qsizetype i = common; i < after->size(); ++i)
            out << operation("add", path + u'/' + QString::number(i), after->at(i));
        // From the end, so that each index is still valid when its removal is applied.
        for (qsizetype i = before->size() - 1; i >= common; --i)
            out << operation("remove", path + u'/' + QString::number(i), before->at(i));
        return;
    }
    // A map against a list or a plain value also ends here and is replaced whole, without
    // operations for its children.
    if (sameValue(previous, current))
        return;
    JsonObjectV2 entry = operation("replace", path, current);
    entry.put(QStringLiteral("previous"), previous);
    out << entry;
}

} // namespace

bool sameValue(const JsonValue& a, const JsonValue& b)
{
    if (a.isMapLike() && b.isMapLike()) {
        const JsonObjectV2 left(a);
        const JsonObjectV2 right(b);
        // With equal counts, finding each left key on the right also rules out extra keys there.
        if (left.length() != right.length())
            return false;
        for (const auto& [key, value] : left.entries()) {
            if (!right.containsKey(key) || !sameValue(value, right[key]))
                return false;
        }
        return true;
    }
    if (a.isList() && b.isList()) {
        const JsonListPtr left = a.toList();
        const JsonListPtr right = b.toList();
        if (left->size() != right->size())
            return false;
        for (qsizetype i = 0; i < left->size(); ++i) {
            if (!sameValue(left->at(i), right->at(i)))
                return false;
        }
        return true;
    }
    if (a.isMapLike() || b.isMapLike() || a.isList() || b.isList())
        return false;
    return a == b;
}

QList<JsonObjectV2> diff(const JsonValue& previous, const JsonValue& current)
{
    QList<JsonObjectV2> out;
    walk(previous, current, QString(), out);
    return out;
}

QString escapeSegment(const QString& segment)
{
    QString escaped = segment;
    // "~" goes first: "a/b" becomes "a~1b", while the other order would escape the new "~" again
    // and give "a~01b".
    escaped.replace(u'~', QStringLiteral("~0"));
    escaped.replace(u'/', QStringLiteral("~1"));
    return escaped;
}

QString fieldOf(const QString& path)
{
    QString first = path.mid(1).section(u'/', 0, 0);
    // The reverse order of escapeSegment: "~01" must come back as "~1", and undoing "~0" first
    // would turn it into "/".
    first.replace(QStringLiteral("~1"), QStringLiteral("/"));
    first.replace(QStringLiteral("~0"), QStringLiteral("~"));
    return first;
}

} // namespace JsonPatchDiff
