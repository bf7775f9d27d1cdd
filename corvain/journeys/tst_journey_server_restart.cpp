// A restart of the server under a live session, with an edit open or without, in English and Dutch, over the
// WebSocket and over the REST endpoint.
#include "edited_file.h"
#include "journey.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QTest>

Q_DECLARE_METATYPE(EditedFile)

class TstJourneyServerRestart : public QObject
{
    Q_OBJECT

private slots:
    // A restart ends every session on the server. The user, who has an unsaved edit open, is told so in one popup
    // over the edit, in the user's language; Escape closes it and the login dialog follows. Logged in again, the
    // edit is made anew and saved. Drumm's edit has the edition's server checks on their way as the server goes.
    // Without an edit the message comes over the login dialog, and the name field has the keys once it is closed.
    void serverRestartUnderLiveSession_data()
    {
        QTest::addColumn<bool>("restOnly");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<EditedFile>("edited");
        QTest::addColumn<bool>("savedAfter");
        const EditedFile maker { QStringLiteral("demo"), QStringLiteral("DNA"), QStringLiteral("winkel-markt"),
            QStringLiteral("winkel-vismarkt"), QStringLiteral("ALGEMEEN") };
        const EditedFile drumm { QStringLiteral("drumm"), QStringLiteral("Media"), QStringLiteral("instructie.txt"),
            QStringLiteral("handleiding.txt") };
        QTest::newRow("websocket, en") << false << QStringLiteral("en_US") << maker << true;
        QTest::newRow("websocket, nl") << false << QStringLiteral("nl_NL") << maker << true;
        QTest::newRow("rest, en") << true << QStringLiteral("en_US") << maker << true;
        QTest::newRow("websocket, edition checks") << false << QStringLiteral("en_US") << drumm << false;
        const EditedFile idle { QStringLiteral("torvin"), {}, {}, {} };
        QTest::newRow("websocket, nothing edited") << false << QStringLiteral("en_US") << idle << false;
        QTest::newRow("rest, nothing edited, nl") << true << QStringLiteral("nl_NL") << idle << false;
    }

    void serverRestartUnderLiveSession()
    {
        QFETCH(bool, restOnly);
        QFETCH(QString, locale);
        QFETCH(EditedFile, edited);
        QFETCH(bool, savedAfter);
        const bool dutch = locale == QLatin1String("nl_NL");
        Journey journey({ .restOnly = restOnly, .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(edited.user, edited.user), qPrintable(journey.why()));
        const bool editing = !edited.file.isEmpty();
        if (editing)
            QVERIFY2(editName(journey, dutch, edited), qPrintable(journey.why()));
        else
            QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        journey.forgetPopups();

        QVERIFY2(journey.restartServer(), qPrintable(journey.why()));
        const QString title = dutch ? QStringLiteral("Sessie beëindigd") : QStringLiteral("Session ended");
        QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the message")),
            qPrintable(journey.why()));
        const QStringList told = journey.popupTexts();
        QVERIFY2(told.size() == 1, qPrintable(told.join(QStringLiteral(" | "))));
        QVERIFY2(told.first().startsWith(title), qPrintable(told.first()));
        const QString unsaved
            = dutch ? QStringLiteral("Niet opgeslagen: Bestand '") : QStringLiteral("Not saved: File '");
        if (editing) {
            QVERIFY2(told.first().contains(unsaved + edited.file + u'\''), qPrintable(told.first()));
            // Told while the editor is still open under the message.
            QVERIFY(journey.shows(QStringLiteral("saveButton")));
        } else {
            QVERIFY2(!told.first().contains(unsaved), qPrintable(told.first()));
            QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("loginDialog")); },
                         QStringLiteral("the login dialog under the message")),
                qPrintable(journey.why()));
        }

        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        const QString left = Journey::sessionLeftovers();
        QVERIFY2(left.isEmpty(), qPrintable(left));
        QVERIFY(journey.popups().isEmpty());
        QVERIFY2(journey.shownPopups().size() == 1, qPrintable(journey.shownPopups().join(QStringLiteral(" | "))));
        if (!editing) {
            QVERIFY2(journey.logIn(edited.user, edited.user), qPrintable(journey.why()));
            return;
        }
        if (!savedAfter)
            return;

        QVERIFY2(journey.logIn(edited.user, edited.user), qPrintable(journey.why()));
        QVERIFY2(editName(journey, dutch, edited), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("saveButton")), qPrintable(journey.why()));
        const auto stored = [&] {
            return journey.server()
                .records()
                .first(QStringLiteral("File"),
                    [&](const JsonObjectV2& file) { return file.getString(QStringLiteral("name")) == edited.newName; })
                .has_value();
        };
        QVERIFY2(
            journey.waitFor(stored, QStringLiteral("the server to store the new name")), qPrintable(journey.why()));
    }
};

QTEST_MAIN(TstJourneyServerRestart)
#include "tst_journey_server_restart.moc"
