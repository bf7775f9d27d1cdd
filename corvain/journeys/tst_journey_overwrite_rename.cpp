// A Drumm administrator copies a file into a folder that holds one of the same name and gives the copy a new name in the
// overwrite dialog: a name with a folder in it is refused there, and the server keeps both files, each whole.
#include "journey.h"

#include "file_rows.h"

#include "testserver/record_database.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace fileRows;

const QString ontwerpen = QStringLiteral("#30:2401"); // Media / Productfoto's / Werkplaats / Ontwerpen
const QString drukwerk = QStringLiteral("#30:2402"); // beside it, with a poster.pdf of its own
const QString sourcePoster = QStringLiteral("#31:2400");
const QString targetPoster = QStringLiteral("#31:2403");

// The file of that name that the server keeps in the folder.
std::optional<JsonObjectV2> storedFile(Journey& journey, const QString& folder, const QString& name)
{
    for (const JsonObjectV2& file : journey.server().records().children(QStringLiteral("File"), folder))
        if (file.getString(QStringLiteral("name")) == name)
            return file;
    return std::nullopt;
}

QWidget* overwriteDialog(Journey& journey)
{
    auto* dialog = journey.window().findChild<QWidget*>(QStringLiteral("fileOverwriteDialog"));
    return dialog && dialog->isVisible() ? dialog : nullptr;
}

} // namespace

class TstJourneyOverwriteRename : public QObject
{
    Q_OBJECT

private slots:
    void renameThroughTheOverwriteDialog_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry, the refusal's start
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Move/Copy"),
                                   QStringLiteral("Copy to ..."), QStringLiteral("A file name cannot hold") };
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"),
                                   QStringLiteral("Verplaatsen/Kopiëren"), QStringLiteral("Kopiëren naar ..."),
                                   QStringLiteral("Een bestandsnaam mag geen") };
    }

    void renameThroughTheOverwriteDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        const std::optional<QByteArray> source = journey.server().recordContent(sourcePoster);
        const std::optional<QByteArray> target = journey.server().recordContent(targetPoster);
        QVERIFY(source && target && *source != *target);
        QVERIFY2(journey.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(clickInRow(journey, QStringLiteral("Media"), QStringLiteral("folderChildItemsIndicator")),
            qPrintable(said(journey)));
        QVERIFY2(clickInRow(journey, QStringLiteral("Productfoto's"), QStringLiteral("folderChildItemsIndicator")),
            qPrintable(said(journey)));
        QVERIFY2(clickInRow(journey, QStringLiteral("Werkplaats"), QStringLiteral("folderChildItemsIndicator")),
            qPrintable(said(journey)));
        QVERIFY2(clickText(journey, QStringLiteral("Ontwerpen")), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("poster.pdf")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return ticked(journey, QStringLiteral("poster.pdf")); }, QStringLiteral("the tick")),
            qPrintable(said(journey)));

        // Copy to ...: up from Ontwerpen, Drukwerk chosen, Copy.
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        const auto panel = [&] {
            auto* found = journey.window().findChild<QWidget*>(QStringLiteral("fileCopyToSlideout"));
            return found && found->isVisible() ? found : nullptr;
        };
        QVERIFY2(clickOnTop(journey, [&] { return reachableIn(panel(), QStringLiteral("parentFolderButton")); },
                     QStringLiteral("back to Werkplaats")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         QWidget* row = panel() ? rowIn(journey, panel(), QStringLiteral("Drukwerk")) : nullptr;
                         return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
                     },
                     QStringLiteral("the row Drukwerk")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         QWidget* button = panel() ? buttonIn(panel(), QStringLiteral("copyOrMove")) : nullptr;
                         return button && button->isEnabled() ? button : nullptr;
                     },
                     QStringLiteral("Copy")),
            qPrintable(said(journey)));

        // The dialog offers the file's own name; a folder in the new one is refused in the dialog.
        QLineEdit* name = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         name = qobject_cast<QLineEdit*>(reachableIn(overwriteDialog(journey), QStringLiteral("newName")));
                         return name != nullptr;
                     },
                     QStringLiteral("the overwrite dialog")),
            qPrintable(said(journey)));
        QCOMPARE(name->text(), QStringLiteral("poster.pdf"));
        QVERIFY2(journey.click(name), qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("sub/poster-a3.pdf"));
        const auto renameButton = [&]() -> QAbstractButton* {
            return overwriteDialog(journey)
                ? overwriteDialog(journey)->findChild<QAbstractButton*>(QStringLiteral("rename"))
                : nullptr;
        };
        const auto error = [&] {
            QWidget* box = overwriteDialog(journey)
                ? overwriteDialog(journey)->findChild<QWidget*>(QStringLiteral("nameError"))
                : nullptr;
            return box ? journey.visibleText(box) : QString();
        };
        QVERIFY2(journey.waitFor([&] { return error().startsWith(texts.at(3)); }, QStringLiteral("the refusal")),
            qPrintable(said(journey)));
        QVERIFY(renameButton() && !renameButton()->isEnabled());
        // Rename does not take the click, and nothing is stored.
        QVERIFY(!journey.click(renameButton()));
        QVERIFY(overwriteDialog(journey));
        QVERIFY(!storedFile(journey, drukwerk, QStringLiteral("sub/poster-a3.pdf")));

        // A name a file can have: the refusal goes, Rename comes on and the copy is stored under it.
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("poster-a3.pdf"));
        QVERIFY2(journey.waitFor([&] { return error().isEmpty() && renameButton() && renameButton()->isEnabled(); },
                     QStringLiteral("Rename to be enabled")),
            qPrintable(said(journey) + QStringLiteral("\nerror: ") + error()));
        QCOMPARE(name->text(), QStringLiteral("poster-a3.pdf"));
        QVERIFY2(journey.click(renameButton()), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return storedFile(journey, drukwerk, QStringLiteral("poster-a3.pdf")).has_value(); },
                     QStringLiteral("the renamed copy")),
            qPrintable(said(journey)));
        const JsonObjectV2 copy = *storedFile(journey, drukwerk, QStringLiteral("poster-a3.pdf"));
        QCOMPARE(journey.server().recordContent(copy.getString(QStringLiteral("@rid"))), source);
        const std::optional<JsonObjectV2> kept = storedFile(journey, drukwerk, QStringLiteral("poster.pdf"));
        QVERIFY(kept);
        QCOMPARE(kept->getString(QStringLiteral("@rid")), targetPoster);
        QCOMPARE(journey.server().recordContent(targetPoster), target);
        QVERIFY(storedFile(journey, ontwerpen, QStringLiteral("poster.pdf")));
        QVERIFY(!storedFile(journey, drukwerk, QStringLiteral("sub/poster-a3.pdf")));
        QVERIFY(!storedFile(journey, drukwerk, QStringLiteral("poster (1).pdf")));
        QStringList names;
        for (const JsonObjectV2& file : journey.server().records().children(QStringLiteral("File"), drukwerk))
            names << file.getString(QStringLiteral("name"));
        names.sort();
        QCOMPARE(names,
            QStringList({ QStringLiteral("flyer (1).txt"), QStringLiteral("flyer.txt"), QStringLiteral("poster-a3.pdf"),
                QStringLiteral("poster.pdf") }));
        QVERIFY2(journey.waitFor([&] { return !overwriteDialog(journey) && !panel(); }, QStringLiteral("the panel to close")),
            qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyOverwriteRename)
#include "tst_journey_overwrite_rename.moc"
