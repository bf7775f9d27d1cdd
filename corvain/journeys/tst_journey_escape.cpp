// Escape as the way out of what stands over an application: a dialog closes as its Cancel does, leaving nothing
// changed, a record viewer closes with the keys back on its list, and the application's drawer closes with the keys
// back on the button that opened it. The account, user-groups and workflow dialogs, which close a moment after their
// Cancel or Close, take that moment on Escape too.
#include "journey.h"

#include "file_rows.h"

#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"

#include <QPointer>
#include <QTest>

namespace {

using namespace fileRows;

QWidget* fieldSelectDialog(Journey& journey)
{
    QWidget* dialog = journey.window().findChild<QWidget*>(QStringLiteral("fieldSelectDialog"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// Tab until the keyboard is on the widget of that name inside root; false when a round does not get there.
bool tabTo(Journey& journey, QWidget* root, const QString& name)
{
    for (int i = 0; i < 40; ++i) {
        QWidget* focused = journey.focused();
        if (focused && root->isAncestorOf(focused)
            && (focused->objectName() == name
                || (focused->parentWidget() && focused->parentWidget()->objectName() == name)))
            return true;
        journey.press(Qt::Key_Tab);
    }
    return false;
}

// The window of its own of that object name, shown.
QWidget* shownWindow(const QString& name)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible())
            return window;
    }
    return nullptr;
}

// The shown widget below root of that object name, else of that class.
QWidget* shownIn(QWidget* root, const QString& name)
{
    for (QWidget* child : root->findChildren<QWidget*>()) {
        if (child->isVisible() && (child->objectName() == name || child->inherits(name.toLatin1().constData())))
            return child;
    }
    return nullptr;
}

// The dialog opened as its user opens it: the account from the app bar, a user's groups from the user editor, a
// workflow from the record viewer of a file that has one; it is there once it has what it loads.
bool openDialog(Journey& journey, const QString& dialog)
{
    if (dialog == u"userSettingsDialog") {
        if (!torvinLoggedIn(journey) || !journey.closeDrawer()
            || !journey.click(QStringLiteral("userRecordEditButton")))
            return false;
        return journey.waitFor(
            [&] {
                QWidget* shown = shownWindow(dialog);
                QWidget* password = shown ? shown->findChild<QWidget*>(QStringLiteral("passwordField")) : nullptr;
                return password && password->isVisible();
            },
            QStringLiteral("the account with its record"));
    }
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    if (!journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    if (dialog == u"userGroupsPickerDialog") {
        if (!journey.openApplication(QStringLiteral("Management"), QStringLiteral("Users"))
            || !journey.editRecord(
                QStringLiteral("Lotte Bakker"), QStringLiteral("#25:1901"), "ZVUserRecordEditorSlideout")
            || !clickOnTop(
                journey,
                [&]() -> QWidget* {
                    QWidget* field = journey.visibleOfClass("ZVUserGroupsField");
                    return field ? field->findChild<QWidget*>(QStringLiteral("picker")) : nullptr;
                },
                QStringLiteral("the groups' picker button")))
            return false;
        return journey.waitFor([&] { return shownWindow(dialog) != nullptr; }, QStringLiteral("the groups' picker"));
    }
    const QString file = QStringLiteral("voorjaarsfolder.pdf");
    return journey.openApplication(QStringLiteral("Files and folders"))
        && openChildren(journey, QStringLiteral("Beeldbank")) && clickText(journey, QStringLiteral("Huisstijl"))
        && journey.waitFor([&] { return fileRow(journey, QStringLiteral("leeg-sjabloon.pdf")) != nullptr; },
            QStringLiteral("the files of Huisstijl"))
        && clickOnTop(
            journey, [&] { return inApp(journey, QStringLiteral("page_1")); },
            QStringLiteral("the second page of files"))
        && journey.waitFor([&] { return fileRow(journey, file) != nullptr; }, file)
        && clickInRow(journey, file, QStringLiteral("itemInfoIcon"))
        && clickOnTop(
            journey, [&] { return reachableIn(&journey.window(), QStringLiteral("workflowExecutorButton")); },
            QStringLiteral("Execute beside the workflow"))
        && journey.waitFor(
            [&] {
                QWidget* shown = shownWindow(dialog);
                QWidget* form = shown ? shown->findChild<QWidget*>(QStringLiteral("jobForm")) : nullptr;
                return form && form->isVisible();
            },
            QStringLiteral("the workflow with its job"));
}

// The record list that holds the row.
QWidget* listOf(QWidget* row)
{
    QWidget* list = row;
    while (list && !list->inherits("ZVRecordList"))
        list = list->parentWidget();
    return list;
}

// The record viewer of that object name, while it is shown.
QWidget* viewerShown(Journey& journey, const QString& viewer)
{
    QWidget* panel = journey.window().findChild<QWidget*>(viewer);
    return panel && panel->isVisible() ? panel : nullptr;
}

} // namespace

class TstJourneyEscape : public QObject
{
    Q_OBJECT

private slots:
    // Two files ticked, the columns chosen by the keyboard in the field-select dialog: Escape takes the dialog away
    // and the list shows the columns it had before.
    void escapeCancelsTheFieldSelectDialog()
    {
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("affiche.pdf")), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("poster-voorjaar.pdf")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 selected")),
            qPrintable(said(journey)));
        const QStringList before = journey.listHeaders();
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("fieldSelectButton")); },
                     QStringLiteral("the field-select button")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return fieldSelectDialog(journey) != nullptr; }, QStringLiteral("the field-select dialog")),
            qPrintable(said(journey)));
        QWidget* dialog = fieldSelectDialog(journey);

        // The first offered field goes over to the chosen ones, and the list takes it at once.
        QVERIFY2(tabTo(journey, dialog, QStringLiteral("available")), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Space);
        QVERIFY2(tabTo(journey, dialog, QStringLiteral("add")), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return journey.listHeaders() != before; },
                     QStringLiteral("the list to show the added column")),
            qPrintable(said(journey) + QStringLiteral("\nheaders: ") + journey.listHeaders().join(u',')));

        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return fieldSelectDialog(journey) == nullptr; },
                     QStringLiteral("the field-select dialog to close on Escape")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.listHeaders() == before; },
                     QStringLiteral("the columns of before the dialog")),
            qPrintable(said(journey) + QStringLiteral("\nheaders: ") + journey.listHeaders().join(u',')));
        QVERIFY(journey.popups().isEmpty());
    }

    void escapeTakesTheDialogsOwnWayOut_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("button");
        QTest::newRow("user settings, Cancel") << "userSettingsDialog"
                                               << "cancelButton";
        QTest::newRow("user groups, Close") << "userGroupsPickerDialog"
                                            << "ZVCloseButton";
        QTest::newRow("workflow, Cancel") << "workflowExecutorDialog"
                                          << "cancelButton";
    }

    // Escape is the dialog's Cancel or Close: it dims with its spinner and goes a moment later, as after a click
    // there, instead of going at once.
    void escapeTakesTheDialogsOwnWayOut()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, button);
        Journey journey;
        QVERIFY2(openDialog(journey, dialog), qPrintable(said(journey)));
        QPointer<QWidget> shown = shownWindow(dialog);
        QVERIFY2(journey.waitFor([&] { return shown && shown->isAncestorOf(journey.focused()); },
                     QStringLiteral("the dialog with the keys")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        QPointer<QWidget> way = shownIn(shown, button);
        QVERIFY2(way && way->isEnabled(), qPrintable(button));

        journey.press(Qt::Key_Escape);
        QVERIFY2(shown && shown->isVisible(), "the dialog went at once");
        QVERIFY2(shownIn(shown, QStringLiteral("busyOverlay")) && way && !way->isEnabled(),
            "the dialog does not show that it is closing");
        QVERIFY2(journey.waitFor([&] { return !shown || !shown->isVisible(); }, QStringLiteral("the dialog to close")),
            qPrintable(said(journey)));
        QVERIFY(journey.popups().isEmpty());
    }

    // A row's record viewer, opened by its info icon, has the keys; Escape closes it as its Close does and gives
    // the keys back to the list the row stands in, also where no window manager makes the window the active one.
    void escapeClosesARecordViewer_data()
    {
        QTest::addColumn<QString>("entry"); // of the desktop's drawer, for demo; torvin's files application when empty
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("viewer");
        QTest::addColumn<bool>("windowManager");
        const auto viewer = [](const char* tag, const char* entry, const char* application, const char* row,
                                const char* viewerClass, bool windowManager = true) {
            QTest::newRow(tag) << QString::fromLatin1(entry) << QString::fromLatin1(application)
                               << QString::fromLatin1(row) << QString::fromLatin1(viewerClass) << windowManager;
        };
        viewer("file", "", "", "affiche.pdf", "ZVFileRecordViewerSlideout");
        viewer("file, no window manager", "", "", "affiche.pdf", "ZVFileRecordViewerSlideout", false);
        viewer("user, no window manager", "Management", "Users", "Lotte Bakker", "ZVUserRecordViewerSlideout", false);
        viewer("folder", "", "", "Posters", "ZVFolderRecordViewerSlideout");
        viewer("customer", "Management", "Customers", "Torvin", "ZVCustomerRecordViewerSlideout");
        viewer("user", "Management", "Users", "Lotte Bakker", "ZVUserRecordViewerSlideout");
        viewer("user group", "Management", "User-groups", "Beeldbank", "ZVUserGroupRecordViewerSlideout");
        viewer("metadata definition", "Management", "Metadata-definitions", "afdeling",
            "ZVMetadataDefinitionRecordViewerSlideout");
        viewer("import definition", "Management", "Import definitions", "Tarieven",
            "ZVImportDefinitionRecordViewerSlideout");
        viewer("log entry", "Metrics", "Log List", "Login demo", "ZVLogEntryRecordViewerSlideout");
    }

    void escapeClosesARecordViewer()
    {
        QFETCH(QString, entry);
        QFETCH(QString, application);
        QFETCH(QString, row);
        QFETCH(QString, viewer);
        QFETCH(bool, windowManager);
        Journey journey({ .windowManager = windowManager });
        if (entry.isEmpty()) {
            QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.start() && journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
                    && journey.openApplication(entry, application),
                qPrintable(said(journey)));
        }
        QPointer<QWidget> list;
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         QWidget* shown = entry.isEmpty() ? rowShowing(journey, row) : journey.listRowWidget(row);
                         list = listOf(shown);
                         return shown ? shown->findChild<QWidget*>(QStringLiteral("itemInfoIcon")) : nullptr;
                     },
                     QStringLiteral("the info icon of ") + row),
            qPrintable(said(journey)));
        QVERIFY(list);
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* panel = viewerShown(journey, viewer);
                         return panel && panel->isAncestorOf(journey.focused());
                     },
                     viewer + QStringLiteral(" with the keys")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));

        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return viewerShown(journey, viewer) == nullptr; },
                     viewer + QStringLiteral(" to close on Escape")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
        QVERIFY2(journey.waitFor(
                     [&] { return list && (list == journey.focused() || list->isAncestorOf(journey.focused())); },
                     QStringLiteral("the keys back on the list")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
    }

    void closingAFilesPickerGivesTheKeysBack_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("Close clicked") << false;
    }

    // The groups' picker of a file's editor closed: the form is drawn anew with the groups chosen, and the keys are
    // on its picker button again, not somewhere further down the window.
    void closingAFilesPickerGivesTheKeysBack()
    {
        QFETCH(bool, byEscape);
        const QString file = QStringLiteral("leesmij.txt");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
                && journey.openApplication(QStringLiteral("Files and folders"))
                && openChildren(journey, QStringLiteral("Beeldbank"))
                && editFile(journey, file, "ZVFileRecordEditorSlideout"),
            qPrintable(said(journey)));
        const auto pickerButton = [&]() -> QWidget* {
            QWidget* field = journey.visibleOfClass("ZVUserGroupsField");
            return field ? field->findChild<QWidget*>(QStringLiteral("picker")) : nullptr;
        };
        QVERIFY2(
            clickOnTop(journey, pickerButton, QStringLiteral("the groups' picker button")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return shownWindow(QStringLiteral("userGroupsPickerDialog")) != nullptr; },
                     QStringLiteral("the groups' picker")),
            qPrintable(said(journey)));
        QPointer<QWidget> picker = shownWindow(QStringLiteral("userGroupsPickerDialog"));
        QVERIFY2(journey.waitFor([&] { return picker && picker->isAncestorOf(journey.focused()); },
                     QStringLiteral("the picker with the keys")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));

        if (byEscape)
            journey.press(Qt::Key_Escape);
        else
            QVERIFY2(journey.click(shownIn(picker, QStringLiteral("ZVCloseButton"))), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return !picker || !picker->isVisible(); }, QStringLiteral("the picker to close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.focused() && journey.focused() == pickerButton(); },
                     QStringLiteral("the keys back on the groups' picker button")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
    }

    // The test application's wrench clicked opens its menu with the keys in it: Return there folds it again and
    // leaves them on the wrench.
    void theWrenchClickedKeepsTheKeysInItsMenu()
    {
        Journey journey;
        QVERIFY2(journey.start() && journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
                && journey.openApplication(QStringLiteral("Test application")) && journey.closeDrawer(),
            qPrintable(said(journey)));
        const auto fab = [&]() -> ZVExpandableFab* {
            auto* menu = journey.window().findChild<PlumettaFab*>();
            return menu && menu->isVisible() ? menu->fab() : nullptr;
        };
        QVERIFY2(clickOnTop(
                     journey, [&]() -> QWidget* { return fab() ? fab()->openButton() : nullptr; },
                     QStringLiteral("the wrench")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return fab() && fab()->isOpen() && !fab()->isAnimating(); },
                     QStringLiteral("the menu open")),
            qPrintable(said(journey)));
        QPointer<ZVExpandableFab> open = fab();
        QVERIFY2(open->isAncestorOf(journey.focused()), qPrintable(describe(journey.focused())));

        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return open && !open->isOpen() && !open->isAnimating(); },
                     QStringLiteral("the menu folded by Return")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
        // Folded, the keys are on the wrench again, which shows them.
        QCOMPARE(journey.focused(), open->openButton());
        QVERIFY2(journey.popups().isEmpty(), qPrintable(journey.popupTexts().join(u'|')));
    }

    // The drawer walked by Tab, closed by Escape with the pointer over the dimmed page, and an entry opened by Enter.
    void applicationDrawerByTheKeyboard()
    {
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("affiche.pdf")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(1); }, QStringLiteral("1 selected")),
            qPrintable(said(journey)));
        QWidget* menu = inApp(journey, QStringLiteral("menuIcon"));
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("menuIcon")); }, QStringLiteral("the menu")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return appDrawer(journey) != nullptr; }, QStringLiteral("the drawer")),
            qPrintable(said(journey)));
        QTest::mouseMove(&journey.window(), journey.window().rect().center());

        // Tab goes from entry to entry, each in its turn.
        QWidget* first = journey.focused();
        QVERIFY2(first && appDrawer(journey)->isAncestorOf(first), qPrintable(describe(first)));
        const QString firstName = first->objectName();
        journey.press(Qt::Key_Tab);
        QWidget* second = journey.focused();
        QVERIFY2(second && second != first && appDrawer(journey)->isAncestorOf(second), qPrintable(describe(second)));

        journey.press(Qt::Key_Escape);
        // Gone, not only hidden: the next opening builds it anew.
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.window().findChild<ZVDrawerMenu*>(QStringLiteral("fileSystemDrawer"))
                             == nullptr;
                     },
                     QStringLiteral("the drawer to close on Escape")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
        QCOMPARE(journey.focused(), menu);

        // Enter on the menu button opens the drawer again on its first entry, and Enter there runs it.
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return appDrawer(journey) != nullptr; }, QStringLiteral("the drawer again")),
            qPrintable(said(journey)));
        // Each opening builds the drawer anew: its first entry is another widget in the same place.
        QWidget* again = journey.focused();
        QVERIFY2(again && appDrawer(journey)->isAncestorOf(again) && again->objectName() == firstName,
            qPrintable(describe(again)));
        QVERIFY2(journey.visibleText(again).contains(QStringLiteral("Edit")), qPrintable(journey.visibleText(again)));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return appDrawer(journey) == nullptr; },
                     QStringLiteral("the drawer to close once an entry is chosen")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.visibleOfClass("ZVSlideoutScaffold") != nullptr; },
                     QStringLiteral("the editor of the ticked file")),
            qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyEscape)
#include "tst_journey_escape.moc"
