#pragma once

// The rows of the files application's lists as a user reads and clicks them, and the steps through that
// application that several journeys take.
#include "journey.h"
#include "widgets/lists/zv_record_grid_view.h"

#include <pkg_widgets/drawer/zv_drawer_menu.h>
#include <pkg_widgets/input/zv_check_box.h>

#include <QAbstractButton>
#include <QStringList>
#include <QTest>

#include <functional>

namespace fileRows {

// The first visible widget of that class below the root, in tree order.
inline QWidget* visibleOfClass(QWidget* root, const char* className)
{
    return Journey::visibleOfClassIn(root, className);
}

// The visible row below root, a list's row named "row", that shows the text as one of its lines.
inline QWidget* rowIn(Journey& journey, QWidget* root, const QString& text)
{
    return journey.rowIn(root, text);
}

// The visible row of any record list that shows the text.
inline QWidget* rowShowing(Journey& journey, const QString& text)
{
    return rowIn(journey, &journey.window(), text);
}

// The row of the file list that shows the text.
inline QWidget* fileRow(Journey& journey, const QString& text)
{
    // Read, not clicked: a popup over the list does not hide its rows from the one who reads them.
    return rowIn(journey, journey.window().findChild<QWidget*>(QStringLiteral("filePane")), text);
}

// Of the names, those the file list shows a row of, in the order given.
inline QStringList shownFiles(Journey& journey, const QStringList& names)
{
    QStringList shown;
    for (const QString& name : names)
        if (fileRow(journey, name))
            shown << name;
    return shown;
}

// The button of that object name, or inside the control of that name, in the row.
inline QWidget* buttonIn(QWidget* row, const QString& control)
{
    return Journey::buttonIn(row, control);
}

// Shown, and on top at its middle: a button that is still sliding in is not there yet.
inline bool onTop(QWidget* widget)
{
    return Journey::isOnTop(widget);
}

// A click on the widget once it is on top, as the user clicks what has come into place.
inline bool clickOnTop(Journey& journey, const std::function<QWidget*()>& widget, const QString& what)
{
    return journey.clickOnTop(widget, what);
}

// The widget of that object name below root that a click would reach.
inline QWidget* reachableIn(QWidget* root, const QString& name)
{
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>(name))
        if (onTop(widget))
            return widget;
    return nullptr;
}

// The widget below root that shows exactly the text and that a click would reach.
inline QWidget* showingIn(Journey& journey, QWidget* root, const QString& text)
{
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisible() && journey.visibleText(widget) == text && onTop(widget))
            return widget;
    return nullptr;
}

// The widget of that object name inside the files application, once a click would reach it.
inline QWidget* inApp(Journey& journey, const QString& name)
{
    return reachableIn(journey.window().findChild<QWidget*>(QStringLiteral("fileSystemApp")), name);
}

// The files application's own drawer, open.
inline ZVDrawerMenu* appDrawer(Journey& journey)
{
    auto* drawer = journey.window().findChild<ZVDrawerMenu*>(QStringLiteral("fileSystemDrawer"));
    return drawer && drawer->isVisible() ? drawer : nullptr;
}

// The entry of the files application's drawer and its sub-entry clicked, the drawer opened by its menu button.
inline bool drawerChoice(Journey& journey, const QString& entry, const QString& subEntry)
{
    return clickOnTop(journey, [&] { return inApp(journey, QStringLiteral("menuIcon")); }, QStringLiteral("the menu"))
        && clickOnTop(journey, [&] { return showingIn(journey, appDrawer(journey), entry); }, entry)
        && clickOnTop(
            journey,
            [&] {
                ZVDrawerMenu* drawer = appDrawer(journey);
                return drawer ? showingIn(journey, drawer->subDrawer(), subEntry) : nullptr;
            },
            subEntry);
}

inline bool clickInRow(Journey& journey, const QString& rowText, const QString& control)
{
    const auto button = [&] { return buttonIn(rowShowing(journey, rowText), control); };
    if (!journey.waitFor([&] { return button() != nullptr; }, control + QStringLiteral(" of the row ") + rowText))
        return false;
    return journey.click(button());
}

inline bool clickText(Journey& journey, const QString& text)
{
    if (!journey.waitFor([&] { return journey.find(text) != nullptr; }, text))
        return false;
    return journey.click(text);
}

// The Edit button of a selection, which stands where the folder's own was.
inline QAbstractButton* editButton(Journey& journey)
{
    return journey.editButton();
}

// Whether the check box of the file's row is ticked; false without the row.
inline bool ticked(Journey& journey, const QString& name)
{
    QWidget* row = fileRow(journey, name);
    auto* box = row ? row->findChild<ZVCheckBox*>(QStringLiteral("rowCheckBox")) : nullptr;
    return box && box->value();
}

// The check box of the file's row clicked, once the row is there.
inline bool toggle(Journey& journey, const QString& name)
{
    return clickOnTop(
        journey, [&] { return buttonIn(fileRow(journey, name), QStringLiteral("rowCheckBox")); },
        QStringLiteral("the check box of ") + name);
}

