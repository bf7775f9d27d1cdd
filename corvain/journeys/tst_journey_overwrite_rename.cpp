// A Drumm administrator copies a file into a folder that holds one of the same name and gives the copy a new name in
// the overwrite dialog: a name with a folder in it is refused there, and the server keeps both files, each whole.
// Rename and Overwrite pressed before the server has answered about the name just typed act on that answer, not on the
// one before.
#include "journey.h"

#include "file_rows.h"

#include "testserver/record_database.h"

#include <QAbstractButton>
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

// From the login to the overwrite dialog of poster.pdf copied from Ontwerpen into Drukwerk: its name input, or null.
QLineEdit* copyPosterIntoDrukwerk(Journey& journey, const QStringList& texts)
{
    if (!journey.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin"))
        || !journey.openApplication(texts.at(0))
        || !clickInRow(journey, QStringLiteral("Media"), QStringLiteral("folderChildItemsIndicator"))
        || !clickInRow(journey, QStringLiteral("Productfoto's"), QStringLiteral("folderChildItemsIndicator"))
        || !clickInRow(journey, QStringLiteral("Werkplaats"), QStringLiteral("folderChildItemsIndicator"))
        || !clickText(journey, QStringLiteral("Ontwerpen")) || !toggle(journey, QStringLiteral("poster.pdf"))
        || !journey.waitFor([&] { return ticked(journey, QStringLiteral("poster.pdf")); }, QStringLiteral("the tick")))
        return nullptr;
    // Copy to ...: up from Ontwerpen, Drukwerk chosen, Copy.
    if (!drawerChoice(journey, texts.at(1), texts.at(2))
        || !clickOnTop(
            journey, [&] { return reachableIn(copyPanel(journey), QStringLiteral("parentFolderButton")); },
            QStringLiteral("back to Werkplaats"))
        || !clickOnTop(
            journey,
            [&]() -> QWidget* {
                QWidget* row
                    = copyPanel(journey) ? rowIn(journey, copyPanel(journey), QStringLiteral("Drukwerk")) : nullptr;
                return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
            },
            QStringLiteral("the row Drukwerk"))
        || !clickOnTop(
            journey,
            [&]() -> QWidget* {
                QWidget* button
                    = copyPanel(journey) ? buttonIn(copyPanel(journey), QStringLiteral("copyOrMove")) : nullptr;
                return button && button->isEnabled() ? button : nullptr;
            },
            QStringLiteral("Copy")))
        return nullptr;
    QLineEdit* name = nullptr;
    if (!journey.waitFor(
            [&] {
                name = qobject_cast<QLineEdit*>(reachableIn(overwriteDialog(journey), QStringLiteral("newName")));
                return name != nullptr;
            },
            QStringLiteral("the overwrite dialog")))
        return nullptr;
    return name;
}

QAbstractButton* dialogButton(Journey& journey, const QString& objectName)
{
    QWidget* dialog = overwriteDialog(journey);
    return dialog ? dialog->findChild<QAbstractButton*>(objectName) : nullptr;
}

QAbstractButton* renameButton(Journey& journey)
{
    return dialogButton(journey, QStringLiteral("rename"));
}

bool enabledInDialog(Journey& journey, const QString& objectName)
{
    QAbstractButton* button = dialogButton(journey, objectName);
    return button && button->isEnabled();
}

