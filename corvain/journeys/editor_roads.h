#pragma once

// The roads into the record editors and the cart's order panel that the editor key journeys walk, and what they read
// of the form on the way: where the keys are, a field's text, and what stores the panel's work.
#include "journey.h"

#include "testserver/record_database.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>

namespace editorRoads {

// Where the record is and how its editor is opened: a record of a list edited, or a drawer operation run.
struct Road
{
    QString user;
    // "Files and folders", or a sub-entry of "Management".
    QString entry;
    // The folder clicked in the files application first; empty for none.
    QString folder;
    QString list;
    QString record;
    // The edited record; empty for a new one, looked up by its class and the typed text.
    QString rid;
    // The drawer's operation that opens the editor of a new record; empty to edit the record.
    QString operation;
    QString klass;
    QString editor;
    // An application of its own rather than a sub-entry of "Management".
    bool ownApplication = false;
    // A control of the application clicked before the record is looked for; empty for none.
    QString filter {};
    // The application's button that opens the panel, once it shows the record; empty to edit the record.
    QString opener {};
    // The key the server stores the first field under, when its widget is named otherwise.
    QString storedAs {};
    // What is clicked in turn to store what was typed: object names, or the class of a button that has none.
    QStringList store { QStringLiteral("saveButton") };
    // The drawer's entry that holds the sub-entries, under its name in the user's language.
    QString home { QStringLiteral("Management") };
};

inline Road fileRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Files and folders"), QStringLiteral("Beeldbank"),
        QStringLiteral("fileList"), QStringLiteral("leesmij.txt"), QStringLiteral("#31:43"), {}, QStringLiteral("File"),
        QStringLiteral("ZVFileRecordEditorSlideout") };
}

inline Road fileInTabsRoad()
{
    return { QStringLiteral("drumm"), QStringLiteral("Files and folders"), QStringLiteral("Media"),
        QStringLiteral("fileList"), QStringLiteral("reclamefilm.mp4"), QStringLiteral("#31:81"), {},
        QStringLiteral("File"), QStringLiteral("ZVFileRecordEditorSlideout") };
}

inline Road newFolderRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Files and folders"), QStringLiteral("Beeldbank"), {}, {}, {},
        QStringLiteral("Add folder"), QStringLiteral("Folder"), QStringLiteral("ZVFolderRecordEditorSlideout") };
}

inline Road userRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Users"), {}, QStringLiteral("recordList"),
        QStringLiteral("Lotte Bakker"), QStringLiteral("#25:1901"), {}, QStringLiteral("User"),
        QStringLiteral("ZVUserRecordEditorSlideout") };
}

inline Road userGroupRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("User-groups"), {}, QStringLiteral("recordList"),
        QStringLiteral("Beeldbank"), QStringLiteral("#27:2"), {}, QStringLiteral("UserGroup"),
        QStringLiteral("ZVUserGroupRecordEditorSlideout") };
}

inline Road customerRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Customers"), {}, QStringLiteral("recordList"),
        QStringLiteral("Torvin"), QStringLiteral("#21:1"), {}, QStringLiteral("Customer"),
        QStringLiteral("ZVCustomerRecordEditorSlideout") };
}

inline Road definitionRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Metadata-definitions"), {}, QStringLiteral("recordList"),
        QStringLiteral("afdeling"), QStringLiteral("#33:1301"), {}, QStringLiteral("MetadataDefinition"),
        QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout") };
}

inline Road importDefinitionRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Import definitions"), {}, {}, QStringLiteral("Tarieven"),
        QStringLiteral("#34:20"), {}, QStringLiteral("ImportDefinition"),
        QStringLiteral("ZVImportDefinitionRecordEditorSlideout") };
}

// A placed order of Ann's, not processed yet, as the office edits it.
inline Road shopOrderRoad()
{
    Road road { QStringLiteral("torvin"), QStringLiteral("Webshop orders"), {}, {}, QStringLiteral("TV000042"),
        QStringLiteral("#35:3700"), {}, QStringLiteral("ShopCart"), QStringLiteral("ZVShopOrderRecordEditorSlideout") };
    road.ownApplication = true;
    road.filter = QStringLiteral("processedFilter");
    return road;
}

inline Road templateRoad()
{
    Road road { QStringLiteral("demo"), QStringLiteral("Files and folders"), QStringLiteral("Shop"),
        QStringLiteral("fileList"), QStringLiteral("bestelkaart.pdf"), QStringLiteral("#31:402"), {},
        QStringLiteral("File"), QStringLiteral("ZVPlumettaRecordEditor") };
    return road;
}

