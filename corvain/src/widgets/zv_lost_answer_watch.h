#pragma once

#include "core/mixins/zv_error_handling_mixin.h"

#include <QObject>
#include <QStringList>
#include <QTimer>

#include <exception>
#include <functional>

// Waits with one request for the server's answer: once the connection is seen lost for as long as the window's banner
// waits, the answer is given up on and onLost runs, so that a server that stopped answering holds up no screen.
class ZVLostAnswerWatch : public QObject
{
    Q_OBJECT

public:
    explicit ZVLostAnswerWatch(QObject* parent = nullptr);

    // Starts waiting; a wait still running is replaced.
    void await(std::function<void()> onLost);
    // Whether the answer was still awaited; the wait is over either way.
    bool settle();
    [[nodiscard]] bool awaiting() const { return static_cast<bool>(m_onLost); }

    // The bus is there but cannot reach the server.
    [[nodiscard]] static bool connectionLost();
    // The failure of a request whose answer was given up on: one the connection lost.
    [[nodiscard]] static std::exception_ptr givenUp();
    // What a run over several files tells when the answer for one was lost: that one may or may not have gone
    // through, the ones after it did not; with none in hand, that none went. The participles say what the run does
    // ("deleted" / "verwijderd").
    [[nodiscard]] static ActionText lostInRunText(
        const QString& inHand, const QStringList& notDone, const QString& englishDone, const QString& dutchDone);
    // How far a run over several files came, for a message that tells where it stopped: the files done (or none),
    // the one in hand that may or may not have gone through, if any, and those not done, if any ("Deleted: a.pdf;
    // may or may not have been deleted: b.pdf; not deleted: c.pdf").
    [[nodiscard]] static ActionText runTally(const QStringList& done, const QString& inHand, const QStringList& notDone,
        const QString& englishDone, const QString& dutchDone);

private:
    void followConnection();
    void giveUp();

    std::function<void()> m_onLost;
    QTimer m_lostTimer;
};
