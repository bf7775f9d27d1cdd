// A user links koppelingen.txt to another file, folder or shop by the keyboard alone: the field's browse button, the
// picker's lists, Apply, back on the browse button, and Save in the file's editor; what the server keeps is what was
// chosen.
#include "file_rows.h"
#include "journey.h"

#include "testserver/record_database.h"

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

namespace {

using namespace fileRows;

const QString linkedFile = QStringLiteral("#31:3003"); // koppelingen.txt in Koppelingen / Koffers / Zomer
const char* const editorClass = "ZVFileRecordEditorSlideout";

// Whether the keyboard is on the widget of that object name or class, or inside it.
bool focusIn(Journey& journey, const QString& name)
{
    for (QWidget* at = journey.focused(); at; at = at->parentWidget()) {
        if (at->objectName() == name || at->inherits(name.toLatin1().constData()))
            return true;
    }
    return false;
}

// Tab until the keyboard is on the widget of that object name or class, or inside it, within picker when it is
// given; the stops on the way go to stops, for the message of a road that never gets there.
bool tabTo(Journey& journey, const QString& name, QStringList& stops, const QString& within = {})
{
    const auto there = [&] { return focusIn(journey, name) && (within.isEmpty() || focusIn(journey, within)); };
    for (int i = 0; i < 40 && !there(); ++i) {
        journey.press(Qt::Key_Tab);
        stops << describe(journey.focused());
    }
    return there();
}

// What the value of that field of the editor shows.
QString shownValue(Journey& journey, const QString& field)
{
    QWidget* value = reachableIn(reachableIn(journey.editorOn(editorClass), field), QStringLiteral("value"));
    return value ? journey.visibleText(value) : QString();
}

// The picker of that object name while it is open.
QWidget* picker(Journey& journey, const QString& name)
{
    auto* found = journey.window().findChild<QWidget*>(name);
    return found && found->isVisible() ? found : nullptr;
}

// The rows of that object name that root shows.
int rowsIn(QWidget* root, const QString& name)
{
    int rows = 0;
    if (root) {
        for (QWidget* row : root->findChildren<QWidget*>(name))
            rows += row->isVisible() ? 1 : 0;
    }
    return rows;
}

// The part of the screen the widget covers, as it was last painted there: what the user sees, not what the widget
// would paint now.
QImage onScreen(QWidget* widget)
{
    QWidget* top = widget->window();
    const QRect area(widget->mapTo(top, QPoint(0, 0)), widget->size());
    return QGuiApplication::primaryScreen()
        ->grabWindow(top->winId(), area.x(), area.y(), area.width(), area.height())
        .toImage();
}

// Where a step of a road through a picker puts the keyboard before its key: "list:<name>" the record list of that
// name (once it shows the row after a "="), "search" the picker's search field (once the file list shows the row after
// a "="), "child:<folder>" the child-folder button of that folder's row, "back" the parent folder button.
QWidget* stepTarget(Journey& journey, QWidget* picker, const QString& where)
{
    if (!picker)
        return nullptr;
    if (where.startsWith(QStringLiteral("list:"))) {
        // "list:<name>=<row>": once the list shows that row.
        QWidget* list = reachableIn(picker, where.mid(5).section(u'=', 0, 0));
        const QString row = where.section(u'=', 1);
        return row.isEmpty() || rowIn(journey, list, row) ? visibleOfClass(list, "ZVRecordGridView") : nullptr;
    }
    if (where.startsWith(QStringLiteral("search"))) {
        // "search=<row>": once the file list shows that row, as the user waits to see the files before he goes on.
        const QString row = where.section(u'=', 1);
        if (!row.isEmpty() && !rowIn(journey, reachableIn(picker, QStringLiteral("fileList")), row))
            return nullptr;
        QWidget* input = reachableIn(picker, QStringLiteral("searchInput"));
        return input ? input->findChild<QLineEdit*>() : nullptr;
    }
    if (where.startsWith(QStringLiteral("child:")))
        return buttonIn(rowIn(journey, picker, where.mid(6)), QStringLiteral("folderChildItemsIndicator"));
    return reachableIn(picker, QStringLiteral("parentFolderButton"));
}

// The demo user in the editor of koppelingen.txt, in Koppelingen / Koffers / Zomer, with a click in its name field:
// from there on the keyboard alone.
bool inTheLinkedFilesName(Journey& journey)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
        && journey.openApplication(QStringLiteral("Files and folders"))
        && openChildren(journey, QStringLiteral("Koppelingen")) && openChildren(journey, QStringLiteral("Koffers"))
        && journey.clickOnTop([&] { return journey.rowShowing(QStringLiteral("Zomer"), QStringLiteral("folderPane")); },
            QStringLiteral("Zomer"))
        && editFile(journey, QStringLiteral("koppelingen.txt"), editorClass)
        && journey.clickOnTop(
            [&]() -> QWidget* {
                QWidget* name = reachableIn(journey.editorOn(editorClass), QStringLiteral("field_name"));
                return name ? name->findChild<QLineEdit*>() : nullptr;
            },
            QStringLiteral("the name field"));
}

} // namespace

