// A keyboard user in the record editors and the cart's order panel: the keys start in the form's first field the
// moment it is there, Tab (or Shift+Tab) goes on through the form's fields rather than round the footer's buttons,
// and what is typed there is what Save (or Place order) stores.
#include "journey.h"
#include "paint_watch.h"

#include "testserver/record_database.h"
#include "widgets/metadata/zv_metadata_tabs.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>

#include <algorithm>

namespace {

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
};

Road fileRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Files and folders"), QStringLiteral("Beeldbank"),
        QStringLiteral("fileList"), QStringLiteral("leesmij.txt"), QStringLiteral("#31:43"), {}, QStringLiteral("File"),
        QStringLiteral("ZVFileRecordEditorSlideout") };
}

Road fileInTabsRoad()
{
    return { QStringLiteral("drumm"), QStringLiteral("Files and folders"), QStringLiteral("Media"),
        QStringLiteral("fileList"), QStringLiteral("reclamefilm.mp4"), QStringLiteral("#31:81"), {},
        QStringLiteral("File"), QStringLiteral("ZVFileRecordEditorSlideout") };
}

Road newFolderRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Files and folders"), QStringLiteral("Beeldbank"), {}, {}, {},
        QStringLiteral("Add folder"), QStringLiteral("Folder"), QStringLiteral("ZVFolderRecordEditorSlideout") };
}

Road userRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Users"), {}, QStringLiteral("recordList"),
        QStringLiteral("Lotte Bakker"), QStringLiteral("#25:1901"), {}, QStringLiteral("User"),
        QStringLiteral("ZVUserRecordEditorSlideout") };
}

Road userGroupRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("User-groups"), {}, QStringLiteral("recordList"),
        QStringLiteral("Beeldbank"), QStringLiteral("#27:2"), {}, QStringLiteral("UserGroup"),
        QStringLiteral("ZVUserGroupRecordEditorSlideout") };
}

Road customerRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Customers"), {}, QStringLiteral("recordList"),
        QStringLiteral("Torvin"), QStringLiteral("#21:1"), {}, QStringLiteral("Customer"),
        QStringLiteral("ZVCustomerRecordEditorSlideout") };
}

Road definitionRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Metadata-definitions"), {}, QStringLiteral("recordList"),
        QStringLiteral("afdeling"), QStringLiteral("#33:1301"), {}, QStringLiteral("MetadataDefinition"),
        QStringLiteral("ZVMetadataDefinitionRecordEditorSlideout") };
}

Road importDefinitionRoad()
{
    return { QStringLiteral("demo"), QStringLiteral("Import definitions"), {}, {}, QStringLiteral("Tarieven"),
        QStringLiteral("#34:20"), {}, QStringLiteral("ImportDefinition"),
        QStringLiteral("ZVImportDefinitionRecordEditorSlideout") };
}

// A placed order of Ann's, not processed yet, as the office edits it.
Road shopOrderRoad()
{
    Road road { QStringLiteral("torvin"), QStringLiteral("Webshop orders"), {}, {}, QStringLiteral("TV000042"),
        QStringLiteral("#35:3700"), {}, QStringLiteral("ShopCart"), QStringLiteral("ZVShopOrderRecordEditorSlideout") };
    road.ownApplication = true;
    road.filter = QStringLiteral("processedFilter");
    return road;
}

Road templateRoad()
{
    Road road { QStringLiteral("demo"), QStringLiteral("Files and folders"), QStringLiteral("Shop"),
        QStringLiteral("fileList"), QStringLiteral("bestelkaart.pdf"), QStringLiteral("#31:402"), {},
        QStringLiteral("File"), QStringLiteral("ZVPlumettaRecordEditor") };
    return road;
}

