#pragma once

#include "base/desktop/footer/zv_periodic_timer.h"

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

class ZVLabel;
class ZVLoginGate;
struct ServerTimeEvent;
struct WebSocketConnectedEvent;

// The server's clock while a user is logged in: from the server-time pushes, or in REST mode from a poll every
// second. One poll is in flight at a time, and an answer of an earlier login is dropped, so the clock never runs
// back. When the connection comes up in the other mode the clock follows it.
class ZVServerTime : public QWidget
{
    Q_OBJECT

public:
    static constexpr int pollMilliseconds = 1000;
    static constexpr char initialTime[] = "0000-00-00 - 00:00:00";

    explicit ZVServerTime(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString time() const { return m_time; }
    [[nodiscard]] bool isPolling() const { return m_polling; }
    [[nodiscard]] bool isPollInFlight() const { return m_inFlight; }

    void _EB_ServerTime(const ServerTimeEvent& event);
    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);

private:
    void _startListening();
    void _stopListening();
    void poll();
    void setTime(const QString& time);

    QString m_time = QString::fromLatin1(initialTime);
    ZVLabel* m_label = nullptr;
    ZVLoginGate* m_gate = nullptr;
    ZVPeriodicTimer m_timer;
    bool m_polling = false;
    bool m_inFlight = false;
    // Counts the starts of listening; an answer that belongs to an earlier one is dropped.
    int m_generation = 0;
};
