// The demo user in the files application's Import/Export entries: the export dialogs and the spreadsheet import
// panel take the keys as they open and go on Escape; the panel keeps the keys through an import run, and its
// Escape gives back the folder's lock as its Close does, and the keys to where they were before it opened.
#include "journey.h"
#include "paint_watch.h"

#include "file_rows.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace fileRows;

const QString shopFolder = QStringLiteral("#30:9");

QWidget* shownNamed(Journey& journey, const QString& name)
{
    auto* widget = journey.window().findChild<QWidget*>(name);
    return widget && widget->isVisible() ? widget : nullptr;
}

QWidget* importPanel(Journey& journey)
{
    return shownNamed(journey, QStringLiteral("spreadsheetImportSlideout"));
}

bool hasKeys(Journey& journey, QWidget* root)
{
    return root && root->isAncestorOf(journey.focused());
}

// Demo's files application with the folder of that name chosen in the folder pane and its files listed.
bool demoWithFolder(Journey& journey, const QString& folder, const QString& file,
    const QString& application = QStringLiteral("Files and folders"))
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")) && journey.openApplication(application)
        && clickText(journey, folder)
        && journey.waitFor([&] { return fileRow(journey, file) != nullptr; }, QStringLiteral("the files of ") + folder);
}

// Tab until the panel's control of that name has the keys, at most limit times.
bool tabTo(Journey& journey, const QString& name, int limit = 12)
{
    for (int i = 0; i < limit; ++i) {
        QWidget* control = importPanel(journey)->findChild<QWidget*>(name);
        if (control && (control == journey.focused() || control->isAncestorOf(journey.focused())))
            return true;
        journey.press(Qt::Key_Tab);
    }
    return journey.waitFor([] { return false; }, QStringLiteral("Tab to reach ") + name, 0);
}

} // namespace

