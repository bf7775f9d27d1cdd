#pragma once

#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// Puts items in the order of order, which names each index once: item k becomes the one at order[k]. In place, so
// that a list of a hundred thousand records is not held twice.
template <typename Items> void applyOrder(Items& items, const std::vector<qsizetype>& order)
{
    std::vector<bool> placed(order.size());
    for (size_t start = 0; start < order.size(); ++start) {
        if (placed[start])
            continue;
        auto first = std::move(items[qsizetype(start)]);
        size_t at = start;
        for (;;) {
            placed[at] = true;
            const size_t from = size_t(order[at]);
            if (from == start) {
                items[qsizetype(at)] = std::move(first);
                break;
            }
            items[qsizetype(at)] = std::move(items[qsizetype(from)]);
            at = from;
        }
    }
}

// Where text goes among count items sorted by the texts that textAt gives, compared by code units, ascending or
// descending: after its equals.
template <typename TextAt> qsizetype upperBoundOf(qsizetype count, TextAt textAt, QStringView text, bool ascending)
{
    qsizetype low = 0;
    qsizetype high = count;
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const int c = QtPrivate::compareStrings(text, textAt(middle));
        if (ascending ? c < 0 : c > 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// The texts a list sorts its items by, one per item or none, kept side by side in one buffer: each is made once
// and compared in place, without a heap block of its own to fetch for every comparison.
class SortTexts
{
public:
    [[nodiscard]] qsizetype size() const { return qsizetype(m_items.size()); }
    // The code units the texts hold together.
    [[nodiscard]] qsizetype length() const { return qsizetype(m_chars.size()) - m_unused; }
    void clear();
    void reserve(qsizetype items, qsizetype characters = 0);

    void append(QStringView text);
    // The items of other after these, in their order.
    void appendAll(const SortTexts& other);
    // The items of all parts, one part after the other, in one buffer.
    [[nodiscard]] static SortTexts joined(std::vector<SortTexts>&& parts);
    // An item without a text yet.
    void appendNone();
    void insert(qsizetype index, QStringView text);
    void insertNone(qsizetype index);
    void remove(qsizetype index);
    void set(qsizetype index, QStringView text);

    [[nodiscard]] bool has(qsizetype index) const { return m_items[size_t(index)].length >= 0; }
    [[nodiscard]] bool complete() const { return m_missing == 0; }
    [[nodiscard]] qsizetype missing() const { return m_missing; }
    // Empty for an item without a text.
    [[nodiscard]] QStringView at(qsizetype index) const;
    // Null for an item without a text.
    [[nodiscard]] QString text(qsizetype index) const;

    // Appends text lower-cased as QString::toLower() does it; plain ASCII goes without a string of its own.
    static void appendLower(QString& into, QStringView text);
    // Appends text case-folded as QString::toCaseFolded() does it, plain ASCII again without a string of its own.
    static void appendCaseFolded(QString& into, QStringView text);

    // The items in the order of order, which names each of them once.
    void reorder(const std::vector<qsizetype>& order);
    // The indexes of the items sorted by their texts compared by code units, ascending or descending; equal texts
    // keep the order they have here. Every item has a text. From parallelSortFrom items on, the sort runs on
    // several threads.
    [[nodiscard]] std::vector<qsizetype> sortedOrder(bool ascending) const;
    // The same for the items named, in their order here: the positions in items, sorted by the items' texts.
    [[nodiscard]] std::vector<qsizetype> sortedOrderOf(const std::vector<qsizetype>& items, bool ascending) const;
    // Where text goes among items already sorted that way: after its equals.
    [[nodiscard]] qsizetype upperBound(QStringView text, bool ascending) const;

    static constexpr qsizetype parallelSortFrom = 16384;

private:
    // Eight bytes an item: a list of a hundred thousand records holds one for each.
    struct Item
    {
        quint32 start = 0;
        qint32 length = -1;
    };
    [[nodiscard]] Item store(QStringView text);
    template <typename ItemOf>
    [[nodiscard]] std::vector<qsizetype> orderOf(qsizetype count, ItemOf itemOf, bool ascending) const;

    std::vector<char16_t> m_chars;
    std::vector<Item> m_items;
    // Characters no item holds any more; the buffer is made anew once they outnumber the rest.
    qsizetype m_unused = 0;
    qsizetype m_missing = 0;
};