// torvin's cart, with its one line, placed as an order.
Road placeOrderRoad()
{
    Road road { QStringLiteral("torvin"), QStringLiteral("Shop cart"), {}, {}, QStringLiteral("affiche.pdf"),
        QStringLiteral("#35:0"), {}, QStringLiteral("ShopCart"), QStringLiteral("ZVShopCartFinalizeSlideout") };
    road.ownApplication = true;
    road.opener = QStringLiteral("placeOrderButton");
    road.storedAs = QStringLiteral("reference");
    road.store = { QStringLiteral("confirmBox"), QStringLiteral("placeOrderButton") };
    return road;
}

QString storedKey(const Road& road, const QString& field)
{
    return road.storedAs.isEmpty() ? field : road.storedAs;
}

bool openEditor(Journey& journey, const Road& road)
{
    if (!journey.logIn(road.user, road.user))
        return false;
    const bool own = road.ownApplication || road.entry == u"Files and folders";
    if (!(own ? journey.openApplication(road.entry)
              : journey.openApplication(QStringLiteral("Management"), road.entry)))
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
QWidget* fieldIn(QWidget* editor, const QString& field)
{
    if (!editor)
        return nullptr;
    QWidget* frame = editor->findChild<QWidget*>(QStringLiteral("field_") + field);
    return frame ? frame : editor->findChild<QWidget*>(field);
}

// Clicks in turn what stores the panel's work, each once it can be used, and waits for the panel to close.
bool store(Journey& journey, const Road& road, const QPointer<QWidget>& editor)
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
bool inField(Journey& journey, const QString& field)
{
    for (const QWidget* at = journey.focused(); at; at = at->parentWidget()) {
        if (at->objectName() == QStringLiteral("field_") + field || at->objectName() == field)
            return true;
    }
    return false;
}

// Nothing from the widget up to root was hidden on purpose, as rows that wait for their place are: the widget is in
// the form as the user is to see it, though Qt may not have come round to showing it yet.
bool placed(const QWidget* widget, const QWidget* root)
{
    for (; widget && widget != root; widget = widget->parentWidget()) {
        if (widget->isHidden() && widget->testAttribute(Qt::WA_WState_ExplicitShowHide))
            return false;
    }
    return widget == root;
}

// The line or text box of the field, else the field itself.
QWidget* inputIn(QWidget* editor, const QString& field)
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
QString textIn(QWidget* editor, const QString& field)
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

} // namespace

Q_DECLARE_METATYPE(Road)

