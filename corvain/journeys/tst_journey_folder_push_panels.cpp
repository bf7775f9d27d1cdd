// Another session's rename of a folder shows at once in an open file or template editor, or a file's information
// panel, in its links and its Context, and what the user typed there stays.
#include "folder_pushes.h"

#include <QTest>

using namespace folderPushes;

// Renames one record from a second session while a panel is open, and compares the panel's texts
// before and after. The template test does the same for a single text. Each run builds its own
// Journey, checks the old texts first and uses no control of the panel after the rename, so a new
// text there is the panel's own doing. The slot ending in _data fills the table from which Qt Test
// runs the first test once per row.
class TstJourneyFolderPushPanels : public QObject
{
    Q_OBJECT

private slots:
    // An open file editor's or information panel's links and its Context name the folders as they are after another
    // session renamed one of them, and what the user typed in the editor stays.
    void filePanelFollowsRename_data()
    {
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("listedFirst"); // a folder whose files the user looked at before
        // A link field given another record before the panel opens, that record and what the link shows then; empty
        // for none.
        QTest::addColumn<QStringList>("relinked");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QStringList>("after"); // the folder link, the file link, the shop link, the context
        // The folder #30:3002 is both the linked folder and the one the file lies in, so its
        // rename changes the first and the last text and must leave the file link and the shop
        // link alone.
        const QStringList ownRenamed { QStringLiteral("Koppelingen/Koffers/Zomer2/"), panelBefore.at(1),
            panelBefore.at(2), QStringLiteral(".../Zomer2") };
        // The shop's file lies in the DNA folder, which this session has not opened.
        const QStringList dnaRenamed { panelBefore.at(0), panelBefore.at(1),
            QStringLiteral("DNA2/winkel-centrum, Morvelt Centrum"), panelBefore.at(3) };
        QTest::newRow("the linked folder, the file's own, in the editor")
            << QStringLiteral("ZVFileRecordEditorSlideout") << QString() << QStringList() << QStringLiteral("#30:3002")
            << QStringLiteral("Zomer2") << ownRenamed;
        // Both link paths start at the renamed folder, but the context is expected unchanged: it
        // reads .../ and the last folder, so a name further up does not show in it.
        QTest::newRow("the top folder, above both links, in the editor")
            << QStringLiteral("ZVFileRecordEditorSlideout") << QString() << QStringList() << QStringLiteral("#30:3000")
            << QStringLiteral("Koppelingen2")
            << QStringList { QStringLiteral("Koppelingen2/Koffers/Zomer/"),
                   QStringLiteral("Koppelingen2/handleiding.txt"), panelBefore.at(2), panelBefore.at(3) };
        QTest::newRow("the linked folder, the file's own, in the information panel")
            << QStringLiteral("ZVFileRecordViewerSlideout") << QString() << QStringList() << QStringLiteral("#30:3002")
            << QStringLiteral("Zomer2") << ownRenamed;
        QTest::newRow("the DNA folder, above the shop link, in the editor")
            << QStringLiteral("ZVFileRecordEditorSlideout") << QString() << QStringList() << QStringLiteral("#30:11")
            << QStringLiteral("DNA2") << dnaRenamed;
        QTest::newRow("the DNA folder, above the shop link, in the information panel")
            << QStringLiteral("ZVFileRecordViewerSlideout") << QString() << QStringList() << QStringLiteral("#30:11")
            << QStringLiteral("DNA2") << dnaRenamed;
        // Here a file is renamed, not a folder. Its folder DNA is opened first, so this row covers
        // a linked file whose own row the session has already shown.
        QTest::newRow("the shop's file, once listed, in the information panel")
            << QStringLiteral("ZVFileRecordViewerSlideout") << QStringLiteral("DNA") << QStringList()
            << QStringLiteral("#31:3010") << QStringLiteral("winkel-plein")
            << QStringList { panelBefore.at(0), panelBefore.at(1), QStringLiteral("DNA/winkel-plein, Morvelt Centrum"),
                   panelBefore.at(3) };
        // handleiding.pdf lies in Huisstijl below the root folder Beeldbank; this session has listed neither.
        const QStringList inHuisstijl { QStringLiteral("bijlage"), QStringLiteral("#31:40"),
            QStringLiteral("Beeldbank/Huisstijl/handleiding.pdf") };
        // Like the list before it, this one holds the field, the rid it is set to and the text it
        // then shows. It links the folder itself, so the text ends in a slash with no file name.
        const QStringList huisstijl { QStringLiteral("map"), QStringLiteral("#30:12"),
            QStringLiteral("Beeldbank/Huisstijl/") };
        // filiaal-noord.txt, a shop's file, lies in Filialen below the DNA folder, which this session has not opened.
        const QStringList inFilialen { QStringLiteral("winkel"), QStringLiteral("#31:1500"),
            QStringLiteral("DNA/Filialen/filiaal-noord.txt, Noord") };
        // Takes a copy of the usual four texts and swaps one: linkReads(1, text) changes the file
        // link and keeps 0, 2 and 3. The position must lie between 0 and 3.
        const auto linkReads = [](qsizetype link, const QString& text) {
            QStringList texts = panelBefore;
            texts[link] = text;
            return texts;
        };
        QTest::newRow("the unlisted folder of an unlisted linked file, in the editor")
            << QStringLiteral("ZVFileRecordEditorSlideout") << QString() << inHuisstijl << QStringLiteral("#30:12")
            << QStringLiteral("Huisstijl2") << linkReads(1, QStringLiteral("Beeldbank/Huisstijl2/handleiding.pdf"));
        // #30:8 is two levels above the linked file. The panel has to follow the whole chain of
        // folders, not just the file's direct parent, for Beeldbank2 to show up in front of
        // Huisstijl.
        QTest::newRow("the root above an unlisted linked file, in the information panel")
            << QStringLiteral("ZVFileRecordViewerSlideout") << QString() << inHuisstijl << QStringLiteral("#30:8")
            << QStringLiteral("Beeldbank2") << linkReads(1, QStringLiteral("Beeldbank2/Huisstijl/handleiding.pdf"));
        QTest::newRow("the unlisted linked folder itself, in the editor")
            << QStringLiteral("ZVFileRecordEditorSlideout") << QString() << huisstijl << QStringLiteral("#30:12")
            << QStringLiteral("Huisstijl2") << linkReads(0, QStringLiteral("Beeldbank/Huisstijl2/"));
        QTest::newRow("the root above an unlisted linked folder, in the information panel")
            << QStringLiteral("ZVFileRecordViewerSlideout") << QString() << huisstijl << QStringLiteral("#30:8")
            << QStringLiteral("Beeldbank2") << linkReads(0, QStringLiteral("Beeldbank2/Huisstijl/"));
        QTest::newRow("the unlisted folder of a shop's file in the DNA folder, in the information panel")
            << QStringLiteral("ZVFileRecordViewerSlideout") << QString() << inFilialen << QStringLiteral("#30:1500")
            << QStringLiteral("Filialen2") << linkReads(2, QStringLiteral("DNA/Filialen2/filiaal-noord.txt, Noord"));
    }