// With the keys in the name: typed over what it holds while the server holds back its answers about the names, and
// the button pressed before they come; the name shown is asked about again, and then the answers come.
bool pressBeforeTheAnswers(Journey& journey, const QString& typed, const QString& button)
{
    journey.server().setHoldReplies(
        { QStringLiteral("zv.file.persister.validate"), QStringLiteral("zv.file.persister.get.file.by.name") });
    journey.press(Qt::Key_A, Qt::ControlModifier);
    journey.type(typed);
    // Two questions for each text the input held on the way.
    const qsizetype asked = 2 * typed.size();
    const bool pressed = journey.waitFor([&] { return journey.server().heldReplyCount() == asked; },
                             QStringLiteral("the checks of the typed name"))
        && journey.click(dialogButton(journey, button))
        && journey.waitFor([&] { return journey.server().heldReplyCount() == asked + 2; },
            QStringLiteral("the name shown to be asked about again"))
        && journey.waitFor([&] { return overwriteDialog(journey) != nullptr; }, QStringLiteral("the dialog open"));
    journey.server().setHoldReplies({});
    journey.server().releaseHeldReplies();
    return pressed;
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
        QLineEdit* name = copyPosterIntoDrukwerk(journey, texts);
        QVERIFY2(name, qPrintable(said(journey)));
        QCOMPARE(name->text(), QStringLiteral("poster.pdf"));
        QVERIFY2(journey.click(name), qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("sub/poster-a3.pdf"));
        const auto renameButton = [&] { return ::renameButton(journey); };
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
        QVERIFY2(journey.waitFor([&] { return !overwriteDialog(journey) && !copyPanel(journey); },
                     QStringLiteral("the panel to close")),
            qPrintable(said(journey)));
    }

    // A free name is typed and checked, then a taken one while the server is slow to answer: Rename waits for the
    // answer about the taken name and copies under the first free one, leaving the file of that name as it was.
    void renameActsOnTheCheckOfTheNameShown()
    {
        Journey journey({ .locale = QStringLiteral("en_US") });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        const std::optional<JsonObjectV2> flyer = storedFile(journey, drukwerk, QStringLiteral("flyer.txt"));
        QVERIFY(flyer);
        const QString flyerId = flyer->getString(QStringLiteral("@rid"));
        const std::optional<QByteArray> flyerContent = journey.server().recordContent(flyerId);
        QLineEdit* name = copyPosterIntoDrukwerk(journey,
            { QStringLiteral("Files and folders"), QStringLiteral("Move/Copy"), QStringLiteral("Copy to ...") });
        QVERIFY2(name, qPrintable(said(journey)));
        QVERIFY2(journey.click(name), qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("poster-vrij.pdf"));
        QVERIFY2(journey.waitFor([&] { return renameButton(journey) && renameButton(journey)->isEnabled(); },
                     QStringLiteral("Rename to be enabled")),
            qPrintable(said(journey)));

        const QString taken = QStringLiteral("flyer.txt");
        QVERIFY2(pressBeforeTheAnswers(journey, taken, QStringLiteral("rename")), qPrintable(said(journey)));

        QVERIFY2(
            journey.waitFor([&] { return storedFile(journey, drukwerk, QStringLiteral("flyer (2).txt")).has_value(); },
                QStringLiteral("the copy under the first free name")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !overwriteDialog(journey) && !copyPanel(journey); },
                     QStringLiteral("the panel to close")),
            qPrintable(said(journey)));
        const std::optional<JsonObjectV2> kept = storedFile(journey, drukwerk, taken);
        QVERIFY(kept);
        QCOMPARE(kept->getString(QStringLiteral("@rid")), flyerId);
        QCOMPARE(journey.server().recordContent(flyerId), flyerContent);
        QCOMPARE(journey.server().records().children(QStringLiteral("File"), drukwerk).size(), 4);
    }

    // A free name is typed over the taken one while the server is slow to answer: Overwrite, pressed then, waits for
    // the answer about the free name and leaves the dialog open on it with nothing copied, the keys back in the
    // dialog, so that the name can be put right by keys and the copy made by Rename.
    void overwriteActsOnTheCheckOfTheNameShown()
    {
        Journey journey({ .locale = QStringLiteral("en_US") });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        const std::optional<QByteArray> target = journey.server().recordContent(targetPoster);
        const qsizetype files = journey.server().records().children(QStringLiteral("File"), drukwerk).size();
        QLineEdit* name = copyPosterIntoDrukwerk(journey,
            { QStringLiteral("Files and folders"), QStringLiteral("Move/Copy"), QStringLiteral("Copy to ...") });
        QVERIFY2(name, qPrintable(said(journey)));
        const auto enabled = [&](const QString& objectName) { return enabledInDialog(journey, objectName); };
        QVERIFY(enabled(QStringLiteral("overwrite")) && !enabled(QStringLiteral("rename")));

        const QString free = QStringLiteral("poster-vrij.pdf");
        QVERIFY2(journey.click(name), qPrintable(said(journey)));
        QVERIFY2(pressBeforeTheAnswers(journey, free, QStringLiteral("overwrite")), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return enabled(QStringLiteral("rename")) && !enabled(QStringLiteral("overwrite")); },
                QStringLiteral("Rename for the free name, the dialog open")),
            qPrintable(said(journey)));
        QCOMPARE(journey.server().records().children(QStringLiteral("File"), drukwerk).size(), files);

        // The keys are in the name, which takes what is typed next.
        QVERIFY2(journey.waitFor([&] { return journey.focused() == name; }, QStringLiteral("the keys in the name")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("poster-a2.pdf"));
        QCOMPARE(name->text(), QStringLiteral("poster-a2.pdf"));
        QVERIFY2(journey.waitFor([&] { return enabled(QStringLiteral("rename")); }, QStringLiteral("Rename")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(renameButton(journey)), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return storedFile(journey, drukwerk, QStringLiteral("poster-a2.pdf")).has_value(); },
                QStringLiteral("the copy under the new name")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !overwriteDialog(journey) && !copyPanel(journey); },
                     QStringLiteral("the panel to close")),
            qPrintable(said(journey)));
        QCOMPARE(journey.server().recordContent(targetPoster), target);
        QVERIFY(!storedFile(journey, drukwerk, free));
    }
};

QTEST_MAIN(TstJourneyOverwriteRename)
#include "tst_journey_overwrite_rename.moc"
