// A Torvin user types into the form the moment it comes, after a slow answer about the file's root folder, and sees its
// header and the server's refusal of a name follow a change of language; an article number gives its file a name and
// a sort key, which stay when another user's change draws the form anew. Demo validates and saves a file whose
// reference the server fills, and reads the findings of a proof that the form cannot show at their fields.
#include "bus_peer.h"
#include "file_metadata_steps.h"

#include "testserver/record_database.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QTest>

using namespace fileMetadata;

class TstJourneyFileMetadata : public QObject
{
    Q_OBJECT

private slots:
    // The editor waits for its file's root folder before it shows the form; keys typed into the form the moment
    // it comes stay there, with the focus, and are what Save stores.
    void typeAtOnceAfterASlowRootFolder()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel = openEditor(journey, QStringLiteral("Files and folders"),
            QStringLiteral("Beeldbank"), QStringLiteral("winkelfilm.mp4"), QStringLiteral("torvin"),
            [&journey] { journey.server().setHoldReplies({ folderStack }); });
        QVERIFY2(panel, qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.server().heldReplyCount() > 0; }, QStringLiteral("the root")),
            qPrintable(journey.why()));
        QVERIFY(!journey.find(QStringLiteral("field_name")));
        journey.server().setHoldReplies({});
        QCOMPARE(journey.server().releaseHeldReplies(), 1);

        // The first turn in which the field can be clicked.
        QLineEdit* line = nullptr;
        QVERIFY2(journey.waitForTurn(
                     [&] {
                         QWidget* frame = journey.find(QStringLiteral("field_name"));
                         line = frame ? frame->findChild<QLineEdit*>() : nullptr;
                         return Journey::isOnTop(line);
                     },
                     QStringLiteral("the name field")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.press(Qt::Key_End);
        journey.type(QStringLiteral(" kort"));
        QVERIFY2(journey.waitFor([&] { return panel->checksUnderWay() == 0; }, QStringLiteral("the checks")),
            qPrintable(journey.why()));
        QWidget* frame = journey.find(QStringLiteral("field_name"));
        QPointer<QLineEdit> shown = frame ? frame->findChild<QLineEdit*>() : nullptr;
        QVERIFY2(Journey::isOnTop(shown), qPrintable(journey.visibleText(panel)));
        QCOMPARE(shown->text(), QStringLiteral("winkelfilm.mp4 kort"));
        QCOMPARE(journey.focused(), shown.data());

        QVERIFY2(journey.saveAndClose(panel), qPrintable(journey.why()));
        const std::optional<JsonObjectV2> stored = journey.server().records().record(shopFilm);
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("name")), QStringLiteral("winkelfilm.mp4 kort"));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }
    // The header names the file as the editor holds it: the stored name while one is typed, the name Validate took
    // up once it has, cut with an ellipsis where it does not fit. A change of language speaks at once in the new
    // one, in the header and in the server's message under the field.
    void headerAndMessagesFollowTheLanguage()
    {
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel = openEditor(journey, QStringLiteral("Bestanden en mappen"),
            QStringLiteral("Beeldbank"), QStringLiteral("winkelfilm.mp4"), QStringLiteral("torvin"));
        QVERIFY2(panel, qPrintable(journey.why()));
        QWidget* header = panel->findChild<QWidget*>(QStringLiteral("slideoutHeader"));
        QVERIFY(header);
        // The header's text, and whether it is whole inside the header or cut there with an ellipsis.
        const auto headerShows = [&](const QString& start, bool cut) {
            const auto* text = header->findChild<QLabel*>();
            if (!text || !text->isVisible())
                return false;
            const QString shown = text->text();
            // Its end stands inside the header's margin of 20.
            const int end = text->mapTo(header, QPoint(text->fontMetrics().horizontalAdvance(shown), 0)).x();
            return shown.startsWith(start) && shown.endsWith(u'\u2026') == cut && end <= header->width() - 20;
        };
        QVERIFY2(journey.waitFor([&] { return headerShows(QStringLiteral("Bestand 'winkelfilm.mp4'"), false); },
                     QStringLiteral("the stored name in the header")),
            qPrintable(journey.why() + u'\n' + journey.visibleText(header)));

        const QString name = QStringLiteral("Winkelfilm/voorjaar, de filialen in het noorden, het oosten, het zuiden "
                                            "en het westen van het land, met alle aanbiedingen.mp4");
        QLineEdit* line = waitForLine(journey, QStringLiteral("name"));
        QVERIFY2(line, qPrintable(journey.why()));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(name);
        QVERIFY2(journey.waitFor([&] { return panel->checksUnderWay() == 0; }, QStringLiteral("the checks")),
            qPrintable(journey.why()));
        QVERIFY2(
            headerShows(QStringLiteral("Bestand 'winkelfilm.mp4'"), false), qPrintable(journey.visibleText(header)));

        const auto nameSays = [&](const QString& message) {
            // Read, not clicked: the count of invalid fields stands over the form for a while.
            QWidget* field = panel ? panel->findChild<QWidget*>(QStringLiteral("field_name")) : nullptr;
            return field && journey.visibleText(field).split(u'\n').contains(message);
        };
        QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return nameSays(QStringLiteral("Tekst past niet in het patroon: / is niet toegestaan"))
                             && headerShows(QStringLiteral("Bestand 'Winkelfilm/voorjaar, de filialen"), true);
                     },
                     QStringLiteral("the refusal and the validated name in the header")),
            qPrintable(journey.why() + u'\n' + journey.visibleText(panel)));
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(QStringLiteral("1 foutief veld")); },
                QStringLiteral("the count of invalid fields")),
            qPrintable(journey.why()));
        QVERIFY2(closeMessages(journey), qPrintable(journey.why()));

        QVERIFY2(pickLanguage(journey, Qt::Key_Down), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return nameSays(QStringLiteral("The text does not match the pattern: / is not allowed"))
                             && headerShows(QStringLiteral("File 'Winkelfilm/voorjaar, de filialen"), true);
                     },
                     QStringLiteral("the header and the message in English")),
            qPrintable(journey.why() + u'\n' + journey.visibleText(panel)));
        line = waitForLine(journey, QStringLiteral("name"));
        QVERIFY2(line, qPrintable(journey.why()));
        QCOMPARE(line->text(), name);
        QVERIFY(panel->isVisible());
        QCOMPARE(journey.server().records().record(shopFilm)->getString(QStringLiteral("name")),
            QStringLiteral("winkelfilm.mp4"));
    }

    // The style guide untouched: its reference is the server's to fill and the form shows only its default, so
    // Validate finds every field valid, marks none, and Save stores the file and closes the editor.
    void aFieldTheServerFillsIsNotAskedFor()
    {
        const QString file = QStringLiteral("huisstijlgids.pdf");
        Journey journey;
        QVERIFY2(demoEdits(journey, { QStringLiteral("Beeldbank") }, QStringLiteral("Huisstijl"), file),
            qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel = journey.window().findChild<ZVFileRecordEditorSlideout*>();
        QVERIFY(panel);
        const auto reference = [&] {
            QWidget* field = panel ? panel->findChild<QWidget*>(QStringLiteral("field_kenmerk")) : nullptr;
            return field && field->isVisible() ? journey.visibleText(field).split(u'\n') : QStringList();
        };
        QVERIFY2(journey.waitFor([&] { return reference().contains(QStringLiteral("MV-0000")); },
                     QStringLiteral("the reference's default")),
            qPrintable(journey.why() + u'\n' + reference().join(u'|')));

        QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return journey.popupTexts().join(u'\n').contains(QStringLiteral("All fields are valid"))
                             || journey.popupTexts().join(u'\n').contains(QStringLiteral("invalid field"));
                     },
                     QStringLiteral("the server's answer")),
            qPrintable(journey.why()));
        QVERIFY2(journey.popupTexts().join(u'\n').contains(QStringLiteral("All fields are valid")),
            qPrintable(journey.popupTexts().join(u'|') + u'\n' + reference().join(u'|')));
        QVERIFY2(!reference().join(u'|').contains(QStringLiteral("required")), qPrintable(reference().join(u'|')));
        QVERIFY2(closeMessages(journey), qPrintable(journey.why()));

        const qint64 version
            = journey.server().records().record(QStringLiteral("#31:300"))->getInteger(QStringLiteral("@version"));
        QVERIFY2(journey.saveAndClose(panel), qPrintable(journey.why()));
        QCOMPARE(journey.server().records().record(QStringLiteral("#31:300"))->getInteger(QStringLiteral("@version")),
            version + 1);
    }

    // A proof whose printer's code the server fills and whose check status no form of the client shows, both too
    // long: Validate counts two invalid fields, the code's message stands under its read-only field, and the
    // status's message is read whole above the fields, under its caption. Both follow a change of language.
    void findingsTheFormCannotShowAtTheirField()
    {
        const QString file = QStringLiteral("drukproef.pdf");
        Journey journey;
        QVERIFY2(demoEdits(journey, { QStringLiteral("Beeldbank"), QStringLiteral("Huisstijl") },
                     QStringLiteral("Drukproeven"), file),
            qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel = journey.window().findChild<ZVFileRecordEditorSlideout*>();
        QVERIFY(panel);
        // The lines of the named widget of the editor while it is shown; none otherwise.
        const auto linesOf = [&](const QString& name) {
            QWidget* widget = panel ? panel->findChild<QWidget*>(name) : nullptr;
            return widget && widget->isVisible() && !widget->visibleRegion().isEmpty()
                ? journey.visibleText(widget).split(u'\n')
                : QStringList();
        };
        // The box above the fields shows all its lines.
        const auto findings = [&] {
            auto* box = panel ? panel->findChild<QLabel*>(QStringLiteral("offFormFindings")) : nullptr;
            return box && box->height() >= box->heightForWidth(box->width()) ? linesOf(box->objectName())
                                                                             : QStringList();
        };
        const QString code = QStringLiteral("field_drukkerijcode");
        QVERIFY2(journey.waitFor([&] { return linesOf(code).contains(QStringLiteral("DRK-2026-0412-A")); },
                     QStringLiteral("the printer's code")),
            qPrintable(journey.why() + u'\n' + linesOf(code).join(u'|')));

        QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.popupTexts().join(u'\n').contains(QStringLiteral("2 invalid fields")); },
                     QStringLiteral("the count of invalid fields")),
            qPrintable(journey.why() + u'\n' + journey.popupTexts().join(u'|')));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return linesOf(code).contains(QStringLiteral("The text is too long"))
                             && findings()
                             == QStringList { QStringLiteral("Findings for fields this form does not show:"),
                                    QStringLiteral("Check status: The text is too long") };
                     },
                     QStringLiteral("both messages")),
            qPrintable(journey.why() + u'\n' + linesOf(code).join(u'|') + u'\n' + findings().join(u'|')));
        QVERIFY2(closeMessages(journey), qPrintable(journey.why()));

        QVERIFY2(pickLanguage(journey, Qt::Key_Up), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return linesOf(code).contains(QStringLiteral("Tekst is te lang"))
                             && findings()
                             == QStringList { QStringLiteral("Meldingen over velden die dit formulier niet toont:"),
                                    QStringLiteral("Controlestatus: Tekst is te lang") };
                     },
                     QStringLiteral("both messages in Dutch")),
            qPrintable(journey.why() + u'\n' + linesOf(code).join(u'|') + u'\n' + findings().join(u'|')));
    }

    // The shop's name in the first tab, a tick in the Supermarkt tab, back to the first: both stay and are saved.
    void editDnaShopInItsTabsAndSave()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel = openEditor(
            journey, QStringLiteral("Files and folders"), QStringLiteral("DNA"), QStringLiteral("filiaal-assen"));
        QVERIFY2(panel, qPrintable(journey.why()));
        QLineEdit* name = waitForLine(journey, QStringLiteral("filiaalnaam"));
        QVERIFY2(name, qPrintable(journey.why()));
        QVERIFY2(journey.click(name), qPrintable(journey.why()));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.press(Qt::Key_Backspace);
        QVERIFY(typeSlowly(journey, panel, QStringLiteral("Winkel Assen")));
        QCOMPARE(name->text(), QStringLiteral("Winkel Assen"));
        QCOMPARE(journey.focused(), name);

        QVERIFY2(journey.click(QStringLiteral("SUPERMARKT")), qPrintable(journey.why()));
        QWidget* bakeOff = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* field = journey.find(QStringLiteral("field_dna_sm_bakeoff_bakeoff_aanwezig"));
                         bakeOff = field ? childAround(field, "ZVCheckBox") : nullptr;
                         return bakeOff && onTop(bakeOff);
                     },
                     QStringLiteral("Bake-off corner present")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(bakeOff), qPrintable(journey.why()));
        QVERIFY(journey.waitFor([&] { return panel->checksUnderWay() == 0; }, QStringLiteral("the check")));

        QVERIFY2(journey.click(QStringLiteral("GENERAL")), qPrintable(journey.why()));
        name = waitForLine(journey, QStringLiteral("filiaalnaam"));
        QVERIFY2(name, qPrintable(journey.why()));
        QCOMPARE(name->text(), QStringLiteral("Winkel Assen"));

        QVERIFY2(journey.saveAndClose(panel), qPrintable(journey.why()));
        const std::optional<JsonObjectV2> stored = journey.server().records().record(QStringLiteral("#31:1801"));
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("filiaalnaam")), QStringLiteral("Winkel Assen"));
        QCOMPARE(stored->getBoolean(QStringLiteral("dna_sm_bakeoff_bakeoff_aanwezig")), true);
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    // Torvin's article number gives its file the name and the sort key as the user types it; both stay open to the
    // user, whose own sort key is what Save stores, beside the name the number gave.
    void articleNumberGivesNameAndSortKey()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(journey.why()));
        QVERIFY2(fileRows::openChildren(journey, QStringLiteral("DNA")), qPrintable(journey.why()));
        QVERIFY2(fileRows::clickText(journey, QStringLiteral("Artikelen")), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return fileRows::fileRow(journey, QStringLiteral("1234.PDF")) != nullptr; },
                     QStringLiteral("the article's file")),
            qPrintable(journey.why()));
        QVERIFY2(fileRows::editFile(journey, QStringLiteral("1234.PDF"), "ZVFileRecordEditorSlideout"),
            qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel = journey.window().findChild<ZVFileRecordEditorSlideout*>();
        QVERIFY(panel);
        QVERIFY2(fileRows::clickText(journey, QStringLiteral("OVERIG")), qPrintable(journey.why()));

        QLineEdit* number = waitForLine(journey, QStringLiteral("c_artikelnummer"));
        QVERIFY2(number, qPrintable(journey.why()));
        QVERIFY2(journey.click(number), qPrintable(journey.why()));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        QVERIFY(typeSlowly(journey, panel, QStringLiteral("ab12")));
        QLineEdit* name = waitForLine(journey, QStringLiteral("name"));
        QLineEdit* sortKey = waitForLine(journey, QStringLiteral("sortKey"));
        QVERIFY2(name && sortKey, qPrintable(journey.why()));
        QCOMPARE(name->text(), QStringLiteral("AB12.PDF"));
        QCOMPARE(sortKey->text(), QStringLiteral("00AB12"));
        QCOMPARE(journey.focused(), number);

        // Demo, in a session of his own, gives the description another label: the form drawn anew keeps what the
        // number gave beside the number itself.
        const QString session = journey.server().openSession(QStringLiteral("demo"));
        BusPeer demo(journey.server().socketUrl(), session);
        QVERIFY(demo.waitConnected());
        std::optional<JsonObjectV2> definition = journey.server().records().record(QStringLiteral("#33:4401"));
        QVERIFY(definition);
        definition->put(QStringLiteral("label"), QStringLiteral(R"({"nl_NL":"Tekst","en_US":"Wording"})"));
        QVERIFY(demo.call(QStringLiteral("zv.metadata.definition.persister.save"), *definition));
        QVERIFY2(journey.waitFor([&] { return panel && journey.visibleText(panel).split(u'\n').contains(u"Wording"); },
                     QStringLiteral("the new label in the open editor")),
            qPrintable(journey.why()));
        name = waitForLine(journey, QStringLiteral("name"));
        sortKey = waitForLine(journey, QStringLiteral("sortKey"));
        QVERIFY2(name && sortKey, qPrintable(journey.why()));
        QCOMPARE(waitForLine(journey, QStringLiteral("c_artikelnummer"))->text(), QStringLiteral("ab12"));
        QCOMPARE(name->text(), QStringLiteral("AB12.PDF"));
        QCOMPARE(sortKey->text(), QStringLiteral("00AB12"));

        QVERIFY2(journey.click(sortKey), qPrintable(journey.why()));
        journey.press(Qt::Key_End);
        QVERIFY(typeSlowly(journey, panel, QStringLiteral("-2")));
        QCOMPARE(sortKey->text(), QStringLiteral("00AB12-2"));
        QVERIFY2(journey.saveAndClose(panel), qPrintable(journey.why()));
        const std::optional<JsonObjectV2> stored = journey.server().records().record(QStringLiteral("#31:4400"));
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("c_artikelnummer")), QStringLiteral("ab12"));
        QCOMPARE(stored->getString(QStringLiteral("name")), QStringLiteral("AB12.PDF"));
        QCOMPARE(stored->getString(QStringLiteral("sortKey")), QStringLiteral("00AB12-2"));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }
};

QTEST_MAIN(TstJourneyFileMetadata)
#include "tst_journey_file_metadata.moc"
