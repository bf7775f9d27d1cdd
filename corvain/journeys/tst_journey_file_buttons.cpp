// A Torvin user in Shop / Posters: Escape puts the Upload dialog away as it does every other dialog, and a click on
// a file's greyed-out content button leaves the file's row as it was.
#include "journey.h"

#include "file_rows.h"

#include <QAbstractButton>
#include <QTest>

namespace {

using namespace fileRows;

QWidget* uploadDialog(Journey& journey)
{
    auto* dialog = journey.window().findChild<QWidget*>(QStringLiteral("uploadDialog"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

} // namespace

class TstJourneyFileButtons : public QObject
{
    Q_OBJECT

private slots:
    void escapeClosesTheUploadDialog_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Transfer"),
                                   QStringLiteral("Upload") };
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Overdracht"),
                                   QStringLiteral("Upload") };
    }

    void escapeClosesTheUploadDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        // Posters' files in the list: the folder is the chosen one, the one the files go into.
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        // Twice: the files application takes the keys again once the dialog has gone.
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return uploadDialog(journey) != nullptr; }, QStringLiteral("the Upload dialog")),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor(
                         [&] { return uploadDialog(journey)->isAncestorOf(journey.focused()); },
                         QStringLiteral("the keyboard focus in the Upload dialog")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !uploadDialog(journey) && journey.popups().isEmpty(); },
                         QStringLiteral("the Upload dialog to close")),
                qPrintable(said(journey)));
            QVERIFY2(fileRow(journey, QStringLiteral("affiche.pdf")), qPrintable(said(journey)));
        }
    }

    void greyedOutContentButtonLeavesTheRow()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        QVERIFY2(openPosters(journey), qPrintable(said(journey)));
        // The template has no content of its own on the server: its button is greyed out.
        const QString name = QStringLiteral("poster-voorjaar.pdf");
        QAbstractButton* button = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* row = fileRow(journey, name);
                         button = row ? row->findChild<QAbstractButton*>(QStringLiteral("fileContentButton")) : nullptr;
                         return button && button->isVisible() && !button->isEnabled();
                     },
                     QStringLiteral("the greyed-out content button of ") + name),
            qPrintable(said(journey)));
        QWidget* icon = button->parentWidget();
        QVERIFY2(clickAt(journey, icon, button->geometry().center(), QStringLiteral("the content button")),
            qPrintable(said(journey)));
        // The click reached nothing: the row's own check box then ticks it, and it is all that is selected.
        QVERIFY2(toggle(journey, name), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return ticked(journey, name) && journey.showsSelected(1, true); },
                     QStringLiteral("the tick of the check box alone")),
            qPrintable(said(journey)));
        QVERIFY2(journey.popups().isEmpty(), qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyFileButtons)
#include "tst_journey_file_buttons.moc"
