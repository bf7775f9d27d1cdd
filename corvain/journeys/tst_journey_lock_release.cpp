// Every editor gives back the locks it took however it closes: Save, Cancel, its tab closed, a logout, a lost
// connection, a switch to another customer. The same record is edited again at once, and the server holds no lock of
// the earlier edit. Unsaved edits are not closed without a question.
#include "journey.h"

#include <pkg_widgets/input/zv_check_box.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <tuple>

namespace {

const QString filePane = QStringLiteral("filePane");

bool lockedOnServer(Journey& journey, const QString& rid)
{
    return journey.server().records().lockOf(rid).has_value();
}

bool allLocked(Journey& journey, const QStringList& rids, bool locked)
{
    return std::all_of(
        rids.cbegin(), rids.cend(), [&](const QString& rid) { return lockedOnServer(journey, rid) == locked; });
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

// The editor's name field, while it shows that name.
QLineEdit* nameField(Journey& journey, const Edited& edited, const QString& name)
{
    QWidget* editor = journey.editorOn(edited.editor.toLatin1().constData());
    if (!editor)
        return nullptr;
    for (auto* field : editor->findChildren<QLineEdit*>()) {
        if (field->isVisible() && field->text() == name)
            return field;
    }
    return nullptr;
}

// The name typed over, as the user does: a click in the field, all of it chosen, the new name. The field is taken
// once it has stayed in place for a turn of the event loop: the form is built again when the record's folder is
// known, and what was typed into the earlier form would go with it.
bool typeName(Journey& journey, const Edited& edited, const QString& from, const QString& to)
{
    QPointer<QLineEdit> seen;
    const auto settled = [&] {
        QLineEdit* now = nameField(journey, edited, from);
        const bool stayed = now && now == seen && Journey::isOnTop(now);
        seen = now;
        return stayed;
    };
    if (!journey.waitFor(settled, QStringLiteral("the name ") + from) || !journey.click(seen))
        return false;
    journey.press(Qt::Key_A, Qt::ControlModifier);
    journey.type(to);
    return journey.waitFor([&] { return nameField(journey, edited, to) != nullptr; }, QStringLiteral("the new name"));
}

// An edit in one of the panels that open over a list: where the list is, the field typed over and what the question
// about unsaved changes calls the record.
struct PanelEdit
{
    QString user;
    QString application;
    // The entry under it in the drawer; empty for none.
    QString entry;
    // A control of the list clicked before the record shows; empty for none.
    QString filter;
    QString name;
    QString rid;
    QString editor;
    // The application's operation that opens the editor; its Edit button when empty.
    QString operation;
    // The field typed over, or else the editor's button pressed.
    QString field;
    QString typed;
    QString button;
    QString named;
    // A second record ticked beside the first, for the panels that change several at once; empty for none.
    QString alsoName {};
    QString alsoRid {};
};

QStringList ridsOf(const PanelEdit& edit)
{
    return edit.alsoRid.isEmpty() ? QStringList { edit.rid } : QStringList { edit.rid, edit.alsoRid };
}

// The record alone selected (with the second one ticked beside it, when there is one) and the editor opened on it,
// the locks taken.
bool openPanel(Journey& journey, const PanelEdit& edit)
{
    const QByteArray editorClass = edit.editor.toLatin1();
    if (edit.operation.isEmpty())
        return journey.editRecord(edit.name, edit.rid, editorClass.constData());
    const int selected = edit.alsoName.isEmpty() ? 1 : 2;
    return journey.clickOnTop(
               [&]() -> QWidget* {
                   QWidget* row = journey.rowShowing(edit.name);
                   return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
               },
               edit.name)
        && journey.waitFor([&] { return journey.showsSelected(1, true); }, QStringLiteral("1 Selected"))
        && (edit.alsoName.isEmpty()
            || journey.clickOnTop(
                [&] { return Journey::buttonIn(journey.rowShowing(edit.alsoName), QStringLiteral("rowCheckBox")); },
                QStringLiteral("the check box of ") + edit.alsoName))
        && journey.waitFor(
            [&] { return journey.showsSelected(selected, selected == 1); }, QStringLiteral("%1 Selected").arg(selected))
        && journey.runOperation(edit.operation)
        && journey.waitFor([&] { return journey.editorOn(editorClass.constData()) != nullptr; }, edit.editor)
        && journey.waitLoaded()
        && journey.waitFor([&] { return allLocked(journey, ridsOf(edit), true); }, QStringLiteral("the locks"));
}

// The text input of the editor's field, once it has stayed in place for a turn of the event loop: a form that is
// built again would take what was typed with it.
QWidget* settledInput(Journey& journey, const PanelEdit& edit)
{
    QPointer<QWidget> seen;
    const auto input = [&]() -> QWidget* {
        QWidget* editor = journey.editorOn(edit.editor.toLatin1().constData());
        auto* row = editor ? editor->findChild<QWidget*>(QStringLiteral("field_") + edit.field) : nullptr;
        if (!row)
            return nullptr;
        if (auto* line = row->findChild<QLineEdit*>(); line && line->isVisible())
            return line;
        auto* text = row->findChild<QPlainTextEdit*>();
        return text && text->isVisible() ? text : nullptr;
    };
    const auto settled = [&] {
        QWidget* now = input();
        const bool stayed = now && now == seen && Journey::isOnTop(now);
        seen = now;
        return stayed;
    };
    return journey.waitFor(settled, QStringLiteral("the field ") + edit.field) ? seen.data() : nullptr;
}

QString inputText(const QWidget* input)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(input))
        return line->text();
    const auto* text = qobject_cast<const QPlainTextEdit*>(input);
    return text ? text->toPlainText() : QString();
}

