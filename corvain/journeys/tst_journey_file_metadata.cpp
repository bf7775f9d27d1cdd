// A Drumm user edits a Media file's metadata in the files application by the keyboard and saves it: a name another
// file of the folder has is told as it is typed, the text stays where it is typed while the server checks each key,
// and what was typed is what the server keeps. A Torvin user types into the form the moment it comes, after a slow
// answer about the file's root folder, and sees its header and the server's refusal of a name follow a change of
// language. Demo validates and saves a file whose reference the server fills, and reads the findings of a proof
// that the form cannot show at their fields.
#include "file_rows.h"
#include "journey.h"

#include "widgets/slideout/zv_file_record_editor_slideout.h"

#include "testserver/record_database.h"

#include <QPointer>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>

#include <functional>

namespace {

const QString mediaFile = QStringLiteral("#31:81"); // reclamefilm.mp4 in the root folder Media
const QString shopFilm = QStringLiteral("#31:10"); // Torvin's winkelfilm.mp4 in the root folder Beeldbank
const QString folderStack = QStringLiteral("zv.folder.persister.get.folder.stack");

// The visible widget below the one of that object name that shows exactly text; null for none.
QWidget* shownIn(Journey& journey, const QString& area, const QString& text)
{
    QWidget* root = journey.find(area);
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        if (widget->isVisible() && !widget->visibleRegion().isEmpty() && journey.visibleText(widget) == text)
            return widget;
    }
    return nullptr;
}

// The nearest widget around from that holds a child of that class.
QWidget* childAround(QWidget* from, const char* className)
{
    for (QWidget* around = from; around; around = around->parentWidget()) {
        for (QWidget* child : around->findChildren<QWidget*>()) {
            if (child->inherits(className) && child->isVisible())
                return child;
        }
    }
    return nullptr;
}

// The widget is what lies on top in its middle: it has been placed where the user can click it.
bool onTop(QWidget* widget)
{
    const QWidget* top = QApplication::widgetAt(widget->mapToGlobal(widget->rect().center()));
    return top && (top == widget || widget->isAncestorOf(top));
}

// The text field of the form field of that name, once it is shown where the user can click it.
QLineEdit* waitForLine(Journey& journey, const QString& field)
{
    QLineEdit* line = nullptr;
    (void)journey.waitFor(
        [&] {
            QWidget* frame = journey.find(QStringLiteral("field_") + field);
            line = frame ? frame->findChild<QLineEdit*>() : nullptr;
            return line && line->isVisible() && onTop(line);
        },
        field);
    return line;
}

// Every message that stands over the window closed by Escape, one after the other.
bool closeMessages(Journey& journey)
{
    while (!journey.popups().isEmpty()) {
        const qsizetype open = journey.popups().size();
        journey.press(Qt::Key_Escape);
        if (!journey.waitFor([&] { return journey.popups().size() < open; }, QStringLiteral("the message to go")))
            return false;
    }
    return true;
}

// The app bar's language picker opened and the language above or below the current one taken by the keyboard.
bool pickLanguage(Journey& journey, Qt::Key key)
{
    if (!journey.click(QStringLiteral("localePicker")))
        return false;
    journey.press(key);
    journey.press(Qt::Key_Return);
    return true;
}

// Demo in the files application, the folders opened one in the other down to the folder clicked, with that file
// of it in its editor.
bool demoEdits(Journey& journey, const QStringList& opened, const QString& folder, const QString& file)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    if (!journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
        || !journey.openApplication(QStringLiteral("Files and folders")))
        return false;
    for (const QString& name : opened) {
        if (!fileRows::openChildren(journey, name))
            return false;
    }
    return fileRows::clickText(journey, folder)
        && journey.waitFor([&] { return fileRows::fileRow(journey, file) != nullptr; }, file)
        && fileRows::editFile(journey, file, "ZVFileRecordEditorSlideout");
}

} // namespace

