// The chat room between two sessions: torvin in the whole client, Ann de Wit of the same customer in a client of
// her own against the same server.
#include "chat_peer.h"
#include "journey.h"

#include <QLineEdit>
#include <QTest>

namespace {

const QString torvinCustomer = QStringLiteral("#21:1");

// The visible widget of that object name inside the chat room.
QWidget* inRoom(Journey& journey, const QString& name)
{
    QWidget* room = journey.find(QStringLiteral("chatRoomApp"));
    for (QWidget* widget : room ? room->findChildren<QWidget*>(name) : QList<QWidget*>()) {
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

QStringList shownIn(Journey& journey, const QString& name)
{
    return journey.visibleText(inRoom(journey, name)).split(QLatin1Char('\n'));
}

} // namespace

class TstJourneyChat : public QObject
{
    Q_OBJECT

private slots:
    void chatBetweenTwoSessions()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Chatroom")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return inRoom(journey, QStringLiteral("chatMessageInput")) != nullptr; },
                     QStringLiteral("the chat room")),
            qPrintable(journey.why()));

        ChatPeer ann(journey.server().socketUrl(), journey.server().openSession(QStringLiteral("ann.dewit")),
            torvinCustomer, QStringLiteral("#25:10"));
        QVERIFY(ann.waitConnected());
        ann.send(QStringLiteral("room.enter"));
        QVERIFY2(
            journey.waitFor(
                [&] { return shownIn(journey, QStringLiteral("chatUsers")).contains(QStringLiteral("Ann de Wit")); },
                QStringLiteral("Ann de Wit among the users in the room")),
            qPrintable(journey.why()));

        // Typed and sent with Enter; the field is empty for the next one.
        QWidget* input = inRoom(journey, QStringLiteral("chatMessageInput"));
        QVERIFY2(journey.click(input ? input->findChild<QLineEdit*>() : nullptr), qPrintable(journey.why()));
        journey.type(QStringLiteral("hoi Ann"));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return ann.saw(QStringLiteral("\"message\":\"hoi Ann\"")); },
                     QStringLiteral("Ann to get the message")),
            qPrintable(journey.why()));
        QCOMPARE(input->findChild<QLineEdit*>()->text(), QString());

        // Her answer, which names him, shows in the room he looks at, without a popup over it.
        journey.forgetPopups();
        ann.send(QStringLiteral("say"), QStringLiteral("tot straks @torvin"));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList shown = shownIn(journey, QStringLiteral("chatMessages"));
                         return shown.contains(QStringLiteral("hoi Ann"))
                             && shown.contains(QStringLiteral("tot straks @torvin"));
                     },
                     QStringLiteral("both messages in the room")),
            qPrintable(journey.why()));
        const QStringList shown = shownIn(journey, QStringLiteral("chatMessages"));
        QVERIFY2(shown.indexOf(QStringLiteral("hoi Ann")) < shown.indexOf(QStringLiteral("tot straks @torvin")),
            qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QLatin1Char('|'))));
    }
};

QTEST_MAIN(TstJourneyChat)
#include "tst_journey_chat.moc"
