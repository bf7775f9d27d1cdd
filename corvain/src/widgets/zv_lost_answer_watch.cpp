/*
 * Guards a single pending request against a connection that goes away. await() stores what to do
 * on loss, followConnection() runs or stops a countdown as the bus reports changes, and giveUp()
 * fires the callback if the connection is still lost at the end. The owner calls settle() when the
 * answer arrives, which ends the wait. A non-empty m_onLost is what marks a wait as running; the
 * static methods only word the outcome for the user.
 */
#include "widgets/zv_lost_answer_watch.h"

#include "widgets/zv_connection_banner.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/unreached_reply.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"

#include <utility>

ZVLostAnswerWatch::ZVLostAnswerWatch(QObject* parent)
    : QObject(parent)
{
    // The same wait as the window's banner: a connection that comes back at once costs no answer.
    m_lostTimer.setSingleShot(true);
    m_lostTimer.setInterval(ZVConnectionBanner::lostDelayMs);
    connect(&m_lostTimer, &QTimer::timeout, this, &ZVLostAnswerWatch::giveUp);
    // The bus is looked up once, here: without a STOMP bus at this moment no change is followed,
    // and the connection is checked only when await() is called.
    if (auto* stomp = qobject_cast<VertxEventBusSTOMP*>(ServiceRegistry::find<VertxEventBus>()))
        connect(stomp, &VertxEventBusSTOMP::transportChanged, this, &ZVLostAnswerWatch::followConnection);
}

bool ZVLostAnswerWatch::connectionLost()
{
    const auto* bus = ServiceRegistry::find<VertxEventBus>();
    // No registered bus counts as not lost, so nothing is given up on then.
    return bus && !VertxEventBusSTOMP::canSend(bus);
}

std::exception_ptr ZVLostAnswerWatch::givenUp()
{
    return std::make_exception_ptr(ErrorResult::fromJson(
        UnreachedReply::makeLost(QStringLiteral("The connection was lost before the answer came"))));
}

ActionText ZVLostAnswerWatch::lostInRunText(
    const QString& inHand, const QStringList& notDone, const QString& englishDone, const QString& dutchDone)
{
    const QString rest = notDone.join(QStringLiteral(", "));
    // An empty inHand claims that no file at all went through, so it fits only a run in which none
    // was done.
    if (inHand.isEmpty())
        return { QStringLiteral("The connection to the server was lost before it answered: none of the files was ")
                + englishDone + QStringLiteral(": ") + rest,
            QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: geen van de bestanden is ")
                + dutchDone + QStringLiteral(": ") + rest };
    // With b.pdf in hand, c.pdf not done and "deleted", this ends in "b.pdf may or may not have
    // been deleted; not deleted: c.pdf"; the last part drops out when nothing is left.
    return { QStringLiteral("The connection to the server was lost before it answered: ") + inHand
            + QStringLiteral(" may or may not have been ") + englishDone
            + (rest.isEmpty() ? QString() : QStringLiteral("; not ") + englishDone + QStringLiteral(": ") + rest),
        QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: ") + inHand
            + QStringLiteral(" is misschien wel, misschien niet ") + dutchDone
            + (rest.isEmpty() ? QString() : QStringLiteral("; niet ") + dutchDone + QStringLiteral(": ") + rest) };
}

ActionText ZVLostAnswerWatch::runTally(const QStringList& done, const QString& inHand, const QStringList& notDone,
    const QString& englishDone, const QString& dutchDone)
{
    const QString comma = QStringLiteral(", ");
    const auto said = [&](bool dutch) {
        const QString participle = dutch ? dutchDone : englishDone;
        // The participle opens the sentence with a capital: "deleted" and an empty list give
        // "Deleted: none".
        QString text = participle.left(1).toUpper() + participle.mid(1) + QStringLiteral(": ")
            + (done.isEmpty() ? (dutch ? QStringLiteral("geen") : QStringLiteral("none")) : done.join(comma));
        if (!inHand.isEmpty())
            text += (dutch ? QStringLiteral("; misschien wel, misschien niet ") + participle
                           : QStringLiteral("; may or may not have been ") + participle)
                + QStringLiteral(": ") + inHand;
        if (!notDone.isEmpty())
            text += (dutch ? QStringLiteral("; niet ") : QStringLiteral("; not ")) + participle + QStringLiteral(": ")
                + notDone.join(comma);
        return text;
    };
    return { said(false), said(true) };
}

void ZVLostAnswerWatch::await(std::function<void()> onLost)
{
    m_onLost = std::move(onLost);
    // Stopped first, so that a new wait gets the full delay and not the rest of an earlier
    // countdown. The check after it is needed for a connection already down, which may report no
    // further change.
    m_lostTimer.stop();
    followConnection();
}

bool ZVLostAnswerWatch::settle()
{
    m_lostTimer.stop();
    // Emptying the callback makes a second call return false, as does a call after giveUp(), so a
    // late answer can be told from an awaited one.
    return static_cast<bool>(std::exchange(m_onLost, {}));
}

void ZVLostAnswerWatch::followConnection()
{
    if (!connectionLost())
        m_lostTimer.stop();
    else if (m_onLost && !m_lostTimer.isActive())
        m_lostTimer.start();
}

void ZVLostAnswerWatch::giveUp()
{
    if (!m_onLost || !connectionLost())
        return;
    // The member is emptied before the callback runs, so the callback may call await() for a next
    // request without having it wiped afterwards.
    std::exchange(m_onLost, {})();
}