class TstJourneyFileMetadata : public QObject
{
    Q_OBJECT

    // The files application on the folder, the file ticked in its list and its record editor opened by the
    // edit button; beforeEdit runs just before that click.
    static ZVFileRecordEditorSlideout* openEditor(Journey& journey, const QString& application, const QString& folder,
        const QString& file, const QString& user = QStringLiteral("drumm"),
        const std::function<void()>& beforeEdit = {})
    {
        if (!journey.logIn(user, user) || !journey.openApplication(application))
            return nullptr;
        QWidget* folderRow = nullptr;
        if (!journey.waitFor(
                [&] { return (folderRow = shownIn(journey, QStringLiteral("folderList"), folder)); }, folder)
            || !journey.click(folderRow))
            return nullptr;
        QWidget* fileRow = nullptr;
        if (!journey.waitFor([&] { return (fileRow = shownIn(journey, QStringLiteral("fileList"), file)); }, file))
            return nullptr;
        if (!journey.click(childAround(fileRow, "ZVCheckBox")))
            return nullptr;
        // The files' edit button, once the tick has given the files the focus.
        QWidget* edit = nullptr;
        if (!journey.waitFor(
                [&] {
                    edit = journey.find(QStringLiteral("editFab"));
                    return edit && edit->inherits("ZVEditFab") && onTop(edit);
                },
                QStringLiteral("the files' edit button")))
            return nullptr;
        if (beforeEdit)
            beforeEdit();
        if (!journey.click(edit))
            return nullptr;
        ZVFileRecordEditorSlideout* panel = nullptr;
        (void)journey.waitFor(
            [&] {
                panel = journey.window().findChild<ZVFileRecordEditorSlideout*>();
                return panel && panel->isVisible() && panel->checksUnderWay() == 0;
            },
            QStringLiteral("the file's record editor"));
        return panel;
    }

