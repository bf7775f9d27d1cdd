/*
 * Finds which stretches of two texts are equal, removed or inserted, counted in QChar units. diff
 * starts one clock that the whole recursion shares. mainDiff cuts off the common start and end,
 * compute answers simple middles directly, and bisect splits the harder ones where two edit paths
 * meet and sends both halves back to mainDiff. Wherever mainDiff has joined parts it runs
 * cleanupMerge over them, so the pieces left by a split are merged before the level above sees
 * them.
 */
#include "text_diff.h"

#include <QStringBuilder>

#include <vector>

namespace TextDiff {
namespace {

qsizetype commonPrefix(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return i;
}

// Counts back from both ends. The bound by the shorter text keeps both indices from going below
// zero.
qsizetype commonSuffix(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    while (i < n && a[a.size() - 1 - i] == b[b.size() - 1 - i])
        ++i;
    return i;
}

QList<Part> mainDiff(const QString& text1, const QString& text2, const QElapsedTimer& clock, qint64 deadline);

// The first x characters of text1 pair with the first y of text2, and the rest with the rest, so
// the joined result still spells out both texts. Edits that meet at the seam are merged by the
// mainDiff call that led here.
QList<Part> bisectSplit(const QString& text1, const QString& text2, qsizetype x, qsizetype y,
    const QElapsedTimer& clock, qint64 deadline)
{
    QList<Part> parts = mainDiff(text1.left(x), text2.left(y), clock, deadline);
    parts += mainDiff(text1.mid(x), text2.mid(y), clock, deadline);
    return parts;
}

// Walks edit paths from both ends at once, d edits on each side, until the two overlap. On
// diagonal k the position in text1 minus that in text2 is k, so v1 and v2 need to hold only the
// text1 position.
QList<Part> bisect(const QString& text1, const QString& text2, const QElapsedTimer& clock, qint64 deadline)
{
    const qsizetype len1 = text1.size();
    const qsizetype len2 = text2.size();
    const qsizetype maxD = (len1 + len2 + 1) / 2;
    const qsizetype offset = maxD;
    const qsizetype vLength = 2 * maxD;
    // -1 marks a diagonal that no path has reached, which the overlap tests below rely on.
    std::vector<qsizetype> v1(size_t(vLength), -1);
    std::vector<qsizetype> v2(size_t(vLength), -1);
    // Seeds diagonal 1, so that the first step, d = 0 on diagonal 0, takes its start x = 0 from
    // there.
    v1[size_t(offset + 1)] = 0;
    v2[size_t(offset + 1)] = 0;
    const qsizetype delta = len1 - len2;
    // The total number of edits is odd exactly when delta is. If it is odd, the forward walk makes
    // the last edit and tests for the overlap, otherwise the backward walk does: sizes 5 and 4
    // give delta 1, so the first inner loop tests.
    const bool front = delta % 2 != 0;
    qsizetype k1start = 0, k1end = 0, k2start = 0, k2end = 0;
    for (qsizetype d = 0; d < maxD; ++d) {
        // The clock runs from the start of diff, so once time is up the bisect calls still to come
        // break here in their first round.
        if (clock.elapsed() > deadline)
            break;
        for (qsizetype k1 = -d + k1start; k1 <= d - k1end; k1 += 2) {
            const qsizetype k1Offset = offset + k1;
            qsizetype x1;
            // Continues from the neighbouring diagonal that got further: from k + 1 by an
            // insertion, where x stays, or from k - 1 by a deletion, where x grows by one.
            if (k1 == -d || (k1 != d && v1[size_t(k1Offset - 1)] < v1[size_t(k1Offset + 1)]))
                x1 = v1[size_t(k1Offset + 1)];
            else
                x1 = v1[size_t(k1Offset - 1)] + 1;
            qsizetype y1 = x1 - k1;
            while (x1 < len1 && y1 < len2 && text1[x1] == text2[y1]) {
                ++x1;
                ++y1;
            }
            v1[size_t(k1Offset)] = x1;
            // A path past the right or lower edge cannot lead anywhere, so the range of later
            // rounds shrinks on that side by 2, the step of the loop.
            if (x1 > len1) {
                k1end += 2;
            } else if (y1 > len2) {
                k1start += 2;
            } else if (front) {
                // The same diagonal in the numbering of the backward walk: with delta 1, forward
                // diagonal 1 is backward diagonal 0.
                const qsizetype k2Offset = offset + delta - k1;
                if (k2Offset >= 0 && k2Offset < vLength && v2[size_t(k2Offset)] != -1) {
                    // v2 counts from the end of text1, so it is turned into a position from the
                    // start before the two are compared.
                    const qsizetype x2 = len1 - v2[size_t(k2Offset)];
                    if (x1 >= x2)
                        return bisectSplit(text1, text2, x1, y1, clock, deadline);
                }
            }
        }
        // Mirrors the loop above, with x2 and y2 counting characters from the ends of the texts.
        for (qsizetype k2 = -d + k2start; k2 <= d - k2end; k2 += 2) {
            const qsizetype k2Offset = offset + k2;
            qsizetype x2;
            if (k2 == -d || (k2 != d && v2[size_t(k2Offset - 1)] < v2[size_t(k2Offset + 1)]))
                x2 = v2[size_t(k2Offset + 1)];
            else
                x2 = v2[size_t(k2Offset - 1)] + 1;
            qsizetype y2 = x2 - k2;
            while (x2 < len1 && y2 < len2 && text1[len1 - x2 - 1] == text2[len2 - y2 - 1]) {
                ++x2;
                ++y2;
            }
            v2[size_t(k2Offset)] = x2;
            if (x2 > len1) {
                k2end += 2;
            } else if (y2 > len2) {
                k2start += 2;
            } else if (!front) {
                const qsizetype k1Offset = offset + delta - k2;
                if (k1Offset >= 0 && k1Offset < vLength && v1[size_t(k1Offset)] != -1) {
                    const qsizetype x1 = v1[size_t(k1Offset)];
                    // The offset cancels out, which leaves x1 minus the forward diagonal.
                    const qsizetype y1 = offset + x1 - k1Offset;
                    if (x1 >= len1 - x2)
                        return bisectSplit(text1, text2, x1, y1, clock, deadline);
                }
            }
        }
    }
    // Reached when the time ran out or when the walks found no overlap, so the whole stretch
    // counts as replaced.
    return { { Operation::remove, text1 }, { Operation::insert, text2 } };
}

QList<Part> compute(const QString& text1, const QString& text2, const QElapsedTimer& clock, qint64 deadline)
{
    if (text1.isEmpty())
        return { { Operation::insert, text2 } };
    if (text2.isEmpty())
        return { { Operation::remove, text1 } };
    const bool firstLonger = text1.size() > text2.size();
    const QString& longText = firstLonger ? text1 : text2;
    const QString& shortText = firstLonger ? text2 : text1;
    // When the shorter text lies whole inside the longer one, only its surroundings changed: "b"
    // against "abc" gives insert "a", equal "b", insert "c".
    const qsizetype at = longText.indexOf(shortText);
    if (at >= 0) {
        const Operation op = firstLonger ? Operation::remove : Operation::insert;
        return { { op, longText.left(at) }, { Operation::equal, shortText },
            { op, longText.mid(at + shortText.size()) } };
    }
    // One character that the longer text lacks can match nothing. This also keeps bisect from
    // getting two texts of one character, for which its seeds at offset + 1 would lie past the end
    // of the arrays.
    if (shortText.size() == 1)
        return { { Operation::remove, text1 }, { Operation::insert, text2 } };
    return bisect(text1, text2, clock, deadline);
}

QList<Part> mainDiff(const QString& text1, const QString& text2, const QElapsedTimer& clock, qint64 deadline)
{
    if (text1 == text2)
        return text1.isEmpty() ? QList<Part> {} : QList<Part> { { Operation::equal, text1 } };
    const qsizetype prefix = commonPrefix(text1, text2);
    // The suffix is sought only after the prefix is cut, so the two cannot overlap: "aa" against
    // "aaa" gives prefix 2, then an empty text against "a", and suffix 0.
    const QString a = text1.mid(prefix);
    const QString b = text2.mid(prefix);
    const qsizetype suffix = commonSuffix(a, b);
    QList<Part> parts;
    if (prefix > 0)
        parts.append({ Operation::equal, text1.left(prefix) });
    parts += compute(a.left(a.size() - suffix), b.left(b.size() - suffix), clock, deadline);
    if (suffix > 0)
        parts.append({ Operation::equal, a.right(suffix) });
    cleanupMerge(parts);
    return parts;
}

} // namespace

// Works in place in two passes. The first gathers each run of edits up to the next equality and
// writes it back as at most one deletion and one insertion. For insert "ab", remove "ac" it gives
// equal "a", remove "c", insert "b".
void cleanupMerge(QList<Part>& parts)
{
    parts.removeIf([](const Part& part) { return part.text.isEmpty(); });
    // An empty equality at the end makes the loop also handle a run of edits that closes the list.
    // It is dropped again below unless it took up text.
    parts.append({ Operation::equal, QString() });
    qsizetype pointer = 0;
    qsizetype countDelete = 0, countInsert = 0;
    QString textDelete, textInsert;
    while (pointer < parts.size()) {
        switch (parts[pointer].operation) {
        case Operation::insert:
            ++countInsert;
            textInsert += parts[pointer].text;
            ++pointer;
            break;
        case Operation::remove:
            ++countDelete;
            textDelete += parts[pointer].text;
            ++pointer;
            break;
        case Operation::equal:
            if (countDelete + countInsert > 1) {
                if (countDelete != 0 && countInsert != 0) {
                    qsizetype common = commonPrefix(textInsert, textDelete);
                    if (common != 0) {
                        // The part just before the run takes the common start. If the run opens
                        // the list, a new equality goes in at index 0 and the pointer moves along
                        // with the shifted parts.
                        const qsizetype before = pointer - countDelete - countInsert - 1;
                        if (before >= 0 && parts[before].operation == Operation::equal) {
                            parts[before].text += textInsert.left(common);
                        } else {
                            parts.insert(0, { Operation::equal, textInsert.left(common) });
                            ++pointer;
                        }
                        textInsert = textInsert.mid(common);
                        textDelete = textDelete.mid(common);
                    }
                    common = commonSuffix(textInsert, textDelete);
                    if (common != 0) {
                        parts[pointer].text = textInsert.right(common) + parts[pointer].text;
                        textInsert.chop(common);
                        textDelete.chop(common);
                    }
                }
                const qsizetype first = pointer - countDelete - countInsert;
                parts.remove(first, countDelete + countInsert);
                pointer = first;
                if (!textDelete.isEmpty()) {
                    parts.insert(pointer, { Operation::remove, textDelete });
                    ++pointer;
                }
                if (!textInsert.isEmpty()) {
                    parts.insert(pointer, { Operation::insert, textInsert });
                    ++pointer;
                }
                ++pointer;
            } else if (pointer != 0 && parts[pointer - 1].operation == Operation::equal) {
                // Two equalities in a row become one. The pointer stays, because the removal
                // brings the next part to its place.
                parts[pointer - 1].text += parts[pointer].text;
                parts.removeAt(pointer);
            } else {
                ++pointer;
            }
            countInsert = countDelete = 0;
            textDelete.clear();
            textInsert.clear();
            break;
        }
    }
    if (!parts.isEmpty() && parts.last().text.isEmpty())
        parts.removeLast();

    // Single edits between equalities are shifted sideways when that removes an equality.
    bool changes = false;
    pointer = 1;
    while (pointer + 1 < parts.size()) {
        Part& prev = parts[pointer - 1];
        Part& next = parts[pointer + 1];
        if (prev.operation == Operation::equal && next.operation == Operation::equal) {
            Part& cur = parts[pointer];
            // Equal "a", insert "ba", equal "c" becomes insert "ab", equal "ac", which spells the
            // same text with one part less. The removal comes last in both branches, since prev,
            // cur and next no longer refer to the same parts after it.
            if (cur.text.endsWith(prev.text)) {
                cur.text = prev.text + cur.text.left(cur.text.size() - prev.text.size());
                next.text = prev.text + next.text;
                parts.removeAt(pointer - 1);
                changes = true;
            } else if (cur.text.startsWith(next.text)) {
                prev.text += next.text;
                cur.text = cur.text.mid(next.text.size()) + next.text;
                parts.removeAt(pointer + 1);
                changes = true;
            }
        }
        ++pointer;
    }
    // Dropping an equality can put edits side by side, and only the first pass joins those.
    if (changes)
        cleanupMerge(parts);
}

QList<Part> diff(const QString& text1, const QString& text2, qint64 deadlineMs)
{
    QElapsedTimer clock;
    clock.start();
    return mainDiff(text1, text2, clock, deadlineMs);
}

} // namespace TextDiff
