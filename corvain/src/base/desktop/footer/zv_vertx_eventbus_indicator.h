#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

class QStackedLayout;
class ZVIcon;
class ZVSpinner;
struct VertxEventBusWaitingEvent;

// Whether server calls wait for their replies: the event-bus icon turns (one turn in 1800 ms) while the count of
// waiting events is above 0, else it stands still in grey. Counts while a user is logged in; a logout sets the
// count back to 0.
class ZVVertxEventbusIndicator : public QWidget
{
    Q_OBJECT

public:
    static constexpr int turnMilliseconds = 1800;

    explicit ZVVertxEventbusIndicator(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] int pending() const { return m_pending; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] ZVSpinner* spinner() const { return m_spinner; }

    void _EB_VertxEventBusWaiting(const VertxEventBusWaitingEvent& event);

private:
    void redraw();

    int m_pending = 0;
    bool m_busy = false;
    QStackedLayout* m_stack = nullptr;
    ZVIcon* m_still = nullptr;
    ZVSpinner* m_spinner = nullptr;
};