// torvin's cart, with its one line, placed as an order.
inline Road placeOrderRoad()
{
    Road road { QStringLiteral("torvin"), QStringLiteral("Shop cart"), {}, {}, QStringLiteral("affiche.pdf"),
        QStringLiteral("#35:0"), {}, QStringLiteral("ShopCart"), QStringLiteral("ZVShopCartFinalizeSlideout") };
    road.ownApplication = true;
    road.opener = QStringLiteral("placeOrderButton");
    road.storedAs = QStringLiteral("reference");
    road.store = { QStringLiteral("confirmBox"), QStringLiteral("placeOrderButton") };
    return road;
}

inline QString storedKey(const Road& road, const QString& field)
{
    return road.storedAs.isEmpty() ? field : road.storedAs;
}

inline bool openEditor(Journey& journey, const Road& road)
{
    if (!journey.logIn(road.user, road.user))
        return false;
    const bool own = road.ownApplication || road.entry == u"Files and folders";
    if (!(own ? journey.openApplication(road.entry) : journey.openApplication(road.home, road.entry)))
        return false;
    if (!road.filter.isEmpty() && !(journey.waitLoaded() && journey.clickInApplication(road.filter)))
        return false;
    if (!road.folder.isEmpty()
        && !journey.clickOnTop(
            [&] {
                QWidget* row = journey.rowShowing(road.folder, QStringLiteral("folderList"));
                return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
            },
            road.folder))
        return false;
    const QByteArray editor = road.editor.toLatin1();
    if (!road.operation.isEmpty())
        return journey.runOperation(road.operation);
    if (!road.opener.isEmpty())
        return journey.waitFor([&] { return journey.shows(road.record); }, road.record)
            && journey.clickInApplication(road.opener)
            && journey.waitFor([&] { return journey.editorOn(editor.constData()) != nullptr; }, road.editor);
    return journey.editRecord(road.record, road.rid, editor.constData(), road.list);
}

// The frame of the form's field of that name, or the input of that name of a panel without such frames.
inline QWidget* fieldIn(QWidget* editor, const QString& field)
{
    if (!editor)
        return nullptr;
    QWidget* frame = editor->findChild<QWidget*>(QStringLiteral("field_") + field);
    return frame ? frame : editor->findChild<QWidget*>(field);
}

// Clicks in turn what stores the panel's work, each once it can be used, and waits for the panel to close.
inline bool store(Journey& journey, const Road& road, const QPointer<QWidget>& editor)
{
    for (const QString& name : road.store) {
        QWidget* control = nullptr;
        if (!journey.waitFor(
                [&] {
                    control = editor ? editor->findChild<QWidget*>(name) : nullptr;
                    return control && control->isEnabled();
                },
                name + QStringLiteral(" to be enabled"))
            || !journey.click(control))
            return false;
    }
    return journey.waitFor([&] { return !editor || !editor->isVisible(); }, QStringLiteral("the editor to close"));
}

// The keyboard is in the frame of that field, or in something inside it.
inline bool inField(Journey& journey, const QString& field)
{
    for (const QWidget* at = journey.focused(); at; at = at->parentWidget()) {
        if (at->objectName() == QStringLiteral("field_") + field || at->objectName() == field)
            return true;
    }
    return false;
}

// Nothing from the widget up to root was hidden on purpose, as rows that wait for their place are: the widget is in
// the form as the user is to see it, though Qt may not have come round to showing it yet.
inline bool placed(const QWidget* widget, const QWidget* root)
{
    for (; widget && widget != root; widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return widget == root;
}

// The line or text box of the field, else the field itself.
inline QWidget* inputIn(QWidget* editor, const QString& field)
{
    QWidget* frame = fieldIn(editor, field);
    if (!frame || qobject_cast<QLineEdit*>(frame) || qobject_cast<QTextEdit*>(frame)
        || qobject_cast<QPlainTextEdit*>(frame))
        return frame;
    if (auto* line = frame->findChild<QLineEdit*>())
        return line;
    if (auto* text = frame->findChild<QTextEdit*>())
        return text;
    if (auto* text = frame->findChild<QPlainTextEdit*>())
        return text;
    return frame;
}

// The text the field shows in its line or text box.
inline QString textIn(QWidget* editor, const QString& field)
{
    QWidget* frame = fieldIn(editor, field);
    if (!frame)
        return QStringLiteral("(no field %1)").arg(field);
    if (auto* line = frame->findChild<QLineEdit*>())
        return line->text();
    if (auto* text = frame->findChild<QTextEdit*>())
        return text->toPlainText();
    if (auto* text = frame->findChild<QPlainTextEdit*>())
        return text->toPlainText();
    return QStringLiteral("(no text box in %1)").arg(field);
}

} // namespace editorRoads

Q_DECLARE_METATYPE(editorRoads::Road)
