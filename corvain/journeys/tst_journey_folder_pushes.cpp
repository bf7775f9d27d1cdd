// What another session does to a folder shows at once in the files application's own screens: the folder pane's row
// and its lock, the app bar's folder path, and a folder the user adds: a Drumm user in the whole client, drumm.admin
// on a bus connection of his own renaming the folder, in one case while he holds its lock.
#include "folder_pushes.h"

#include <QTest>

using namespace folderPushes;

// Drives a real client window and its test server from both sides: the user's clicks go through
// Journey, and the other session's calls go through a BusPeer. A test first waits until the screen
// shows the known starting text, then changes a folder, confirms the change in the server's
// records and waits for the widgets to follow. That order tells a change the server refused from
// one the screen missed. The _data slots supply the rows, and a fresh Journey per row keeps one
// row's rename or added folder out of the next.
class TstJourneyFolderPushes : public QObject
{
    Q_OBJECT

private slots:
    void folderRowFollowsRenameAndLock_data()
    {
        // The path runs from the top level down; its last name is the folder that gets locked and
        // renamed, and rid must be the record id of that same folder. The names before it are only
        // opened on the way.
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("rid");
        QTest::newRow("top-level folder") << QStringList { QStringLiteral("Media") } << QStringLiteral("#30:21");
        QTest::newRow("sub-folder") << QStringList { QStringLiteral("Shop"), QStringLiteral("Folders") }
                                    << QStringLiteral("#30:24");
    }

