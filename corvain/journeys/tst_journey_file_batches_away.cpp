// Ticked files deleted, copied, moved and downloaded while the server takes a request in and the connection then goes:
// once the window says so, a message in the user's language names the file that may or may not have gone through and
// the files that did not, the screen is free again, and once the connection is back no lock of the user is left on the
// files.
#include "file_rows.h"

#include "testserver/record_database.h"

#include <QTest>

namespace {

using namespace fileRows;

const QStringList posterIds { QStringLiteral("#31:200"), QStringLiteral("#31:201"), QStringLiteral("#31:204") };

// The ids of those files that a session holds locked at the server.
QStringList lockedAtServer(Journey& journey, const QStringList& ids)
{
    QStringList locked;
    for (const QString& rid : ids)
        if (journey.server().records().lockOf(rid))
            locked << rid;
    return locked;
}

// The files ticked one after another, each once its row is there.
bool tick(Journey& journey, const QStringList& names)
{
    for (const QString& name : names) {
        if (!toggle(journey, name)
            || !journey.waitFor([&] { return ticked(journey, name); }, QStringLiteral("the tick of ") + name))
            return false;
    }
    return true;
}

// The connection back: the files still listed where they were, no lock left on them at the server, the popups about
// the connection gone, and the message that told how the work ended still there until Escape puts it away.
bool backWithNothingLeft(Journey& journey, const QStringList& ids, const QStringList& files, const QString& failure)
{
    const auto reconnecting = [&] {
        const QString shown = journey.popupTexts().join(u'\n');
        return shown.contains(QStringLiteral("Attempt #")) || shown.contains(QStringLiteral("Poging #"));
    };
    return journey.restoreConnection()
        && journey.waitFor([&] { return lockedAtServer(journey, ids).isEmpty() && !reconnecting(); },
            QStringLiteral("the locks released and the reconnect message gone, still held: ")
                + lockedAtServer(journey, ids).join(u','))
        && journey.waitFor([&] { return shownFiles(journey, files) == files; }, QStringLiteral("the files listed"))
        && journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(failure); },
            QStringLiteral("the message still there once the connection is back"))
        && (journey.press(Qt::Key_Escape),
            journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message to go")));
}

} // namespace

