// What another session does to a folder shows at once where a user looks at it (the folder pane, the folders of the
// copy panel, the app bar's folder path, an open file or template editor): a Drumm user in the whole client,
// drumm.admin on a bus connection of his own renaming the folder, in one case while he holds its lock.
#include "bus_peer.h"
#include "file_rows.h"
#include "journey.h"

#include "testserver/record_database.h"
#include "widgets/zv_resource_lock_icon.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

using namespace fileRows;

const QString drummCustomer = QStringLiteral("#21:3");
const QString drummAdmin = QStringLiteral("#25:5");
const QString folderPane = QStringLiteral("folderPane");
// What a panel of koppelingen.txt shows in its folder link, its file link, its shop link and its context before a
// rename.
// The fields of koppelingen.txt that link the folder, the file and the shop.
const QStringList linkFields { QStringLiteral("map"), QStringLiteral("bijlage"), QStringLiteral("winkel") };
const QStringList panelBefore { QStringLiteral("Koppelingen/Koffers/Zomer/"),
    QStringLiteral("Koppelingen/handleiding.txt"), QStringLiteral("DNA/winkel-centrum, Morvelt Centrum"),
    QStringLiteral(".../Zomer") };

// What the lock of the folder pane's row of that name tells on hovering; empty while there is no such row.
QString lockOfRow(Journey& journey, const QString& name)
{
    QWidget* row = journey.rowShowing(name, folderPane);
    const auto* lock = row ? row->findChild<ZVResourceLockIcon*>() : nullptr;
    return lock ? lock->toolTip() : QString();
}

JsonObjectV2 lockRequest(const QString& rid, const QString& session)
{
    JsonObjectV2 body;
    body.put(QStringLiteral("customer"), drummCustomer);
    body.put(QStringLiteral("id"), rid);
    body.put(QStringLiteral("klass"), QStringLiteral("Folder"));
    body.put(QStringLiteral("sessionId"), session);
    body.put(QStringLiteral("user"), drummAdmin);
    return body;
}

// The folder saved under the new name by the other session; empty when it went so, else what went wrong.
QString renamedBy(BusPeer& peer, Journey& journey, const QString& rid, const QString& newName)
{
    std::optional<JsonObjectV2> folder = journey.server().records().record(rid);
    if (!folder)
        return QStringLiteral("no folder ") + rid;
    folder->put(QStringLiteral("name"), newName);
    const bool file = folder->getString(QStringLiteral("@class")) == u"File";
    const std::optional<JsonObjectV2> saved = peer.call(
        file ? QStringLiteral("zv.file.persister.save") : QStringLiteral("zv.folder.persister.save"), *folder);
    if (!saved)
        return QStringLiteral("no answer to the save");
    const QString stored = journey.server().records().record(rid)->getString(QStringLiteral("name"));
    return stored == newName ? QString()
                             : QStringLiteral("the server keeps ") + stored + QStringLiteral(": ") + saved->toString();
}

// A folder path on the screen as it reads: "/ root / Media"; the app bar's unless one inside root is named.
QString shownPath(
    Journey& journey, QWidget* root = nullptr, const QString& name = QStringLiteral("fileSystemFolderPath"))
{
    auto* path = (root ? root : &journey.window())->findChild<QWidget*>(name);
    return path && path->isVisible() ? journey.visibleText(path).split(u'\n').join(u' ') : QString();
}

// The copy panel while it is open.
QWidget* copyPanel(Journey& journey)
{
    auto* found = journey.window().findChild<QWidget*>(QStringLiteral("fileCopyToSlideout"));
    return found && found->isVisible() ? found : nullptr;
}

// The client at the size of the screens, the user logged in and in the files application.
bool startAs(Journey& journey, const QString& user)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(user, user) && journey.openApplication(QStringLiteral("Files and folders"));
}

} // namespace

