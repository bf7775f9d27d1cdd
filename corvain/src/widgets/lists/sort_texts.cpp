#include "widgets/lists/sort_texts.h"

#include "core/util/parallel_parts.h"

#include <algorithm>
#include <memory>
#include <numeric>

void SortTexts::clear()
{
    m_chars.clear();
    m_items.clear();
    m_unused = 0;
    m_missing = 0;
}

void SortTexts::reserve(qsizetype items, qsizetype characters)
{
    m_items.reserve(size_t(items));
    m_chars.reserve(size_t(characters));
}

namespace {

// Room for items that the passes filling it write first: its pages are touched there, on the threads of those passes,
// instead of all of them on one thread beforehand.
template <typename T> class Unfilled
{
public:
    explicit Unfilled(size_t size)
        : m_items(std::make_unique_for_overwrite<T[]>(size))
        , m_size(size)
    { }
    T& operator[](size_t index) { return m_items[index]; }
    T* begin() { return m_items.get(); }
    T* end() { return m_items.get() + m_size; }

private:
    std::unique_ptr<T[]> m_items;
    size_t m_size = 0;
};

bool isAscii(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; });
}

// Lower-casing and case folding agree on ASCII: A to Z become a to z.
void appendAsciiLower(QString& into, QStringView text)
{
    const qsizetype start = into.size();
    into.resize(start + text.size());
    QChar* out = into.data() + start;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + (u'a' - u'A')) : c);
    }
}

} // namespace

void SortTexts::appendLower(QString& into, QStringView text)
{
    if (isAscii(text))
        appendAsciiLower(into, text);
    else
        into += text.toString().toLower();
}

void SortTexts::appendCaseFolded(QString& into, QStringView text)
{
    if (isAscii(text))
        appendAsciiLower(into, text);
    else
        into += text.toString().toCaseFolded();
}

SortTexts::Item SortTexts::store(QStringView text)
{
    if (m_unused > 4096 && m_unused > qsizetype(m_chars.size()) / 2) {
        // Made anew from the texts still held, in item order.
        std::vector<char16_t> chars;
        chars.reserve(m_chars.size() - size_t(m_unused) + size_t(text.size()));
        for (Item& item : m_items) {
            if (item.length < 0)
                continue;
            const size_t start = chars.size();
            chars.insert(chars.end(), m_chars.begin() + item.start, m_chars.begin() + item.start + item.length);
            item.start = quint32(start);
        }
        m_chars = std::move(chars);
        m_unused = 0;
    }
    const Item item { quint32(m_chars.size()), qint32(text.size()) };
    m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
    return item;
}

void SortTexts::append(QStringView text)
{
    m_items.push_back(store(text));
}

void SortTexts::appendAll(const SortTexts& other)
{
    // A part that gave up none of its characters is taken as it lies: its buffer in one piece, its items moved along.
    if (other.m_unused == 0) {
        const quint32 shift = quint32(m_chars.size());
        m_chars.insert(m_chars.end(), other.m_chars.cbegin(), other.m_chars.cend());
        m_items.reserve(m_items.size() + other.m_items.size());
        for (const Item& item : other.m_items)
            m_items.push_back(item.length < 0 ? item : Item { item.start + shift, item.length });
        m_missing += other.m_missing;
        return;
    }
    for (qsizetype i = 0; i < other.size(); ++i) {
        if (other.has(i))
            append(other.at(i));
        else
            appendNone();
    }
}

SortTexts SortTexts::joined(std::vector<SortTexts>&& parts)
{
    if (parts.size() == 1)
        return std::move(parts.front());
    qsizetype items = 0;
    qsizetype length = 0;
    for (const SortTexts& part : parts) {
        items += part.size();
        length += part.length();
    }
    SortTexts all;
    all.reserve(items, length);
    for (const SortTexts& part : parts)
        all.appendAll(part);
    return all;
}

void SortTexts::appendNone()
{
    m_items.push_back(Item {});
    ++m_missing;
}

void SortTexts::insert(qsizetype index, QStringView text)
{
    const Item item = store(text);
    m_items.insert(m_items.begin() + index, item);
}

void SortTexts::insertNone(qsizetype index)
{
    m_items.insert(m_items.begin() + index, Item {});
    ++m_missing;
}

void SortTexts::remove(qsizetype index)
{
    const Item item = m_items[size_t(index)];
    m_items.erase(m_items.begin() + index);
    if (item.length < 0)
        --m_missing;
    else
        m_unused += item.length;
}

void SortTexts::set(qsizetype index, QStringView text)
{
    const Item old = m_items[size_t(index)];
    const Item item = store(text);
    // The store may have made the buffer anew, which moved the old text but kept its item.
    if (old.length < 0)
        --m_missing;
    else
        m_unused += old.length;
    m_items[size_t(index)] = item;
}

QStringView SortTexts::at(qsizetype index) const
{
    const Item& item = m_items[size_t(index)];
    if (item.length <= 0)
        return {};
    return QStringView(m_chars.data() + item.start, item.length);
}