    void folderRowFollowsRenameAndLock()
    {
        QFETCH(QStringList, path);
        QFETCH(QString, rid);
        const QString name = path.last();
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(journey.why()));
        // Opens the folders above the last one, so that its row exists to be clicked. With { Media
        // } the condition 0 + 1 < 1 fails at once and nothing is opened; with { Shop, Folders }
        // the body runs once, for Shop.
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            QVERIFY2(journey.clickOnTop(
                         [&] {
                             return Journey::buttonIn(journey.rowShowing(path.at(i), folderPane),
                                 QStringLiteral("folderChildItemsIndicator"));
                         },
                         QStringLiteral("the sub-folders of ") + path.at(i)),
                qPrintable(journey.why()));
        }
        QVERIFY2(
            journey.clickOnTop([&] { return journey.rowShowing(name, folderPane); }, name), qPrintable(journey.why()));
        QVERIFY2(journey.waitLoaded(), qPrintable(journey.why()));
        // The starting point for the lock: unless the row is seen open here, the closed lock
        // awaited later could not be put down to the admin's call.
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, name) == QLatin1String("Item is not locked"); },
                     QStringLiteral("the open lock of ") + name),
            qPrintable(journey.why()));

        const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
        // The peer joins with the session id that also goes into lockRequest, for the lock and for
        // the unlock alike. It stays in scope until the test ends, so the admin is still connected
        // while the row is checked.
        BusPeer admin(journey.server().socketUrl(), session);
        QVERIFY(admin.waitConnected());
        const std::optional<JsonObjectV2> locked
            = admin.call(QStringLiteral("zv.entity.locks.lock"), lockRequest(rid, session));
        QVERIFY(locked);
        // An answer alone does not show that the lock was given, so the server's own records are
        // asked. The answer's text is printed if they hold no lock.
        QVERIFY2(journey.server().records().lockOf(rid), qPrintable(locked->toString()));
        const QString newName = name + QStringLiteral("2");
        // renamedBy returns an empty string when the rename went well and otherwise the text that
        // explains the failure, which is why emptiness is the success here.
        const QString renamed = renamedBy(admin, journey, rid, newName);
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));

        const QString lockedText = QStringLiteral("Item is locked by drumm.admin");
        // Looking the lock up under the new name makes one wait cover both changes: Media2 has to
        // be in the pane and its row has to tell of the lock. The message reads the old and the
        // new row, so a failure shows whether the name or the lock stayed behind.
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, newName) == lockedText; },
                     QStringLiteral("the row of ") + newName + QStringLiteral(" with the closed lock")),
            qPrintable(journey.why() + QStringLiteral("\nthe row of ") + name + QStringLiteral(" tells: ")
                + lockOfRow(journey, name) + QStringLiteral("\nthe row of ") + newName + QStringLiteral(" tells: ")
                + lockOfRow(journey, newName)));
        // No wait here: by the time the new name shows, the old row must be gone, or the rename
        // would have added a row instead of changing one. It also needs rowShowing to tell Media
        // from Media2, which begins with the same letters.
        QVERIFY(!journey.rowShowing(name, folderPane));

        QVERIFY(admin.call(QStringLiteral("zv.entity.locks.unlock"), lockRequest(rid, session)));
        QVERIFY(!journey.server().records().lockOf(rid));
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, newName) == QLatin1String("Item is not locked"); },
                     QStringLiteral("the open lock of ") + newName),
            qPrintable(journey.why() + QStringLiteral("\nthe row tells: ") + lockOfRow(journey, newName)));
    }

    void appBarPathFollowsRename_data()
    {
        // The folders in opened are opened from the top down, and selected is clicked after them.
        // In the second row rid is that of Media while Productfoto's is the opened folder, so a
        // middle part of the path has to change and its end has to stay. Both before and after are
        // compared with the whole text of the path.
        QTest::addColumn<QStringList>("opened");
        QTest::addColumn<QString>("selected"); // empty for none
        QTest::addColumn<QString>("rid");
        QTest::addColumn<bool>("inEditor"); // renamed by the user himself, else by the other session
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::newRow("the selected folder, in the folder editor")
            << QStringList() << QStringLiteral("Media") << QStringLiteral("#30:21") << true
            << QStringLiteral("/ root / Media") << QStringLiteral("/ root / Media2");
        QTest::newRow("a folder above the opened one, by another session")
            << QStringList { QStringLiteral("Media"), QStringLiteral("Productfoto's") } << QString()
            << QStringLiteral("#30:21") << false << QStringLiteral("/ root / Media / Productfoto's")
            << QStringLiteral("/ root / Media2 / Productfoto's");
    }

    void appBarPathFollowsRename()
    {
        QFETCH(QStringList, opened);
        QFETCH(QString, selected);
        QFETCH(QString, rid);
        QFETCH(bool, inEditor);
        QFETCH(QString, before);
        QFETCH(QString, after);
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("drumm")), qPrintable(said(journey)));
        for (const QString& folder : opened)
            QVERIFY2(openChildren(journey, folder), qPrintable(said(journey)));
        if (!selected.isEmpty())
            QVERIFY2(journey.clickOnTop([&] { return journey.rowShowing(selected, folderPane); }, selected),
                qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return shownPath(journey) == before; }, before),
            qPrintable(said(journey) + QStringLiteral("\nthe path reads: ") + shownPath(journey)));

        // The new name is built from the name on the server, so Media becomes Media2, and the
        // after column has to spell out that same result. The record is used without a check: rid
        // must exist in the test data.
        const QString newName
            = journey.server().records().record(rid)->getString(QStringLiteral("name")) + QStringLiteral("2");
        if (inEditor) {
            const char* editorClass = "ZVFolderRecordEditorSlideout";
            QVERIFY2(clickOnTop(
                         journey,
                         [&]() -> QWidget* {
                             QWidget* fab = journey.visibleOfClass("ZVFolderFab");
                             return fab ? fab->findChild<QAbstractButton*>() : nullptr;
                         },
                         QStringLiteral("the folder button")),
                qPrintable(said(journey)));
            // The condition of the wait fills in line as it runs, so the pointer is good only once
            // the wait has succeeded. It also holds out for the lock on the server, so that typing
            // does not begin before the folder is locked for this user.
            QLineEdit* line = nullptr;
            QVERIFY2(journey.waitFor(
                         [&] {
                             QWidget* field = reachableIn(journey.editorOn(editorClass), QStringLiteral("field_name"));
                             line = field ? field->findChild<QLineEdit*>() : nullptr;
                             return line && onTop(line) && journey.server().records().lockOf(rid);
                         },
                         QStringLiteral("the name field of the locked folder")),
                qPrintable(said(journey)));
            QVERIFY2(journey.click(line), qPrintable(said(journey)));
            // Selects the text already in the field, so that typing replaces it. Without this the
            // new name would be added to the old one.
            journey.press(Qt::Key_A, Qt::ControlModifier);
            journey.type(newName);
            QVERIFY2(journey.saveAndClose(editorClass), qPrintable(said(journey)));
            QCOMPARE(journey.server().records().record(rid)->getString(QStringLiteral("name")), newName);
        } else {
            // The peer lives in this block only and is gone before the path is awaited below.
            const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
            BusPeer admin(journey.server().socketUrl(), session);
            QVERIFY(admin.waitConnected());
            const QString renamed = renamedBy(admin, journey, rid, newName);
            QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        }
        QVERIFY2(journey.waitFor([&] { return shownPath(journey) == after; }, after),
            qPrintable(said(journey) + QStringLiteral("\nthe path reads: ") + shownPath(journey)));
    }

    // A folder the user adds by the drawer shows in the folder pane at once, and the footer counts it, at the top
    // level as inside a folder.
    void addedFolderShowsAtOnce_data()
    {
        QTest::addColumn<QStringList>("opened");
        QTest::newRow("at the top level") << QStringList();
        QTest::newRow("in a folder") << QStringList { QStringLiteral("Shop") };
    }

    void addedFolderShowsAtOnce()
    {
        QFETCH(QStringList, opened);
        const QString morvelt = QStringLiteral("#21:0");
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("demo")), qPrintable(said(journey)));
        const RecordDatabase& records = journey.server().records();
        // The root user sees the inactive folders too: every folder of the customer under the listed one.
        QString parent;
        // Walks down the same folders on the server as in the pane, each one found becoming the
        // parent for the next. Name, parent and customer are compared together, because a name by
        // itself may occur in more than one place. With nothing to open, parent stays empty and
        // the top level is counted.
        for (const QString& folder : opened) {
            QVERIFY2(openChildren(journey, folder), qPrintable(said(journey)));
            const std::optional<JsonObjectV2> found
                = records.first(QStringLiteral("Folder"), [&](const JsonObjectV2& record) {
                      return record.getString(QStringLiteral("customer")) == morvelt
                          && RecordDatabase::parentOf(record) == parent
                          && record.getString(QStringLiteral("name")) == folder;
                  });
            QVERIFY(found);
            parent = found->getString(QStringLiteral("@rid"));
        }
        // Counted before the folder is added, and kept as a number: records refers to the server's
        // live data, where the same query would later include the new folder.
        const auto listed = records
                                .records(QStringLiteral("Folder"),
                                    [&](const JsonObjectV2& record) {
                                        return record.getString(QStringLiteral("customer")) == morvelt
                                            && RecordDatabase::parentOf(record) == parent;
                                    })
                                .size();
        auto* status = journey.window().findChild<QWidget*>(QStringLiteral("statusPanel"));
        // Checks the end of the footer and leaves the number of files open. One folder must read "
        // Files, 1 Folder" and two " Files, 2 Folders"; the text before the number keeps 12 from
        // passing for 2.
        const auto counts = [&](qsizetype folders) {
            return journey.visibleText(status).endsWith(
                QStringLiteral(" Files, %1 ").arg(folders) + (folders == 1 ? u"Folder" : u"Folders"));
        };
        const auto reads = [&]() -> QString {
            return QStringLiteral("\nthe footer reads: ") + journey.visibleText(status)
                + QStringLiteral("\nthe folder pane shows:\n") + journey.visibleText(journey.find(folderPane));
        };
        QVERIFY2(journey.waitFor([&] { return counts(listed); }, QStringLiteral("the count of the listed folders")),
            qPrintable(said(journey) + reads()));

        // The second click is tried only after the first succeeded, and its target stays null
        // until the drawer is there, so an "Add folder" elsewhere in the window is not taken for
        // the entry.
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("menuIcon")); }, QStringLiteral("the menu"))
                // Where it is the drawer's only entry, the list of entries shows its text too.
                && clickOnTop(
                    journey, [&] { return appDrawer(journey) ? journey.find(QStringLiteral("Add folder")) : nullptr; },
                    QStringLiteral("Add folder")),
            qPrintable(said(journey)));
        const char* editorClass = "ZVFolderRecordEditorSlideout";
        QLineEdit* line = nullptr;
        // Unlike the rename above, this waits for the field alone: the test has no rid yet by
        // which to look up a lock.
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* field = reachableIn(journey.editorOn(editorClass), QStringLiteral("field_name"));
                         line = field ? field->findChild<QLineEdit*>() : nullptr;
                         return line && onTop(line);
                     },
                     QStringLiteral("the name field")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(line), qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        const QString name = QStringLiteral("Test map 1");
        journey.type(name);
        QVERIFY2(journey.saveAndClose(editorClass), qPrintable(said(journey)));
        // The parent is compared as well as the name, so a folder stored at the wrong level fails
        // here, before the pane is looked at.
        QVERIFY(records.first(QStringLiteral("Folder"), [&](const JsonObjectV2& record) {
            return record.getString(QStringLiteral("name")) == name && RecordDatabase::parentOf(record) == parent;
        }));

        // Row and count have to be right at the same moment. If 4 folders were listed, the footer
        // must now end in " Files, 5 Folders".
        QVERIFY2(journey.waitFor([&] { return journey.rowShowing(name, folderPane) && counts(listed + 1); },
                     QStringLiteral("the row of ") + name + QStringLiteral(" and the count with it")),
            qPrintable(said(journey) + reads()));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the .moc include has to follow it here; without
// it the class has no meta-object code and the program does not link.
QTEST_MAIN(TstJourneyFolderPushes)
#include "tst_journey_folder_pushes.moc"
