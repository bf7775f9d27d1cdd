#pragma once

#include <QColor>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <utility>

class QLabel;
struct ZVColorScheme;
class VertxEventBus;

// A bar across the window that tells a logged-in user that the connection to the server is lost, that the client
// tries to reconnect, and, for a few seconds, that it is back. Hidden while the connection is fine and while
// nobody is logged in.
class ZVConnectionBanner : public QWidget
{
    Q_OBJECT

public:
    enum class State
    {
        hidden,
        lost,
        back,
    };

    // A loss shorter than this shows nothing (a logout closes the connection too).
    static constexpr int lostDelayMs = 1500;
    // How long the "back" message stays.
    static constexpr int backDurationMs = 4000;

    explicit ZVConnectionBanner(QWidget* parent = nullptr);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] QString text() const;
    // Whether the server can be reached now, as the controls that need it should know.
    [[nodiscard]] bool isConnected() const;

    // The bar's colour and its text colour in that state.
    [[nodiscard]] static std::pair<QColor, QColor> colors(const ZVColorScheme& scheme, State state);

    [[nodiscard]] QTimer* lostTimer() { return &m_lostTimer; }
    [[nodiscard]] QTimer* backTimer() { return &m_backTimer; }

signals:
    // isConnected() changed.
    void connectionChanged(bool connected);

protected:
    void changeEvent(QEvent* event) override;

private:
    void follow();
    void setState(State state);
    void paintState();
    [[nodiscard]] bool isLoggedIn() const;

    QPointer<VertxEventBus> m_bus;
    QLabel* m_label = nullptr;
    State m_state = State::hidden;
    bool m_connected = true;
    QTimer m_lostTimer;
    QTimer m_backTimer;
};