QString SortTexts::text(qsizetype index) const
{
    const Item& item = m_items[size_t(index)];
    if (item.length < 0)
        return {};
    // An empty text is still a text.
    return item.length == 0 ? QStringLiteral("") : at(index).toString();
}

void SortTexts::reorder(const std::vector<qsizetype>& order)
{
    applyOrder(m_items, order);
}

std::vector<qsizetype> SortTexts::sortedOrder(bool ascending) const
{
    return orderOf(
        size(), [](qsizetype k) { return k; }, ascending);
}

std::vector<qsizetype> SortTexts::sortedOrderOf(const std::vector<qsizetype>& items, bool ascending) const
{
    return orderOf(
        qsizetype(items.size()), [&items](qsizetype k) { return items[size_t(k)]; }, ascending);
}

template <typename ItemOf>
std::vector<qsizetype> SortTexts::orderOf(qsizetype count, ItemOf itemOf, bool ascending) const
{
    // The texts are sorted four code units at a time: each item's next four, packed into one number (zero past the
    // end of a text), are sorted as numbers, and runs of equal numbers go on with the four after. Most items are
    // placed by comparing numbers in one array, without reading their texts again.
    struct Keyed
    {
        quint64 head;
        qsizetype index;
    };
    const auto headOf = [this, &itemOf](qsizetype index, qsizetype offset) {
        const QStringView text = at(itemOf(index));
        quint64 head = 0;
        for (qsizetype c = offset; c < offset + 4; ++c)
            head = (head << 16) | (c < text.size() ? quint64(text[c].unicode()) : 0);
        return head;
    };
    // Whether a goes before b, given what decides between them (below zero: a comes first ascending); equal ones
    // keep their order.
    const auto inOrder = [ascending](int decides, const Keyed& a, const Keyed& b) {
        if (decides != 0)
            return ascending ? decides < 0 : decides > 0;
        return a.index < b.index;
    };
    const auto compared = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    const auto before = [&inOrder, &compared](const Keyed& a, const Keyed& b) {
        return inOrder(compared(a.head, b.head), a, b);
    };
    // How far past its start a run's texts may agree before they are compared whole.
    constexpr qsizetype deepestPrefix = 256;
    // The items of keyed from begin to end, which agree on their first offset code units, put in order; the runs of
    // equal heads go on one after the other, without a list of them kept on the heap: a part sorted on a pool thread
    // leaves no memory with that thread.
    const auto sortRun = [&](Unfilled<Keyed>& keyed, size_t begin, size_t end, qsizetype offset) {
        const auto sortFrom = [&](const auto& self, size_t from, size_t to, qsizetype agreed) -> void {
            if (to - from < 2)
                return;
            if (agreed - offset >= deepestPrefix) {
                // Texts that agree this far are compared whole from where they part, so that a long shared prefix
                // does not nest a call for every four code units.
                std::sort(keyed.begin() + qsizetype(from), keyed.begin() + qsizetype(to),
                    [this, &itemOf, &inOrder, agreed](const Keyed& a, const Keyed& b) {
                        const QStringView ta = at(itemOf(a.index));
                        const QStringView tb = at(itemOf(b.index));
                        const qsizetype start = std::min({ agreed, ta.size(), tb.size() });
                        return inOrder(ta.sliced(start).compare(tb.sliced(start)), a, b);
                    });
                return;
            }
            bool longer = false;
            for (size_t k = from; k < to; ++k) {
                keyed[k].head = headOf(keyed[k].index, agreed);
                longer = longer || at(itemOf(keyed[k].index)).size() > agreed + 4;
            }
            const auto first = keyed.begin() + qsizetype(from);
            const auto last = keyed.begin() + qsizetype(to);
            if (!longer) {
                // Texts that end here and agree so far differ at most in their length: the shorter comes first.
                std::sort(first, last, [this, &itemOf, &inOrder, &compared](const Keyed& a, const Keyed& b) {
                    const int heads = compared(a.head, b.head);
                    return inOrder(heads != 0 ? heads
                                              : compared(m_items[size_t(itemOf(a.index))].length,
                                                  m_items[size_t(itemOf(b.index))].length),
                        a, b);
                });
                return;
            }
            std::sort(first, last, before);
            for (size_t k = from; k < to;) {
                size_t next = k + 1;
                while (next < to && keyed[next].head == keyed[k].head)
                    ++next;
                self(self, k, next, agreed + 4);
                k = next;
            }
        };
        sortFrom(sortFrom, begin, end, offset);
    };

    // What all texts begin with decides nothing.
    const auto commonIn = [&](qsizetype from, qsizetype to) {
        qsizetype common = std::max<qsizetype>(0, m_items[size_t(itemOf(0))].length);
        const QStringView first = at(itemOf(0));
        for (qsizetype i = from; i < to && common > 0; ++i) {
            const QStringView text = at(itemOf(i));
            common = std::min(common, text.size());
            qsizetype k = 0;
            while (k < common && text[k] == first[k])
                ++k;
            common = k;
        }
        return common;
    };
    Unfilled<Keyed> keyed(static_cast<size_t>(count));
    const qsizetype parts = count >= parallelSortFrom ? partsFor(count, parallelSortFrom / 2) : 1;
    if (parts <= 1) {
        for (qsizetype i = 0; i < count; ++i)
            keyed[size_t(i)] = Keyed { 0, i };
        sortRun(keyed, 0, size_t(count), count > 0 ? commonIn(1, count) : 0);
    } else {
        // Many items are sorted on several threads: each item goes to the bucket its first eight code units after
        // the common ones fall in (equal ones to the same bucket), and the buckets, which follow each other in the
        // order, are sorted at once. Eight, so that a prefix most items share still leaves buckets to fill. The
        // order is the same as one thread makes: every comparison ends at the items' own indexes.
        const auto partBegin = [count, parts](qsizetype part) { return count * part / parts; };
        std::vector<qsizetype> commons(static_cast<size_t>(parts));
        runParts(parts, [&](qsizetype part) {
            commons[size_t(part)] = commonIn(std::max<qsizetype>(1, partBegin(part)), partBegin(part + 1));
        });
        const qsizetype common = *std::min_element(commons.cbegin(), commons.cend());
        using Bucketed = std::pair<quint64, quint64>;
        Unfilled<quint64> second(static_cast<size_t>(count));
        runParts(parts, [&](qsizetype part) {
            for (qsizetype i = partBegin(part); i < partBegin(part + 1); ++i) {
                keyed[size_t(i)] = Keyed { headOf(i, common), i };
                second[size_t(i)] = headOf(i, common + 4);
            }
        });
        const auto keyOf = [&keyed, &second](qsizetype i) {
            return Bucketed { keyed[size_t(i)].head, second[size_t(i)] };
        };
        // The bounds between the buckets, from keys spread evenly over the items.
        constexpr qsizetype samplesPerBucket = 64;
        std::vector<Bucketed> samples;
        const qsizetype sampleCount = std::min(count, parts * samplesPerBucket);
        samples.reserve(size_t(sampleCount));
        for (qsizetype s = 0; s < sampleCount; ++s)
            samples.push_back(keyOf(count * s / sampleCount));
        std::sort(samples.begin(), samples.end());
        std::vector<Bucketed> bounds;
        for (qsizetype b = 1; b < parts; ++b) {
            const Bucketed bound = samples[size_t(sampleCount * b / parts)];
            if (bounds.empty() || bounds.back() < bound)
                bounds.push_back(bound);
        }
        const size_t buckets = bounds.size() + 1;
        // Ascending, the bucket of a key is the number of bounds at or below it; descending, the reverse.
        const auto bucketOf = [&bounds, buckets, ascending](const Bucketed& key) {
            const size_t below = size_t(std::upper_bound(bounds.cbegin(), bounds.cend(), key) - bounds.cbegin());
            return ascending ? below : buckets - 1 - below;
        };
        std::vector<std::vector<qsizetype>> counts(static_cast<size_t>(parts), std::vector<qsizetype>(buckets));
        runParts(parts, [&](qsizetype part) {
            std::vector<qsizetype>& mine = counts[size_t(part)];
            for (qsizetype i = partBegin(part); i < partBegin(part + 1); ++i)
                ++mine[bucketOf(keyOf(i))];
        });
        // Where each part's items of each bucket go.
        std::vector<size_t> bucketStart(buckets + 1);
        std::vector<std::vector<qsizetype>> places(static_cast<size_t>(parts), std::vector<qsizetype>(buckets));
        qsizetype place = 0;
        for (size_t b = 0; b < buckets; ++b) {
            bucketStart[b] = size_t(place);
            for (qsizetype part = 0; part < parts; ++part) {
                places[size_t(part)][b] = place;
                place += counts[size_t(part)][b];
            }
        }
        bucketStart[buckets] = size_t(count);
        Unfilled<Keyed> bucketed(static_cast<size_t>(count));
        runParts(parts, [&](qsizetype part) {
            std::vector<qsizetype>& next = places[size_t(part)];
            for (qsizetype i = partBegin(part); i < partBegin(part + 1); ++i)
                bucketed[size_t(next[bucketOf(keyOf(i))]++)] = keyed[size_t(i)];
        });
        second = Unfilled<quint64>(0);
        keyed = std::move(bucketed);
        runParts(qsizetype(buckets), [&](qsizetype bucket) {
            sortRun(keyed, bucketStart[size_t(bucket)], bucketStart[size_t(bucket) + 1], common);
        });
    }
    std::vector<qsizetype> order;
    order.reserve(size_t(count));
    for (const Keyed& item : keyed)
        order.push_back(item.index);
    return order;
}

qsizetype SortTexts::upperBound(QStringView text, bool ascending) const
{
    return upperBoundOf(
        size(), [this](qsizetype index) { return at(index); }, text, ascending);
}