class TstJourneyLinkPickers : public QObject
{
    Q_OBJECT

private slots:
    void chooseByKeys_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("dialog");
        // Each step as "<key>@<where>" (see stepTarget): Tab until the keyboard is there, then the key.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("stored");
        QTest::newRow("file, its sibling by Return")
            << QStringLiteral("field_bijlage") << QStringLiteral("fileSelectDialog")
            << QStringList { QStringLiteral("Down@list:fileList"), QStringLiteral("Return@") }
            << QStringLiteral("Koppelingen/ontbreekt.pdf") << QStringLiteral("#31:3001");
        QTest::newRow("file, from the search field")
            << QStringLiteral("field_bijlage") << QStringLiteral("fileSelectDialog")
            << QStringList { QStringLiteral("Down@search=ontbreekt.pdf"), QStringLiteral("Down@"),
                   QStringLiteral("Return@") }
            << QStringLiteral("Koppelingen/ontbreekt.pdf") << QStringLiteral("#31:3001");
        QTest::newRow("file, down the child folders")
            << QStringLiteral("field_bijlage") << QStringLiteral("fileSelectDialog")
            << QStringList { QStringLiteral("Return@child:Koppelingen"), QStringLiteral("Down@list:folderList=Koffers"),
                   QStringLiteral("Return@child:Koffers"), QStringLiteral("Space@list:folderList=Zomer"),
                   QStringLiteral("Space@list:fileList=koppelingen.txt") }
            << QStringLiteral("Koppelingen/Koffers/Zomer/koppelingen.txt") << linkedFile;
        QTest::newRow("folder, back to the parent")
            << QStringLiteral("field_map") << QStringLiteral("folderSelectDialog")
            << QStringList { QStringLiteral("Return@back"), QStringLiteral("Down@list:folderList"),
                   QStringLiteral("Space@") }
            << QStringLiteral("Koppelingen/Koffers/") << QStringLiteral("#30:3001");
        QTest::newRow("shop in the fixed folder")
            << QStringLiteral("field_winkel") << QStringLiteral("fixedFolderFileSelectDialog")
            << QStringList { QStringLiteral("Down@list:fileList"), QStringLiteral("Space@") }
            << QStringLiteral("DNA/winkel-markt") << QStringLiteral("#31:3011");
        // Down in the search field goes on to the top row of the list, as Tab there does.
        QTest::newRow("shop, from the search field")
            << QStringLiteral("field_winkel") << QStringLiteral("fixedFolderFileSelectDialog")
            << QStringList { QStringLiteral("Down@search"), QStringLiteral("Down@"), QStringLiteral("Space@") }
            << QStringLiteral("DNA/winkel-markt") << QStringLiteral("#31:3011");
    }

    void chooseByKeys()
    {
        QFETCH(QString, field);
        QFETCH(QString, dialog);
        QFETCH(QStringList, steps);
        QFETCH(QString, shown);
        QFETCH(QString, stored);
        Journey journey;
        QVERIFY2(inTheLinkedFilesName(journey), qPrintable(said(journey)));
        QStringList stops;
        QVERIFY2(tabTo(journey, QStringLiteral("browse"), stops, field), qPrintable(stops.join(u'\n')));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return picker(journey, dialog) && focusIn(journey, dialog); }, dialog),
            qPrintable(said(journey)));
        // The user waits for the picker's rows before he goes on.
        QVERIFY2(journey.waitFor([&] { return rowsIn(picker(journey, dialog), QStringLiteral("row")) > 0; },
                     QStringLiteral("the rows of the picker")),
            qPrintable(said(journey)));

        for (const QString& step : std::as_const(steps)) {
            const QString key = step.section(u'@', 0, 0);
            const QString where = step.section(u'@', 1);
            if (!where.isEmpty()) {
                // Only once it is there to be seen.
                QVERIFY2(
                    journey.waitFor([&] { return onTop(stepTarget(journey, picker(journey, dialog), where)); }, where),
                    qPrintable(said(journey)));
                stops.clear();
                QImage before;
                // The keys may have stayed there from the step before.
                bool there
                    = journey.focused() && journey.focused() == stepTarget(journey, picker(journey, dialog), where);
                const bool tabbed = !there;
                for (int i = 0; i < 40 && !there; ++i) {
                    QWidget* target = stepTarget(journey, picker(journey, dialog), where);
                    before = target ? onScreen(target) : QImage();
                    journey.press(Qt::Key_Tab);
                    stops << describe(journey.focused());
                    there = target && journey.focused() == target;
                }
                QVERIFY2(there, qPrintable(where + QStringLiteral(" never had the keys:\n") + stops.join(u'\n')));
                // The list shows where the keys are: its current row is marked, also when it is made anew meanwhile.
                if (tabbed && where.startsWith(QStringLiteral("list:"))) {
                    QVERIFY2(journey.waitFor(
                                 [&] {
                                     QWidget* target = stepTarget(journey, picker(journey, dialog), where);
                                     return target && journey.focused() == target && onScreen(target) != before;
                                 },
                                 where + QStringLiteral(" to show the keyboard's place")),
                        qPrintable(said(journey)));
                }
            }
            journey.press(key == u"Down" ? Qt::Key_Down : key == u"Return" ? Qt::Key_Return : Qt::Key_Space);
        }
        QWidget* apply = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         apply = reachableIn(picker(journey, dialog), QStringLiteral("apply"));
                         return apply && apply->isEnabled();
                     },
                     QStringLiteral("Apply to be enabled")),
            qPrintable(journey.why() + QStringLiteral("\nthe picker shows: ")
                + journey.visibleText(picker(journey, dialog)).split(u'\n').join(u'|').toUtf8().toPercentEncoding(" |/")
                + QStringLiteral("\nthe keyboard is on ") + describe(journey.focused())));
        stops.clear();
        QVERIFY2(tabTo(journey, QStringLiteral("apply"), stops, dialog), qPrintable(stops.join(u'\n')));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return !picker(journey, dialog); }, QStringLiteral("the picker to close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return shownValue(journey, field).startsWith(shown); }, shown),
            qPrintable(journey.why() + QStringLiteral("\nthe field shows ") + shownValue(journey, field)));
        // The field made anew with the link keeps the keys on its browse button.
        QVERIFY2(journey.waitFor([&] { return focusIn(journey, QStringLiteral("browse")) && focusIn(journey, field); },
                     QStringLiteral("the keys on the browse button")),
            qPrintable(journey.why() + QStringLiteral("\nthe keyboard is on ") + describe(journey.focused())));

        QVERIFY2(journey.saveAndClose(editorClass), qPrintable(said(journey)));
        const QString key = field.mid(QStringLiteral("field_").size());
        QVERIFY2(journey.waitFor(
                     [&] {
                         const std::optional<JsonObjectV2> record = journey.server().records().record(linkedFile);
                         return record && record->getString(key) == stored;
                     },
                     QStringLiteral("the server to keep ") + stored),
            qPrintable(said(journey)));
    }

    // The user presses Down in the picker's search field before it shows the files, while it looks up where it
    // starts: the keys stay with the field for his search, and once the files show, Down takes them on to the list.
    void downBeforeTheFilesShow()
    {
        const QString dialog = QStringLiteral("fileSelectDialog");
        Journey journey;
        QVERIFY2(inTheLinkedFilesName(journey), qPrintable(said(journey)));
        QStringList stops;
        QVERIFY2(tabTo(journey, QStringLiteral("browse"), stops, QStringLiteral("field_bijlage")),
            qPrintable(stops.join(u'\n')));
        journey.server().setHoldReplies({ QStringLiteral("zv.generic.persister.get.object.by.id") });
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return picker(journey, dialog) && journey.server().heldReplyCount() > 0; },
                     QStringLiteral("the picker looking up where it starts")),
            qPrintable(said(journey)));
        QLineEdit* search = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* input = reachableIn(picker(journey, dialog), QStringLiteral("searchInput"));
                         search = input ? input->findChild<QLineEdit*>() : nullptr;
                         return search && onTop(search);
                     },
                     QStringLiteral("the search field")),
            qPrintable(said(journey)));
        QVERIFY2(tabTo(journey, QStringLiteral("searchInput"), stops, dialog), qPrintable(stops.join(u'\n')));
        QVERIFY(rowsIn(reachableIn(picker(journey, dialog), QStringLiteral("fileList")), QStringLiteral("row")) == 0);
        journey.press(Qt::Key_Down);
        journey.type(QStringLiteral("ontb"));
        QCOMPARE(journey.focused(), search);
        QCOMPARE(search->text(), QStringLiteral("ontb"));

        journey.server().setHoldReplies({});
        journey.server().releaseHeldReplies();
        QVERIFY2(journey.waitFor(
                     [&] {
                         return rowIn(journey, reachableIn(picker(journey, dialog), QStringLiteral("fileList")),
                             QStringLiteral("ontbreekt.pdf"));
                     },
                     QStringLiteral("the files")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Down);
        QVERIFY2(focusIn(journey, QStringLiteral("fileList")) && focusIn(journey, dialog),
            qPrintable(QStringLiteral("the keys are on ") + describe(journey.focused())));
    }
};

QTEST_MAIN(TstJourneyLinkPickers)
#include "tst_journey_link_pickers.moc"
