#pragma once

// Steps through the file system application that several journeys take: folders opened from the folder pane, files
// found, ticked and edited in the file list, by clicks on what lies on top.
#include "journey.h"

#include <QAbstractButton>
#include <QTest>

#include <functional>

namespace FileListSteps {

// The first visible widget of that class below the root, in tree order.
inline QWidget* visibleOfClass(QWidget* root, const char* className)
{
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisible() && widget->inherits(className))
            return widget;
    return nullptr;
}

// The visible row, below the root, that shows the text.
inline QWidget* rowIn(Journey& journey, const QWidget* root, const QString& text)
{
    for (QWidget* row : root->findChildren<QWidget*>(QStringLiteral("row")))
        if (row->isVisible() && journey.visibleText(row).split(QLatin1Char('\n')).contains(text))
            return row;
    return nullptr;
}

// The row of the file list that shows the text; read, not clicked, so a popup over the list does not hide it.
inline QWidget* fileRow(Journey& journey, const QString& text)
{
    auto* pane = journey.window().findChild<QWidget*>(QStringLiteral("filePane"));
    return pane && pane->isVisible() ? rowIn(journey, pane, text) : nullptr;
}

// The button of that object name, or inside the control of that name, in the row.
inline QWidget* buttonIn(QWidget* row, const QString& control)
{
    if (!row)
        return nullptr;
    for (QWidget* widget : row->findChildren<QWidget*>(control)) {
        if (!widget->isVisible())
            continue;
        if (qobject_cast<QAbstractButton*>(widget))
            return widget;
        for (QAbstractButton* button : widget->findChildren<QAbstractButton*>())
            if (button->isVisible())
                return button;
    }
    return nullptr;
}

// Shown, and on top at its middle: a button that is still sliding in is not there yet.
inline bool onTop(QWidget* widget)
{
    if (!widget || !widget->isVisible())
        return false;
    QWidget* top = widget->window();
    QWidget* hit = top->childAt(widget->mapTo(top, widget->rect().center()));
    return hit == widget || widget->isAncestorOf(hit);
}

// A click on the widget once it is on top, as the user clicks what has come into place.
inline bool clickOnTop(Journey& journey, const std::function<QWidget*()>& widget, const QString& what)
{
    return journey.waitFor([&] { return onTop(widget()); }, what + QStringLiteral(" in its place"))
        && journey.click(widget());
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

// The folder pane's row of that name opened into its subfolders.
inline bool openChildren(Journey& journey, const QString& folder)
{
    return clickOnTop(
        journey, [&] { return buttonIn(rowIn(journey, &journey.window(), folder), QStringLiteral("folderChildItemsIndicator")); },
        QStringLiteral("the subfolders of ") + folder);
}

inline bool clickText(Journey& journey, const QString& text)
{
    return journey.waitFor([&] { return journey.find(text) != nullptr; }, text) && journey.click(text);
}

// The Edit button of a selection, which stands where the folder's own was.
inline QAbstractButton* editButton(Journey& journey)
{
    QWidget* fab = visibleOfClass(&journey.window(), "ZVEditFab");
    return fab ? fab->findChild<QAbstractButton*>() : nullptr;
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

} // namespace FileListSteps
