// Every editor gives back the locks it took however it closes: Save, Cancel, its tab closed, a logout, a lost
// connection. The same record is edited again at once, and the server holds no lock of the earlier edit.
#include "journey.h"

#include <pkg_widgets/input/zv_check_box.h>

#include <QAbstractButton>
#include <QTest>

#include <algorithm>

namespace {

const QString filePane = QStringLiteral("filePane");

bool lockedOnServer(Journey& journey, const QString& rid)
{
    return journey.server().records().lockOf(rid).has_value();
}

// Why a step failed, with what the popups over the window show.
QString said(const Journey& journey)
{
    return journey.why() + QStringLiteral("\npopups: ") + journey.popupTexts().join(QStringLiteral("\n---\n"));
}

bool toldLocked(const Journey& journey)
{
    return journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("locked"));
}

// The check box of the file's row clicked, once the row is there.
bool toggle(Journey& journey, const QString& name)
{
    return journey.clickOnTop(
        [&] { return Journey::buttonIn(journey.rowShowing(name, filePane), QStringLiteral("rowCheckBox")); },
        QStringLiteral("the check box of ") + name);
}

bool openFolders(Journey& journey, const QStringList& path)
{
    if (!journey.openApplication(QStringLiteral("Files and folders")))
        return false;
    for (qsizetype i = 0; i + 1 < path.size(); ++i) {
        if (!journey.clickOnTop(
                [&] {
                    return Journey::buttonIn(
                        journey.rowShowing(path.at(i)), QStringLiteral("folderChildItemsIndicator"));
                },
                QStringLiteral("the sub-folders of ") + path.at(i)))
            return false;
    }
    return journey.clickOnTop([&] { return journey.find(path.last()); }, path.last()) && journey.waitLoaded();
}


// A record that a demo user edits, where the list shows it, and the editor it opens.
struct Edited
{
    QString user;
    // "Files and folders" with the folder path, or a sub-entry of "Management" with an empty path.
    QString entry;
    QStringList path;
    QString name;
    QString rid;
    QString editor;
};

// A file of Torvin's shop, in his own file editor.
Edited torvinsPoster()
{
    return { QStringLiteral("torvin"), QStringLiteral("Files and folders"),
        { QStringLiteral("Shop"), QStringLiteral("Posters") }, QStringLiteral("affiche.pdf"), QStringLiteral("#31:2"),
        QStringLiteral("ZVFileRecordEditorSlideout") };
}

QString listOf(const Edited& edited)
{
    return edited.path.isEmpty() ? QStringLiteral("recordList") : filePane;
}

bool openList(Journey& journey, const Edited& edited)
{
    if (edited.path.isEmpty())
        return journey.openApplication(QStringLiteral("Management"), edited.entry);
    return openFolders(journey, edited.path);
}

bool edit(Journey& journey, const Edited& edited)
{
    const QByteArray editorClass = edited.editor.toLatin1();
    return journey.editRecord(edited.name, edited.rid, editorClass.constData(), listOf(edited));
}

// The client started in a window of the size of the screens and the user logged in.
bool startAs(Journey& journey, const QString& user)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(user, user);
}

// The same, and the record edited from its list.
bool startEditing(Journey& journey, const Edited& edited)
{
    return startAs(journey, edited.user) && openList(journey, edited) && edit(journey, edited);
}

// The close button of the newest tab, the one that the last application opened in.
QWidget* newestTabClose(Journey& journey)
{
    QWidget* newest = nullptr;
    for (QWidget* close : journey.window().findChildren<QWidget*>(QStringLiteral("closeTab"))) {
        if (close->isVisible())
            newest = close;
    }
    return newest;
}

// The editor closed by its Save or Cancel button or by closing its tab; waits until it is gone.
bool closeEditor(Journey& journey, const QString& editor, const QString& close)
{
    const QByteArray editorClass = editor.toLatin1();
    const auto open = [&] { return journey.editorOn(editorClass.constData()); };
    return journey.clickOnTop(
               [&]() -> QWidget* {
                   if (close == QLatin1String("closeTab"))
                       return newestTabClose(journey);
                   return open() ? Journey::buttonIn(open(), close) : nullptr;
               },
               close)
        && journey.waitFor([&] { return !open(); }, QStringLiteral("the editor to close"));
}

} // namespace

Q_DECLARE_METATYPE(Edited)

