// The demo user in the files application's Import/Export entries: the export dialogs take the keys as they open
// and go on Escape.
#include "journey.h"

#include "file_rows.h"

#include <QEvent>
#include <QTest>

namespace {

using namespace fileRows;

QWidget* shownNamed(Journey& journey, const QString& name)
{
    auto* widget = journey.window().findChild<QWidget*>(name);
    return widget && widget->isVisible() ? widget : nullptr;
}

// Whether the widget has drawn itself: the user acts on a popup once it is on the screen, not before.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget* widget)
        : QObject(widget)
    {
        widget->installEventFilter(this);
    }
    [[nodiscard]] bool painted() const { return m_painted; }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_painted = m_painted || event->type() == QEvent::Paint;
        return false;
    }

private:
    bool m_painted = false;
};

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
};

QTEST_MAIN(TstJourneyImportExport)
#include "tst_journey_import_export.moc"
