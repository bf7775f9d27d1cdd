// The chat room between two sessions: torvin in the whole client, Ann de Wit of the same customer in a client of
// her own against the same server.
#include "chat_peer.h"
#include "journey.h"
#include "text_ink.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QTest>

#include <memory>

namespace {

// Both ways of acting as the peer use this value: the socket client takes it when built, and the
// REST body carries it under "customer". The two must agree for the peer to land in the same
// customer's room.
const QString torvinCustomer = QStringLiteral("#21:1");

// The visible widget of that object name inside the chat room.
QWidget* inRoom(Journey& journey, const QString& name)
{
    // With no chat room open the loop gets an empty list and the result is null, the same as when
    // the name fits only hidden widgets. That lets callers poll this function before the room
    // exists.
    QWidget* room = journey.find(QStringLiteral("chatRoomApp"));
    for (QWidget* widget : room ? room->findChildren<QWidget*>(name) : QList<QWidget*>()) {
        // findChildren also returns hidden widgets, so a match on the name alone could pick one
        // the user does not see.
        if (widget->isVisible())
            return widget;
    }
    return nullptr;
}

// The result is a list of text lines, so contains, count and indexOf compare whole lines: "hoi"
// does not match a line "hoi Ann". An empty text still splits into one empty string, so an empty
// room gives a list of size one rather than zero.
QStringList shownIn(Journey& journey, const QString& name)
{
    return journey.visibleText(inRoom(journey, name)).split(QLatin1Char('\n'));
}

// Logged in as the user, whose password is the user name, with the chat room open.
bool openRoom(Journey& journey, const QString& user)
{
    // The steps depend on each other and the chain stops at the first that fails, so the caller
    // can report journey.why(). The message input stands for the room being ready because the
    // tests go on to click and type there.
    return journey.start() && journey.logIn(user, user) && journey.openApplication(QStringLiteral("Chatroom"))
        && journey.waitFor([&] { return inRoom(journey, QStringLiteral("chatMessageInput")) != nullptr; },
            QStringLiteral("the chat room"));
}

// Ann de Wit in a client of her own, entered into the room, once the journey's user sees her among those present.
std::unique_ptr<ChatPeer> annEnters(Journey& journey)
{
    // The session comes straight from the server, so the peer needs no login through a window. The
    // user id is the one annCalls puts in its body, which makes both act as the same user.
    auto ann = std::make_unique<ChatPeer>(journey.server().socketUrl(),
        journey.server().openSession(QStringLiteral("ann.dewit")), torvinCustomer, QStringLiteral("#25:10"));
    if (!ann->waitConnected())
        return nullptr;
    // Sent only once the socket is up. Waiting for the name in the journey's own window then shows
    // that the entry went from the peer through the server to the client under test, not merely
    // that it was sent.
    ann->send(QStringLiteral("room.enter"));
    if (!journey.waitFor(
            [&] { return shownIn(journey, QStringLiteral("chatUsers")).contains(QStringLiteral("Ann de Wit")); },
            QStringLiteral("Ann de Wit among the users in the room")))
        return nullptr;
    return ann;
}

// Ann's call to the room over the REST endpoint, which her own client may use; a message makes it a say.
void annCalls(Journey& journey, const QString& session, const QString& call, const QString& message = {})
{
    // Without a message the body holds just customer and user, which is what room.enter and
    // room.leave send. With one it also gets the text and a fixed time, so the content does not
    // depend on the clock.
    JsonObjectV2 body;
    body.put(QStringLiteral("customer"), torvinCustomer);
    body.put(QStringLiteral("user"), QStringLiteral("#25:10"));
    if (!message.isEmpty()) {
        body.put(QStringLiteral("message"), message);
        body.put(QStringLiteral("time"), QStringLiteral("10:00:00"));
    }
    const QString address = ChatPeer::prefix + call;
    // The handler is looked up by address and run directly with a request built here, so the call
    // does not need the journey's connection and works after loseConnection. The reply is dropped:
    // whether the call succeeded shows only in what the room displays afterwards.
    journey.server().handler(address)(
        { address, body.toUtf8(), session, QStringLiteral("ann.dewit"), true }, [](const QByteArray&) {});
}

} // namespace