class TstJourneyLockRelease : public QObject
{
    Q_OBJECT

private slots:
    // Three files edited together and closed by Save or Cancel, then one of them alone at once: the batch gave
    // back all three locks, and the list still shows the three selected, as the user left them.
    void batchThenOneAgain_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("Save") << QStringLiteral("saveButton");
        QTest::newRow("Cancel") << QStringLiteral("cancelButton");
    }

    void batchThenOneAgain()
    {
        QFETCH(QString, close);
        const QStringList names { QStringLiteral("affiche.pdf"), QStringLiteral("inlegvel.pdf"),
            QStringLiteral("kalender.pdf") };
        const QStringList rids { QStringLiteral("#31:2"), QStringLiteral("#31:1002"), QStringLiteral("#31:200") };
        Journey journey;
        QVERIFY2(startAs(journey, QStringLiteral("torvin"))
                && openFolders(journey, { QStringLiteral("Shop"), QStringLiteral("Posters") }),
            qPrintable(said(journey)));
        for (qsizetype i = 0; i < names.size(); ++i) {
            QVERIFY2(toggle(journey, names.at(i)), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor(
                         [&] { return journey.showsSelected(int(i) + 1); }, QStringLiteral("%1 Selected").arg(i + 1)),
                qPrintable(said(journey)));
        }
        QVERIFY2(journey.clickOnTop([&] { return journey.editButton(); }, QStringLiteral("the Edit button")),
            qPrintable(said(journey)));
        const auto editor = [&] { return journey.visibleOfClass("ZVBatchRecordEditorSlideout"); };
        QVERIFY2(journey.waitFor(
                     [&] {
                         return editor() && std::all_of(rids.cbegin(), rids.cend(), [&](const QString& rid) {
                             return lockedOnServer(journey, rid);
                         });
                     },
                     QStringLiteral("the batch editor and its locks")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitLoaded(), qPrintable(said(journey)));

        if (close == QLatin1String("saveButton")) {
            // Save asks for a field and a validated value: "Active", ticked as every file already is.
            // The field choice takes a click once the common fields are known: it shows the hand then.
            const auto fieldChoice = [&]() -> QWidget* {
                QWidget* field = editor() ? editor()->findChild<QWidget*>(QStringLiteral("fieldDropdown")) : nullptr;
                return field && field->cursor().shape() == Qt::PointingHandCursor ? field : nullptr;
            };
            QVERIFY2(journey.clickOnTop(fieldChoice, QStringLiteral("the field choice")), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor(
                         [&] {
                             auto* menu = journey.window().findChild<QWidget*>(QStringLiteral("zvDropdownMenu"));
                             return menu && menu->isVisible();
                         },
                         QStringLiteral("the fields")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_End);
            journey.press(Qt::Key_Return);
            QVERIFY2(journey.waitFor(
                         [&] {
                             auto* field
                                 = editor() ? editor()->findChild<QWidget*>(QStringLiteral("fieldDropdown")) : nullptr;
                             return field && journey.visibleText(field) == QLatin1String("Active");
                         },
                         QStringLiteral("the field Active")),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor(
                         [&] {
                             auto* form
                                 = editor() ? editor()->findChild<QWidget*>(QStringLiteral("uniformForm")) : nullptr;
                             auto* box = form ? form->findChild<ZVCheckBox*>() : nullptr;
                             return box && box->isVisible() && box->value();
                         },
                         QStringLiteral("the uniform value ticked")),
                qPrintable(said(journey)));
            QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(said(journey)));
            QVERIFY2(
                journey.waitFor(
                    [&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(QStringLiteral("Validated")); },
                    QStringLiteral("Validated")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message to go")),
                qPrintable(said(journey)));
        }
        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* { return editor() ? Journey::buttonIn(editor(), close) : nullptr; }, close),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !editor(); }, QStringLiteral("the batch editor to close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return std::none_of(rids.cbegin(), rids.cend(),
                             [&](const QString& rid) { return lockedOnServer(journey, rid); });
                     },
                     QStringLiteral("the locks' release")),
            qPrintable(said(journey)));

        // The selection is as the user left it: the other two are taken out, and the first is edited alone.
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(3); }, QStringLiteral("3 Selected")),
            qPrintable(said(journey)));
        QVERIFY2(toggle(journey, names.at(1)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 Selected")),
            qPrintable(said(journey)));
        QVERIFY2(toggle(journey, names.at(2)), qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(journey.editRecord(names.first(), rids.first(), "ZVFileRecordEditorSlideout", filePane),
            qPrintable(said(journey)));
        QVERIFY2(!toldLocked(journey), qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
        QVERIFY(!lockedOnServer(journey, rids.at(1)));
        QVERIFY(!lockedOnServer(journey, rids.at(2)));
    }

    // The imposition editor in its tab and the administration's record editors, edited twice in a row.
    void editTwiceInARow_data()
    {
        QTest::addColumn<Edited>("edited");
        QTest::addColumn<QString>("close");
        const QList<std::pair<const char*, Edited>> editors {
            { "imposition",
                { QStringLiteral("demo"), QStringLiteral("Files and folders"),
                    { QStringLiteral("Beeldbank"), QStringLiteral("Impositie") }, QStringLiteral("Visitekaartjes"),
                    QStringLiteral("#31:3409"), QStringLiteral("ZVFileRecordEditorImpositionApp") } },
            { "user",
                { QStringLiteral("demo"), QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
                    QStringLiteral("#25:1901"), QStringLiteral("ZVUserRecordEditorSlideout") } },
            { "metadata definition",
                { QStringLiteral("demo"), QStringLiteral("Metadata-definitions"), {}, QStringLiteral("afdeling"),
                    QStringLiteral("#33:1301"), QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout") } },
            { "customer",
                { QStringLiteral("demo"), QStringLiteral("Customers"), {}, QStringLiteral("Torvin"),
                    QStringLiteral("#21:1"), QStringLiteral("ZVCustomerRecordEditorSlideout") } },
        };
        for (const auto& [kind, edited] : editors) {
            for (const QString& close :
                { QStringLiteral("saveButton"), QStringLiteral("cancelButton"), QStringLiteral("closeTab") })
                QTest::addRow("%s, %s", kind, qPrintable(close)) << edited << close;
        }
    }

    void editTwiceInARow()
    {
        QFETCH(Edited, edited);
        QFETCH(QString, close);
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));

        QVERIFY2(closeEditor(journey, edited.editor, close), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); }, QStringLiteral("the release")),
            qPrintable(said(journey)));
        // What the save told is read and put away.
        while (!journey.popups().isEmpty()) {
            const qsizetype open = journey.popups().size();
            journey.press(Qt::Key_Escape);
            QVERIFY2(
                journey.waitFor([&] { return journey.popups().size() < open; }, QStringLiteral("the message to go")),
                qPrintable(said(journey)));
        }
        // A closed tab took the list with it when the editor was a panel over the list.
        if (!journey.shows(listOf(edited)))
            QVERIFY2(openList(journey, edited), qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(edit(journey, edited), qPrintable(said(journey)));
        QVERIFY2(!toldLocked(journey), qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
    }

    // The session ends by a logout with an editor open; logged in again, the user edits the same file at once, and
    // the server holds no lock of the earlier session. Or the connection goes while the editor is open and the user
    // closes it meanwhile: once the connection is back the server hears the release, and the file is edited again.
    // Or the user logs out while the connection is away, so the server never hears of it: logged in again once the
    // connection is back, he edits the file all the same, and only the new session holds its lock.
    void sessionRoadWithEditorOpen_data()
    {
        QTest::addColumn<bool>("connectionLost");
        QTest::addColumn<bool>("logout");
        QTest::newRow("logout") << false << true;
        QTest::newRow("connection lost, Cancel") << true << false;
        QTest::newRow("connection lost, logout") << true << true;
    }

    void sessionRoadWithEditorOpen()
    {
        QFETCH(bool, connectionLost);
        QFETCH(bool, logout);
        const Edited edited = torvinsPoster();
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        const QString earlier = journey.server().records().lockOf(edited.rid)->sessionId;

        if (connectionLost) {
            journey.loseConnection();
            QVERIFY2(journey.waitFor(
                         [&] {
                             return journey.shows(
                                 QStringLiteral("The connection to the server is lost. Reconnecting…"));
                         },
                         QStringLiteral("the banner")),
                qPrintable(said(journey)));
        }
        if (logout) {
            QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(said(journey)));
            QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
            // Unheard while the connection is away: the server still has the session and its lock.
            QCOMPARE(journey.server().isSession(earlier), connectionLost);
            QCOMPARE(lockedOnServer(journey, edited.rid), connectionLost);
            if (connectionLost)
                QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
            QVERIFY2(journey.logIn(edited.user, edited.user), qPrintable(said(journey)));
            QVERIFY2(openList(journey, edited), qPrintable(said(journey)));
        } else {
            QVERIFY2(closeEditor(journey, edited.editor, QStringLiteral("cancelButton")), qPrintable(said(journey)));
            QVERIFY(lockedOnServer(journey, edited.rid));
            QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); },
                         QStringLiteral("the release once the connection is back"), 60000),
                qPrintable(said(journey)));
            QVERIFY(journey.server().isSession(earlier));
        }
        journey.forgetPopups();
        QVERIFY2(edit(journey, edited), qPrintable(said(journey)));
        QVERIFY2(!toldLocked(journey), qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
        QVERIFY(logout != (journey.server().records().lockOf(edited.rid)->sessionId == earlier));
        QCOMPARE(journey.server().isSession(earlier), !logout);
    }

    // A logout that the server could not hear while the connection was away reaches it at the next login, whoever
    // logs in: the earlier session ends, and its lock goes.
    void unheardLogoutReachesTheServerAtTheNextLogin()
    {
        const Edited edited = torvinsPoster();
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        const QString earlier = journey.server().records().lockOf(edited.rid)->sessionId;
        journey.loseConnection();
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(said(journey)));
        QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        QVERIFY(journey.server().isSession(earlier));

        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return !journey.server().isSession(earlier) && !lockedOnServer(journey, edited.rid); },
                     QStringLiteral("the earlier session to end")),
            qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyLockRelease)
#include "tst_journey_lock_release.moc"