// Three posters of Torvin's shop, edited together.
const QStringList posterNames { QStringLiteral("affiche.pdf"), QStringLiteral("inlegvel.pdf"),
    QStringLiteral("kalender.pdf") };
const QStringList posterRids { QStringLiteral("#31:2"), QStringLiteral("#31:1002"), QStringLiteral("#31:200") };

QWidget* batchEditor(const Journey& journey)
{
    return journey.visibleOfClass("ZVBatchRecordEditorSlideout");
}

// Torvin logged in, the three posters ticked in their folder and edited: the batch editor and their locks.
bool editPostersTogether(Journey& journey)
{
    if (!startAs(journey, QStringLiteral("torvin"))
        || !openFolders(journey, { QStringLiteral("Shop"), QStringLiteral("Posters") }))
        return false;
    for (qsizetype i = 0; i < posterNames.size(); ++i) {
        if (!toggle(journey, posterNames.at(i))
            || !journey.waitFor(
                [&] { return journey.showsSelected(int(i) + 1); }, QStringLiteral("%1 Selected").arg(i + 1)))
            return false;
    }
    return journey.clickOnTop([&] { return journey.editButton(); }, QStringLiteral("the Edit button"))
        && journey.waitFor([&] { return batchEditor(journey) && allLocked(journey, posterRids, true); },
            QStringLiteral("the batch editor and its locks"))
        && journey.waitLoaded();
}

// The batch editor's field "Active" chosen, the last one offered, its value ticked as every file already is. The
// field choice takes a click once the common fields are known: it shows the hand then.
bool chooseActive(Journey& journey)
{
    const auto inEditor = [&](const QString& name) -> QWidget* {
        QWidget* editor = batchEditor(journey);
        return editor ? editor->findChild<QWidget*>(name) : nullptr;
    };
    const auto fieldChoice = [&]() -> QWidget* {
        QWidget* field = inEditor(QStringLiteral("fieldDropdown"));
        return field && field->cursor().shape() == Qt::PointingHandCursor ? field : nullptr;
    };
    if (!journey.clickOnTop(fieldChoice, QStringLiteral("the field choice"))
        || !journey.waitFor(
            [&] {
                auto* menu = journey.window().findChild<QWidget*>(QStringLiteral("zvDropdownMenu"));
                return menu && menu->isVisible();
            },
            QStringLiteral("the fields")))
        return false;
    journey.press(Qt::Key_End);
    journey.press(Qt::Key_Return);
    return journey.waitFor(
               [&] {
                   QWidget* field = inEditor(QStringLiteral("fieldDropdown"));
                   return field && journey.visibleText(field) == QLatin1String("Active");
               },
               QStringLiteral("the field Active"))
        && journey.waitFor(
            [&] {
                QWidget* form = inEditor(QStringLiteral("uniformForm"));
                auto* box = form ? form->findChild<ZVCheckBox*>() : nullptr;
                return box && box->isVisible() && box->value();
            },
            QStringLiteral("the uniform value ticked"));
}

} // namespace

