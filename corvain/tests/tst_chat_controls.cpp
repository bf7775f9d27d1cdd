/*
 * Tests the chat widgets at two depths. Mention, highlighting, tap and column tests call the
 * widgets or their static functions directly, while the send and double-click tests go through the
 * loopback server. There a text travels from the input line to the server, which records the
 * request and pushes the message back into the list. Every test function and data row starts with
 * a new fixture on which torvin is logged in, so the recorded requests and errors belong to that
 * run alone. Waiting checks are used where a result has to come back over the connection.
 */
#include "core/flux/chat_messages_store.h"
#include "core/flux/chat_users_store.h"
#include "demo_login.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "widgets/chat/zv_chat_input.h"
#include "widgets/chat/zv_chat_list.h"
#include "widgets/chat/zv_chat_messages.h"

#include "pkg_widgets/input/zv_text_input.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

// The chat room's message list, user list and input line, in torvin's room on the loopback server.
class TstChatControls : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;

    // The say requests recorded since the current fixture was made. An empty list proves that
    // nothing was sent only after a server round trip, since a request could still be on its way.
    QList<TestRequest> says() const { return m_fixture->requestsTo(QStringLiteral("zv.chat.room.chat.say")); }

private slots:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        m_fixture->user->setUserName(QStringLiteral("torvin"));
    }

    // Runs after the test function has returned, so its local widgets and stores are already
    // destroyed when the fixture goes.
    void cleanup() { m_fixture.reset(); }

    void mention_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("result");
        QTest::newRow("empty input") << ""
                                     << "ann"
                                     << "@ann ";
        QTest::newRow("after a word") << "hoi"
                                      << "ann"
                                      << "hoi @ann ";
        // The old mention is cut out together with one of its spaces, so "hallo @ann daar" becomes
        // "hallo daar" with a single space before the new mention is added at the end.
        QTest::newRow("moved to the end") << "hallo @ann daar"
                                          << "ann"
                                          << "hallo daar @ann ";
        // The search for "@ann" knows no word end: it takes the first four characters of "@anneke
        // hoi", leaves "eke hoi" and then appends "@ann ".
        QTest::newRow("plain match of a longer name") << "@anneke hoi"
                                                      << "ann"
                                                      << "eke hoi @ann ";
    }

    void mention()
    {
        QFETCH(QString, text);
        QFETCH(QString, user);
        QFETCH(QString, result);
        // Checks the static function first and then the widget that uses it, so a failure shows
        // whether the text rule or the handling of the input is at fault.
        QCOMPARE(ZVChatInput::mentioned(text, user), result);
        ZVChatInput input;
        input.setText(text);
        input.doNotifyUser(user);
        QCOMPARE(input.text(), result);
    }

    void highlighting_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("red");
        QTest::newRow("mention") << "kijk even @torvin" << true;
        // The same plain match as in the input: "@torvinson" contains "@torvin", so it counts as a
        // mention. Without the at sign, as in the next row, the name does not count.
        QTest::newRow("longer name") << "@torvinson hoi" << true;
        QTest::newRow("name without at sign") << "torvin is er" << false;
    }

    void highlighting()
    {
        QFETCH(QString, message);
        QFETCH(bool, red);
        QCOMPARE(ZVChatMessages::mentions(message, QStringLiteral("torvin")), red);
    }

    void blankInputSendsNothing()
    {
        ZVChatInput input;
        input.setText(QStringLiteral("   "));
        QVERIFY(settle(input.doSend()));
        // The round trip gives a say request that was sent after all the time to be recorded;
        // without it the empty list would prove little.
        QVERIFY(serverRoundTrip());
        QVERIFY(says().isEmpty());
        // Blank text is left as typed. The input is emptied after a real send, not after one that
        // was skipped.
        QCOMPARE(input.text(), QStringLiteral("   "));
    }

    void sentMessageReachesTheList()
    {
        QStringList handled;
        ZVChatMessages messages({}, [&handled](const ChatRoomChatMessagePayload& message) { handled << message.message(); });
        messages.resize(600, 300);
        messages.show();
        ZVChatInput input;
        input.setLocale(QLocale(QLocale::English));
        input.show();
        // A loaded history means that entering the room has been answered. The message sent next
        // therefore arrives as a push and cannot also be part of the history.
        QTRY_VERIFY(messages.store()->historyLoaded());
        input.setText(QStringLiteral("  kijk even @torvin "));
        QVERIFY(settle(input.doSend()));
        // A send that is taken empties the input. The spaces around the text are trimmed before it
        // goes out, as the request body shows below.
        QCOMPARE(input.text(), QString());
        QCOMPARE(says().size(), 1);
        const JsonObjectV2 said = JsonObjectV2::fromJsonUtf8(says().first().body);
        QCOMPARE(said.getString(QStringLiteral("message")), QStringLiteral("kijk even @torvin"));
        QCOMPARE(said.getString(QStringLiteral("customer")), QStringLiteral("#21:1"));
        // The time is taken from the clock when the message is sent, so only its form can be
        // checked here. The fixed time at the end of the test checks the padding: 9, 5, 7 gives
        // "09:05:07".
        QVERIFY(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"))
                    .match(said.getString(QStringLiteral("time")))
                    .hasMatch());
        QTRY_COMPARE(messages.list()->rows().size(), 1);
        QCOMPARE(handled, QStringList { QStringLiteral("kijk even @torvin") });
        const ZVChatList::Row row = messages.list()->rows().first();
        QVERIFY(row.highlighted);
        QCOMPARE(row.cells.at(1), QStringLiteral("torvin"));
        QCOMPARE(ZVChatInput::clockTime(QTime(9, 5, 7)), QStringLiteral("09:05:07"));
    }

    // A send the server does not take is told as an error in the user's words, not as a fault of the program, and
    // the text goes back into the input.
    void failedSendPutsTheTextBack_data()
    {
        QTest::addColumn<bool>("actingForTorvin");
        QTest::addColumn<QString>("told");
        QTest::newRow("the room fails") << false << "Your message was not sent: Chat room closed";
        // The maker's user who acts for Torvin is no member of Torvin's room.
        QTest::newRow("another customer's room") << true << "Your message was not sent: Not a member of that chat room";
    }
    void failedSendPutsTheTextBack()
    {
        QFETCH(bool, actingForTorvin);
        QFETCH(QString, told);
        if (actingForTorvin) {
            // Resetting first destroys the old fixture before the new one is built. With the
            // assignment alone, make_unique would finish the new fixture while the old one still
            // existed.
            m_fixture.reset();
            m_fixture = std::make_unique<StoreFixture>(false);
            connectAsDemoUser(*m_fixture, QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:1"));
        } else {
            // The server's result text is what the user gets to read, placed after the words "Your
            // message was not sent: ".
            m_fixture->server.setFixedReply(
                QStringLiteral("zv.chat.room.chat.say"), R"({"status":"error","result":"Chat room closed"})");
        }
        ZVChatInput input;
        input.setText(QStringLiteral("hallo allemaal"));
        // The future settles for a refused send as well: the refusal is reported through the error
        // list and not through the future.
        QVERIFY(settle(input.doSend()));
        QCOMPARE(input.text(), QStringLiteral("hallo allemaal"));
        QTRY_COMPARE(m_fixture->errors, QStringList { told });
        QVERIFY(m_fixture->fatalErrors.isEmpty());
    }

    void doubleClickOnAUserMentionsThem()
    {
        ZVChatInput input;
        input.setText(QStringLiteral("hoi"));
        // The message list enters the room; the user list then shows who is there.
        ZVChatMessages messages({}, {});
        // The callback holds a reference to the input, so the input is declared first and outlives
        // the user list.
        ZVChatUsers users([&input](const QString& name) { input.doNotifyUser(name); });
        users.resize(200, 300);
        users.show();
        QTRY_VERIFY(!users.list()->rows().isEmpty());
        QCOMPARE(users.list()->rows().first().cells, QStringList { QStringLiteral("torvin") });
        QTest::mouseDClick(users.list()->rowWidget(0), Qt::LeftButton);
        QCOMPARE(input.text(), QStringLiteral("hoi @torvin "));
        // In the user list the name itself is the key of a row, so the selection reads "torvin"
        // and not a number.
        QCOMPARE(users.list()->selected(), QStringLiteral("torvin"));
    }

    // Every row's time, name and text start where the rows above and below start theirs.
    void rowsLineUpInColumns()
    {
        ZVChatList list;
        list.resize(600, 300);
        // The names differ widely in length on purpose: if each row sized its own columns, the
        // text after "bo" would start far left of the text after "Christiaan van der Berg".
        list.setRows({ { QStringLiteral("1"), { "09:01:02", "ann", "hallo" }, false, QStringLiteral("ann"), {} },
            { QStringLiteral("2"), { "09:11:12", "Christiaan van der Berg", "dag" }, false, QStringLiteral("c"), {} },
            { QStringLiteral("3"), { "19:59:58", "bo", "@ann kijk even" }, true, QStringLiteral("bo"), {} } });
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
        // Gives the left edge of each cell label within its row. Only direct children count, so a
        // label nested deeper in a cell would not add a position.
        const auto starts = [&list](int row) {
            QList<int> xs;
            for (const QLabel* cell : list.rowWidget(row)->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
                xs << cell->geometry().left();
            return xs;
        };
        QTRY_COMPARE(starts(0).size(), 3);
        QCOMPARE(starts(1), starts(0));
        QCOMPARE(starts(2), starts(0));
    }

    void tapsSelectAndClear()
    {
        ZVChatList list;
        QStringList doubled;
        list.onDoubleTap = [&doubled](const QString& name) { doubled << name; };
        // The first field is the key that taps and the selection work with; the fourth is the name
        // handed to onDoubleTap. Double tapping key "2" therefore reports "bob".
        list.setRows({ { QStringLiteral("1"), { QStringLiteral("a") }, false, QStringLiteral("ann"), {} },
            { QStringLiteral("2"), { QStringLiteral("b") }, false, QStringLiteral("bob"), {} } });
        list._ON_Tap(QStringLiteral("1"));
        QCOMPARE(list.selected(), QStringLiteral("1"));
        // A second tap on the selected row clears the selection. A double tap does not toggle:
        // after two of them row "2" is still selected, and the callback has run both times.
        list._ON_Tap(QStringLiteral("1"));
        QVERIFY(!list.selected());
        list._ON_DoubleTap(QStringLiteral("2"));
        list._ON_DoubleTap(QStringLiteral("2"));
        QCOMPARE(list.selected(), QStringLiteral("2"));
        QCOMPARE(doubled, (QStringList { "bob", "bob" }));
        // The selection survives a rebuild of the same rows.
        list.setRows(list.rows());
        QCOMPARE(list.selected(), QStringLiteral("2"));
    }
};

// The class with Q_OBJECT is declared in this source file, so the generated moc code has to be
// included below it.
QTEST_MAIN(TstChatControls)
#include "tst_chat_controls.moc"
