// The question about unsaved edits in the language the user picked while the edit was open.
#include "lock_release.h"

#include <QTest>

using namespace lockRelease;

// Runs one edit through a change of language: open the editor, type a new name, pick the other
// language, log out, then refuse the question. The rows set the starting language and the expected
// question, which is in the opposite one. The steps build on each other, since the question
// appears only over an unsaved edit and must be asked after the switch has taken effect.
class TstJourneyLockReleaseLanguages : public QObject
{
    Q_OBJECT

private slots:
    // The language picked from the app bar's flag over an unsaved edit: the question that the logout asks names the
    // edit in that language, as the editor's caption does by then. No keeps the edit as it was typed.
    void unsavedEditNamedInThePickedLanguage_data()
    {
        QTest::addColumn<Edited>("edited");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("question");
        const Edited design { QStringLiteral("demo"), QStringLiteral("Files and folders"), { QStringLiteral("Shop") },
            QStringLiteral("bestelkaart.pdf"), QStringLiteral("#31:402"), QStringLiteral("ZVPlumettaRecordEditor") };
        QTest::newRow("file, English to Dutch")
            << torvinsPoster() << QStringLiteral("en_US")
            << QStringLiteral("Sluiten zonder je wijzigingen op te slaan (Bestand 'affiche.pdf')?");
        QTest::newRow("file, Dutch to English")
            << torvinsPoster() << QStringLiteral("nl_NL")
            << QStringLiteral("Close without saving your changes (File 'affiche.pdf')?");
        QTest::newRow("print design, English to Dutch")
            << design << QStringLiteral("en_US")
            << QStringLiteral("Sluiten zonder je wijzigingen op te slaan (Bestand 'bestelkaart.pdf')?");
    }

    void unsavedEditNamedInThePickedLanguage()
    {
        QFETCH(Edited, edited);
        QFETCH(QString, locale);
        QFETCH(QString, question);
        const bool dutch = locale == QLatin1String("nl_NL");
        // The list is opened by its visible label, so a Dutch start needs the Dutch one before
        // startEditing. Only the fetched copy changes, not the row.
        if (dutch)
            edited.entry = QStringLiteral("Bestanden en mappen");
        Journey journey({ .locale = locale });
        QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
        // For the print design this gives "nieuw-bestelkaart.pdf", while the expected question
        // still says 'bestelkaart.pdf': it names the record as stored, not as typed.
        const QString typed = QStringLiteral("nieuw-") + edited.name;
        QVERIFY2(typeName(journey, edited, edited.name, typed), qPrintable(said(journey)));

        QVERIFY2(journey.click(QStringLiteral("localePicker")), qPrintable(said(journey)));
        // Relies on the picker's order: Down leads from Dutch to English, Up from English to
        // Dutch.
        journey.press(dutch ? Qt::Key_Down : Qt::Key_Up);
        journey.press(Qt::Key_Return);
        const QString application = dutch ? QStringLiteral("Files and folders") : QStringLiteral("Bestanden en mappen");
        // Logging out before the new label shows could bring the question in the old language.
        QVERIFY2(journey.waitFor([&] { return journey.shows(application); }, QStringLiteral("the other language")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
            qPrintable(said(journey)));
        // Escape answers as No does, so the logout is dropped and the editor stays.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(said(journey)));
        // Looks for the typed name, not the stored one, so an editor that was reloaded or closed
        // fails here.
        QVERIFY2(nameField(journey, edited, typed), qPrintable(journey.visibleText()));
    }
};

QTEST_MAIN(TstJourneyLockReleaseLanguages)
#include "tst_journey_lock_release_languages.moc"
