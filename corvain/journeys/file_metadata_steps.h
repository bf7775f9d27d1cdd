#pragma once

// The steps of the file metadata journeys: the files application on a folder, a file of it in its record editor, and
// what the form shows and takes by the keyboard.
#include "file_rows.h"
#include "journey.h"

#include "widgets/slideout/zv_file_record_editor_slideout.h"

#include <QApplication>
#include <QLineEdit>

#include <functional>

namespace fileMetadata {

inline const QString mediaFile = QStringLiteral("#31:81"); // reclamefilm.mp4 in the root folder Media
inline const QString shopFilm = QStringLiteral("#31:10"); // Torvin's winkelfilm.mp4 in the root folder Beeldbank
inline const QString folderStack = QStringLiteral("zv.folder.persister.get.folder.stack");

// The visible widget below the one of that object name that shows exactly text; null for none.
inline QWidget* shownIn(Journey& journey, const QString& area, const QString& text)
{
    QWidget* root = journey.find(area);
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisible() && !widget->visibleRegion().isEmpty() && journey.visibleText(widget) == text)
            return widget;
    }
    return nullptr;
}

// The nearest widget around from that holds a child of that class.
inline QWidget* childAround(QWidget* from, const char* className)
{
    for (QWidget* around = from; around; around = around->parentWidget()) {
        for (QWidget* child : around->findChildren<QWidget*>()) {
            if (child->inherits(className) && child->isVisible())
                return child;
        }
    }
    return nullptr;
}

// The widget is what lies on top in its middle: it has been placed where the user can click it.
inline bool onTop(QWidget* widget)
{
    const QWidget* top = QApplication::widgetAt(widget->mapToGlobal(widget->rect().center()));
    return top && (top == widget || widget->isAncestorOf(top));
}

// The text field of the form field of that name, once it is shown where the user can click it.
inline QLineEdit* waitForLine(Journey& journey, const QString& field)
{
    QLineEdit* line = nullptr;
    (void)journey.waitFor(
        [&] {
            QWidget* frame = journey.find(QStringLiteral("field_") + field);
            line = frame ? frame->findChild<QLineEdit*>() : nullptr;
            return line && line->isVisible() && onTop(line);
        },
        field);
    return line;
}

// Every message that stands over the window closed by Escape, one after the other.
inline bool closeMessages(Journey& journey)
{
    while (!journey.popups().isEmpty()) {
        const qsizetype open = journey.popups().size();
        journey.press(Qt::Key_Escape);
        if (!journey.waitFor([&] { return journey.popups().size() < open; }, QStringLiteral("the message to go")))
            return false;
    }
    return true;
}

// The app bar's language picker opened and the language above or below the current one taken by the keyboard.
inline bool pickLanguage(Journey& journey, Qt::Key key)
{
    if (!journey.click(QStringLiteral("localePicker")))
        return false;
    journey.press(key);
    journey.press(Qt::Key_Return);
    return true;
}

// Demo in the files application, the folders opened one in the other down to the folder clicked, with that file
// of it in its editor.
inline bool demoEdits(Journey& journey, const QStringList& opened, const QString& folder, const QString& file)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    if (!journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
        || !journey.openApplication(QStringLiteral("Files and folders")))
        return false;
    for (const QString& name : opened) {
        if (!fileRows::openChildren(journey, name))
            return false;
    }
    return fileRows::clickText(journey, folder)
        && journey.waitFor([&] { return fileRows::fileRow(journey, file) != nullptr; }, file)
        && fileRows::editFile(journey, file, "ZVFileRecordEditorSlideout");
}

// The files application on the folder, the file ticked in its list and its record editor opened by the
// edit button; beforeEdit runs just before that click.
inline ZVFileRecordEditorSlideout* openEditor(Journey& journey, const QString& application, const QString& folder,
    const QString& file, const QString& user = QStringLiteral("drumm"), const std::function<void()>& beforeEdit = {})
{
    if (!journey.logIn(user, user) || !journey.openApplication(application))
        return nullptr;
    QWidget* folderRow = nullptr;
    if (!journey.waitFor([&] { return (folderRow = shownIn(journey, QStringLiteral("folderList"), folder)); }, folder)
        || !journey.click(folderRow))
        return nullptr;
    QWidget* fileRow = nullptr;
    if (!journey.waitFor([&] { return (fileRow = shownIn(journey, QStringLiteral("fileList"), file)); }, file))
        return nullptr;
    if (!journey.click(childAround(fileRow, "ZVCheckBox")))
        return nullptr;
    // The files' edit button, once the tick has given the files the focus.
    QWidget* edit = nullptr;
    if (!journey.waitFor(
            [&] {
                edit = journey.find(QStringLiteral("editFab"));
                return edit && edit->inherits("ZVEditFab") && onTop(edit);
            },
            QStringLiteral("the files' edit button")))
        return nullptr;
    if (beforeEdit)
        beforeEdit();
    if (!journey.click(edit))
        return nullptr;
    ZVFileRecordEditorSlideout* panel = nullptr;
    (void)journey.waitFor(
        [&] {
            panel = journey.window().findChild<ZVFileRecordEditorSlideout*>();
            return panel && panel->isVisible() && panel->checksUnderWay() == 0;
        },
        QStringLiteral("the file's record editor"));
    return panel;
}

// One key at a time, each once the server's check of the one before has answered.
inline bool typeSlowly(Journey& journey, ZVFileRecordEditorSlideout* panel, const QString& text)
{
    for (const QChar c : text) {
        journey.type(QString(c));
        if (!journey.waitFor([panel] { return panel->checksUnderWay() == 0; }, QStringLiteral("the check")))
            return false;
    }
    return true;
}

} // namespace fileMetadata