class TstJourneyEditorKeys : public QObject
{
    Q_OBJECT

private slots:
    void tabIntoTheFormTypeAndSave_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::newRow("file, Tab") << fileRoad() << false << QStringLiteral("omschrijving")
                                   << QStringLiteral("Alles over de beeldbank");
        QTest::newRow("file, Shift+Tab") << fileRoad() << true << QStringLiteral("omschrijving")
                                         << QStringLiteral("Alles over de beeldbank");
        QTest::newRow("file in tabs") << fileInTabsRoad() << false << QStringLiteral("in_merk")
                                      << QStringLiteral("Drumm Noord");
        QTest::newRow("new folder") << newFolderRoad() << false << QStringLiteral("name")
                                    << QStringLiteral("Persfoto's");
        QTest::newRow("user") << userRoad() << false << QStringLiteral("email")
                              << QStringLiteral("lotte.bakker@morvelt.example");
        QTest::newRow("user group") << userGroupRoad() << false << QStringLiteral("name") << QStringLiteral("Fotobank");
        QTest::newRow("customer") << customerRoad() << false << QStringLiteral("name") << QStringLiteral("Torvin BV");
        QTest::newRow("metadata definition")
            << definitionRoad() << false << QStringLiteral("name") << QStringLiteral("afdelingen");
    }

    void tabIntoTheFormTypeAndSave()
    {
        QFETCH(Road, road);
        QFETCH(bool, backwards);
        QFETCH(QString, field);
        QFETCH(QString, text);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openEditor(journey, road), qPrintable(journey.why()));
        const QByteArray editorClass = road.editor.toLatin1();
        // The keys come the moment the form is there, as from a user who types ahead.
        QPointer<QWidget> editor;
        QVERIFY2(journey.waitForTurn(
                     [&] {
                         editor = journey.editorOn(editorClass.constData());
                         return editor && placed(editor->findChild<QWidget*>(QStringLiteral("field_") + field), editor);
                     },
                     QStringLiteral("the form")),
            qPrintable(journey.why()));
        QStringList stops;
        for (int i = 0; i < 30 && !inField(journey, field); ++i) {
            journey.press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            stops << describe(journey.focused());
        }
        QVERIFY2(inField(journey, field), qPrintable(stops.join(u'\n')));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(text);

        QVERIFY2(journey.saveAndClose(editor), qPrintable(journey.why()));
        const std::optional<JsonObjectV2> stored = road.rid.isEmpty()
            ? journey.server().records().first(
                road.klass, [&](const JsonObjectV2& record) { return record.getString(field) == text; })
            : journey.server().records().record(road.rid);
        QVERIFY(stored);
        QCOMPARE(stored->getString(field), text);
    }
    // Opened, the editor has the keys in its first field, its text selected: what is typed at once replaces it, and
    // Save (or Place order) stores it. Typed the moment the field is there, or once it is drawn on the screen, as a
    // user in a window who reads before typing: a form that waits for more before it settles keeps them there.
    void typeAtOnceAndSave_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("onScreen");
        QTest::newRow("file") << fileRoad() << QStringLiteral("name") << QStringLiteral("lees-mij.txt") << false;
        QTest::newRow("file in tabs") << fileInTabsRoad() << QStringLiteral("name")
                                      << QStringLiteral("reclamefilm-kort.mp4") << false;
        QTest::newRow("new folder") << newFolderRoad() << QStringLiteral("name") << QStringLiteral("H3Map") << false;
        QTest::newRow("user") << userRoad() << QStringLiteral("name") << QStringLiteral("Lotte de Bakker") << false;
        QTest::newRow("user group") << userGroupRoad() << QStringLiteral("name") << QStringLiteral("Fotobank") << false;
        QTest::newRow("customer") << customerRoad() << QStringLiteral("name") << QStringLiteral("Torvin BV") << false;
        QTest::newRow("metadata definition")
            << definitionRoad() << QStringLiteral("name") << QStringLiteral("afdelingen") << false;
        QTest::newRow("import definition")
            << importDefinitionRoad() << QStringLiteral("name") << QStringLiteral("Tarieven 2027") << false;
        QTest::newRow("shop order") << shopOrderRoad() << QStringLiteral("address")
                                    << QStringLiteral("Torvin Oost, Havenweg 3") << false;
        QTest::newRow("template") << templateRoad() << QStringLiteral("name") << QStringLiteral("bestelkaart-2027.pdf")
                                  << false;
        QTest::newRow("place order") << placeOrderRoad() << QStringLiteral("referenceInput")
                                     << QStringLiteral("Zomeractie 2027") << false;
        QTest::newRow("file, once on the screen")
            << fileRoad() << QStringLiteral("name") << QStringLiteral("lees-mij.txt") << true;
        QTest::newRow("template, once on the screen")
            << templateRoad() << QStringLiteral("name") << QStringLiteral("bestelkaart-2027.pdf") << true;
    }

    void typeAtOnceAndSave()
    {
        QFETCH(Road, road);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, onScreen);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openEditor(journey, road), qPrintable(journey.why()));
        const QByteArray editorClass = road.editor.toLatin1();
        QPointer<QWidget> editor;
        // The keys come the moment the form is there; tabs are there once they are set up.
        QVERIFY2(journey.waitForTurn(
                     [&] {
                         editor = journey.editorOn(editorClass.constData());
                         if (!editor || !placed(fieldIn(editor, field), editor))
                             return false;
                         const auto tabs = editor->findChildren<ZVMetadataTabs*>();
                         return std::all_of(tabs.begin(), tabs.end(), [](auto* t) { return t->isReady(); });
                     },
                     QStringLiteral("the form")),
            qPrintable(journey.why()));
        if (onScreen) {
            QPointer<QWidget> input = inputIn(editor, field);
            auto* seen = new PaintWatch(input);
            QVERIFY2(
                journey.waitFor([&] { return !input || seen->painted(); }, QStringLiteral("the field on the screen")),
                qPrintable(journey.why()));
        }
        const QString keysOn = describe(journey.focused());
        journey.type(text);
        QVERIFY2(inField(journey, field), qPrintable(QStringLiteral("keys on ") + keysOn));
        QCOMPARE(textIn(editor, field), text);

        QVERIFY2(store(journey, road, editor), qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'\n')));
        const QString key = storedKey(road, field);
        const std::optional<JsonObjectV2> stored = road.rid.isEmpty()
            ? journey.server().records().first(
                road.klass, [&](const JsonObjectV2& record) { return record.getString(key) == text; })
            : journey.server().records().record(road.rid);
        QVERIFY(stored);
        QCOMPARE(stored->getString(key), text);
    }
    // Escape from the first field with a text typed asks about it, as the record editor's Cancel does, whether
    // the panel's own Cancel asks or closes at once: keeping the edit leaves the text in its field, giving it up
    // closes the panel, and either way nothing is stored.
    void escapeFromTheFirstField_data()
    {
        QTest::addColumn<Road>("road");
        QTest::addColumn<QString>("field");
        QTest::newRow("file") << fileRoad() << QStringLiteral("name");
        QTest::newRow("user group") << userGroupRoad() << QStringLiteral("name");
        QTest::newRow("import definition") << importDefinitionRoad() << QStringLiteral("name");
        QTest::newRow("shop order") << shopOrderRoad() << QStringLiteral("address");
        QTest::newRow("place order") << placeOrderRoad() << QStringLiteral("referenceInput");
        QTest::newRow("template") << templateRoad() << QStringLiteral("name");
    }

    void escapeFromTheFirstField()
    {
        QFETCH(Road, road);
        QFETCH(QString, field);
        const QString text = QStringLiteral("Weggegooid");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(openEditor(journey, road), qPrintable(journey.why()));
        const QByteArray editorClass = road.editor.toLatin1();
        QPointer<QWidget> editor;
        QVERIFY2(journey.waitForTurn(
                     [&] {
                         editor = journey.editorOn(editorClass.constData());
                         return editor && inField(journey, field);
                     },
                     QStringLiteral("the keys in the first field")),
            qPrintable(journey.why() + QStringLiteral("\nkeys on ") + describe(journey.focused())));
        journey.type(text);
        const auto asked = [&] {
            journey.press(Qt::Key_Escape);
            return journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the question"));
        };
        QVERIFY2(asked(), qPrintable(journey.why()));
        QVERIFY2(journey.popupTexts().join(u'\n').contains(QStringLiteral("Unsaved changes")),
            qPrintable(journey.popupTexts().join(u'\n')));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'\n')));
        QVERIFY(editor && editor->isVisible());
        QCOMPARE(textIn(editor, field), text);

        QVERIFY2(asked(), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(journey.why()));
        QVERIFY2(
            journey.waitFor([&] { return !editor || !editor->isVisible(); }, QStringLiteral("the editor to close")),
            qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'\n')));
        QVERIFY(journey.popups().isEmpty());
        const std::optional<JsonObjectV2> stored = journey.server().records().record(road.rid);
        QVERIFY(stored);
        QCOMPARE_NE(stored->getString(storedKey(road, field)), text);
    }
};

QTEST_MAIN(TstJourneyEditorKeys)
#include "tst_journey_editor_keys.moc"
