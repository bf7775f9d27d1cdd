// What the server stored while the connection was away, whose pushes went nowhere, shows once the connection is
// back; and a ticked file that another session deletes, or that goes while the connection is away, leaves the
// selection.
#include "bus_peer.h"
#include "file_rows.h"
#include "journey.h"

#include "testserver/record_database.h"

#include <QTest>

namespace {

using namespace fileRows;

// Changes the server's records behind the client's back, or deletes a file through a second
// session, and then compares the client's lists, ticks and selection count with what is left. Both
// tests begin in the Posters folder and tick files while the connection still works. For the
// offline cases the order is fixed: lose the connection, change the records, restore it, and only
// then look at the lists.
const QString folderPane = QStringLiteral("folderPane");

} // namespace

class TstJourneyFoldersAway : public QObject
{
    Q_OBJECT

private slots:
    // Changes stored on the server while torvin's connection is away, in the folder he looks at: its files, or the
    // folders of the folder pane. Once the connection is back the lists show them, and the file he ticked stays
    // ticked.
    void listsFollowWhatChangedWhileAway_data()
    {
        // The name in shown has to appear and the name in gone has to leave; an empty one skips
        // its check. A rename fills in both, affiche.pdf making way for affiche-2.pdf.
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("gone");
        QTest::newRow("file stored") << QStringLiteral("store file") << QStringLiteral("nieuw.pdf") << QString();
        QTest::newRow("file renamed") << QStringLiteral("rename file") << QStringLiteral("affiche-2.pdf")
                                      << QStringLiteral("affiche.pdf");
        QTest::newRow("file deleted") << QStringLiteral("delete file") << QString() << QStringLiteral("affiche.pdf");
        QTest::newRow("folder stored") << QStringLiteral("store folder") << QStringLiteral("Flyers") << QString();
        QTest::newRow("folder deleted") << QStringLiteral("delete folder") << QString() << QStringLiteral("Folders");
    }

