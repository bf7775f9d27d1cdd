#pragma once

#include <QList>

#include <optional>

// Operations on lists.
namespace ListExtension {

template <typename T> [[nodiscard]] std::optional<T> firstOrNull(const QList<T>& list)
{
    if (list.isEmpty())
        return std::nullopt;
    return list.first();
}

template <typename T> [[nodiscard]] std::optional<T> lastOrNull(const QList<T>& list)
{
    if (list.isEmpty())
        return std::nullopt;
    return list.last();
}

// Consecutive sublists of size elements, the last one shorter when the length is not a multiple of size;
// a size below 1 gives no sublists at all.
template <typename T> [[nodiscard]] QList<QList<T>> chunk(const QList<T>& list, qsizetype size)
{
    QList<QList<T>> chunks;
    if (size < 1)
        return chunks;
    chunks.reserve((list.size() + size - 1) / size);
    for (qsizetype at = 0; at < list.size(); at += size)
        chunks.append(list.mid(at, size));
    return chunks;
}

} // namespace ListExtension
