#include "widgets/lists/sort_texts.h"

#include <algorithm>
#include <numeric>

void SortTexts::clear()
{
    m_chars.clear();
    m_items.clear();
    m_unused = 0;
    m_missing = 0;
}

void SortTexts::reserve(qsizetype items)
{
    m_items.reserve(size_t(items));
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
            const qsizetype start = qsizetype(chars.size());
            chars.insert(chars.end(), m_chars.begin() + item.start, m_chars.begin() + item.start + item.length);
            item.start = start;
        }
        m_chars = std::move(chars);
        m_unused = 0;
    }
    const Item item { qsizetype(m_chars.size()), text.size() };
    m_chars.insert(m_chars.end(), text.utf16(), text.utf16() + text.size());
    return item;
}

void SortTexts::append(QStringView text)
{
    m_items.push_back(store(text));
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
    std::vector<Item> items;
    items.reserve(order.size());
    for (const qsizetype i : order)
        items.push_back(m_items[size_t(i)]);
    m_items = std::move(items);
}

std::vector<qsizetype> SortTexts::sortedOrder(bool ascending) const
{
    const qsizetype count = size();
    std::vector<qsizetype> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    if (count < 2)
        return order;
    // What all texts begin with decides nothing: comparisons start after it, with the next four code units packed
    // into one number (zero past the end, which sorts a text before its longer continuations).
    qsizetype common = std::max<qsizetype>(0, m_items.front().length);
    const QStringView first = at(0);
    for (qsizetype i = 1; i < count && common > 0; ++i) {
        const QStringView text = at(i);
        common = std::min(common, text.size());
        qsizetype k = 0;
        while (k < common && text[k] == first[k])
            ++k;
        common = k;
    }
    std::vector<quint64> heads(static_cast<size_t>(count));
    for (qsizetype i = 0; i < count; ++i) {
        const QStringView text = at(i);
        quint64 head = 0;
        for (qsizetype k = common; k < common + 4; ++k)
            head = (head << 16) | (k < text.size() ? quint64(text[k].unicode()) : 0);
        heads[size_t(i)] = head;
    }
    const auto less = [this, &heads, common, ascending](qsizetype a, qsizetype b) {
        const quint64 ha = heads[size_t(a)];
        const quint64 hb = heads[size_t(b)];
        if (ha != hb)
            return ascending ? ha < hb : ha > hb;
        const int c = QtPrivate::compareStrings(at(a).mid(common), at(b).mid(common));
        if (c != 0)
            return ascending ? c < 0 : c > 0;
        return a < b;
    };
    std::sort(order.begin(), order.end(), less);
    return order;
}

qsizetype SortTexts::upperBound(QStringView text, bool ascending) const
{
    qsizetype low = 0;
    qsizetype high = size();
    while (low < high) {
        const qsizetype middle = low + (high - low) / 2;
        const int c = QtPrivate::compareStrings(text, at(middle));
        if (ascending ? c < 0 : c > 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}