    void filePanelFollowsRename()
    {
        QFETCH(QString, panel);
        QFETCH(QString, listedFirst);
        QFETCH(QStringList, relinked);
        QFETCH(QString, rid);
        QFETCH(QString, newName);
        QFETCH(QStringList, after);
        // The byte array is kept in a variable because the lambdas below take constData() from it
        // time and again, and that pointer is valid only as long as the array lives.
        const QByteArray panelClass = panel.toLatin1();
        const bool editor = panel == u"ZVFileRecordEditorSlideout";
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("demo")), qPrintable(said(journey)));
        QStringList before = panelBefore;
        if (!relinked.isEmpty()) {
            JsonObjectV2 link;
            link.put(relinked.at(0), relinked.at(1));
            journey.server().records().amend(QStringLiteral("#31:3003"), link);
            // The expected starting texts must follow the changed link, or the first comparison
            // would wait for the old one. With bijlage, the file link's place takes
            // Beeldbank/Huisstijl/handleiding.pdf. A field that linkFields lacks would give -1,
            // which is no valid place.
            before[linkFields.indexOf(relinked.at(0))] = relinked.at(2);
        }
        if (!listedFirst.isEmpty()) {
            QVERIFY2(journey.clickOnTop([&] { return journey.rowShowing(listedFirst, folderPane); }, listedFirst),
                qPrintable(said(journey)));
            // The wait looks for winkel-centrum whatever folder was named, so a new value for
            // listedFirst needs a folder that holds that file.
            QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("winkel-centrum")) != nullptr; },
                         QStringLiteral("the files of ") + listedFirst),
                qPrintable(said(journey)));
        }
        QVERIFY2(openChildren(journey, QStringLiteral("Koppelingen")), qPrintable(said(journey)));
        QVERIFY2(openChildren(journey, QStringLiteral("Koffers")), qPrintable(said(journey)));
        QVERIFY2(journey.clickOnTop(
                     [&] { return journey.rowShowing(QStringLiteral("Zomer"), folderPane); }, QStringLiteral("Zomer")),
            qPrintable(said(journey)));
        const QString file = QStringLiteral("koppelingen.txt");
        if (editor) {
            QVERIFY2(editFile(journey, file, panelClass.constData()), qPrintable(said(journey)));
        } else {
            QVERIFY2(clickOnTop(
                         journey, [&] { return buttonIn(fileRow(journey, file), QStringLiteral("itemInfoIcon")); },
                         QStringLiteral("the information of ") + file),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return journey.editorOn(panelClass.constData()) != nullptr; }, panel)
                    && journey.waitLoaded(),
                qPrintable(said(journey)));
        }
        // The texts of the values in the panel's rows of the folder link, the file link, the shop link and the
        // context.
        const auto shown = [&] {
            // The widgets are looked up again at each call, so no pointer is kept across a rebuild
            // of the rows. A missing value adds an empty text instead of being skipped, which
            // keeps the four places in line with before and after.
            QStringList texts;
            for (const QString& row : { QStringLiteral("field_map"), QStringLiteral("field_bijlage"),
                     QStringLiteral("field_winkel"), QStringLiteral("contextRow") }) {
                QWidget* value
                    = reachableIn(reachableIn(journey.editorOn(panelClass.constData()), row), QStringLiteral("value"));
                texts << (value ? journey.visibleText(value) : QString());
            }
            return texts;
        };
        const auto reads = [&]() -> QString { return QStringLiteral("\nthe panel reads: ") + shown().join(u'|'); };
        // The old texts must be seen first. Otherwise a panel that loaded late, after the rename,
        // would pass without having followed anything.
        QVERIFY2(
            journey.waitFor([&] { return shown() == before; }, before.join(u'|')), qPrintable(said(journey) + reads()));
        // The name field of the editor, typed into.
        const auto name = [&]() -> QLineEdit* {
            QWidget* field = reachableIn(journey.editorOn(panelClass.constData()), QStringLiteral("field_name"));
            return field ? field->findChild<QLineEdit*>() : nullptr;
        };
        const QString typed = file + QStringLiteral(".bak");
        if (editor) {
            QVERIFY2(clickOnTop(journey, name, QStringLiteral("the name field")), qPrintable(said(journey)));
            // End puts the cursor behind the existing name, so the typing gives
            // koppelingen.txt.bak. The test does not save it, which makes it the kind of input
            // that a refresh of the form could overwrite.
            journey.press(Qt::Key_End);
            journey.type(QStringLiteral(".bak"));
            QCOMPARE(name()->text(), typed);
        }

        // The rename comes from a session of its own, opened for the same user and with its own
        // connection. That connection must stand before renamedBy uses it.
        const QString session = journey.server().openSession(QStringLiteral("demo"));
        BusPeer other(journey.server().socketUrl(), session);
        QVERIFY(other.waitConnected());
        const QString renamed = renamedBy(other, journey, rid, newName);
        // renamedBy answers with an empty text on success and otherwise with what went wrong,
        // which becomes the failure message.
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        // All four texts are compared, so a link that changed when it should have stayed fails the
        // row just like one that did not follow.
        QVERIFY2(
            journey.waitFor([&] { return shown() == after; }, after.join(u'|')), qPrintable(said(journey) + reads()));
        if (editor) {
            // The field is looked up afresh after the rename and may be missing if the form was
            // rebuilt. This check stops the test before a null pointer is used.
            QVERIFY2(name(), "the name field after the rename");
            QCOMPARE(name()->text(), typed);
        }
    }

    // The template editor's Context names the folder as it is after another session renamed it, and what the user
    // typed in the form stays.
    void templateContextFollowsRename()
    {
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("demo")), qPrintable(said(journey)));
        QVERIFY2(openChildren(journey, QStringLiteral("Shop")), qPrintable(said(journey)));
        const QString file = QStringLiteral("bestelkaart.pdf");
        QVERIFY2(
            journey.waitFor([&] { return fileRow(journey, file) != nullptr; }, QStringLiteral("the row of ") + file),
            qPrintable(said(journey)));
        QVERIFY2(editFile(journey, file, "ZVPlumettaRecordEditor"), qPrintable(said(journey)));
        const auto editor = [&] { return journey.editorOn("ZVPlumettaRecordEditor"); };
        // An absent value reads as an empty text, which matches neither /Shop nor /Winkel, so both
        // waits go on until the real text is there.
        const auto context = [&] {
            QWidget* value = reachableIn(reachableIn(editor(), QStringLiteral("contextRow")), QStringLiteral("value"));
            return value ? journey.visibleText(value) : QString();
        };
        QVERIFY2(journey.waitFor([&] { return context() == u"/Shop"; }, QStringLiteral("the context /Shop")),
            qPrintable(said(journey) + QStringLiteral("\nthe context reads: ") + context()));
        const auto name = [&]() -> QLineEdit* {
            QWidget* field = reachableIn(editor(), QStringLiteral("field_name"));
            return field ? field->findChild<QLineEdit*>() : nullptr;
        };
        QVERIFY2(clickOnTop(journey, name, QStringLiteral("the name field")), qPrintable(said(journey)));
        journey.press(Qt::Key_End);
        journey.type(QStringLiteral(".bak"));
        const QString typed = file + QStringLiteral(".bak");
        // Confirms that the typing arrived before the rename, so a difference found later points
        // at what happened in between.
        QCOMPARE(name()->text(), typed);

        const QString session = journey.server().openSession(QStringLiteral("demo"));
        BusPeer other(journey.server().socketUrl(), session);
        QVERIFY(other.waitConnected());
        // #30:9 is the folder shown as Shop. It lies at the top, so its name is the whole context
        // and /Shop becomes /Winkel.
        const QString renamed = renamedBy(other, journey, QStringLiteral("#30:9"), QStringLiteral("Winkel"));
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        QVERIFY2(journey.waitFor([&] { return context() == u"/Winkel"; }, QStringLiteral("the context /Winkel")),
            qPrintable(said(journey) + QStringLiteral("\nthe context reads: ") + context()));
        QVERIFY2(name(), "the name field after the rename");
        QCOMPARE(name()->text(), typed);
    }
};

QTEST_MAIN(TstJourneyFolderPushPanels)
#include "tst_journey_folder_push_panels.moc"