    void listsFollowWhatChangedWhileAway()
    {
        QFETCH(QString, change);
        QFETCH(QString, shown);
        QFETCH(QString, gone);
        // The last word of change picks the kind of record and the pane to look in: "store folder"
        // leads to the folder pane, "rename file" to the file pane.
        const bool folders = change.endsWith(QLatin1String("folder"));
        const QString tickedFile = QStringLiteral("affiche.pdf");
        const QString posters = QStringLiteral("#30:5");
        const QString shop = QStringLiteral("#30:4");
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        // Without this wait the row that deletes Folders could pass because the pane had never
        // shown it.
        QVERIFY2(journey.waitFor([&] { return rowIn(journey, journey.find(folderPane), QStringLiteral("Folders")); },
                     QStringLiteral("the folders of Shop")),
            qPrintable(said(journey)));
        // A tick can be followed only if the file keeps its name and the change is in the file
        // list. "file stored" has an empty gone, so the file is ticked; renamed and deleted both
        // have affiche.pdf in gone, and the folder rows drop out by folders.
        const bool keepsTick = !folders && gone != tickedFile;
        if (keepsTick) {
            QVERIFY2(toggle(journey, tickedFile), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return ticked(journey, tickedFile); }, QStringLiteral("the tick")),
                qPrintable(said(journey)));
        }

        // Has to come before the records are touched, or the change could still reach the client
        // as a push and the test would prove nothing about the time away.
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        RecordDatabase& records = journey.server().records();
        if (change == u"store file" || change == u"store folder") {
            JsonObjectV2 record;
            record.put(QStringLiteral("name"), shown);
            record.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
            // The folder field holds the parent for both kinds: a new folder goes under Shop, a
            // new file into Posters, which are the places the two panes are showing.
            record.put(QStringLiteral("folder"), folders ? shop : posters);
            record.put(QStringLiteral("active"), 1);
            (void)records.create(folders ? QStringLiteral("Folder") : QStringLiteral("File"), record);
        } else if (change == u"rename file") {
            JsonObjectV2 name;
            name.put(QStringLiteral("name"), shown);
            (void)records.update(QStringLiteral("#31:2"), name);
        } else {
            // This branch takes whatever change is not named above, now the two deletes. A new
            // data row with another text would delete a record too unless it gets a branch of its
            // own.
            QVERIFY(records.remove(folders ? QStringLiteral("#30:6") : QStringLiteral("#31:2")));
        }
        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        // Waiting for the banner first, with 30 seconds for the reconnect, leaves the waits for
        // the rows their full time for the lists themselves.
        QVERIFY2(journey.waitFor([&] { return journey.shows(QStringLiteral("The connection to the server is back.")); },
                     QStringLiteral("the banner to say the connection is back"), 30000),
            qPrintable(said(journey)));

        QWidget* list = journey.window().findChild<QWidget*>(folders ? folderPane : QStringLiteral("filePane"));
        const auto listShows = [&](const QString& name) { return rowIn(journey, list, name) != nullptr; };
        if (!shown.isEmpty()) {
            QVERIFY2(journey.waitFor([&] { return listShows(shown); }, QStringLiteral("the row of ") + shown),
                qPrintable(said(journey) + QStringLiteral("\nthe list shows:\n") + journey.visibleText(list)));
        }
        if (!gone.isEmpty()) {
            QVERIFY2(journey.waitFor([&] { return !listShows(gone); },
                         QStringLiteral("the row of ") + gone + QStringLiteral(" to go")),
                qPrintable(said(journey) + QStringLiteral("\nthe list shows:\n") + journey.visibleText(list)));
        }
        // Checked without a wait, since the new file's row is already there: the list has taken in
        // the change, and the tick must have come through it.
        if (keepsTick)
            QVERIFY2(ticked(journey, tickedFile), "the ticked file is no longer ticked");
    }

    // Torvin ticks two files of Posters and one of them is deleted by another session of his, or on the server while
    // his connection is away. The deleted file leaves his selection: the button counts the one left, and the drawer's
    // delete asks for that one alone and the server loses it.
    void selectionLosesTheDeletedFile_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("by another session") << false;
        QTest::newRow("while the connection is away") << true;
    }

    void selectionLosesTheDeletedFile()
    {
        QFETCH(bool, away);
        const QString deleted = QStringLiteral("affiche.pdf");
        const QString deletedRid = QStringLiteral("#31:2");
        const QString left = QStringLiteral("kalender.pdf");
        const QString leftRid = QStringLiteral("#31:200");
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        // Each tick is awaited before the next file is toggled, and the count of 2 after the loop
        // is the starting point for the drop to 1.
        for (const QString& name : { deleted, left }) {
            QVERIFY2(toggle(journey, name), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return ticked(journey, name); }, QStringLiteral("the tick of ") + name),
                qPrintable(said(journey)));
        }
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 Selected")),
            qPrintable(said(journey)));

        // Offline, the record is removed directly in the server's data. Online, a second session
        // of the same user asks for the delete over the bus, and the records are read afterwards
        // to confirm that the file has gone.
        if (away) {
            QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
            QVERIFY(journey.server().records().remove(deletedRid));
            QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        } else {
            const QString session = journey.server().openSession(QStringLiteral("torvin"));
            BusPeer other(journey.server().socketUrl(), session);
            QVERIFY(other.waitConnected());
            JsonObjectV2 request;
            request.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
            request.put(QStringLiteral("file"), deletedRid);
            QVERIFY(other.call(QStringLiteral("zv.file.persister.delete.file.by.id"), request));
            QVERIFY(!journey.server().records().record(deletedRid));
        }
        // The offline case does not wait for the banner, so these 30 seconds also have to cover
        // the reconnect.
        QVERIFY2(journey.waitFor([&] { return !fileRow(journey, deleted); },
                     QStringLiteral("the row of ") + deleted + QStringLiteral(" to go"), 30000),
            qPrintable(said(journey)));
        // The row's going does not prove that the selection let go of the file, so the count is
        // awaited separately. The message copes with there being no edit button.
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(1, true); }, QStringLiteral("1 Selected")),
            qPrintable(said(journey) + QStringLiteral("\nthe button reads: ")
                + (journey.editButton() ? journey.editButton()->text() : QStringLiteral("(none)"))));
        // A count of 1 could also belong to the wrong file; this ties it to kalender.pdf.
        QVERIFY(ticked(journey, left));

        journey.forgetPopups();
        QVERIFY2(
            drawerChoice(journey, QStringLiteral("Delete"), QStringLiteral("Delete file")), qPrintable(said(journey)));
        // The closing quote is part of the text looked for, so the name has to end there: Delete
        // file 'kalender.pdf'.
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.popupTexts().join(u'\n').contains(
                             QStringLiteral("Delete file '") + left + u'\'');
                     },
                     QStringLiteral("the question to delete ") + left),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !journey.server().records().record(leftRid); },
                     QStringLiteral("the delete of ") + left),
            qPrintable(said(journey)));
        // The row and the question both have to be gone at the same moment, so a popup left open
        // after the delete fails the test.
        QVERIFY2(journey.waitFor([&] { return !fileRow(journey, left) && journey.popups().isEmpty(); },
                     QStringLiteral("the row of ") + left + QStringLiteral(" to go")),
            qPrintable(said(journey)));
    }
};

// Defines main, so this file makes a test program of its own and cannot be linked together with
// another that does the same.
QTEST_MAIN(TstJourneyFoldersAway)
#include "tst_journey_folders_away.moc"
