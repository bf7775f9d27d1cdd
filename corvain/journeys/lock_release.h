#pragma once

// The roads of the lock-release journeys: the records edited, where their lists are, and the steps that open,
// type into and close their editors.
#include "journey.h"

#include <pkg_widgets/input/zv_check_box.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>

namespace lockRelease {

inline const QString filePane = QStringLiteral("filePane");

inline bool lockedOnServer(Journey& journey, const QString& rid)
{
    return journey.server().records().lockOf(rid).has_value();
}

inline bool allLocked(Journey& journey, const QStringList& rids, bool locked)
{
    return std::all_of(
        rids.cbegin(), rids.cend(), [&](const QString& rid) { return lockedOnServer(journey, rid) == locked; });
}

// Why a step failed, with what the popups over the window show.
inline QString said(const Journey& journey)
{
    return journey.why() + QStringLiteral("\npopups: ") + journey.popupTexts().join(QStringLiteral("\n---\n"));
}

inline bool toldLocked(const Journey& journey)
{
    return journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("locked"));
}

// The check box of the file's row clicked, once the row is there.
inline bool toggle(Journey& journey, const QString& name)
{
    return journey.clickOnTop(
        [&] { return Journey::buttonIn(journey.rowShowing(name, filePane), QStringLiteral("rowCheckBox")); },
        QStringLiteral("the check box of ") + name);
}

inline bool openFolders(
    Journey& journey, const QStringList& path, const QString& entry = QStringLiteral("Files and folders"))
{
    if (!journey.openApplication(entry))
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
    // "Files and folders" (in the user's language) with the folder path, or a sub-entry of "Management" with an empty
    // path.
    QString entry;
    QStringList path;
    QString name;
    QString rid;
    QString editor;
};

// A file of Torvin's shop, in his own file editor.
inline Edited torvinsPoster()
{
    return { QStringLiteral("torvin"), QStringLiteral("Files and folders"),
        { QStringLiteral("Shop"), QStringLiteral("Posters") }, QStringLiteral("affiche.pdf"), QStringLiteral("#31:2"),
        QStringLiteral("ZVFileRecordEditorSlideout") };
}

inline QString listOf(const Edited& edited)
{
    return edited.path.isEmpty() ? QStringLiteral("recordList") : filePane;
}

inline bool openList(Journey& journey, const Edited& edited)
{
    if (edited.path.isEmpty())
        return journey.openApplication(QStringLiteral("Management"), edited.entry);
    return openFolders(journey, edited.path, edited.entry);
}

inline bool edit(Journey& journey, const Edited& edited)
{
    const QByteArray editorClass = edited.editor.toLatin1();
    return journey.editRecord(edited.name, edited.rid, editorClass.constData(), listOf(edited));
}

// The client started in a window of the size of the screens and the user logged in.
inline bool startAs(Journey& journey, const QString& user)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(user, user);
}

// The same, and the record edited from its list.
inline bool startEditing(Journey& journey, const Edited& edited)
{
    return startAs(journey, edited.user) && openList(journey, edited) && edit(journey, edited);
}

// The close button of the newest tab, the one that the last application opened in.
inline QWidget* newestTabClose(Journey& journey)
{
    QWidget* newest = nullptr;
    for (QWidget* close : journey.window().findChildren<QWidget*>(QStringLiteral("closeTab"))) {
        if (close->isVisible())
            newest = close;
    }
    return newest;
}

// The editor closed by its Save or Cancel button or by closing its tab; waits until it is gone.
inline bool closeEditor(Journey& journey, const QString& editor, const QString& close)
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
inline QLineEdit* nameField(Journey& journey, const Edited& edited, const QString& name)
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
inline bool typeName(Journey& journey, const Edited& edited, const QString& from, const QString& to)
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

inline QStringList ridsOf(const PanelEdit& edit)
{
    return edit.alsoRid.isEmpty() ? QStringList { edit.rid } : QStringList { edit.rid, edit.alsoRid };
}

// The record alone selected (with the second one ticked beside it, when there is one) and the editor opened on it,
// the locks taken.
inline bool openPanel(Journey& journey, const PanelEdit& edit)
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
inline QWidget* settledInput(Journey& journey, const PanelEdit& edit)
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

inline QString inputText(const QWidget* input)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(input))
        return line->text();
    const auto* text = qobject_cast<const QPlainTextEdit*>(input);
    return text ? text->toPlainText() : QString();
}

// Three posters of Torvin's shop, edited together.
inline const QStringList posterNames { QStringLiteral("affiche.pdf"), QStringLiteral("inlegvel.pdf"),
    QStringLiteral("kalender.pdf") };
inline const QStringList posterRids { QStringLiteral("#31:2"), QStringLiteral("#31:1002"), QStringLiteral("#31:200") };

inline QWidget* batchEditor(const Journey& journey)
{
    return journey.visibleOfClass("ZVBatchRecordEditorSlideout");
}

// Torvin logged in, the three posters ticked in their folder and edited: the batch editor and their locks.
inline bool editPostersTogether(Journey& journey)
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
inline bool chooseActive(Journey& journey)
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

} // namespace lockRelease

Q_DECLARE_METATYPE(lockRelease::Edited)
Q_DECLARE_METATYPE(lockRelease::PanelEdit)
