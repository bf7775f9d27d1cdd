// The maker's administrator has a Management list open while the connection is away, and someone changes its
// records on the server meanwhile: once the connection is back the list shows what the server holds, and a record
// that went leaves the selection.
#include "journey.h"

#include "testserver/record_database.h"

#include <QAbstractButton>
#include <QTest>

namespace {

const QString morvelt = QStringLiteral("#21:0");

// The whole window and the popups, for a step that failed.
QString said(Journey& journey)
{
    return journey.why() + QStringLiteral("\nthe window shows:\n") + journey.visibleText();
}

// The value of the list's row that shows the name, where a click ticks the row; null while no row shows it.
QWidget* rowValue(Journey& journey, const QString& name)
{
    QWidget* row = journey.rowShowing(name);
    return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
}

} // namespace

class TstJourneyAdministrationAway : public QObject
{
    Q_OBJECT

private slots:
    // One change per row, made on the server while the client cannot hear of it; shown names the row that is to
    // come, gone the one that is to go.
    void listFollowsWhatChangedWhileAway_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("gone");
        QTest::newRow("user added") << QStringLiteral("Users") << QStringLiteral("create User") << QString()
                                    << QStringLiteral("Sanne Jansen") << QString();
        QTest::newRow("user renamed") << QStringLiteral("Users") << QStringLiteral("rename")
                                      << QStringLiteral("#25:1902") << QStringLiteral("Pieter van Dam")
                                      << QStringLiteral("Pieter de Graaf");
        QTest::newRow("user deleted") << QStringLiteral("Users") << QStringLiteral("delete")
                                      << QStringLiteral("#25:701") << QString() << QStringLiteral("stagiair");
        QTest::newRow("group deleted") << QStringLiteral("User-groups") << QStringLiteral("delete")
                                       << QStringLiteral("#27:1") << QString() << QStringLiteral("Testers");
        QTest::newRow("customer renamed")
            << QStringLiteral("Customers") << QStringLiteral("rename") << QStringLiteral("#21:2")
            << QStringLiteral("Vissel & Zonen") << QStringLiteral("Vissel");
        QTest::newRow("definition renamed")
            << QStringLiteral("Metadata-definitions") << QStringLiteral("rename") << QStringLiteral("#33:23")
            << QStringLiteral("regiocode") << QStringLiteral("regio");
    }

    void listFollowsWhatChangedWhileAway()
    {
        QFETCH(QString, application);
        QFETCH(QString, change);
        QFETCH(QString, rid);
        QFETCH(QString, shown);
        QFETCH(QString, gone);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Management"), application), qPrintable(journey.why()));
        // A long list is searched, as the user finds a row beyond its first page.
        const QString looked = shown.isEmpty() ? gone : shown;
        QVERIFY2(journey.search(looked.left(4)), qPrintable(said(journey)));
        if (!gone.isEmpty()) {
            QVERIFY2(
                journey.waitFor([&] { return !journey.listRow(gone).isEmpty(); }, QStringLiteral("the row ") + gone),
                qPrintable(said(journey)));
        }

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        RecordDatabase& records = journey.server().records();
        if (change.startsWith(QLatin1String("create "))) {
            JsonObjectV2 record;
            record.put(QStringLiteral("name"), shown);
            record.put(QStringLiteral("customer"), morvelt);
            record.put(QStringLiteral("active"), 1);
            (void)records.create(change.mid(7), record);
        } else if (change == u"rename") {
            JsonObjectV2 name;
            name.put(QStringLiteral("name"), shown);
            (void)records.update(rid, name);
        } else {
            QVERIFY(records.remove(rid));
        }
        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("The connection to the server is back.")); },
                     QStringLiteral("the banner to say the connection is back"), 30000),
            qPrintable(said(journey)));

        if (!shown.isEmpty()) {
            QVERIFY2(
                journey.waitFor([&] { return !journey.listRow(shown).isEmpty(); }, QStringLiteral("the row ") + shown),
                qPrintable(said(journey)));
        }
        if (!gone.isEmpty()) {
            QVERIFY2(journey.waitFor([&] { return journey.listRow(gone).isEmpty(); },
                         QStringLiteral("the row ") + gone + QStringLiteral(" to go")),
                qPrintable(said(journey)));
        }
    }

    // Two users ticked, and one of them deleted while the connection is away: the one left is still ticked, the
    // button counts it alone, and the keyboard is still in the list.
    void selectionLosesTheUserDeletedWhileAway()
    {
        const QString deleted = QStringLiteral("inkoop");
        const QString left = QStringLiteral("stagiair");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(
            journey.openApplication(QStringLiteral("Management"), QStringLiteral("Users")), qPrintable(journey.why()));
        for (const QString& name : { deleted, left }) {
            QVERIFY2(journey.clickOnTop([&] { return rowValue(journey, name); }, name), qPrintable(said(journey)));
        }
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 Selected")),
            qPrintable(said(journey)));
        QWidget* list = journey.focused();
        QVERIFY(list);

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        QVERIFY(journey.server().records().remove(QStringLiteral("#25:700")));
        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));

        QVERIFY2(journey.waitFor([&] { return journey.listRow(deleted).isEmpty(); },
                     QStringLiteral("the row ") + deleted + QStringLiteral(" to go"), 30000),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(1); }, QStringLiteral("1 Selected")),
            qPrintable(said(journey) + QStringLiteral("\nthe button reads: ")
                + (journey.editButton() ? journey.editButton()->text() : QStringLiteral("(none)"))));
        QVERIFY2(journey.focused() == list, qPrintable(describe(journey.focused())));
    }

    // Edit pressed on a user while the connection is away says that the user was not opened, in the user's
    // language, where it did nothing at all.
    void editWhileAwayIsTold_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("management");
        QTest::addColumn<QString>("users");
        QTest::addColumn<QString>("told");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Management") << QStringLiteral("Users")
                            << QStringLiteral("The server cannot be reached: the record was not opened for editing.");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Beheer") << QStringLiteral("Gebruikers")
                            << QStringLiteral(
                                   "De server is niet bereikbaar: het record is niet geopend om te bewerken.");
    }

    void editWhileAwayIsTold()
    {
        QFETCH(QString, locale);
        QFETCH(QString, management);
        QFETCH(QString, users);
        QFETCH(QString, told);
        const QString user = QStringLiteral("Lotte Bakker");
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(management, users), qPrintable(journey.why()));
        QVERIFY2(journey.clickOnTop([&] { return rowValue(journey, user); }, user), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(1, true); }, QStringLiteral("1 Selected")),
            qPrintable(said(journey)));

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(journey.click(journey.editButton()), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.shownPopups().join(u'\n').contains(told); }, told),
            qPrintable(said(journey) + QStringLiteral("\npopups: ") + journey.shownPopups().join(u'|')));
        QVERIFY(!journey.editorOn("ZVUserRecordEditorSlideout"));
    }
};

QTEST_MAIN(TstJourneyAdministrationAway)
#include "tst_journey_administration_away.moc"
