// As demo, an imposition template whose pages did not fit the sheet, refused by Validate or Save and then made to
// fit: the Metadata panel, opened after, says nothing of the template's settings; the panels below show those at
// their own fields, and follow the edit.
#include "imposition_steps.h"

#include <QLabel>

using namespace impositionSteps;

// Runs the same story twice in one slot, once per data row: an edit is refused at the Layout
// panel, undone by one step, and only then is the Metadata panel opened and searched for traces of
// it. Each row has its own Journey, and each step relies on the state the one before left, so the
// first failed check ends the row. The small lambdas look the widgets up again on every call,
// which lets the waits follow a window that is still changing.
class TstJourneyImpositionMetadata : public QObject
{
    Q_OBJECT

private slots:
    void metadataTellsNothingOfTheTemplate_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("button");
        // The test reads these by position, so both lists must keep the order. The last two hold
        // the same words but serve different checks: index 3 goes to pressedAndTold, index 4 is
        // looked for among the Layout header's lines.
        QTest::addColumn<QStringList>("texts"); // application, Layout, Metadata, popup, header's mark
        const QStringList english { QStringLiteral("Files and folders"), QStringLiteral("Layout"),
            QStringLiteral("Metadata"), QStringLiteral("1 invalid field"), QStringLiteral("1 invalid field") };
        const QStringList dutch { QStringLiteral("Bestanden en mappen"), QStringLiteral("Indeling"),
            QStringLiteral("Metadata"), QStringLiteral("1 foutief veld"), QStringLiteral("1 foutief veld") };
        // Button and language change together, so two rows cover both buttons and both languages,
        // though not every pairing.
        QTest::newRow("Validate") << "en_US"
                                  << "validateButton" << english;
        QTest::newRow("Save, Dutch") << "nl_NL"
                                     << "saveButton" << dutch;
    }

    void metadataTellsNothingOfTheTemplate()
    {
        QFETCH(QString, locale);
        QFETCH(QString, button);
        QFETCH(QStringList, texts);
        const QString layout = texts.at(1);
        const QString mark = texts.at(4);
        Journey journey({ .locale = locale });
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("A4 staand"), texts.at(0)), qPrintable(said(journey)));
        const auto layoutLines = [&] { return headerLines(journey, layout); };
        QVERIFY2(twoAcross(journey, layout), qPrintable(said(journey)));
        QVERIFY2(pressedAndTold(journey, button, texts.at(3)), qPrintable(said(journey)));
        // The mark has to be seen here first; otherwise its absence further down would prove
        // nothing.
        QVERIFY2(journey.waitFor([&] { return layoutLines().contains(mark); }, QStringLiteral("the Layout mark")),
            qPrintable(layoutLines().join(u'|')));

        // Back to one page across: the pages fit, and the Layout panel says so at once.
        QVERIFY2(journey.click(gridXStep(journey, false)), qPrintable(said(journey)));
        // Both halves are needed: the mark's absence alone would also hold for a header without
        // lines, and 1x1 alone could show while the mark still stands.
        QVERIFY2(journey.waitFor(
                     [&] { return layoutLines().contains(QStringLiteral("1x1")) && !layoutLines().contains(mark); },
                     QStringLiteral("the Layout header at 1x1 without its mark")),
            qPrintable(layoutLines().join(u'|')));

        QVERIFY2(journey.click(header(journey, texts.at(2))), qPrintable(said(journey)));
        // Null when there is no editor, no such form, or a form that is hidden, since findChild
        // also returns hidden widgets.
        const auto form = [&]() -> QWidget* {
            QWidget* root = editor(journey);
            auto* shown = root ? root->findChild<QWidget*>(QStringLiteral("impositionMetadataForm")) : nullptr;
            return shown && shown->isVisible() ? shown : nullptr;
        };
        const auto nameRow = [&]() -> QWidget* {
            QWidget* shown = form() ? form()->findChild<QWidget*>(QStringLiteral("field_name")) : nullptr;
            return shown && Journey::isOnTop(shown) ? shown : nullptr;
        };
        QVERIFY2(journey.waitFor([&] { return nameRow() != nullptr; }, QStringLiteral("the Metadata panel's name")),
            qPrintable(said(journey)));
        // A missing or hidden box reads as empty text, the same as a box with nothing to say. The
        // wait for the name row above therefore has to come first, to show that the form is really
        // open.
        const auto findings = [&] {
            auto* box = form() ? form()->findChild<QLabel*>(QStringLiteral("offFormFindings")) : nullptr;
            return box && box->isVisible() ? box->text() : QString();
        };
        QVERIFY2(findings().isEmpty(), qPrintable(findings()));
        // This is a substring search over the form's visible text, so 420 within a longer text
        // fails too.
        QVERIFY2(!journey.visibleText(form()).contains(QLatin1String("420")), qPrintable(journey.visibleText(form())));
        QVERIFY2(journey.popups().isEmpty(), qPrintable(journey.popupTexts().join(u'|')));
    }
};

QTEST_MAIN(TstJourneyImpositionMetadata)
#include "tst_journey_imposition_metadata.moc"
