#pragma once

#include <QObject>

#include <functional>

struct UserLoggedInEvent;
struct UserLoggedOutEvent;

// Keeps a footer component's listening to the time a user is logged in: started at once when somebody is logged
// in at creation, else at the logged-in event, and stopped at the logged-out event. Starting while started and
// stopping while stopped do nothing. The gate goes with its owner, whose subscriptions and timers end with it.
class ZVLoginGate : public QObject
{
    Q_OBJECT

public:
    ZVLoginGate(QObject* owner, std::function<void()> onStart, std::function<void()> onStop);

    [[nodiscard]] bool isListening() const { return m_listening; }
    // The session user model's user id is not blank.
    [[nodiscard]] static bool isLoggedIn();

    void _EB_UserLoggedIn(const UserLoggedInEvent& event);
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

private:
    void start();
    void stop();

    std::function<void()> m_start;
    std::function<void()> m_stop;
    bool m_listening = false;
};