    // One key at a time, each once the server's check of the one before has answered.
    static bool typeSlowly(Journey& journey, ZVFileRecordEditorSlideout* panel, const QString& text)
    {
        for (const QChar c : text) {
            journey.type(QString(c));
            if (!journey.waitFor([panel] { return panel->checksUnderWay() == 0; }, QStringLiteral("the check")))
                return false;
        }
        return true;
    }

private slots:
    void editMediaMetadataByKeyboardAndSave_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("taken"); // what the name field says of a name another file of the folder has
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Files and folders")
                            << QStringLiteral("A file of this name exists already");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen")
                            << QStringLiteral("Er is al een bestand met deze naam");
    }

    void editMediaMetadataByKeyboardAndSave()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QString, taken);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel
            = openEditor(journey, application, QStringLiteral("Media"), QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(panel, qPrintable(journey.why()));

        // The name of the other file in Media is told at the name as it is typed, before any Save; the file's own
        // name again, and it goes.
        const auto nameSays = [&](const QString& message) {
            QWidget* field = panel ? panel->findChild<QWidget*>(QStringLiteral("field_name")) : nullptr;
            return field && journey.visibleText(field).split(u'\n').contains(message);
        };
        QLineEdit* name = waitForLine(journey, QStringLiteral("name"));
        QVERIFY2(name, qPrintable(journey.why()));
        QVERIFY2(journey.click(name), qPrintable(journey.why()));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("instructie.txt"));
        QVERIFY2(journey.waitFor([&] { return nameSays(taken); }, QStringLiteral("the taken name told")),
            qPrintable(journey.why() + u'\n' + journey.visibleText(panel)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(journey.waitFor([&] { return panel->checksUnderWay() == 0 && !nameSays(taken); },
                     QStringLiteral("the finding to go")),
            qPrintable(journey.why() + u'\n' + journey.visibleText(panel)));

        // A click in Brand, then the keyboard alone.
        // Brand comes with the definitions the edition adds for the root folder.
        QLineEdit* line = waitForLine(journey, QStringLiteral("in_merk"));
        QVERIFY2(line, qPrintable(journey.why()));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        QVERIFY(line->hasFocus());
        QVERIFY(typeSlowly(journey, panel, QStringLiteral("Drumm Noord")));
        QCOMPARE(journey.focused(), line);
        QCOMPARE(line->text(), QStringLiteral("Drumm Noord"));
        QCOMPARE(line->cursorPosition(), 11);
        QVERIFY(!line->hasSelectedText());
        // The derived field below it follows Brand whole, and took none of the keys itself.
        QWidget* derived = journey.find(QStringLiteral("field_au_merk"));
        QVERIFY(derived);
        QVERIFY(!derived->findChild<QLineEdit*>());
        QVERIFY2(journey.visibleText(derived).startsWith(QStringLiteral("Drumm Noord\n")),
            qPrintable(journey.visibleText(derived)));

        QVERIFY2(journey.saveAndClose(panel), qPrintable(journey.why()));
        const std::optional<JsonObjectV2> stored = journey.server().records().record(mediaFile);
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("in_merk")), QStringLiteral("Drumm Noord"));
        QCOMPARE(stored->getString(QStringLiteral("name")), QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    // The connection goes while the server is still working on the save and comes back: the user is told, once it
    // is back, that the answer was lost, and the editor keeps what was typed.
    void saveLostWithTheConnection_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("held"); // the address whose answer the server keeps back; none: every answer
        QTest::addColumn<QString>("message");
        const QString english = QStringLiteral("The connection to the server was lost before it answered: the request "
                                               "may or may not have been carried out.");
        const QString dutch = QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: het "
                                             "verzoek is misschien wel, misschien niet uitgevoerd.");
        const QString save = QStringLiteral("zv.file.persister.save");
        QTest::newRow("validation, en") << QStringLiteral("en_US") << QStringLiteral("Files and folders") << QString()
                                        << english;
        QTest::newRow("validation, nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen") << QString()
                                        << dutch;
        QTest::newRow("save, en") << QStringLiteral("en_US") << QStringLiteral("Files and folders") << save << english;
        QTest::newRow("save, nl") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen") << save << dutch;
    }

    void saveLostWithTheConnection()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QString, held);
        QFETCH(QString, message);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QPointer<ZVFileRecordEditorSlideout> panel
            = openEditor(journey, application, QStringLiteral("Media"), QStringLiteral("reclamefilm.mp4"));
        QVERIFY2(panel, qPrintable(journey.why()));
        QLineEdit* line = waitForLine(journey, QStringLiteral("in_merk"));
        QVERIFY2(line, qPrintable(journey.why()));
        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        QVERIFY(typeSlowly(journey, panel, QStringLiteral("Noord")));
        QWidget* save = journey.find(QStringLiteral("saveButton"));
        QVERIFY(save);
        QVERIFY2(journey.waitFor([save] { return save->isEnabled(); }, QStringLiteral("Save to be enabled")),
            qPrintable(journey.why()));

        if (held.isEmpty())
            journey.server().setStallReplies(true);
        else
            journey.server().setHoldReplies({ held });
        QVERIFY2(journey.click(save), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return held.isEmpty() ? !journey.server().stalledAddresses().isEmpty()
                                               : journey.server().heldReplyCount() > 0;
                     },
                     QStringLiteral("the server at work on the save")),
            qPrintable(journey.why()));
        journey.forgetPopups();
        journey.loseConnection();
        journey.server().setStallReplies(false);
        journey.server().setHoldReplies({});
        QVERIFY2(journey.restoreConnection(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(message); },
                     QStringLiteral("the lost answer told"), 30000),
            qPrintable(journey.why() + QLatin1Char('\n') + journey.shownPopups().join(u'|')));
        QVERIFY(panel && panel->isVisible());
        QCOMPARE(line->text(), QStringLiteral("Noord"));
    }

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
};

QTEST_MAIN(TstJourneyFileMetadata)
#include "tst_journey_file_metadata.moc"