class TstJourneyFolderPushes : public QObject
{
    Q_OBJECT

private slots:
    void folderRowFollowsRenameAndLock_data()
    {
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
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, name) == QLatin1String("Item is not locked"); },
                     QStringLiteral("the open lock of ") + name),
            qPrintable(journey.why()));

        const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
        BusPeer admin(journey.server().socketUrl(), session);
        QVERIFY(admin.waitConnected());
        const std::optional<JsonObjectV2> locked
            = admin.call(QStringLiteral("zv.entity.locks.lock"), lockRequest(rid, session));
        QVERIFY(locked);
        QVERIFY2(journey.server().records().lockOf(rid), qPrintable(locked->toString()));
        const QString newName = name + QStringLiteral("2");
        const QString renamed = renamedBy(admin, journey, rid, newName);
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));

        const QString lockedText = QStringLiteral("Item is locked by drumm.admin");
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, newName) == lockedText; },
                     QStringLiteral("the row of ") + newName + QStringLiteral(" with the closed lock")),
            qPrintable(journey.why() + QStringLiteral("\nthe row of ") + name + QStringLiteral(" tells: ")
                + lockOfRow(journey, name) + QStringLiteral("\nthe row of ") + newName + QStringLiteral(" tells: ")
                + lockOfRow(journey, newName)));
        QVERIFY(!journey.rowShowing(name, folderPane));

        QVERIFY(admin.call(QStringLiteral("zv.entity.locks.unlock"), lockRequest(rid, session)));
        QVERIFY(!journey.server().records().lockOf(rid));
        QVERIFY2(journey.waitFor([&] { return lockOfRow(journey, newName) == QLatin1String("Item is not locked"); },
                     QStringLiteral("the open lock of ") + newName),
            qPrintable(journey.why() + QStringLiteral("\nthe row tells: ") + lockOfRow(journey, newName)));
    }

    // The copy panel browses the top level while the folder pane lists the inside of a folder, so that no other
    // screen watches the top-level folders.
    void copyPanelFollowsRenameAtTheTop()
    {
        Journey journey;
        // The operations of the drawer are the administrator's.
        QVERIFY2(startAs(journey, QStringLiteral("drumm.admin")), qPrintable(said(journey)));
        QVERIFY2(openChildren(journey, QStringLiteral("Media")), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("instructie.txt")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return ticked(journey, QStringLiteral("instructie.txt")); }, QStringLiteral("the tick")),
            qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, QStringLiteral("Move/Copy"), QStringLiteral("Copy to ...")),
            qPrintable(said(journey)));
        const auto panel = [&] {
            auto* found = journey.window().findChild<QWidget*>(QStringLiteral("fileCopyToSlideout"));
            return found && found->isVisible() ? found : nullptr;
        };
        QVERIFY2(clickOnTop(
                     journey, [&] { return reachableIn(panel(), QStringLiteral("parentFolderButton")); },
                     QStringLiteral("back to the top")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return panel() && rowIn(journey, panel(), QStringLiteral("Shop")); },
                     QStringLiteral("the top-level folders in the panel")),
            qPrintable(said(journey)));

        const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
        BusPeer admin(journey.server().socketUrl(), session);
        QVERIFY(admin.waitConnected());
        const QString renamed = renamedBy(admin, journey, QStringLiteral("#30:22"), QStringLiteral("Shop2"));
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        QVERIFY2(journey.waitFor([&] { return panel() && rowIn(journey, panel(), QStringLiteral("Shop2")); },
                     QStringLiteral("the row of Shop2 in the panel")),
            qPrintable(said(journey) + QStringLiteral("\nthe panel shows:\n") + journey.visibleText(panel())));
        QVERIFY(!rowIn(journey, panel(), QStringLiteral("Shop")));
    }

    // The copy panel's Source and Target name the folder the files are in, and follow another session's rename of
    // it while the panel is open.
    void copyPanelPathsFollowRename_data()
    {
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
        const char* editorClass = "ZVFileRecordEditorSlideout";
        QVERIFY2(editFile(journey, QStringLiteral("koppelingen.txt"), editorClass), qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         QWidget* field = reachableIn(journey.editorOn(editorClass), QStringLiteral("field_map"));
                         return field ? reachableIn(field, QStringLiteral("browse")) : nullptr;
                     },
                     QStringLiteral("the browse button of the folder link")),
            qPrintable(said(journey)));
        const auto dialog = [&]() -> QWidget* {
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
        QVERIFY2(journey.waitFor(
                     [&] { return shownPath(journey, dialog(), QStringLiteral("folderSelectPath")) == after; }, after),
            qPrintable(said(journey) + QStringLiteral("\nthe path reads: ")
                + shownPath(journey, dialog(), QStringLiteral("folderSelectPath"))));
    }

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
        const QStringList ownRenamed { QStringLiteral("Koppelingen/Koffers/Zomer2/"), panelBefore.at(1),
            panelBefore.at(2), QStringLiteral(".../Zomer2") };
        // The shop's file lies in the DNA folder, which this session has not opened.
        const QStringList dnaRenamed { panelBefore.at(0), panelBefore.at(1),
            QStringLiteral("DNA2/winkel-centrum, Morvelt Centrum"), panelBefore.at(3) };
        QTest::newRow("the linked folder, the file's own, in the editor")
            << QStringLiteral("ZVFileRecordEditorSlideout") << QString() << QStringList() << QStringLiteral("#30:3002")
            << QStringLiteral("Zomer2") << ownRenamed;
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
        QTest::newRow("the shop's file, once listed, in the information panel")
            << QStringLiteral("ZVFileRecordViewerSlideout") << QStringLiteral("DNA") << QStringList()
            << QStringLiteral("#31:3010") << QStringLiteral("winkel-plein")
            << QStringList { panelBefore.at(0), panelBefore.at(1), QStringLiteral("DNA/winkel-plein, Morvelt Centrum"),
                   panelBefore.at(3) };
        // handleiding.pdf lies in Huisstijl below the root folder Beeldbank; this session has listed neither.
        const QStringList inHuisstijl { QStringLiteral("bijlage"), QStringLiteral("#31:40"),
            QStringLiteral("Beeldbank/Huisstijl/handleiding.pdf") };
        const QStringList huisstijl { QStringLiteral("map"), QStringLiteral("#30:12"),
            QStringLiteral("Beeldbank/Huisstijl/") };
        // filiaal-noord.txt, a shop's file, lies in Filialen below the DNA folder, which this session has not opened.
        const QStringList inFilialen { QStringLiteral("winkel"), QStringLiteral("#31:1500"),
            QStringLiteral("DNA/Filialen/filiaal-noord.txt, Noord") };
        const auto linkReads = [](qsizetype link, const QString& text) {
            QStringList texts = panelBefore;
            texts[link] = text;
            return texts;
        };
        QTest::newRow("the unlisted folder of an unlisted linked file, in the editor")
            << QStringLiteral("ZVFileRecordEditorSlideout") << QString() << inHuisstijl << QStringLiteral("#30:12")
            << QStringLiteral("Huisstijl2") << linkReads(1, QStringLiteral("Beeldbank/Huisstijl2/handleiding.pdf"));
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
        const QByteArray panelClass = panel.toLatin1();
        const bool editor = panel == u"ZVFileRecordEditorSlideout";
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("demo")), qPrintable(said(journey)));
        QStringList before = panelBefore;
        if (!relinked.isEmpty()) {
            JsonObjectV2 link;
            link.put(relinked.at(0), relinked.at(1));
            journey.server().records().amend(QStringLiteral("#31:3003"), link);
            before[linkFields.indexOf(relinked.at(0))] = relinked.at(2);
        }
        if (!listedFirst.isEmpty()) {
            QVERIFY2(journey.clickOnTop([&] { return journey.rowShowing(listedFirst, folderPane); }, listedFirst),
                qPrintable(said(journey)));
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
            journey.press(Qt::Key_End);
            journey.type(QStringLiteral(".bak"));
            QCOMPARE(name()->text(), typed);
        }

        const QString session = journey.server().openSession(QStringLiteral("demo"));
        BusPeer other(journey.server().socketUrl(), session);
        QVERIFY(other.waitConnected());
        const QString renamed = renamedBy(other, journey, rid, newName);
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        QVERIFY2(
            journey.waitFor([&] { return shown() == after; }, after.join(u'|')), qPrintable(said(journey) + reads()));
        if (editor) {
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
        QCOMPARE(name()->text(), typed);

        const QString session = journey.server().openSession(QStringLiteral("demo"));
        BusPeer other(journey.server().socketUrl(), session);
        QVERIFY(other.waitConnected());
        const QString renamed = renamedBy(other, journey, QStringLiteral("#30:9"), QStringLiteral("Winkel"));
        QVERIFY2(renamed.isEmpty(), qPrintable(renamed));
        QVERIFY2(journey.waitFor([&] { return context() == u"/Winkel"; }, QStringLiteral("the context /Winkel")),
            qPrintable(said(journey) + QStringLiteral("\nthe context reads: ") + context()));
        QVERIFY2(name(), "the name field after the rename");
        QCOMPARE(name()->text(), typed);
    }

    void appBarPathFollowsRename_data()
    {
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
            journey.press(Qt::Key_A, Qt::ControlModifier);
            journey.type(newName);
            QVERIFY2(journey.saveAndClose(editorClass), qPrintable(said(journey)));
            QCOMPARE(journey.server().records().record(rid)->getString(QStringLiteral("name")), newName);
        } else {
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
        const auto listed = records
                                .records(QStringLiteral("Folder"),
                                    [&](const JsonObjectV2& record) {
                                        return record.getString(QStringLiteral("customer")) == morvelt
                                            && RecordDatabase::parentOf(record) == parent;
                                    })
                                .size();
        auto* status = journey.window().findChild<QWidget*>(QStringLiteral("statusPanel"));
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

        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("menuIcon")); }, QStringLiteral("the menu"))
                // Where it is the drawer's only entry, the list of entries shows its text too.
                && clickOnTop(
                    journey, [&] { return appDrawer(journey) ? journey.find(QStringLiteral("Add folder")) : nullptr; },
                    QStringLiteral("Add folder")),
            qPrintable(said(journey)));
        const char* editorClass = "ZVFolderRecordEditorSlideout";
        QLineEdit* line = nullptr;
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
        QVERIFY(records.first(QStringLiteral("Folder"), [&](const JsonObjectV2& record) {
            return record.getString(QStringLiteral("name")) == name && RecordDatabase::parentOf(record) == parent;
        }));

        QVERIFY2(journey.waitFor([&] { return journey.rowShowing(name, folderPane) && counts(listed + 1); },
                     QStringLiteral("the row of ") + name + QStringLiteral(" and the count with it")),
            qPrintable(said(journey) + reads()));
    }
};

QTEST_MAIN(TstJourneyFolderPushes)
#include "tst_journey_folder_pushes.moc"