// A left click at a spot of the widget, refused when something else lies on top there.
inline bool clickAt(Journey& journey, QWidget* widget, QPoint spot, const QString& what)
{
    if (!widget || !widget->isVisible() || !widget->rect().contains(spot))
        return journey.waitFor([] { return false; }, what + QStringLiteral(" on the screen"), 0);
    QWidget* top = widget->window();
    QWidget* hit = top->childAt(widget->mapTo(top, spot));
    if (hit != widget && !widget->isAncestorOf(hit))
        return journey.waitFor([] { return false; }, what + QStringLiteral(" uncovered"), 0);
    QTest::mouseClick(hit, Qt::LeftButton, Qt::NoModifier, hit->mapFrom(widget, spot));
    return true;
}

// A click on the row's cell that shows the text, on its text and not on one of the row's controls.
inline bool clickCell(Journey& journey, QWidget* row, const QString& text)
{
    auto* gridRow = qobject_cast<ZVRecordGridRow*>(row);
    for (QWidget* cell : gridRow ? gridRow->cells() : QList<QWidget*>()) {
        if (cell && cell->isVisible() && journey.visibleText(cell).split(u'\n').contains(text))
            return clickAt(journey, cell, QPoint(4, cell->height() / 2), text);
    }
    return journey.waitFor([] { return false; }, QStringLiteral("the cell that shows ") + text, 0);
}

// The folder pane's row of that name opened into its subfolders.
inline bool openChildren(Journey& journey, const QString& folder)
{
    return clickOnTop(
        journey, [&] { return buttonIn(rowIn(journey, &journey.window(), folder), QStringLiteral("folderChildItemsIndicator")); },
        QStringLiteral("the subfolders of ") + folder);
}

// The file's row clicked, and the Edit button once it counts the one selected file; waits for the editor's class.
inline bool editFile(Journey& journey, const QString& name, const char* editorClass)
{
    return clickOnTop(
               journey,
               [&] {
                   QWidget* row = fileRow(journey, name);
                   return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
               },
               name)
        && clickOnTop(
            journey,
            [&]() -> QWidget* {
                QAbstractButton* button = editButton(journey);
                return button && button->text().startsWith(QLatin1Char('1')) ? button : nullptr;
            },
            QStringLiteral("the Edit button"))
        && journey.waitFor([&] { return visibleOfClass(&journey.window(), editorClass) != nullptr; },
            QString::fromLatin1(editorClass))
        && journey.waitLoaded();
}

// The copy or move panel while it is open.
inline QWidget* copyPanel(Journey& journey)
{
    auto* found = journey.window().findChild<QWidget*>(QStringLiteral("fileCopyToSlideout"));
    return found && found->isVisible() ? found : nullptr;
}

// The overwrite dialog of a copy or move while it is open.
inline QWidget* overwriteDialog(Journey& journey)
{
    auto* dialog = journey.window().findChild<QWidget*>(QStringLiteral("fileOverwriteDialog"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

// The files application opened on the subfolders of Shop, under its name in the user's language.
inline bool openShop(Journey& journey, const QString& application = QStringLiteral("Files and folders"))
{
    return journey.openApplication(application)
        && clickInRow(journey, QStringLiteral("Shop"), QStringLiteral("folderChildItemsIndicator"));
}

// The files application opened on Shop / Posters, under its name in the user's language.
inline bool openPosters(Journey& journey, const QString& application = QStringLiteral("Files and folders"))
{
    return openShop(journey, application) && clickText(journey, QStringLiteral("Posters"));
}

// The whole client started at 1600 x 1000 and torvin logged in.
inline bool torvinLoggedIn(Journey& journey)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin"));
}

// The whole client started at 1600 x 1000, torvin logged in, and the files application open on Shop / Posters with
// its files shown.
inline bool torvinInPosters(Journey& journey, const QString& application = QStringLiteral("Files and folders"))
{
    return torvinLoggedIn(journey) && openPosters(journey, application)
        && journey.waitFor([&] { return fileRow(journey, QStringLiteral("affiche.pdf")) != nullptr; },
            QStringLiteral("the files of Posters"));
}

// In the copy panel, up from the source folder to the top level and the folder of that name chosen as the target.
inline bool copyTargetAtTop(Journey& journey, const QString& folder)
{
    return clickOnTop(
               journey, [&] { return reachableIn(copyPanel(journey), QStringLiteral("parentFolderButton")); },
               QStringLiteral("back to the top"))
        && clickOnTop(
            journey,
            [&]() -> QWidget* {
                QWidget* panel = copyPanel(journey);
                QWidget* row = panel ? rowIn(journey, panel, folder) : nullptr;
                return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
            },
            QStringLiteral("the row ") + folder);
}

// The copy panel's Copy or Move clicked, once it can be pressed.
inline bool copyPanelGo(Journey& journey)
{
    return clickOnTop(
        journey,
        [&]() -> QWidget* {
            QWidget* panel = copyPanel(journey);
            QWidget* button = panel ? buttonIn(panel, QStringLiteral("copyOrMove")) : nullptr;
            return button && button->isEnabled() ? button : nullptr;
        },
        QStringLiteral("Copy or Move"));
}

// Why a step failed, with what the popups over the window show.
inline QString said(const Journey& journey)
{
    return journey.why() + QStringLiteral("\npopups: ") + journey.popupTexts().join(QStringLiteral("\n---\n"));
}

} // namespace fileRows
