#pragma once

#include <QFuture>
#include <QString>

#include <optional>

// Texts kept under keys in the host's persistent preferences store (through its preferences channel). Each call
// is one read or write; the futures complete on the GUI thread, and a missing channel or a failed write fails them
// (MessageChannelError).
class ZVPreferences
{
public:
    // Completes once the store has taken the value.
    [[nodiscard]] static QFuture<void> set(const QString& key, const QString& value);
    // The stored text, or nothing when none is stored under key.
    [[nodiscard]] static QFuture<std::optional<QString>> getString(const QString& key);
};
