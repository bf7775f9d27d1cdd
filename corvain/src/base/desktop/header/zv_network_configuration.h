#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

// The header line that tells which server the client talks to: the REST address and the event-bus address without
// its query, between bullets.
class ZVNetworkConfiguration : public QWidget
{
    Q_OBJECT

public:
    explicit ZVNetworkConfiguration(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static QString text(const QString& restUrl, const QString& socketUrl);
    // The socket URL without its query, which carries the session.
    [[nodiscard]] static QString socketAddress(const QString& socketUrl);
};
