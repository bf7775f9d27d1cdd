// A Drumm user edits a Media file's metadata in the files application by the keyboard and saves it: a name another
// file of the folder has is told as it is typed, the text stays where it is typed while the server checks each key,
// and what was typed is what the server keeps. Saved while the server is still at work on it, as the connection goes
// and comes back, the user is told that the answer was lost and the editor keeps what was typed.
#include "file_metadata_steps.h"

#include "testserver/record_database.h"

#include <QPointer>
#include <QTest>

using namespace fileMetadata;

class TstJourneyFileMetadataMedia : public QObject
{
    Q_OBJECT

private slots:
    void editMediaMetadataByKeyboardAndSave_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("taken"); // what the name field says of a name another file of the folder has
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Files and folders")
                            << QStringLiteral("A file of this name exists already");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen")
                            << QStringLiteral("Er is al een bestand met deze naam");
    }

    void editMediaMetadataByKeyboardAndSave()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QString, taken);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel
            = openEditor(journey, application, QStringLiteral("Media"), QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(panel, qPrintable(journey.why()));

        // The name of the other file in Media is told at the name as it is typed, before any Save; the file's own
        // name again, and it goes.
        const auto nameSays = [&](const QString& message) {
            QWidget* field = panel ? panel->findChild<QWidget*>(QStringLiteral("field_name")) : nullptr;
            return field && journey.visibleText(field).split(u'\n').contains(message);
        };
        QLineEdit* name = waitForLine(journey, QStringLiteral("name"));
        QVERIFY2(name, qPrintable(journey.why()));
        QVERIFY2(journey.click(name), qPrintable(journey.why()));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("instructie.txt"));
        QVERIFY2(journey.waitFor([&] { return nameSays(taken); }, QStringLiteral("the taken name told")),
            qPrintable(journey.why() + u'\n' + journey.visibleText(panel)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(journey.waitFor([&] { return panel->checksUnderWay() == 0 && !nameSays(taken); },
                     QStringLiteral("the finding to go")),
            qPrintable(journey.why() + u'\n' + journey.visibleText(panel)));

        // A click in Brand, then the keyboard alone.
        // Brand comes with the definitions the edition adds for the root folder.
        QLineEdit* line = waitForLine(journey, QStringLiteral("in_merk"));
        QVERIFY2(line, qPrintable(journey.why()));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        QVERIFY(line->hasFocus());
        QVERIFY(typeSlowly(journey, panel, QStringLiteral("Drumm Noord")));
        QCOMPARE(journey.focused(), line);
        QCOMPARE(line->text(), QStringLiteral("Drumm Noord"));
        QCOMPARE(line->cursorPosition(), 11);
        QVERIFY(!line->hasSelectedText());
        // The derived field below it follows Brand whole, and took none of the keys itself.
        QWidget* derived = journey.find(QStringLiteral("field_au_merk"));
        QVERIFY(derived);
        QVERIFY(!derived->findChild<QLineEdit*>());
        QVERIFY2(journey.visibleText(derived).startsWith(QStringLiteral("Drumm Noord\n")),
            qPrintable(journey.visibleText(derived)));

        QVERIFY2(journey.saveAndClose(panel), qPrintable(journey.why()));
        const std::optional<JsonObjectV2> stored = journey.server().records().record(mediaFile);
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("in_merk")), QStringLiteral("Drumm Noord"));
        QCOMPARE(stored->getString(QStringLiteral("name")), QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    // The connection goes while the server is still working on the save and comes back: the user is told, once it
    // is back, that the answer was lost, under a title that says the record was not saved, and the editor keeps
    // what was typed.
    void saveLostWithTheConnection_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("held"); // the address whose answer the server keeps back; none: every answer
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("title");
        const QString english = QStringLiteral("The connection to the server was lost before it answered: the request "
                                               "may or may not have been carried out.");
        const QString dutch = QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: het "
                                             "verzoek is misschien wel, misschien niet uitgevoerd.");
        const QString save = QStringLiteral("zv.file.persister.save");
        QTest::newRow("validation, en") << QStringLiteral("en_US") << QStringLiteral("Files and folders") << QString()
                                        << english << QStringLiteral("Not saved");
        QTest::newRow("validation, nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen") << QString()
                                        << dutch << QStringLiteral("Niet opgeslagen");
        QTest::newRow("save, en") << QStringLiteral("en_US") << QStringLiteral("Files and folders") << save << english
                                  << QStringLiteral("Not saved");
        QTest::newRow("save, nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen") << save << dutch
                                  << QStringLiteral("Niet opgeslagen");
    }

    void saveLostWithTheConnection()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QString, held);
        QFETCH(QString, message);
        QFETCH(QString, title);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel
            = openEditor(journey, application, QStringLiteral("Media"), QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(panel, qPrintable(journey.why()));
        QLineEdit* line = waitForLine(journey, QStringLiteral("in_merk"));
        QVERIFY2(line, qPrintable(journey.why()));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        QVERIFY(typeSlowly(journey, panel, QStringLiteral("Noord")));
        QWidget* save = journey.find(QStringLiteral("saveButton"));
        QVERIFY(save);
        QVERIFY2(journey.waitFor([save] { return save->isEnabled(); }, QStringLiteral("Save to be enabled")),
            qPrintable(journey.why()));

        if (held.isEmpty())
            journey.server().setStallReplies(true);
        else
            journey.server().setHoldReplies({ held });
        QVERIFY2(journey.click(save), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return held.isEmpty() ? !journey.server().stalledAddresses().isEmpty()
                                               : journey.server().heldReplyCount() > 0;
                     },
                     QStringLiteral("the server at work on the save")),
            qPrintable(journey.why()));
        journey.forgetPopups();
        journey.loseConnection();
        journey.server().setStallReplies(false);
        journey.server().setHoldReplies({});
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(message); },
                     QStringLiteral("the lost answer told"), 30000),
            qPrintable(journey.why() + QLatin1Char('\n') + journey.shownPopups().join(u'|')));
        const QStringList told = journey.popupTexts().filter(message);
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().split(u'\n').contains(title), qPrintable(told.first()));
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Noord"));
    }
};

QTEST_MAIN(TstJourneyFileMetadataMedia)
#include "tst_journey_file_metadata_media.moc"
