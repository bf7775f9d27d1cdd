// The maker's administrator changes a Drumm definition in Management and then meets it where the users do: a choice
// taken out of a choice list while a file still holds it. The file's editor shows what the file holds, the save of
// another field is refused at that field instead of putting the definition's default in its place, and the file
// keeps its value until the user picks one of the choices that are left. A Drumm user typing in a file's tabs while
// drumm.admin changes a definition of it sees the new label and stays where he types.
#include "bus_peer.h"
#include "file_rows.h"
#include "journey.h"

#include "testserver/record_database.h"

#include <QLineEdit>
#include <QTest>

namespace {

const QString kind = QStringLiteral("#33:3503"); // bt_soort, a choice list of Drumm
const QString beta = QStringLiteral("#31:3501"); // Beta in DNA / Batchbewerking, of the kind "poster"

// The values of the choices that the stored definition offers.
QStringList choicesOf(Journey& journey)
{
    const std::optional<JsonObjectV2> stored = journey.server().records().record(kind);
    if (!stored)
        return {};
    const JsonValue settings = (*stored)[QStringLiteral("settings")];
    const JsonObjectV2 object
        = settings.isString() ? JsonObjectV2::fromJsonString(settings.toText()) : JsonObjectV2(settings);
    QStringList values;
    for (const JsonObjectV2& option : object.getObjects(QStringLiteral("objects")))
        values << option.getString(QStringLiteral("value"));
    return values;
}

QString storedKind(Journey& journey)
{
    const std::optional<JsonObjectV2> stored = journey.server().records().record(beta);
    return stored ? stored->getString(QStringLiteral("bt_soort")) : QString();
}

// The form field of that definition in the editor, and the texts it shows.
QWidget* field(Journey& journey, const QString& name)
{
    return journey.find(QStringLiteral("field_") + name);
}

QString shownIn(Journey& journey, const QString& name)
{
    QWidget* frame = field(journey, name);
    return frame ? journey.visibleText(frame) : QString();
}

// The text field of the form field of that definition.
QLineEdit* lineOf(Journey& journey, const QString& name)
{
    QWidget* frame = journey.window().findChild<QWidget*>(QStringLiteral("field_") + name);
    return frame && frame->isVisible() ? frame->findChild<QLineEdit*>() : nullptr;
}

// The remove button of the choice whose label reads that text in the definition's settings page.
QWidget* removeButtonOf(Journey& journey, const QString& label)
{
    QWidget* page = journey.find(QStringLiteral("settingsPage"));
    if (!page)
        return nullptr;
    for (QWidget* option : page->findChildren<QWidget*>()) {
        if (option->inherits("ZVMetadataFormComboBoxOption") && option->isVisible()
            && journey.visibleText(option).split(u'\n').contains(label))
            return option->findChild<QWidget*>(QStringLiteral("removeOption"));
    }
    return nullptr;
}

// The files application of that name opened on DNA / Batchbewerking, and Beta in its editor.
bool editBeta(Journey& journey, const QString& application)
{
    return journey.openApplication(application) && fileRows::openChildren(journey, QStringLiteral("DNA"))
        && fileRows::clickText(journey, QStringLiteral("Batchbewerking"))
        && journey.waitFor([&] { return fileRows::fileRow(journey, QStringLiteral("Beta")) != nullptr; },
            QStringLiteral("Beta in the list"))
        && fileRows::editFile(journey, QStringLiteral("Beta"), "ZVFileRecordEditorSlideout");
}

bool saveAndClose(Journey& journey, const char* editorClass)
{
    return journey.click(QStringLiteral("saveButton"))
        && journey.waitFor(
            [&] { return journey.editorOn(editorClass) == nullptr; }, QStringLiteral("the editor to close"), 30000);
}

} // namespace