Q_DECLARE_METATYPE(Edited)
Q_DECLARE_METATYPE(PanelEdit)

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
        const QStringList& names = posterNames;
        const QStringList& rids = posterRids;
        Journey journey;
        QVERIFY2(editPostersTogether(journey), qPrintable(said(journey)));
        const auto editor = [&] { return batchEditor(journey); };

        if (close == QLatin1String("saveButton")) {
            // Save asks for a field and a validated value.
            QVERIFY2(chooseActive(journey), qPrintable(said(journey)));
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

    // The three files edited together with a field chosen, and their tab's cross pressed: the question names the batch
    // edit as its caption does. No keeps the editor and the three locks; Yes closes it and gives them back, with
    // nothing stored.
    void unsavedBatchEditAskedBeforeTabClose_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("No") << false;
        QTest::newRow("Yes") << true;
    }

    void unsavedBatchEditAskedBeforeTabClose()
    {
        QFETCH(bool, yes);
        Journey journey;
        QVERIFY2(editPostersTogether(journey) && chooseActive(journey), qPrintable(said(journey)));
        QStringList stored;
        for (const QString& rid : posterRids)
            stored << journey.server().records().record(rid)->toString();
        journey.forgetPopups();
        QVERIFY2(journey.clickOnTop([&] { return newestTabClose(journey); }, QStringLiteral("the tab's cross")),
            qPrintable(said(journey)));
        const QString question = QStringLiteral("Close without saving your changes (Batch edit)?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);

        QVERIFY2(journey.click(yes ? QStringLiteral("yes") : QStringLiteral("no")), qPrintable(said(journey)));
        if (yes) {
            QVERIFY2(journey.waitFor([&] { return !batchEditor(journey) && allLocked(journey, posterRids, false); },
                         QStringLiteral("the editor to close and its locks' release")),
                qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                qPrintable(said(journey)));
            QVERIFY(batchEditor(journey));
            QVERIFY(allLocked(journey, posterRids, true));
        }
        for (qsizetype i = 0; i < posterRids.size(); ++i)
            QCOMPARE(journey.server().records().record(posterRids.at(i))->toString(), stored.at(i));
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

    // The editors that open over a list, an edit in each and their tab's cross pressed: the question names the record
    // edited, or the records that a panel changes together. No keeps the edit and the locks; Yes closes the editor
    // without storing anything and gives the locks back. Opened and left as it was, an editor goes at once.
    void unsavedPanelEditAskedBeforeTabClose_data()
    {
        QTest::addColumn<PanelEdit>("edit");
        QTest::addColumn<QString>("answer");
        const QString demo = QStringLiteral("demo");
        const QString management = QStringLiteral("Management");
        const QString name = QStringLiteral("name");
        const QList<std::pair<const char*, PanelEdit>> edits {
            { "user",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
                    QStringLiteral("#25:1901"), QStringLiteral("ZVUserRecordEditorSlideout"), {}, name,
                    QStringLiteral("Lotte de Wit"), {}, QStringLiteral("User 'Lotte Bakker'") } },
            { "user group",
                { demo, management, QStringLiteral("User-groups"), {}, QStringLiteral("Beeldbank"),
                    QStringLiteral("#27:2"), QStringLiteral("ZVUserGroupRecordEditorSlideout"), {}, name,
                    QStringLiteral("Fotobank"), {}, QStringLiteral("User-group 'Beeldbank'") } },
            { "customer",
                { demo, management, QStringLiteral("Customers"), {}, QStringLiteral("Torvin"), QStringLiteral("#21:1"),
                    QStringLiteral("ZVCustomerRecordEditorSlideout"), {}, name, QStringLiteral("Torvin BV"), {},
                    QStringLiteral("Customer 'Torvin'") } },
            { "metadata definition",
                { demo, management, QStringLiteral("Metadata-definitions"), {}, QStringLiteral("afdeling"),
                    QStringLiteral("#33:1301"), QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout"), {}, name,
                    QStringLiteral("afdelingen"), {}, QStringLiteral("Metadata-definition 'afdeling'") } },
            { "import definition",
                { demo, management, QStringLiteral("Import definitions"), {}, QStringLiteral("Tarieven"),
                    QStringLiteral("#34:20"), QStringLiteral("ZVImportDefinitionRecordEditorSlideout"), {}, name,
                    QStringLiteral("Tarieven 2027"), {}, QStringLiteral("Import definition 'Tarieven'") } },
            { "order",
                { QStringLiteral("torvin"), QStringLiteral("Webshop orders"), {}, QStringLiteral("processedFilter"),
                    QStringLiteral("TV000042"), QStringLiteral("#35:3700"),
                    QStringLiteral("ZVShopOrderRecordEditorSlideout"), {}, QStringLiteral("address"),
                    QStringLiteral("Torvin Oost"), {}, QStringLiteral("Order 'TV000042'") } },
            { "user-group connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
                    QStringLiteral("#25:1901"), QStringLiteral("ZVUserGroupConnectorSlideout"),
                    QStringLiteral("User-groups"), {}, {}, QStringLiteral("removeAll"),
                    QStringLiteral("User-groups of 'Lotte Bakker'") } },
            { "batch user-group connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("editor.twee"),
                    QStringLiteral("#25:2800"), QStringLiteral("ZVBatchUserGroupConnectorSlideout"),
                    QStringLiteral("User-groups"), {}, {}, QStringLiteral("addAll"),
                    QStringLiteral("User-groups of 2 records"), QStringLiteral("editor.zeven"),
                    QStringLiteral("#25:2801") } },
            { "batch metadata connector",
                { demo, management, QStringLiteral("Users"), {}, QStringLiteral("editor.twee"),
                    QStringLiteral("#25:2800"), QStringLiteral("ZVBatchMetadataConnectorSlideout"),
                    QStringLiteral("Metadata"), {}, {}, QStringLiteral("addAll"),
                    QStringLiteral("Metadata-definitions of 2 records"), QStringLiteral("editor.zeven"),
                    QStringLiteral("#25:2801") } },
        };
        for (const auto& [kind, edit] : edits) {
            QTest::addRow("%s, No", kind) << edit << QStringLiteral("no");
            QTest::addRow("%s, Yes", kind) << edit << QStringLiteral("yes");
            QTest::addRow("%s, untouched", kind) << edit << QString();
        }
    }

    void unsavedPanelEditAskedBeforeTabClose()
    {
        QFETCH(PanelEdit, edit);
        QFETCH(QString, answer);
        Journey journey;
        QVERIFY2(startAs(journey, edit.user) && journey.openApplication(edit.application, edit.entry),
            qPrintable(said(journey)));
        if (!edit.filter.isEmpty())
            QVERIFY2(journey.clickInApplication(edit.filter), qPrintable(said(journey)));
        QVERIFY2(openPanel(journey, edit), qPrintable(said(journey)));
        const QStringList rids = ridsOf(edit);
        const auto records = [&] {
            QStringList texts;
            for (const QString& rid : rids)
                texts << journey.server().records().record(rid)->toString();
            return texts;
        };
        const QStringList stored = records();

        const auto editorOpen = [&] { return journey.editorOn(edit.editor.toLatin1().constData()) != nullptr; };
        QPointer<QWidget> input = edit.field.isEmpty() ? nullptr : settledInput(journey, edit);
        QVERIFY2(input || edit.field.isEmpty(), qPrintable(said(journey)));
        if (!answer.isEmpty() && input) {
            QVERIFY2(journey.click(input), qPrintable(said(journey)));
            journey.press(Qt::Key_A, Qt::ControlModifier);
            journey.type(edit.typed);
            QCOMPARE(inputText(input), edit.typed);
        } else if (!answer.isEmpty()) {
            QVERIFY2(journey.clickOnTop(
                         [&]() -> QWidget* {
                             QWidget* button = editorOpen()
                                 ? Journey::buttonIn(journey.editorOn(edit.editor.toLatin1().constData()), edit.button)
                                 : nullptr;
                             return button && button->isEnabled() ? button : nullptr;
                         },
                         edit.button),
                qPrintable(said(journey)));
        }
        // What the pressed button made of the panel, to be found again after a No.
        const QString shown
            = editorOpen() ? journey.visibleText(journey.editorOn(edit.editor.toLatin1().constData())) : QString();
        journey.forgetPopups();
        QVERIFY2(journey.clickOnTop([&] { return newestTabClose(journey); }, QStringLiteral("the tab's cross")),
            qPrintable(said(journey)));
        const auto closesAndReleases = [&] {
            return journey.waitFor([&] { return !editorOpen(); }, QStringLiteral("the editor to close"))
                && journey.waitFor([&] { return allLocked(journey, rids, false); }, QStringLiteral("the release"));
        };
        if (answer.isEmpty()) {
            QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
            QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")),
                qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
            QCOMPARE(records(), stored);
            return;
        }
        const QString question
            = QStringLiteral("Close without saving your changes (") + edit.named + QStringLiteral(")?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);

        QVERIFY2(journey.click(answer), qPrintable(said(journey)));
        if (answer == QLatin1String("yes")) {
            QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                qPrintable(said(journey)));
            QVERIFY(editorOpen());
            if (!edit.field.isEmpty()) {
                QVERIFY(input);
                QCOMPARE(inputText(input), edit.typed);
            } else {
                QCOMPARE(journey.visibleText(journey.editorOn(edit.editor.toLatin1().constData())), shown);
            }
            QVERIFY(allLocked(journey, rids, true));
        }
        QCOMPARE(records(), stored);
    }

    // The maker's user edits a record of his own customer and chooses another customer in the app bar, which takes
    // the whole desktop away. With unsaved changes he is asked first, as for a logout: No keeps the customer shown
    // in the select, the edit and its lock; Yes gives the edit up, and the other customer's desktop comes with the
    // lock given back. Nothing is stored either way. An editor left as it opened goes without a question.
    void unsavedEditAskedBeforeCustomerSwitch_data()
    {
        QTest::addColumn<Edited>("edited");
        // The editor's panel opened by its header before the name shows; empty for none.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("named");
        QTest::addColumn<QString>("answer");
        const QString demo = QStringLiteral("demo");
        const QString files = QStringLiteral("Files and folders");
        const QList<std::tuple<const char*, Edited, QString, QString>> editors {
            { "file",
                { demo, files, { QStringLiteral("Beeldbank"), QStringLiteral("Huisstijl") },
                    QStringLiteral("handleiding.pdf"), QStringLiteral("#31:40"),
                    QStringLiteral("ZVFileRecordEditorSlideout") },
                {}, QStringLiteral("File 'handleiding.pdf'") },
            { "print design",
                { demo, files, { QStringLiteral("Shop") }, QStringLiteral("bestelkaart.pdf"), QStringLiteral("#31:402"),
                    QStringLiteral("ZVPlumettaRecordEditor") },
                {}, QStringLiteral("File 'bestelkaart.pdf'") },
            { "imposition",
                { demo, files, { QStringLiteral("Beeldbank"), QStringLiteral("Impositie") },
                    QStringLiteral("Visitekaartjes"), QStringLiteral("#31:3409"),
                    QStringLiteral("ZVFileRecordEditorImpositionApp") },
                QStringLiteral("Metadata"), QStringLiteral("Edit imposition 'Visitekaartjes'") },
            { "user",
                { demo, QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"), QStringLiteral("#25:1901"),
                    QStringLiteral("ZVUserRecordEditorSlideout") },
                {}, QStringLiteral("User 'Lotte Bakker'") },
        };
        for (const auto& [kind, edited, panel, named] : editors) {
            QTest::addRow("%s, No", kind) << edited << panel << named << QStringLiteral("no");
            QTest::addRow("%s, Yes", kind) << edited << panel << named << QStringLiteral("yes");
            QTest::addRow("%s, untouched", kind) << edited << panel << named << QString();
        }
    }

    void unsavedEditAskedBeforeCustomerSwitch()
    {
        QFETCH(Edited, edited);
        QFETCH(QString, panel);
        QFETCH(QString, named);
        QFETCH(QString, answer);
        Journey journey;
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        const QString stored = journey.server().records().record(edited.rid)->toString();
        const QString typed = edited.name + QStringLiteral(" nieuw");
        const auto editorOpen = [&] { return journey.editorOn(edited.editor.toLatin1().constData()) != nullptr; };
        if (!answer.isEmpty()) {
            if (!panel.isEmpty()) {
                QVERIFY2(journey.clickOnTop(
                             [&]() -> QWidget* {
                                 QWidget* editor = journey.editorOn(edited.editor.toLatin1().constData());
                                 for (QWidget* header : editor ? editor->findChildren<QWidget*>() : QList<QWidget*>()) {
                                     if (header->objectName().startsWith(QLatin1String("header:"))
                                         && header->isVisible()
                                         && journey.visibleText(header).split(u'\n').value(0) == panel)
                                         return header;
                                 }
                                 return nullptr;
                             },
                             panel),
                    qPrintable(said(journey)));
            }
            QVERIFY2(typeName(journey, edited, edited.name, typed), qPrintable(said(journey)));
        }
        // Read where it is, also under the drawer that the new desktop opens.
        const auto shownCustomer = [&] {
            auto* dropdown = journey.window().findChild<QWidget*>(QStringLiteral("customerDropdown"));
            return dropdown && dropdown->isVisible() ? journey.visibleText(dropdown) : QString();
        };
        QCOMPARE(shownCustomer(), QStringLiteral("Morvelt"));
        journey.forgetPopups();
        QVERIFY2(journey.click(QStringLiteral("customerDropdown")), qPrintable(said(journey)));
        journey.type(QStringLiteral("Torvin"));
        journey.press(Qt::Key_Return);
        // The other customer's desktop, without the editor, and the server has heard of its lock.
        const auto switchedAndReleased = [&] {
            return journey.waitFor([&] { return shownCustomer() == QLatin1String("Torvin") && journey.isAtDesktop(); },
                       QStringLiteral("the desktop of Torvin"))
                && journey.waitFor([&] { return !editorOpen(); }, QStringLiteral("the editor to go"))
                && journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); }, QStringLiteral("the release"));
        };
        if (answer.isEmpty()) {
            QVERIFY2(switchedAndReleased(), qPrintable(said(journey)));
            QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")),
                qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
            QCOMPARE(journey.server().records().record(edited.rid)->toString(), stored);
            return;
        }

        const QString question = QStringLiteral("Close without saving your changes (") + named + QStringLiteral(")?");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);
        QCOMPARE(shownCustomer(), QStringLiteral("Morvelt"));
        QVERIFY2(journey.click(answer), qPrintable(said(journey)));
        if (answer == QLatin1String("yes")) {
            QVERIFY2(switchedAndReleased(), qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                qPrintable(said(journey)));
            QCOMPARE(shownCustomer(), QStringLiteral("Morvelt"));
            QVERIFY(editorOpen());
            QVERIFY2(nameField(journey, edited, typed), qPrintable(journey.visibleText()));
            QVERIFY(lockedOnServer(journey, edited.rid));
        }
        QCOMPARE(journey.server().records().record(edited.rid)->toString(), stored);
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
