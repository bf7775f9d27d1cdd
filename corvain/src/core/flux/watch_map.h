#pragma once

#include "core/vo/database_object.h"

#include <QList>
#include <QPair>

#include <algorithm>
#include <optional>

// The screens that show a folder, each with the folder record it shows (or none), in the order they registered.
class WatchMap
{
public:
    // Makes folder the component's entry, replacing an earlier one, and returns it.
    std::optional<DatabaseObject> watch(const void* component, const std::optional<DatabaseObject>& folder)
    {
        for (auto& entry : m_entries) {
            if (entry.first == component) {
                entry.second = folder;
                return folder;
            }
        }
        m_entries.append({ component, folder });
        return folder;
    }
    void unwatch(const void* component)
    {
        m_entries.removeIf([component](const auto& entry) { return entry.first == component; });
    }
    [[nodiscard]] bool isEmpty() const { return m_entries.isEmpty(); }
    // Some entry that holds a folder has this "@rid".
    [[nodiscard]] bool holds(const QString& id) const
    {
        for (const auto& entry : m_entries) {
            if (entry.second && entry.second->recordId() == id)
                return true;
        }
        return false;
    }
    // The folders the entries hold, each once, in the order they registered.
    [[nodiscard]] QList<DatabaseObject> folders() const
    {
        QList<DatabaseObject> folders;
        for (const auto& entry : m_entries) {
            if (!entry.second)
                continue;
            const QString id = entry.second->recordId();
            if (std::none_of(folders.cbegin(), folders.cend(),
                    [&id](const DatabaseObject& folder) { return folder.recordId() == id; }))
                folders.append(*entry.second);
        }
        return folders;
    }
    void clear() { m_entries.clear(); }

private:
    QList<QPair<const void*, std::optional<DatabaseObject>>> m_entries;
};
