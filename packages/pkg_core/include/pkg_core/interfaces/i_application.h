#pragma once

#include <QFuture>
#include <QString>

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
};