class TstJourneyDefinitionChanges : public QObject
{
    Q_OBJECT

private slots:
    void choiceTakenOutOfTheListStaysInTheFile_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("management");
        QTest::addColumn<QString>("definitions");
        QTest::addColumn<QString>("files");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("finding");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Management")
                            << QStringLiteral("Metadata-definition") << QStringLiteral("Files and folders")
                            << QStringLiteral("Card") << QStringLiteral("1 invalid field")
                            << QStringLiteral("Not one of the choices");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Beheer")
                            << QStringLiteral("Metadata-definitie") << QStringLiteral("Bestanden en mappen")
                            << QStringLiteral("Kaart") << QStringLiteral("1 foutief veld")
                            << QStringLiteral("Geen van de keuzes");
    }

    void choiceTakenOutOfTheListStaysInTheFile()
    {
        QFETCH(QString, locale);
        QFETCH(QString, management);
        QFETCH(QString, definitions);
        QFETCH(QString, files);
        QFETCH(QString, card);
        QFETCH(QString, refused);
        QFETCH(QString, finding);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.switchCustomer(QStringLiteral("Drumm")), qPrintable(journey.why()));

        // The choice "poster" taken out of the list and the definition saved.
        QVERIFY2(journey.openApplication(management, definitions), qPrintable(journey.why()));
        QVERIFY2(journey.search(QStringLiteral("bt_soort")), qPrintable(journey.why()));
        QVERIFY2(journey.editRecord(QStringLiteral("bt_soort"), kind, "ZVMetadataDefinitionRecordEditorSlideout"),
            qPrintable(journey.why()));
        QVERIFY2(journey.clickOnTop([&] { return removeButtonOf(journey, QStringLiteral("Poster")); },
                     QStringLiteral("the remove button of Poster")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !removeButtonOf(journey, QStringLiteral("Poster")); },
                     QStringLiteral("Poster to go from the list")),
            qPrintable(journey.why()));
        QVERIFY2(
            saveAndClose(journey, "ZVMetadataDefinitionRecordEditorSlideout"), qPrintable(fileRows::said(journey)));
        QCOMPARE(choicesOf(journey), (QStringList { QStringLiteral("folder"), QStringLiteral("kaart") }));

        // Beta, still a poster, edited in the files application.
        QVERIFY2(editBeta(journey, files), qPrintable(journey.why()));
        // What the file holds, not the definition's default in its place.
        QVERIFY2(journey.waitFor([&] { return shownIn(journey, QStringLiteral("bt_soort")).contains(u"poster"); },
                     QStringLiteral("the kind the file holds")),
            qPrintable(journey.why() + QStringLiteral("\nshown: ") + shownIn(journey, QStringLiteral("bt_soort"))));

        // Another field filled in and saved: the server refuses the kind, which the file keeps.
        QLineEdit* line = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* frame = field(journey, QStringLiteral("bt_leeg"));
                         line = frame ? frame->findChild<QLineEdit*>() : nullptr;
                         return line && Journey::isOnTop(line);
                     },
                     QStringLiteral("the field bt_leeg")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.type(QStringLiteral("ingevuld"));
        QVERIFY2(journey.click(QStringLiteral("saveButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.popupTexts().join(u'\n').contains(refused)
                             || !journey.editorOn("ZVFileRecordEditorSlideout");
                     },
                     QStringLiteral("the server's answer to the save")),
            qPrintable(journey.why()));
        QCOMPARE(storedKind(journey), QStringLiteral("poster"));
        QVERIFY(journey.editorOn("ZVFileRecordEditorSlideout"));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message to go")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* editor = journey.editorOn("ZVFileRecordEditorSlideout");
                         return editor && journey.visibleText(editor).split(u'\n').contains(finding);
                     },
                     QStringLiteral("the finding at the kind")),
            qPrintable(journey.why()));

        // One of the choices left picked, and the file saved with it and with what was typed.
        QVERIFY2(journey.clickOnTop(
                     [&] {
                         QWidget* frame = field(journey, QStringLiteral("bt_soort"));
                         return frame ? frame->findChild<QWidget*>(QStringLiteral("dropdown")) : nullptr;
                     },
                     QStringLiteral("the kind's choices")),
            qPrintable(journey.why()));
        QVERIFY2(journey.pick(card), qPrintable(journey.why()));
        QVERIFY2(saveAndClose(journey, "ZVFileRecordEditorSlideout"), qPrintable(fileRows::said(journey)));
        const std::optional<JsonObjectV2> saved = journey.server().records().record(beta);
        QVERIFY(saved);
        QCOMPARE(saved->getString(QStringLiteral("bt_soort")), QStringLiteral("kaart"));
        QCOMPARE(saved->getString(QStringLiteral("bt_leeg")), QStringLiteral("ingevuld"));
    }

    void formStaysWhereTheUserTypesWhenADefinitionChanges()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(journey.why()));
        QVERIFY2(editBeta(journey, QStringLiteral("Files and folders")), qPrintable(journey.why()));

        // By Tab from the name down to the quantity, below what the tab shows at first, and a digit typed there.
        QLineEdit* name = nullptr;
        QVERIFY2(
            journey.waitFor([&] { return (name = lineOf(journey, QStringLiteral("name"))) && Journey::isOnTop(name); },
                QStringLiteral("the name field")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(name), qPrintable(journey.why()));
        const auto inQuantity = [&] {
            QLineEdit* quantity = lineOf(journey, QStringLiteral("bt_aantal"));
            return quantity && quantity->hasFocus();
        };
        for (int i = 0; i < 30 && !inQuantity(); ++i)
            journey.press(Qt::Key_Tab);
        QVERIFY2(inQuantity(), qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_End);
        journey.type(QStringLiteral("5"));
        QVERIFY2(journey.waitFor([&] { return Journey::isOnTop(lineOf(journey, QStringLiteral("bt_aantal"))); },
                     QStringLiteral("the quantity in view")),
            qPrintable(journey.why()));

        // drumm.admin, in a session of his own, gives the kind another label.
        const QString session = journey.server().openSession(QStringLiteral("drumm.admin"));
        BusPeer admin(journey.server().socketUrl(), session);
        QVERIFY(admin.waitConnected());
        std::optional<JsonObjectV2> definition = journey.server().records().record(kind);
        QVERIFY(definition);
        definition->put(QStringLiteral("label"), QStringLiteral(R"({"nl_NL":"Sortering","en_US":"Sort"})"));
        const std::optional<JsonObjectV2> saved
            = admin.call(QStringLiteral("zv.metadata.definition.persister.save"), *definition);
        QVERIFY(saved);
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QWidget* editor = journey.editorOn("ZVFileRecordEditorSlideout");
                         return editor && journey.visibleText(editor).split(u'\n').contains(u"Sort");
                     },
                     QStringLiteral("the new label in the open editor")),
            qPrintable(journey.why() + QStringLiteral("\n") + saved->toString()));

        // The form drawn anew stays where the user types: the quantity in view, with the keys and what was typed.
        QVERIFY2(journey.waitFor(
                     [&] {
                         QLineEdit* quantity = lineOf(journey, QStringLiteral("bt_aantal"));
                         return quantity && Journey::isOnTop(quantity) && quantity->hasFocus();
                     },
                     QStringLiteral("the quantity still in view with the keys")),
            qPrintable(journey.why()));
        QCOMPARE(lineOf(journey, QStringLiteral("bt_aantal"))->text(), QStringLiteral("75"));
    }
};

QTEST_MAIN(TstJourneyDefinitionChanges)
#include "tst_journey_definition_changes.moc"
