#pragma once

#include <QFuture>
#include <QString>

#include <optional>

// The application services every package may reach through the service registry; implemented by the
// application's session object.
class IApplication
{
public:
    virtual ~IApplication() = default;

    // Stores a per-user setting.
    virtual QFuture<void> setCookie(const QString& name, const QString& value) = 0;
    // Reads a per-user setting; the future fails with a NothingStoredException when there is no such setting, and
    // with another error when the read itself failed.
    virtual QFuture<QString> getCookie(const QString& name) = 0;
    // Reads a per-user setting as getCookie does, but gives nothing when there is no such setting: for callers to
    // whom a missing setting is an ordinary answer. The future fails only when the read itself failed.
    virtual QFuture<std::optional<QString>> findCookie(const QString& name) = 0;
};
