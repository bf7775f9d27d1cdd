#pragma once

#include "core/util/parallel_parts.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <utility>

// Values by record id. Ids of the usual "#cluster:position" form are keyed by their two numbers, so a look-up
// compares integers held in the table instead of reading each candidate id's text from elsewhere in memory; any
// other id (a temporary "#-1:-1", a name) is kept by its text. Numeric is the table of the numbers: QHash keeps a
// value where it was put until the table grows; KeyTable (key_table.h) is faster to fill and moves values as it grows.
template <typename T, typename Numeric = QHash<quint64, T>> class RecordIdIndex
{
public:
    [[nodiscard]] T* find(const QString& id) { return lookup(*this, id); }
    [[nodiscard]] const T* find(const QString& id) const { return lookup(*this, id); }
    [[nodiscard]] bool contains(const QString& id) const { return find(id) != nullptr; }

    // Replaces the value of a known id.
    T& insert(const QString& id, T value)
    {
        if (const std::optional<quint64> key = numericKey(id))
            return m_numeric.insert(*key, std::move(value)).value();
        return m_other.insert(id, std::move(value)).value();
    }
    bool remove(const QString& id)
    {
        if (const std::optional<quint64> key = numericKey(id))
            return m_numeric.remove(*key);
        return m_other.remove(id);
    }
    void clear()
    {
        m_numeric.clear();
        m_other.clear();
    }
    [[nodiscard]] qsizetype size() const { return m_numeric.size() + m_other.size(); }
    void reserve(qsizetype size) { m_numeric.reserve(size); }

    // By the number of an id (see numericKey), for callers that keep it.
    [[nodiscard]] T* findKey(quint64 key)
    {
        const auto found = m_numeric.find(key);
        return found == m_numeric.end() ? nullptr : &found.value();
    }
    T& insertKey(quint64 key, T value) { return m_numeric.insert(key, std::move(value)).value(); }

    // The id text of a numeric key.
    [[nodiscard]] static QString idOf(quint64 key)
    {
        return u'#' + QString::number(key >> 44) + u':' + QString::number(key & ((quint64(1) << 44) - 1));
    }
    // Calls visit(value) for every value, in no order, without reading the ids.
    template <typename Visit> void forEachValue(Visit visit)
    {
        for (T& value : m_numeric)
            visit(value);
        for (T& value : m_other)
            visit(value);
    }
    // Calls pass(begin, end) with the iterators over each table's values, in no order.
    template <typename Pass> void forEachRange(Pass pass)
    {
        pass(m_numeric.begin(), m_numeric.end());
        pass(m_other.begin(), m_other.end());
    }
    // forEachRange with the range of ids of the usual form split in parts of nearly equal length (see splitRange).
    template <typename Pass> void forEachRange(qsizetype parts, Pass pass)
    {
        splitRange(m_numeric.begin(), m_numeric.end(), m_numeric.size(), parts, pass);
        pass(m_other.begin(), m_other.end());
    }
    // The ids and values of the values for which want(value) holds, in no order.
    template <typename Want> [[nodiscard]] QList<std::pair<QString, T>> where(Want want) const
    {
        QList<std::pair<QString, T>> found;
        for (auto it = m_numeric.cbegin(); it != m_numeric.cend(); ++it) {
            if (want(it.value()))
                found << std::pair { idOf(it.key()), it.value() };
        }
        for (auto it = m_other.cbegin(); it != m_other.cend(); ++it) {
            if (want(it.value()))
                found << std::pair { it.key(), it.value() };
        }
        return found;
    }
    // Removes every value for which drop(value) holds, handing its id and value to gone first.
    template <typename Drop, typename Gone> void removeIf(Drop drop, Gone gone)
    {
        for (auto it = m_numeric.begin(); it != m_numeric.end();) {
            if (drop(it.value())) {
                gone(idOf(it.key()), it.value());
                it = m_numeric.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = m_other.begin(); it != m_other.end();) {
            if (drop(it.value())) {
                gone(it.key(), it.value());
                it = m_other.erase(it);
            } else {
                ++it;
            }
        }
    }

    // The two numbers of "#c:p" with c below 2^20 and p below 2^44, both without leading zeros, so that every key
    // stands for exactly one id text; none for the last two ids of the range.
    [[nodiscard]] static std::optional<quint64> numericKey(QStringView id)
    {
        if (id.size() < 4 || id.front() != u'#')
            return std::nullopt;
        quint64 cluster = 0;
        quint64 position = 0;
        qsizetype i = 1;
        if (!readNumber(id, i, 7, cluster) || i >= id.size() || id[i] != u':')
            return std::nullopt;
        ++i;
        if (!readNumber(id, i, 14, position) || i != id.size())
            return std::nullopt;
        if (cluster >= (quint64(1) << 20) || position >= (quint64(1) << 44))
            return std::nullopt;
        const quint64 key = (cluster << 44) | position;
        // The two highest keys mark free and removed places in a KeyTable: the ids they stand for are kept by text.
        if (key >= ~quint64(0) - 1)
            return std::nullopt;
        return key;
    }

private:
    template <typename Self> static auto* lookup(Self& self, const QString& id)
    {
        if (const std::optional<quint64> key = numericKey(id)) {
            const auto found = self.m_numeric.find(*key);
            return found == self.m_numeric.end() ? nullptr : &found.value();
        }
        const auto found = self.m_other.find(id);
        return found == self.m_other.end() ? nullptr : &found.value();
    }

    static bool readNumber(QStringView id, qsizetype& i, qsizetype maxDigits, quint64& number)
    {
        const qsizetype start = i;
        while (i < id.size() && id[i] >= u'0' && id[i] <= u'9') {
            if (i - start == maxDigits)
                return false;
            number = number * 10 + quint64(id[i].unicode() - u'0');
            ++i;
        }
        const qsizetype digits = i - start;
        return digits > 0 && !(digits > 1 && id[start] == u'0');
    }

    Numeric m_numeric;
    QHash<QString, T> m_other;
};
