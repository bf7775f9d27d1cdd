#pragma once

#include "pkg_melvane_api/stubs/i_configuration.h"

#include <optional>

// The configuration of one run: the REST and socket URLs from the command line or their defaults, and the REST flag.
class Configuration : public IConfiguration
{
public:
    static constexpr const char* defaultRestUrl = "https://melvane.carvelle.example";
    static constexpr const char* defaultSocketUrl = "wss://melvane.carvelle.example:8182/stomp";

    explicit Configuration(
        std::optional<QString> restOption = std::nullopt, std::optional<QString> socketOption = std::nullopt);

    [[nodiscard]] QString restUrl() const override;
    // Reads the session identifier from the session user model in the service registry.
    [[nodiscard]] QString socketUrl() const override;
    [[nodiscard]] bool useRestForSocket() const override { return m_useRestForSocket; }
    void setUseRestForSocket(bool on) override { m_useRestForSocket = on; }
    [[nodiscard]] QString rootCustomer() const override { return QStringLiteral("Morvelt"); }

private:
    QString m_restUrl;
    QString m_socketUrl;
    bool m_useRestForSocket = false;
};
