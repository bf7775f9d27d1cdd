#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

// Values by 64-bit key in one open table: the keys side by side, probed in turn from the place the key's hash names,
// and the values beside them in a second array. A table of a hundred thousand keys is filled without a heap block
// for each group of entries, and a look-up reads mostly one cache line of keys. Removed entries leave a mark, so
// that erasing while walking the table moves nothing; the marks go when the table is made anew.
// The two highest keys mark free and removed places and cannot be stored.
template <typename T> class KeyTable
{
    static constexpr quint64 freeKey = ~quint64(0);
    static constexpr quint64 removedKey = ~quint64(0) - 1;

    template <typename Table, typename Value> class Walker
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = Value*;
        using reference = Value&;

        Walker() = default;
        Walker(Table* table, size_t at)
            : m_table(table)
            , m_at(table->nextUsed(at))
        { }
        [[nodiscard]] quint64 key() const { return m_table->m_keys[m_at]; }
        [[nodiscard]] Value& value() const { return m_table->m_values[m_at]; }
        Value& operator*() const { return value(); }
        Walker& operator++()
        {
            m_at = m_table->nextUsed(m_at + 1);
            return *this;
        }
        Walker operator++(int)
        {
            Walker before = *this;
            ++*this;
            return before;
        }
        bool operator==(const Walker& other) const { return m_at == other.m_at; }
        bool operator!=(const Walker& other) const { return m_at != other.m_at; }

    private:
        friend class KeyTable;
        Table* m_table = nullptr;
        size_t m_at = 0;
    };

public:
    using iterator = Walker<KeyTable, T>;
    using const_iterator = Walker<const KeyTable, const T>;

    KeyTable() = default;
    KeyTable(const KeyTable& other) { *this = other; }
    KeyTable(KeyTable&& other) noexcept { swap(other); }
    KeyTable& operator=(const KeyTable& other)
    {
        if (this == &other)
            return *this;
        KeyTable copy;
        copy.makeRoom(other.m_capacity);
        for (auto it = other.cbegin(); it != other.cend(); ++it)
            copy.insert(it.key(), it.value());
        swap(copy);
        return *this;
    }
    KeyTable& operator=(KeyTable&& other) noexcept
    {
        KeyTable taken(std::move(other));
        swap(taken);
        return *this;
    }

    [[nodiscard]] qsizetype size() const { return qsizetype(m_size); }
    [[nodiscard]] bool isEmpty() const { return m_size == 0; }

    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, m_capacity); }
    const_iterator begin() const { return cbegin(); }
    const_iterator end() const { return cend(); }
    const_iterator cbegin() const { return const_iterator(this, 0); }
    const_iterator cend() const { return const_iterator(this, m_capacity); }

    iterator find(quint64 key)
    {
        const size_t at = placeOf(key);
        return at == m_capacity ? end() : iterator(this, at);
    }
    const_iterator find(quint64 key) const
    {
        const size_t at = placeOf(key);
        return at == m_capacity ? cend() : const_iterator(this, at);
    }
    [[nodiscard]] bool contains(quint64 key) const { return placeOf(key) != m_capacity; }

    // Stores value under key, in place of the value it had.
    iterator insert(quint64 key, T value)
    {
        Q_ASSERT(key != freeKey && key != removedKey);
        if (const size_t at = placeOf(key); at != m_capacity) {
            m_values[at] = std::move(value);
            return iterator(this, at);
        }
        if ((m_size + m_removed + 1) * 8 > m_capacity * 7)
            makeRoom((m_size + 1) * 2 > m_capacity ? std::max<size_t>(16, m_capacity * 2) : m_capacity);
        size_t at = home(key);
        while (m_keys[at] != freeKey && m_keys[at] != removedKey)
            at = (at + 1) & (m_capacity - 1);
        if (m_keys[at] == removedKey)
            --m_removed;
        m_keys[at] = key;
        m_values[at] = std::move(value);
        ++m_size;
        return iterator(this, at);
    }
    bool remove(quint64 key)
    {
        const size_t at = placeOf(key);
        if (at == m_capacity)
            return false;
        removeAt(at);
        return true;
    }
    // Removes the entry at it and returns the one after it.
    iterator erase(iterator it)
    {
        removeAt(it.m_at);
        return ++it;
    }
    void clear()
    {
        KeyTable none;
        swap(none);
    }
    // Room for size entries without making the table anew.
    void reserve(qsizetype size)
    {
        size_t capacity = 16;
        while (capacity * 7 < size_t(size) * 8)
            capacity *= 2;
        if (capacity > m_capacity)
            makeRoom(capacity);
    }

private:
    void swap(KeyTable& other) noexcept
    {
        std::swap(m_keys, other.m_keys);
        std::swap(m_values, other.m_values);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_size, other.m_size);
        std::swap(m_removed, other.m_removed);
    }
    [[nodiscard]] size_t home(quint64 key) const
    {
        // Fibonacci hashing: the high bits of the product depend on every bit of the key.
        return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - bits()));
    }
    [[nodiscard]] int bits() const { return 63 - __builtin_clzll(quint64(m_capacity)); }
    // Where key is stored; m_capacity where it is not.
    [[nodiscard]] size_t placeOf(quint64 key) const
    {
        if (m_size == 0 || key == freeKey || key == removedKey)
            return m_capacity;
        for (size_t at = home(key);; at = (at + 1) & (m_capacity - 1)) {
            if (m_keys[at] == key)
                return at;
            if (m_keys[at] == freeKey)
                return m_capacity;
        }
    }
    [[nodiscard]] size_t nextUsed(size_t at) const
    {
        while (at < m_capacity && (m_keys[at] == freeKey || m_keys[at] == removedKey))
            ++at;
        return std::min(at, m_capacity);
    }
    void removeAt(size_t at)
    {
        m_keys[at] = removedKey;
        m_values[at] = T();
        --m_size;
        ++m_removed;
    }
    void makeRoom(size_t capacity)
    {
        KeyTable made;
        made.m_keys = std::make_unique_for_overwrite<quint64[]>(capacity);
        std::fill_n(made.m_keys.get(), capacity, freeKey);
        made.m_values = std::make_unique<T[]>(capacity);
        made.m_capacity = capacity;
        for (size_t at = 0; at < m_capacity; ++at) {
            if (m_keys[at] == freeKey || m_keys[at] == removedKey)
                continue;
            size_t to = made.home(m_keys[at]);
            while (made.m_keys[to] != freeKey)
                to = (to + 1) & (capacity - 1);
            made.m_keys[to] = m_keys[at];
            made.m_values[to] = std::move(m_values[at]);
        }
        made.m_size = m_size;
        swap(made);
    }

    std::unique_ptr<quint64[]> m_keys;
    std::unique_ptr<T[]> m_values;
    size_t m_capacity = 0;
    size_t m_size = 0;
    size_t m_removed = 0;
};
