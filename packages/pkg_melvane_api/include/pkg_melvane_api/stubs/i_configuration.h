#pragma once

#include <QString>

// What the server connection needs of the application's configuration; found in the service registry at every use.
class IConfiguration
{
public:
    virtual ~IConfiguration() = default;

    // Base URL of every HTTP request.
    [[nodiscard]] virtual QString restUrl() const = 0;
    // The socket URL with its query replaced by the current session identifier.
    [[nodiscard]] virtual QString socketUrl() const = 0;
    // REST mode: set when the WebSocket fails, never cleared.
    [[nodiscard]] virtual bool useRestForSocket() const = 0;
    virtual void setUseRestForSocket(bool on) = 0;
    [[nodiscard]] virtual QString rootCustomer() const = 0;
};
