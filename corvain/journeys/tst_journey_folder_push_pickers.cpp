// Another session's rename of a folder shows at once where the user picks a folder: the folders and paths of the
// copy panel, and the path of a folder link's select dialog.
#include "folder_pushes.h"

#include <QApplication>
#include <QTest>

using namespace folderPushes;

// Opens a place where a folder is picked, waits for the old name in it, lets a second session
// rename the folder and waits for the new name. No test clicks in the picker after the rename, so
// the new name cannot come from browsing again. The picker is looked up afresh at each try, and no
// widget pointer is kept across the rename.
class TstJourneyFolderPushPickers : public QObject
{
    Q_OBJECT

private slots:
    // The copy panel browses the top level while the folder pane lists the inside of a folder, so that no other
    // screen watches the top-level folders.
    void copyPanelFollowsRenameAtTheTop()
    {
        Journey journey;
        // The operations of the drawer are the administrator's.
        QVERIFY2(startAs(journey, QStringLiteral("drumm.admin")), qPrintable(said(journey)));
        QVERIFY2(openChildren(journey, QStringLiteral("Media")), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("instructie.txt")), qPrintable(said(journey)));
        // The tick must have landed before the drawer is opened, because the copy is asked for the
        // files that are selected.
        QVERIFY2(journey.waitFor(
                     [&] { return ticked(journey, QStringLiteral("instructie.txt")); }, QStringLiteral("the tick")),
            qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, QStringLiteral("Move/Copy"), QStringLiteral("Copy to ...")),
            qPrintable(said(journey)));
        // A widget of this name may exist while it is hidden. Such a panel counts as none, so the
        // waits below do not read rows the user cannot see.
        const auto panel = [&] {
            auto* found = journey.window().findChild<QWidget*>(QStringLiteral("fileCopyToSlideout"));
            return found && found->isVisible() ? found : nullptr;
        };
        // The panel starts in the folder of the ticked file, Media, so one step up reaches the top
        // level.
        QVERIFY2(clickOnTop(
                     journey, [&] { return reachableIn(panel(), QStringLiteral("parentFolderButton")); },
                     QStringLiteral("back to the top")),
            qPrintable(said(journey)));
        // Shop lies at the top level, so its row shows both that the panel has arrived there and
        // that the old name was on screen before the rename.
        QVERIFY2(journey.waitFor([&] { return panel() && rowIn(journey, panel(), QStringLiteral("Shop")); },
                     QStringLiteral("the top-level folders in the panel")),
            qPrintable(said(journey)));

        const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
        BusPeer admin(journey.server().socketUrl(), session);
        QVERIFY(admin.waitConnected());
        // The renamed folder is neither the one the pane lists nor the one the ticked file lies
        // in, so the panel cannot owe the new name to either of them.
        const QString renamed = renamedBy(admin, journey, QStringLiteral("#30:22"), QStringLiteral("Shop2"));
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        QVERIFY2(journey.waitFor([&] { return panel() && rowIn(journey, panel(), QStringLiteral("Shop2")); },
                     QStringLiteral("the row of Shop2 in the panel")),
            qPrintable(said(journey) + QStringLiteral("\nthe panel shows:\n") + journey.visibleText(panel())));
        // The new row has to replace the old one and not join it. Shop is also the start of Shop2,
        // so this check needs rowIn to match a whole name.
        QVERIFY(!rowIn(journey, panel(), QStringLiteral("Shop")));
    }

    // The copy panel's Source and Target name the folder the files are in, and follow another session's rename of
    // it while the panel is open.
    void copyPanelPathsFollowRename_data()
    {
        // The value is the object name of the path to read. Both rows expect the same text,
        // because the target starts out as the folder the files come from.
        QTest::addColumn<QString>("path");
        QTest::newRow("source") << QStringLiteral("sourcePath");
        QTest::newRow("target") << QStringLiteral("targetPath");
    }

    void copyPanelPathsFollowRename()
    {
        QFETCH(QString, path);
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("drumm.admin")), qPrintable(said(journey)));
        QVERIFY2(openChildren(journey, QStringLiteral("Media")), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("instructie.txt")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return ticked(journey, QStringLiteral("instructie.txt")); }, QStringLiteral("the tick")),
            qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, QStringLiteral("Move/Copy"), QStringLiteral("Copy to ...")),
            qPrintable(said(journey)));
        const QString before = QStringLiteral("/ root / Media");
        QVERIFY2(journey.waitFor([&] { return shownPath(journey, copyPanel(journey), path) == before; }, before),
            qPrintable(
                said(journey) + QStringLiteral("\nthe path reads: ") + shownPath(journey, copyPanel(journey), path)));

        const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
        BusPeer admin(journey.server().socketUrl(), session);
        QVERIFY(admin.waitConnected());
        // Media is the last part of both paths, so the rename turns / root / Media into / root /
        // Media2.
        const QString renamed = renamedBy(admin, journey, QStringLiteral("#30:21"), QStringLiteral("Media2"));
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        const QString after = QStringLiteral("/ root / Media2");
        QVERIFY2(journey.waitFor([&] { return shownPath(journey, copyPanel(journey), path) == after; }, after),
            qPrintable(
                said(journey) + QStringLiteral("\nthe path reads: ") + shownPath(journey, copyPanel(journey), path)));
    }

    // The folder select dialog of a folder link field names the folders on its path, and the chosen folder after
    // it, as they are after another session renamed one of them while it is open.
    void folderSelectPathFollowsRename_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("newName");
        QTest::addColumn<QString>("after");
        QTest::newRow("a folder on the path") << QStringLiteral("#30:3000") << QStringLiteral("Koppelingen2")
                                              << QStringLiteral("/ root / Koppelingen2 / Koffers / Zomer");
        // The linked folder comes last in the same text. It is a case of its own because it is the
        // value of the field, while the folders before it are its parents.
        QTest::newRow("the chosen folder after the path") << QStringLiteral("#30:3002") << QStringLiteral("Zomer2")
                                                          << QStringLiteral("/ root / Koppelingen / Koffers / Zomer2");
    }

    void folderSelectPathFollowsRename()
    {
        QFETCH(QString, rid);
        QFETCH(QString, newName);
        QFETCH(QString, after);
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("demo")), qPrintable(said(journey)));
        QVERIFY2(openChildren(journey, QStringLiteral("Koppelingen")), qPrintable(said(journey)));
        QVERIFY2(openChildren(journey, QStringLiteral("Koffers")), qPrintable(said(journey)));
        QVERIFY2(journey.clickOnTop(
                     [&] { return journey.rowShowing(QStringLiteral("Zomer"), folderPane); }, QStringLiteral("Zomer")),
            qPrintable(said(journey)));
        // A string literal lives as long as the program, so the lambdas can use this pointer at
        // any time without a buffer to keep alive.
        const char* editorClass = "ZVFileRecordEditorSlideout";
        QVERIFY2(editFile(journey, QStringLiteral("koppelingen.txt"), editorClass), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         // The button is looked for inside field_map alone, so that one of the
                         // same name elsewhere in the editor is not taken.
                         QWidget* field = reachableIn(journey.editorOn(editorClass), QStringLiteral("field_map"));
                         return field ? reachableIn(field, QStringLiteral("browse")) : nullptr;
                     },
                     QStringLiteral("the browse button of the folder link")),
            qPrintable(said(journey)));
        const auto dialog = [&]() -> QWidget* {
            // The dialog may be a window of its own or sit inside another one, so a top-level
            // widget is first checked itself and then searched. A match that is hidden is passed
            // over and the loop goes on. Null means that no visible dialog was found.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* found = top->objectName() == u"folderSelectDialog"
                        ? top
                        : top->findChild<QWidget*>(QStringLiteral("folderSelectDialog"));
                    found && found->isVisible())
                    return found;
            }
            return nullptr;
        };
        const QString before = QStringLiteral("/ root / Koppelingen / Koffers / Zomer");
        // The path starts at the folder already linked, without any choice made in the dialog.
        // Seeing it before the rename shows that the dialog had loaded the old names.
        QVERIFY2(
            journey.waitFor(
                [&] { return shownPath(journey, dialog(), QStringLiteral("folderSelectPath")) == before; }, before),
            qPrintable(said(journey) + QStringLiteral("\nthe path reads: ")
                + shownPath(journey, dialog(), QStringLiteral("folderSelectPath"))));

        const QString session = journey.server().openSession(QStringLiteral("demo"));
        BusPeer other(journey.server().socketUrl(), session);
        QVERIFY(other.waitConnected());
        const QString renamed = renamedBy(other, journey, rid, newName);
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        // The full text is compared, so the parts that were not renamed have to come through
        // unchanged.
        QVERIFY2(journey.waitFor(
                     [&] { return shownPath(journey, dialog(), QStringLiteral("folderSelectPath")) == after; }, after),
            qPrintable(said(journey) + QStringLiteral("\nthe path reads: ")
                + shownPath(journey, dialog(), QStringLiteral("folderSelectPath"))));
    }
};

QTEST_MAIN(TstJourneyFolderPushPickers)
#include "tst_journey_folder_push_pickers.moc"
