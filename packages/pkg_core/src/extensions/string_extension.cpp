/*
 * Cuts, compares, counts and escapes text, leaving the argument itself unchanged. The IgnoreCase
 * functions lower-case both sides and then compare exactly. The before and after functions return
 * the whole text when the separator does not occur. For positions outside the text, stringSlice()
 * clamps while getRange() throws.
 */
#include "pkg_core/extensions/string_extension.h"

#include "pkg_core/extensions/patterns.h"

#include <algorithm>
#include <stdexcept>

QString stringSlice(const QString& text, qsizetype start, std::optional<qsizetype> end)
{
    const qsizetype length = text.size();
    qsizetype to = end.value_or(length);
    // Negative positions count from the end: in "abcdef", -3 and -1 become 3 and 5 and give "de".
    if (start < 0)
        start += length;
    if (to < 0)
        to += length;
    to = std::min(to, length);
    // Clamped only after the shift above, so -10 on six characters starts at 0. An end that is
    // still negative fails the next test and gives an empty text.
    start = std::max<qsizetype>(start, 0);
    return start < to ? text.mid(start, to - start) : QString();
}

namespace StringExtension {

namespace {

// The empty text occurs at the very end when sought from the back, as it does at 0 from the front.
qsizetype lastIndex(const QString& text, const QString& sep)
{
    return sep.isEmpty() ? text.size() : text.lastIndexOf(sep);
}

} // namespace

bool isBlank(const QString& text)
{
    // What trimAll() leaves is empty exactly when every character is whitespace; no text is made for the answer.
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
}

bool isNotBlank(const QString& text)
{
    return !isBlank(text);
}

QString trimAll(const QString& text)
{
    return trimMid(text.trimmed());
}

QString trimMid(const QString& text)
{
    // Only runs of two or more are folded; a single tab or line break stays as it is.
    return QString(text).replace(reMultipleSpaces(), QStringLiteral(" "));
}

bool equals(const QString& text, const QString& other)
{
    return text == other;
}

bool notEquals(const QString& text, const QString& other)
{
    return text != other;
}

bool equalsIgnoreCase(const QString& text, const QString& other)
{
    return text.toLower() == other.toLower();
}

bool notEqualsIgnoreCase(const QString& text, const QString& other)
{
    return !equalsIgnoreCase(text, other);
}

int compareToIgnoreCase(const QString& text, const QString& other)
{
    // Orders by UTF-16 code units after lower-casing, without the rules of a locale.
    return QString::compare(text.toLower(), other.toLower(), Qt::CaseSensitive);
}

bool startsWithIgnoreCase(const QString& text, const QString& other)
{
    return text.toLower().startsWith(other.toLower());
}

bool endsWithIgnoreCase(const QString& text, const QString& other)
{
    return text.toLower().endsWith(other.toLower());
}

bool containsIgnoreCase(const QString& text, const QString& other)
{
    return text.toLower().contains(other.toLower());
}

QString beforeFirst(const QString& text, const QString& sep)
{
    const qsizetype at = text.indexOf(sep);
    // An empty separator is found at 0, so this returns an empty text and afterFirst() the whole
    // one.
    return at < 0 ? text : text.left(at);
}

QString afterFirst(const QString& text, const QString& sep)
{
    const qsizetype at = text.indexOf(sep);
    return at < 0 ? text : text.mid(at + sep.size());
}

QString beforeLast(const QString& text, const QString& sep)
{
    const qsizetype at = lastIndex(text, sep);
    // "a.b.c" at "." gives "a.b". An empty separator counts as found at the end, which returns the
    // whole text here and nothing from afterLast().
    return at < 0 ? text : text.left(at);
}

QString afterLast(const QString& text, const QString& sep)
{
    const qsizetype at = lastIndex(text, sep);
    return at < 0 ? text : text.mid(at + sep.size());
}

QString afterLastAndIncluding(const QString& text, const QString& sep)
{
    const qsizetype at = lastIndex(text, sep);
    // The separator stays in front: "a.b.c" at "." gives ".c".
    return at < 0 ? text : text.mid(at);
}

QString getRange(const QString& text, qsizetype start, std::optional<qsizetype> end)
{
    const qsizetype length = text.size();
    // An end past the text is cut back, but a negative one is not counted from the end and throws
    // below.
    const qsizetype to = std::min(end.value_or(length), length);
    // A start equal to the length is allowed and gives an empty text.
    if (start < 0 || start > length || to < start)
        throw std::out_of_range("getRange: positions outside the text");
    return text.mid(start, to - start);
}

QString slice(const QString& text, qsizetype start, std::optional<qsizetype> end)
{
    return stringSlice(text, start, end);
}

QString capitalize(const QString& text)
{
    if (text.isEmpty())
        return text;
    // The rest is lowered too, so "hELLO" becomes "Hello".
    return text.left(1).toUpper() + text.mid(1).toLower();
}

qsizetype count(const QString& text, const QString& sub)
{
    // An empty sub would be found again at the same position for ever, so it is answered before
    // the loop.
    if (sub.isEmpty())
        return text.size();
    qsizetype found = 0;
    // The search resumes behind each match, so overlaps do not count: "aa" occurs once in "aaa".
    for (qsizetype at = text.indexOf(sub); at >= 0; at = text.indexOf(sub, at + sub.size()))
        ++found;
    return found;
}

bool isUpperCase(const QString& text)
{
    // Characters without case do not matter, so "A1" and the empty text count as upper case.
    return text == text.toUpper();
}

QString resolveSoftHyphen(const QString& text)
{
    // A text of just two hyphens is kept literally.
    if (text == QLatin1String("--"))
        return text;
    // Pairs are taken from the left, so three hyphens give a soft hyphen followed by a plain one.
    return QString(text).replace(QStringLiteral("--"), QString(QChar(0x00AD)));
}

QString xmlEscape(const QString& text)
{
    // The ampersand must go first; later it would also escape the ampersands of the entities just
    // inserted, turning &lt; into &amp;lt;.
    return QString(text)
        .replace(QLatin1Char('&'), QStringLiteral("&amp;"))
        .replace(QLatin1Char('"'), QStringLiteral("&quot;"))
        .replace(QLatin1Char('\''), QStringLiteral("&apos;"))
        .replace(QLatin1Char('<'), QStringLiteral("&lt;"))
        .replace(QLatin1Char('>'), QStringLiteral("&gt;"));
}

QString removeAll(const QString& text, const QString& sub)
{
    if (sub.isEmpty())
        return text;
    return QString(text).remove(sub);
}

} // namespace StringExtension