class TstJourneyImportExport : public QObject
{
    Q_OBJECT

private slots:
    void exportDialogsTakeTheKeys_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry
        QTest::addColumn<QString>("dialog");
        const QStringList english { QStringLiteral("Files and folders"), QStringLiteral("Import/Export") };
        const QStringList dutch { QStringLiteral("Bestanden en mappen"), QStringLiteral("Importeren/Exporteren") };
        QTest::newRow("spreadsheet, nl") << "nl_NL"
                                         << "Shop"
                                         << "banier.pdf"
                                         << (dutch + QStringList { QStringLiteral("Spreadsheet exporteren") })
                                         << "spreadsheetExportDialog";
        QTest::newRow("DNA history, en") << "en_US"
                                         << "DNA"
                                         << "winkel-centrum"
                                         << (english + QStringList { QStringLiteral("DNA History export") })
                                         << "dnaHistoryExportDialog";
    }

    // The dialog has the keys as it opens: Escape is its Cancel at once, with no Tab first.
    void exportDialogsTakeTheKeys()
    {
        QFETCH(QString, locale);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QStringList, texts);
        QFETCH(QString, dialog);
        Journey journey({ .locale = locale });
        QVERIFY2(demoWithFolder(journey, folder, file, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return shownNamed(journey, dialog) != nullptr; }, dialog), qPrintable(said(journey)));
        auto* seen = new PaintWatch(shownNamed(journey, dialog));
        QVERIFY2(journey.waitFor([&] { return seen->painted(); }, QStringLiteral("the dialog on the screen")),
            qPrintable(said(journey)));
        QVERIFY2(hasKeys(journey, shownNamed(journey, dialog)),
            qPrintable(QStringLiteral("the focus is on ") + describe(journey.focused())));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return !shownNamed(journey, dialog) && journey.popups().isEmpty(); },
                     QStringLiteral("the dialog to close on Escape")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
    }

    // By keys only: the panel has them as it opens, a definition is chosen, a sheet uploaded and imported; the
    // panel keeps the keys while its buttons are off during the run, and Escape then closes it and frees the folder.
    // The keys are back on the menu button that the panel was opened from, where Enter opens the drawer again.
    void importPanelKeepsTheKeysAndEscapeFreesTheFolder()
    {
        QTemporaryDir disk;
        QFile sheet(disk.filePath(QStringLiteral("tarieven.csv")));
        QVERIFY(sheet.open(QIODevice::WriteOnly) && sheet.write("name;x;omschrijving\nm9-een.pdf;1;A\n") > 0);
        sheet.close();
        Journey journey;
        QVERIFY2(
            demoWithFolder(journey, QStringLiteral("Shop"), QStringLiteral("banier.pdf")), qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, QStringLiteral("Import/Export"), QStringLiteral("Import spreadsheet")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return importPanel(journey) && journey.server().records().lockOf(shopFolder).has_value(); },
                     QStringLiteral("the import panel and the folder's lock")),
            qPrintable(said(journey)));
        // Ready once it knows the server's largest file.
        QVERIFY2(
            journey.waitFor([&] { return !journey.visibleText(importPanel(journey)).contains(u"is 0 B per file"); },
                QStringLiteral("the panel ready")),
            qPrintable(journey.visibleText(importPanel(journey))));
        QVERIFY2(hasKeys(journey, importPanel(journey)),
            qPrintable(QStringLiteral("the focus is on ") + describe(journey.focused())));

        // The definitions come after the panel: the picker opens once it has them.
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* picker
                             = importPanel(journey)->findChild<QWidget*>(QStringLiteral("importDefinitionDropdown"));
                         return picker && picker->isVisible() && picker->isEnabled()
                             && (picker->focusPolicy() & Qt::TabFocus);
                     },
                     QStringLiteral("the import definitions")),
            qPrintable(said(journey)));
        QVERIFY2(tabTo(journey, QStringLiteral("importDefinitionPicker")), qPrintable(said(journey)));
        journey.press(Qt::Key_Space);
        journey.press(Qt::Key_End);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return journey.visibleText(importPanel(journey)).contains(u"Tarieven"); },
                     QStringLiteral("the definition chosen")),
            qPrintable(journey.visibleText(importPanel(journey))));
        // The picker, made anew with the choice, still has the keys.
        QVERIFY2(hasKeys(journey, importPanel(journey)->findChild<QWidget*>(QStringLiteral("importDefinitionPicker"))),
            qPrintable(QStringLiteral("the focus is on ") + describe(journey.focused())));

        QVERIFY2(tabTo(journey, QStringLiteral("browseSpreadsheets")), qPrintable(said(journey)));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* picker = journey.window().findChild<QFileDialog*>();
                         return picker && picker->isVisible() && picker->isAncestorOf(journey.focused());
                     },
                     QStringLiteral("the file dialog with the keys")),
            qPrintable(said(journey)));
        journey.type(sheet.fileName());
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         if (!QApplication::activeWindow())
                             journey.window().activateWindow();
                         auto* import = importPanel(journey)->findChild<QWidget*>(QStringLiteral("importButton"));
                         return import && import->isEnabled()
                             && journey.visibleText(importPanel(journey)).contains(u"tarieven.csv");
                     },
                     QStringLiteral("the sheet uploaded")),
            qPrintable(said(journey)));

        QVERIFY2(tabTo(journey, QStringLiteral("importButton")), qPrintable(said(journey)));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* close = importPanel(journey)->findChild<QWidget*>(QStringLiteral("closeButton"));
                         return close && close->isEnabled()
                             && journey.visibleText(importPanel(journey)).contains(u"Rows read: 1");
                     },
                     QStringLiteral("the report and the run over")),
            qPrintable(said(journey) + u'\n' + journey.visibleText(importPanel(journey))));
        QVERIFY2(hasKeys(journey, importPanel(journey)),
            qPrintable(QStringLiteral("the focus is on ") + describe(journey.focused())));

        journey.press(Qt::Key_Escape);
        QVERIFY2(
            journey.waitFor([&] { return !importPanel(journey) && !journey.server().records().lockOf(shopFolder); },
                QStringLiteral("the panel closed and the folder free")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        QWidget* menu = inApp(journey, QStringLiteral("menuIcon"));
        QVERIFY2(menu && journey.focused() == menu,
            qPrintable(QStringLiteral("the focus is on ") + describe(journey.focused())));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return hasKeys(journey, appDrawer(journey)); },
                     QStringLiteral("the drawer open with the keys")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
    }
};

QTEST_MAIN(TstJourneyImportExport)
#include "tst_journey_import_export.moc"
