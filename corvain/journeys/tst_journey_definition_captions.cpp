// The maker's administrator opens a definition or a user of the Management lists as a copy and as itself: the panel's
// header says which record is edited, and that a copy is a new one, in the user's language.
#include "journey.h"

#include <QAbstractButton>
#include <QTest>

namespace {

// The header's text of the editor shown, empty while there is none.
QString headerOf(Journey& journey, const char* editor)
{
    // The search starts at the editor and not at the window, so a header elsewhere cannot be taken
    // for this one. A missing editor and a missing header both give an empty text, which lets the
    // waits below poll this without a null check of their own.
    QWidget* shown = journey.editorOn(editor);
    QWidget* header = shown ? shown->findChild<QWidget*>(QStringLiteral("slideoutHeader")) : nullptr;
    return header ? journey.visibleText(header).trimmed() : QString();
}

} // namespace

class TstJourneyDefinitionCaptions : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before the test of the same name and runs that test once for each row.
    // The values of a row go in by the order of the columns, and QFETCH takes them out by name and
    // type.
    void headerNamesTheRecord_data()
    {
        QTest::addColumn<QString>("locale");
        // Application and list in one text, parted by the first slash, both as the row's locale
        // spells them.
        QTest::addColumn<QString>("list");
        // Bytes and not a QString, since editorOn takes a const char*.
        QTest::addColumn<QByteArray>("editor");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("copy");
        // Both headers are compared whole, trimmed only at the ends, so extra visible text in the
        // header fails the row too.
        QTest::addColumn<QString>("copyHeader");
        QTest::addColumn<QString>("editHeader");
        QTest::newRow("metadata en") << QStringLiteral("en_US") << QStringLiteral("Management/Metadata-definitions")
                                     << QByteArray("ZVMetadataDefinitionRecordEditorSlideout")
                                     << QStringLiteral("afdeling") << QStringLiteral("Duplicate")
                                     << QStringLiteral("New metadata-definition")
                                     << QStringLiteral("Metadata-definition 'afdeling'");
        // The editor's class and the record's name do not change with the locale; the list, the
        // operation and the two headers do.
        QTest::newRow("metadata nl") << QStringLiteral("nl_NL") << QStringLiteral("Beheer/Metadata-definities")
                                     << QByteArray("ZVMetadataDefinitionRecordEditorSlideout")
                                     << QStringLiteral("afdeling") << QStringLiteral("Dupliceren")
                                     << QStringLiteral("Nieuwe metadata-definitie")
                                     << QStringLiteral("Metadata-definitie 'afdeling'");
        QTest::newRow("import en") << QStringLiteral("en_US") << QStringLiteral("Management/Import definitions")
                                   << QByteArray("ZVImportDefinitionRecordEditorSlideout") << QStringLiteral("Tarieven")
                                   << QStringLiteral("Duplicate") << QStringLiteral("New import definition")
                                   << QStringLiteral("Import definition 'Tarieven'");
        QTest::newRow("import nl") << QStringLiteral("nl_NL") << QStringLiteral("Beheer/Import definities")
                                   << QByteArray("ZVImportDefinitionRecordEditorSlideout") << QStringLiteral("Tarieven")
                                   << QStringLiteral("Dupliceren") << QStringLiteral("Nieuwe import definitie")
                                   << QStringLiteral("Import definitie 'Tarieven'");
        QTest::newRow("user en") << QStringLiteral("en_US") << QStringLiteral("Management/Users")
                                 << QByteArray("ZVUserRecordEditorSlideout") << QStringLiteral("Lotte Bakker")
                                 << QStringLiteral("Duplicate") << QStringLiteral("New user")
                                 << QStringLiteral("User 'Lotte Bakker'");
        QTest::newRow("user nl") << QStringLiteral("nl_NL") << QStringLiteral("Beheer/Gebruikers")
                                 << QByteArray("ZVUserRecordEditorSlideout") << QStringLiteral("Lotte Bakker")
                                 << QStringLiteral("Dupliceren") << QStringLiteral("Nieuwe gebruiker")
                                 << QStringLiteral("Gebruiker 'Lotte Bakker'");
        QTest::newRow("customer en") << QStringLiteral("en_US") << QStringLiteral("Management/Customers")
                                     << QByteArray("ZVCustomerRecordEditorSlideout") << QStringLiteral("Torvin")
                                     << QStringLiteral("Duplicate") << QStringLiteral("New customer")
                                     << QStringLiteral("Customer 'Torvin'");
    }

    void headerNamesTheRecord()
    {
        QFETCH(QString, locale);
        QFETCH(QString, list);
        QFETCH(QByteArray, editor);
        QFETCH(QString, name);
        QFETCH(QString, copy);
        QFETCH(QString, copyHeader);
        QFETCH(QString, editHeader);
        // Each row has a journey of its own, so no login, selection or open editor carries over
        // from the row before.
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        // "Beheer/Import definities" becomes "Beheer" and "Import definities"; the second section
        // runs to the end of the text.
        QVERIFY2(journey.openApplication(list.section(u'/', 0, 0), list.section(u'/', 1)), qPrintable(journey.why()));
        QVERIFY2(journey.search(name), qPrintable(journey.why()));
        QVERIFY2(journey.clickOnTop(
                     [&] {
                         // Looked up inside the lambda, which gives null while the row or its
                         // value is not there.
                         QWidget* row = journey.rowShowing(name);
                         return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
                     },
                     name),
            qPrintable(journey.why()));
        // The copy and the edit below name no record themselves, so the selection has to stand
        // first.
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(1, true); }, QStringLiteral("1 selected")),
            qPrintable(journey.why()));

        // The copy has no name yet.
        QVERIFY2(journey.runOperation(copy), qPrintable(journey.why()));
        // The same class edits a copy and a record, so its coming does not tell which of the two
        // is open; the header does.
        QVERIFY2(journey.waitFor([&] { return journey.editorOn(editor.constData()); }, QString::fromLatin1(editor)),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return headerOf(journey, editor.constData()) == copyHeader; }, copyHeader),
            qPrintable(journey.why() + QStringLiteral("\nthe header reads: ") + headerOf(journey, editor.constData())));
        journey.press(Qt::Key_Escape);
        // The copy must be gone before Edit is clicked, or its editor could still be the one
        // found.
        QVERIFY2(
            journey.waitFor([&] { return !journey.editorOn(editor.constData()); }, QStringLiteral("the copy to close")),
            qPrintable(journey.why() + QStringLiteral("\npopups: ") + journey.shownPopups().join(u'|')));

        // The record is not clicked again: the selection made before the copy has to outlast it.
        QVERIFY2(journey.clickOnTop([&]() -> QWidget* { return journey.editButton(); }, QStringLiteral("Edit")),
            qPrintable(journey.why()));
        // No wait for the editor is needed first, as the header reads empty until there is one.
        // For "user nl" this ends at "Gebruiker 'Lotte Bakker'".
        QVERIFY2(journey.waitFor([&] { return headerOf(journey, editor.constData()) == editHeader; }, editHeader),
            qPrintable(journey.why() + QStringLiteral("\nthe header reads: ") + headerOf(journey, editor.constData())));
    }
};

QTEST_MAIN(TstJourneyDefinitionCaptions)
#include "tst_journey_definition_captions.moc"
