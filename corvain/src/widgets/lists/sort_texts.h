#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// The texts a list sorts its items by, one per item or none, kept side by side in one buffer: each is made once
// and compared in place, without a heap block of its own to fetch for every comparison.
class SortTexts
{
public:
    [[nodiscard]] qsizetype size() const { return qsizetype(m_items.size()); }
    void clear();
    void reserve(qsizetype items);

    void append(QStringView text);
    // An item without a text yet.
    void appendNone();
    void insert(qsizetype index, QStringView text);
    void insertNone(qsizetype index);
    void remove(qsizetype index);
    void set(qsizetype index, QStringView text);

    [[nodiscard]] bool has(qsizetype index) const { return m_items[size_t(index)].length >= 0; }
    [[nodiscard]] bool complete() const { return m_missing == 0; }
    // Empty for an item without a text.
    [[nodiscard]] QStringView at(qsizetype index) const;
    // Null for an item without a text.
    [[nodiscard]] QString text(qsizetype index) const;

    // The items in the order of order, which names each of them once.
    void reorder(const std::vector<qsizetype>& order);
    // The indexes of the items sorted by their texts compared by code units, ascending or descending; equal texts
    // keep the order they have here. Every item has a text.
    [[nodiscard]] std::vector<qsizetype> sortedOrder(bool ascending) const;
    // Where text goes among items already sorted that way: after its equals.
    [[nodiscard]] qsizetype upperBound(QStringView text, bool ascending) const;

private:
    struct Item
    {
        qsizetype start = 0;
        qsizetype length = -1;
    };
    [[nodiscard]] Item store(QStringView text);

    std::vector<char16_t> m_chars;
    std::vector<Item> m_items;
    // Characters no item holds any more; the buffer is made anew once they outnumber the rest.
    qsizetype m_unused = 0;
    qsizetype m_missing = 0;
};