class TstJourneyFileBatchesAway : public QObject
{
    Q_OBJECT

private slots:
    void lostConnectionEndsTheDelete_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("deleted"); // the deletes the server answers before it answers no more
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry, the question
        QTest::addColumn<QString>("failure");
        const QStringList three { QStringLiteral("kalender.pdf"), QStringLiteral("mok.pdf"),
            QStringLiteral("opmaak.xml") };
        const QStringList english { QStringLiteral("Files and folders"), QStringLiteral("Delete"),
            QStringLiteral("Delete files"), QStringLiteral("Delete 3 files") };
        QTest::newRow("one file") << QStringLiteral("en_US") << QStringList { three.first() } << 0
                                  << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Delete"),
                                         QStringLiteral("Delete file"), QStringLiteral("Delete file 'kalender.pdf'") }
                                  << QStringLiteral("The connection to the server was lost before it answered: the "
                                                    "delete may or may not have been done");
        QTest::newRow("three files") << QStringLiteral("en_US") << three << 0 << english
                                     << QStringLiteral("The connection to the server was lost before it answered. "
                                                       "Deleted: none; may or may not have been deleted: "
                                                       "kalender.pdf; not deleted: mok.pdf, opmaak.xml");
        QTest::newRow("three files, the first deleted")
            << QStringLiteral("en_US") << three << 1 << english
            << QStringLiteral("The connection to the server was lost before it answered. Deleted: kalender.pdf; may "
                              "or may not have been deleted: mok.pdf; not deleted: opmaak.xml");
        QTest::newRow("three files, two deleted, nl")
            << QStringLiteral("nl_NL") << three << 2
            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Verwijderen"),
                   QStringLiteral("Verwijder bestanden"), QStringLiteral("Verwijder 3 bestanden") }
            << QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde. Verwijderd: "
                              "kalender.pdf, mok.pdf; misschien wel, misschien niet verwijderd: opmaak.xml");
    }

    // A Torvin user deletes files of Shop / Posters; the server answers the first deletes, takes the next one in and
    // answers nothing, and the connection goes.
    void lostConnectionEndsTheDelete()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, files);
        QFETCH(int, deleted);
        QFETCH(QStringList, texts);
        QFETCH(QString, failure);
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(tick(journey, files), qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(texts.at(3)); },
                     QStringLiteral("the question to delete")),
            qPrintable(said(journey)));
        const QStringList ids = posterIds.mid(0, files.size());
        QCOMPARE(lockedAtServer(journey, ids), ids);
        journey.server().setHoldReplies({ QStringLiteral("zv.file.persister.delete.file.by.id") });
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.server().heldReplyCount() == 1; },
                     QStringLiteral("the first delete at the server")),
            qPrintable(said(journey)));
        for (int answered = 0; answered < deleted; ++answered) {
            QVERIFY(journey.server().releaseHeldReplies() == 1);
            QVERIFY2(journey.waitFor([&] { return journey.server().heldReplyCount() == 1; },
                         QStringLiteral("the next delete at the server")),
                qPrintable(said(journey)));
        }

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.popupTexts().join(u'\n').contains(failure)
                             && !journey.shows(QStringLiteral("deleteFilesDialog"));
                     },
                     QStringLiteral("the delete given up on, in the user's words")),
            qPrintable(said(journey)));

        // Back: nothing more was deleted, and the locks went back to the server.
        QVERIFY2(backWithNothingLeft(journey, ids, files.mid(deleted), failure), qPrintable(said(journey)));
    }

    void lostConnectionEndsTheCopy_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry
        QTest::addColumn<QString>("held"); // the request the server takes in and does not answer
        QTest::addColumn<QString>("failure");
        const QString copy = QStringLiteral("zv.file.persister.copy");
        // The target's files are read before any file goes.
        const QString targetRead = QStringLiteral("zv.file.persister.get.file.ids");
        const QStringList english { QStringLiteral("Files and folders"), QStringLiteral("Move/Copy"),
            QStringLiteral("Copy to ...") };
        const QStringList dutch { QStringLiteral("Bestanden en mappen"), QStringLiteral("Verplaatsen/Kopiëren"),
            QStringLiteral("Verplaatsen naar ...") };
        QTest::newRow("copy") << QStringLiteral("en_US") << english << copy
                              << QStringLiteral("The connection to the server was lost before it answered: "
                                                "instructie.txt may or may not have been copied; not copied: "
                                                "reclamefilm.mp4");
        QTest::newRow("move nl") << QStringLiteral("nl_NL") << dutch << copy
                                 << QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: "
                                                   "instructie.txt is misschien wel, misschien niet verplaatst; niet "
                                                   "verplaatst: reclamefilm.mp4");
        QTest::newRow("copy, the target read") << QStringLiteral("en_US") << english << targetRead
                                               << QStringLiteral("The connection to the server was lost before it "
                                                                 "answered: none of the files was copied: "
                                                                 "instructie.txt, reclamefilm.mp4");
        QTest::newRow("move nl, the target read")
            << QStringLiteral("nl_NL") << dutch << targetRead
            << QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: geen van de bestanden "
                              "is verplaatst: instructie.txt, reclamefilm.mp4");
    }

    // A Drumm administrator copies or moves the two files of Media to Shop; the server takes the reading of Shop's
    // files or the first copy in and answers nothing, and the connection goes.
    void lostConnectionEndsTheCopy()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QString, held);
        QFETCH(QString, failure);
        const QStringList files { QStringLiteral("instructie.txt"), QStringLiteral("reclamefilm.mp4") };
        const QStringList ids { QStringLiteral("#31:84"), QStringLiteral("#31:81") };
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin"))
                && journey.openApplication(texts.at(0)) && openChildren(journey, QStringLiteral("Media"))
                && tick(journey, files),
            qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(copyTargetAtTop(journey, QStringLiteral("Shop")), qPrintable(said(journey)));
        QCOMPARE(lockedAtServer(journey, ids), ids);
        journey.server().setHoldReplies({ held });
        QVERIFY2(copyPanelGo(journey), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.server().heldReplyCount() == 1; }, held + QStringLiteral(" held")),
            qPrintable(said(journey)));

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(failure) && !copyPanel(journey); },
                QStringLiteral("the copy given up on, in the user's words")),
            qPrintable(said(journey)));

        // Back: both files are where they were, and their locks went back to the server.
        QVERIFY2(backWithNothingLeft(journey, ids, files, failure), qPrintable(said(journey)));
    }

    void lostConnectionEndsTheDownload_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("failure");
        QTest::newRow("one file") << QStringLiteral("en_US") << QStringList { QStringLiteral("kalender.pdf") }
                                  << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Transfer"),
                                         QStringLiteral("Download") }
                                  << QStringLiteral("zv.temp.file.create.from.file.id")
                                  << QStringLiteral("The connection to the server was lost before it answered: "
                                                    "nothing was downloaded");
        QTest::newRow("two files nl") << QStringLiteral("nl_NL")
                                      << QStringList { QStringLiteral("kalender.pdf"), QStringLiteral("mok.pdf") }
                                      << QStringList { QStringLiteral("Bestanden en mappen"),
                                             QStringLiteral("Overdracht"), QStringLiteral("Download") }
                                      << QStringLiteral("zv.temp.file.create.from.folder.id")
                                      << QStringLiteral("De verbinding met de server is verbroken voordat die "
                                                        "antwoordde: er is niets gedownload");
    }

    // A Torvin user downloads files of Shop / Posters; the server takes the request for the download in and answers
    // nothing, and the connection goes.
    void lostConnectionEndsTheDownload()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, files);
        QFETCH(QStringList, texts);
        QFETCH(QString, address);
        QFETCH(QString, failure);
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(tick(journey, files), qPrintable(said(journey)));
        journey.server().setHoldReplies({ address });
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.server().heldReplyCount() == 1; },
                     QStringLiteral("the download at the server")),
            qPrintable(said(journey)));

        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(failure); },
                     QStringLiteral("the download given up on, in the user's words")),
            qPrintable(said(journey)));
        QVERIFY2(backWithNothingLeft(journey, {}, files, failure), qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyFileBatchesAway)
#include "tst_journey_file_batches_away.moc"