// Qt Test runs each private slot as a test, and once per row where a slot of the same name ending
// in _data exists. Each run builds its own Journey as a local, so no login, popup or held reply is
// handed from one test to the next through this class.
class TstJourneyChat : public QObject
{
    Q_OBJECT

private slots:
    void chatBetweenTwoSessions()
    {
        Journey journey;
        QVERIFY2(openRoom(journey, QStringLiteral("torvin")), qPrintable(journey.why()));

        // Declared after the journey and so destroyed before it: the peer goes while the journey
        // whose server it is connected to still exists.
        const std::unique_ptr<ChatPeer> peer = annEnters(journey);
        QVERIFY2(peer, qPrintable(journey.why()));
        ChatPeer& ann = *peer;

        // Typed and sent with Enter; the field is empty for the next one.
        QWidget* input = inRoom(journey, QStringLiteral("chatMessageInput"));
        QVERIFY2(journey.click(input ? input->findChild<QLineEdit*>() : nullptr), qPrintable(journey.why()));
        journey.type(QStringLiteral("hoi Ann"));
        journey.press(Qt::Key_Return);
        // The fragment holds the JSON key and runs to the closing quote, so a message with more
        // text after "hoi Ann" would not fit it.
        QVERIFY2(journey.waitFor([&] { return ann.saw(QStringLiteral("\"message\":\"hoi Ann\"")); },
                     QStringLiteral("Ann to get the message")),
            qPrintable(journey.why()));
        QCOMPARE(input->findChild<QLineEdit*>()->text(), QString());

        // Her answer, which names him, shows in the room he looks at, without a popup over it.
        journey.forgetPopups();
        // The popups were forgotten just before this, so the check for none at the end covers what
        // this answer brings and not what the login or the peer's entry may have shown.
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
        // indexOf gives -1 for a missing line, which would pass as "earlier". The wait above has
        // already found both lines, so the comparison really tells their order.
        QVERIFY2(shown.indexOf(QStringLiteral("hoi Ann")) < shown.indexOf(QStringLiteral("tot straks @torvin")),
            qPrintable(shown.join(QLatin1Char('|'))));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QLatin1Char('|'))));
    }

    // By the keys alone: from the input back to the users present, Down to Ann, Return mentions her and gives the
    // keys back to the input, where Return sends.
    void mentionByKeys()
    {
        Journey journey;
        QVERIFY2(openRoom(journey, QStringLiteral("torvin")), qPrintable(journey.why()));
        const std::unique_ptr<ChatPeer> peer = annEnters(journey);
        QVERIFY2(peer, qPrintable(journey.why()));
        ChatPeer& ann = *peer;

        // The pointer is kept because the test later compares it with the focused widget, to see
        // that the keys return to this very field.
        QLineEdit* line = inRoom(journey, QStringLiteral("chatMessageInput"))->findChild<QLineEdit*>();
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.type(QStringLiteral("hoi"));
        QWidget* users = inRoom(journey, QStringLiteral("chatUsers"));
        journey.press(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* keys = journey.focused();
                         // A widget is not its own ancestor, so this asks for the focus on
                         // something inside the users area, not on the named container itself.
                         return keys && users->isAncestorOf(keys);
                     },
                     QStringLiteral("the keys on the users present")),
            qPrintable(journey.why() + QStringLiteral("; the keys are on ") + describe(journey.focused())));
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Return);
        // The mention is set off by spaces on both sides: the typed "hoi" becomes "hoi @Ann de Wit
        // ", with a space added before the @ and one after the name, ready for more typing.
        QVERIFY2(journey.waitFor([&] { return line->text() == QStringLiteral("hoi @Ann de Wit "); },
                     QStringLiteral("Ann mentioned in the input")),
            qPrintable(journey.why() + QStringLiteral("; the input holds: ") + line->text()));
        // Must hold before the next Return, which goes to whatever has the focus: it sends the
        // message only from the input.
        QVERIFY2(journey.focused() == line, qPrintable(describe(journey.focused())));

        journey.press(Qt::Key_Return);
        // The space that followed the mention in the input is not part of what arrives: the
        // fragment has the closing quote directly after the name.
        QVERIFY2(journey.waitFor([&] { return ann.saw(QStringLiteral("\"message\":\"hoi @Ann de Wit\"")); },
                     QStringLiteral("Ann to get the message")),
            qPrintable(journey.why()));
    }

    // What Ann says while his connection is away comes into the room he looks at once it is back, once, after what
    // he saw before; the server hands it out with the room's history as the client enters again.
    void saidWhileTheConnectionWasAway()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Chatroom")), qPrintable(journey.why()));
        // A session is enough here, without a ChatPeer: the messages go through annCalls, which
        // hands them to the server directly.
        const QString ann = journey.server().openSession(QStringLiteral("ann.dewit"));
        const auto say = [&](const QString& message) { annCalls(journey, ann, QStringLiteral("say"), message); };
        // Reads the room anew at each call, which the waits rely on; a list stored once would
        // never change while polling.
        const auto shown = [&] { return shownIn(journey, QStringLiteral("chatMessages")); };
        say(QStringLiteral("eerst dit"));
        QVERIFY2(journey.waitFor([&] { return shown().contains(QStringLiteral("eerst dit")); },
                     QStringLiteral("her first message")),
            qPrintable(journey.why()));

        journey.loseConnection();
        // Said only after the connection is gone, so it cannot reach the client as an ordinary
        // push and has to come with what the client reads on its return.
        say(QStringLiteral("terwijl je weg was"));
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        // A restored connection does not yet mean a refreshed room, so the text itself is waited
        // for.
        QVERIFY2(journey.waitFor([&] { return shown().contains(QStringLiteral("terwijl je weg was")); },
                     QStringLiteral("what she said while he was away")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));
        // The history that brought it lists nothing twice.
        const QStringList after = shown();
        // Counted, since contains would also be satisfied by a line listed twice, as when the
        // history is added to the lines already shown instead of being matched with them.
        QCOMPARE(after.count(QStringLiteral("eerst dit")), 1);
        QCOMPARE(after.count(QStringLiteral("terwijl je weg was")), 1);
        QVERIFY(after.indexOf(QStringLiteral("eerst dit")) < after.indexOf(QStringLiteral("terwijl je weg was")));
    }

    // Ann leaves while his connection is away: once it is back, the users present no longer list her.
    void leftWhileTheConnectionWasAway()
    {
        Journey journey;
        QVERIFY2(openRoom(journey, QStringLiteral("torvin")), qPrintable(journey.why()));
        const QString ann = journey.server().openSession(QStringLiteral("ann.dewit"));
        const auto present = [&] { return shownIn(journey, QStringLiteral("chatUsers")); };
        annCalls(journey, ann, QStringLiteral("room.enter"));
        QVERIFY2(journey.waitFor([&] { return present().contains(QStringLiteral("Ann de Wit")); },
                     QStringLiteral("Ann de Wit among the users in the room")),
            qPrintable(journey.why()));

        journey.loseConnection();
        // The peer leaves while the client cannot be told, so the name disappears only if the
        // client brings its list of users up to date after reconnecting.
        annCalls(journey, ann, QStringLiteral("room.leave"));
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList now = present();
                         // Asking for torvin as well keeps a list that is momentarily empty from
                         // passing, since that lacks the peer too. Both questions go to one
                         // reading, so they cannot be answered by two different states of the
                         // list.
                         return now.contains(QStringLiteral("torvin")) && !now.contains(QStringLiteral("Ann de Wit"));
                     },
                     QStringLiteral("only torvin in the room")),
            qPrintable(journey.why() + QStringLiteral("; the users listed: ") + present().join(QLatin1Char('|'))));
    }

    // Over the REST endpoint no message is pushed: what Ann says, and what he says himself, still comes into the
    // room he looks at, once each.
    void roomOverTheRestEndpoint()
    {
        Journey journey({ .restOnly = true });
        QVERIFY2(openRoom(journey, QStringLiteral("torvin")), qPrintable(journey.why()));
        const auto shown = [&] { return shownIn(journey, QStringLiteral("chatMessages")); };
        QLineEdit* line = inRoom(journey, QStringLiteral("chatMessageInput"))->findChild<QLineEdit*>();
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.type(QStringLiteral("hoort iemand mij"));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList now = shown();
                         // His own text can be listed while it is still on its way, with the note
                         // as a line of its own. Waiting for the note to go means the send has
                         // been settled before the peer answers, which the order checked at the
                         // end needs.
                         return now.contains(QStringLiteral("hoort iemand mij"))
                             && !now.contains(QStringLiteral("being sent…"));
                     },
                     QStringLiteral("his own message listed")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));

        annCalls(journey, journey.server().openSession(QStringLiteral("ann.dewit")), QStringLiteral("say"),
            QStringLiteral("ja, ik"));
        QVERIFY2(journey.waitFor(
                     [&] { return shown().contains(QStringLiteral("ja, ik")); }, QStringLiteral("what Ann said")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));
        const QStringList after = shown();
        QCOMPARE(after.count(QStringLiteral("hoort iemand mij")), 1);
        QCOMPARE(after.count(QStringLiteral("ja, ik")), 1);
        QVERIFY(after.indexOf(QStringLiteral("hoort iemand mij")) < after.indexOf(QStringLiteral("ja, ik")));
    }

    void sentAsTheConnectionGoes_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("taken"); // whether the server carried out the send before the connection went
        QTest::addColumn<QString>("sending");
        QTest::addColumn<QString>("notArrived");
        const QString english
            = QStringLiteral("Your message did not reach the chat room: it is back in the input field, to send again.");
        const QString dutch = QStringLiteral(
            "Uw bericht is niet in de chatroom aangekomen: het staat weer in het invoerveld, om opnieuw te verzenden.");
        // This row does not use its last column, as the test looks for that text only when the
        // send was lost. The other two rows check the note and the notice in both languages.
        QTest::newRow("taken") << QStringLiteral("en_US") << true << QStringLiteral("being sent…") << english;
        QTest::newRow("lost, en") << QStringLiteral("en_US") << false << QStringLiteral("being sent…") << english;
        QTest::newRow("lost, nl") << QStringLiteral("nl_NL") << false << QStringLiteral("wordt verzonden…") << dutch;
    }

    // He sends as the connection goes: the message shows as being sent until the room's history, read again once
    // the connection is back, tells whether the server has it. Only when it has not does the text go back, told.
    void sentAsTheConnectionGoes()
    {
        QFETCH(QString, locale);
        QFETCH(bool, taken);
        QFETCH(QString, sending);
        QFETCH(QString, notArrived);
        Journey journey({ .locale = locale });
        QVERIFY2(openRoom(journey, QStringLiteral("torvin")), qPrintable(journey.why()));
        const auto shown = [&] { return shownIn(journey, QStringLiteral("chatMessages")); };
        QLineEdit* line = inRoom(journey, QStringLiteral("chatMessageInput"))->findChild<QLineEdit*>();

        // Holds back only the replies to "say", so the message stays unsettled for as long as the
        // test needs while other calls are answered.
        journey.server().setHoldReplies({ ChatPeer::prefix + QStringLiteral("say") });
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.type(QStringLiteral("ben zo terug"));
        journey.press(Qt::Key_Return);
        // The connection may be cut only once the send has got to the server. Cut earlier, the
        // test would be about a message that never left the client.
        QVERIFY2(journey.waitFor([&] { return journey.server().heldReplyCount() > 0; }, QStringLiteral("the send")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList now = shown();
                         return now.contains(QStringLiteral("ben zo terug")) && now.contains(sending);
                     },
                     QStringLiteral("the message shown as being sent")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));
        QCOMPARE(line->text(), QString());

        journey.forgetPopups();
        journey.loseConnection();
        // Ends the holding for later sends, such as the second message below, but leaves the one
        // already held in place: the release that follows still counts one. In the lost rows it is
        // not released, so that send is not completed before the client returns.
        journey.server().setHoldReplies({});
        if (taken)
            QCOMPARE(journey.server().releaseHeldReplies(), 1);
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));

        if (!taken) {
            QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(notArrived); },
                         QStringLiteral("the message told not to have arrived")),
                qPrintable(journey.why() + QLatin1Char('\n') + journey.shownPopups().join(u'|')));
            // The popup is closed before the input is examined, and the wait makes sure it has
            // gone.
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message gone")),
                qPrintable(journey.why()));
            QCOMPARE(line->text(), QStringLiteral("ben zo terug"));
            // The text must be in one place only: back in the input and no longer a line in the
            // room, or he would seem to have sent it already.
            QVERIFY2(!shown().contains(QStringLiteral("ben zo terug")), qPrintable(shown().join(QLatin1Char('|'))));
            return;
        }
        // A second message after it: once that one is listed, the room has read its history again.
        QVERIFY2(journey.waitFor([&] { return !shown().contains(sending); }, QStringLiteral("the message listed")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.type(QStringLiteral("weer hier"));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList now = shown();
                         return now.contains(QStringLiteral("weer hier")) && !now.contains(sending);
                     },
                     QStringLiteral("the second message listed")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));
        const QStringList after = shown();
        // One line exactly: the entry shown while sending and the same message from the history
        // must end up as one, not stand side by side.
        QCOMPARE(after.count(QStringLiteral("ben zo terug")), 1);
        QCOMPARE(line->text(), QString());
        // Popups were last forgotten before the connection was cut, so this covers the loss, the
        // return and both messages: a send that the server has must not be reported as failed.
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(QLatin1Char('|'))));
    }

    void sendingNoteFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        // Kept as a plain int in the table and turned back into Qt::Key where it is pressed.
        QTest::addColumn<int>("key"); // Nederlands stands above English in the app bar's picker
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("to Dutch") << QStringLiteral("en_US") << int(Qt::Key_Up) << QStringLiteral("being sent…")
                                  << QStringLiteral("wordt verzonden…");
        QTest::newRow("to English") << QStringLiteral("nl_NL") << int(Qt::Key_Down)
                                    << QStringLiteral("wordt verzonden…") << QStringLiteral("being sent…");
    }

    // The language switched while a message is still being sent: its note reads in the new language at once.
    void sendingNoteFollowsTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(int, key);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Journey journey({ .locale = locale });
        QVERIFY2(openRoom(journey, QStringLiteral("torvin")), qPrintable(journey.why()));
        const auto shown = [&] { return shownIn(journey, QStringLiteral("chatMessages")); };
        // The reply stays held during the whole switch, so the old note can vanish only because it
        // was rewritten, not because the message was delivered.
        journey.server().setHoldReplies({ ChatPeer::prefix + QStringLiteral("say") });
        QVERIFY2(journey.click(inRoom(journey, QStringLiteral("chatMessageInput"))->findChild<QLineEdit*>()),
            qPrintable(journey.why()));
        journey.type(QStringLiteral("ben zo terug"));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return shown().contains(before); }, QStringLiteral("the message being sent")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));

        auto* picker = qobject_cast<QComboBox*>(journey.find(QStringLiteral("localePicker")));
        QVERIFY2(picker && journey.click(picker), qPrintable(journey.why()));
        // The keys are meant for the opened list of languages, so they are pressed only once that
        // is visible.
        QVERIFY2(journey.waitFor([&] { return picker->view()->isVisible(); }, QStringLiteral("the languages")),
            qPrintable(journey.why()));
        journey.press(Qt::Key(key));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList now = shown();
                         // The new wording must replace the old one: a second note added beside it
                         // would fail here.
                         return now.contains(after) && !now.contains(before);
                     },
                     QStringLiteral("the note in the new language")),
            qPrintable(journey.why() + QStringLiteral("; the room shows: ") + shown().join(QLatin1Char('|'))));
        QVERIFY(shown().contains(QStringLiteral("ben zo terug")));
        journey.server().setHoldReplies({});
        // Exactly one reply still held shows that the message was under way throughout the switch,
        // so the note was changed on an unsettled message.
        QCOMPARE(journey.server().releaseHeldReplies(), 1);
    }

    void wordsLongerThanTheRow_data()
    {
        QTest::addColumn<QString>("message");
        // 303 characters without a single space, so wrapping between words alone cannot fit it
        // into a narrower row. The closing END marks the tail that would be the first to be cut
        // off.
        QTest::newRow("one long word") << QString(300, QLatin1Char('x')) + QStringLiteral("END");
        // 361 characters in which ordinary breaks exist but do not suffice: the runs of 200 and
        // 150 must themselves be broken if the row is narrower.
        QTest::newRow("a long word among short ones") << QStringLiteral("zie ") + QString(200, QLatin1Char('7'))
                + QStringLiteral(" en ") + QString(150, QLatin1Char('x')) + QStringLiteral("END");
        // The ten words with their spaces make 50 characters, so eight repeats and END give 403.
        // This is the plain case, which wrapping between words can handle.
        QTest::newRow("many short words")
            << QStringLiteral("een twee drie vier vijf zes zeven acht negen tien ").repeated(8) + QStringLiteral("END");
    }

    // A sent message reads whole in the list, however long its words: what does not fit the row goes on below.
    void wordsLongerThanTheRow()
    {
        QFETCH(QString, message);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Chatroom")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return inRoom(journey, QStringLiteral("chatMessageInput")) != nullptr; },
                     QStringLiteral("the chat room")),
            qPrintable(journey.why()));
        QWidget* input = inRoom(journey, QStringLiteral("chatMessageInput"));
        QVERIFY2(journey.click(input->findChild<QLineEdit*>()), qPrintable(journey.why()));
        journey.type(message);
        journey.press(Qt::Key_Return);

        QLabel* text = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* messages = inRoom(journey, QStringLiteral("chatMessages"));
                         for (QLabel* cell : messages->findChildren<QLabel*>(QStringLiteral("chatRowText"))) {
                             // The comparison is with the full message, so a label whose text was
                             // shortened or had line breaks put into it is not accepted. The
                             // pointer found here is what the measuring below works on.
                             if (cell->isVisible() && cell->text() == message)
                                 text = cell;
                         }
                         return text != nullptr;
                     },
                     QStringLiteral("the message in the list")),
            qPrintable(journey.why()));
        auto* list = inRoom(journey, QStringLiteral("chatMessages"))->findChild<QScrollArea*>();
        QWidget* viewport = list->viewport();
        // The width the message would take on one single line in the label's own font. Wrapped
        // text reaches it only when its lines are counted together, so a line cut at the edge or
        // hidden below leaves the total short.
        const int advance = text->fontMetrics().horizontalAdvance(message);
        // Only what lies inside the list's visible area counts; the ink of each glyph is a little narrower than its
        // advance.
        const auto shown = [&] {
            // The label's rectangle is moved into the viewport's coordinates, because it is then
            // cut down to the viewport's own rectangle. Whatever is scrolled out of view is
            // thereby left out of the picture.
            const QRect cell(text->mapTo(viewport, QPoint(0, 0)), text->size());
            return inkedLength(viewport->grab(cell & viewport->rect()).toImage());
        };
        // Measured again at each poll, so layout and scrolling after the send have time to settle.
        // The bar is 95 percent in whole numbers: with an advance of 3000 px at least 2850 px must
        // show, which leaves room for the gaps between glyphs but not for a lost line.
        QVERIFY2(journey.waitFor([&] { return shown() >= advance * 95 / 100; },
                     QStringLiteral("the whole message in view, %1 px").arg(advance)),
            qPrintable(journey.why() + QStringLiteral("; shown: %1 px").arg(shown())));
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TstJourneyChat)
#include "tst_journey_chat.moc"
