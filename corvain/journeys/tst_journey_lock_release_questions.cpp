// Unsaved edits are not closed without a question: a tab closed, a logout or the window closed over an open editor
// asks first, and the editor gives back its locks only when it goes.
#include "lock_release.h"

#include <QTest>

#include <utility>

using namespace lockRelease;

class TstJourneyLockReleaseQuestions : public QObject
{
    Q_OBJECT

private slots:
    // The tab closed, the logout pressed or the window closed over an edit. With unsaved changes the user is asked
    // first, in the window: No (Escape) keeps the edit, its lock and the keys on what was pressed; Yes closes as
    // without changes. Nothing is stored either way. Without changes, or with the name typed back, nothing is asked;
    // nor when another application's tab is closed.
    void unsavedEditAskedBeforeClosing_data()
    {
        QTest::addColumn<QString>("close");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        const QString changed = QStringLiteral("affiche-nieuw.pdf");
        const QString same = QStringLiteral("affiche.pdf");
        for (const auto& [way, close] : { std::pair { "tab close", QStringLiteral("closeTab") },
                 std::pair { "logout", QStringLiteral("logoutButton") }, std::pair { "window close", QString() } }) {
            QTest::addRow("%s, No", way) << close << changed << QStringLiteral("no");
            QTest::addRow("%s, Yes", way) << close << changed << QStringLiteral("yes");
        }
        QTest::newRow("another tab closed") << QStringLiteral("otherTab") << changed << QString();
        QTest::newRow("tab close, nothing changed") << QStringLiteral("closeTab") << QString() << QString();
        QTest::newRow("logout, nothing changed") << QStringLiteral("logoutButton") << QString() << QString();
        QTest::newRow("logout, name typed back") << QStringLiteral("logoutButton") << same << QString();
    }

    void unsavedEditAskedBeforeClosing()
    {
        QFETCH(QString, close);
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        const Edited edited = torvinsPoster();
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        const int version = int(journey.server().records().record(edited.rid)->getInteger(QStringLiteral("@version")));
        if (typed == edited.name) {
            QVERIFY2(typeName(journey, edited, edited.name, QStringLiteral("affiche-tijdelijk.pdf")),
                qPrintable(said(journey)));
            QVERIFY2(typeName(journey, edited, QStringLiteral("affiche-tijdelijk.pdf"), edited.name),
                qPrintable(said(journey)));
        } else if (!typed.isEmpty()) {
            QVERIFY2(typeName(journey, edited, edited.name, typed), qPrintable(said(journey)));
        }
        journey.forgetPopups();
        const auto editorOpen = [&] { return journey.editorOn(edited.editor.toLatin1().constData()) != nullptr; };

        if (close == QLatin1String("otherTab")) {
            // The chat room's tab goes without a word; the edit in the other tab stays.
            QVERIFY2(journey.openApplication(QStringLiteral("Chatroom")), qPrintable(said(journey)));
            QVERIFY2(journey.closeDrawer(), qPrintable(said(journey)));
            QVERIFY2(journey.clickOnTop([&] { return newestTabClose(journey); }, QStringLiteral("the chat's cross")),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return editorOpen(); }, QStringLiteral("the edit's tab shown again")),
                qPrintable(said(journey)));
            QVERIFY2(nameField(journey, edited, typed), qPrintable(journey.visibleText()));
            QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")),
                qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
            QVERIFY(lockedOnServer(journey, edited.rid));
            return;
        }

        QPointer<QWidget> pressed;
        if (close.isEmpty()) {
            // As the window system asks when the user closes the window.
            journey.window().close();
        } else {
            pressed = close == QLatin1String("closeTab") ? newestTabClose(journey) : journey.find(close);
            QVERIFY2(journey.click(pressed), qPrintable(said(journey)));
        }
        const auto asked = [&] {
            const QString shown = journey.popupTexts().join(QLatin1Char('\n'));
            return shown.contains(QStringLiteral("Unsaved changes"))
                && shown.contains(QStringLiteral("Close without saving your changes (File 'affiche.pdf')?"));
        };
        const auto stored = [&] {
            const auto record = journey.server().records().record(edited.rid);
            return record->getInteger(QStringLiteral("@version")) != version
                || record->getString(QStringLiteral("name")) != edited.name;
        };

        // The editor goes, after the login dialog for a logout, and the server hears of its lock.
        const auto closesAndReleases = [&] {
            return (close != QLatin1String("logoutButton") || journey.waitForLogin())
                && journey.waitFor([&] { return !editorOpen(); }, QStringLiteral("the editor to close"))
                && journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); }, QStringLiteral("the release"));
        };
        if (answer.isEmpty()) {
            // Closed at once, as without the question.
            QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
            QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")),
                qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
            QVERIFY(!stored());
            return;
        }

        QVERIFY2(journey.waitFor(asked, QStringLiteral("the question")), qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);
        if (answer == QLatin1String("no")) {
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                qPrintable(said(journey)));
            QVERIFY(journey.window().isVisible());
            QVERIFY2(nameField(journey, edited, typed), qPrintable(journey.visibleText()));
            QVERIFY(journey.shows(QStringLiteral("logoutButton")));
            QVERIFY(lockedOnServer(journey, edited.rid));
            if (pressed)
                QVERIFY2(journey.focused() == pressed, qPrintable(describe(journey.focused())));
            QVERIFY(!stored());
            return;
        }

        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        if (close.isEmpty()) {
            QVERIFY2(
                journey.waitFor([&] { return !journey.window().isVisible(); }, QStringLiteral("the window to close")),
                qPrintable(said(journey)));
        } else {
            QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
        }
        QVERIFY(!stored());
    }
};

QTEST_MAIN(TstJourneyLockReleaseQuestions)
#include "tst_journey_lock_release_questions.moc"
