// The print designer's Validate as users walk it: its message put away gives the keys back to Validate, by a click
// or by the keys alone, with and without a window manager, and a refusal marks the fields it names.
#include "designer_steps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

using namespace designerSteps;

namespace {

// The template's editor opened by the keys alone from the login on: the drawer's entry, the folder and the file
// row taken by the arrow keys, Edit. On the way the list's field-select dialog opens on Space and goes on Escape,
// giving the keys back to its button.
bool openTemplateByKeys(Journey& journey, const QString& folder, const QString& file)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    if (!journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    QWidget* window = &journey.window();
    // The list that shows the row.
    const auto list = [&](const QString& row) {
        return [&, row](QWidget* focused) {
            QWidget* shown = rowShowing(journey, row);
            return focused->inherits("ZVRecordGridView") && shown && focused->isAncestorOf(shown);
        };
    };
    if (!tabUntil(
            journey, [&](QWidget* focused) { return journey.visibleText(focused) == u"Files and folders"; },
            QStringLiteral("the drawer's files and folders")))
        return false;
    journey.press(Qt::Key_Return);
    if (!journey.waitFor([&] { return rowShowing(journey, folder) != nullptr; }, QStringLiteral("the folders"))
        || !tabUntil(journey, list(folder), QStringLiteral("the folders")))
        return false;
    // The folders stand in the order of their names, the one wanted last.
    journey.press(Qt::Key_End);
    journey.press(Qt::Key_Return);
    if (!journey.waitFor([&] { return fileRow(journey, file) != nullptr; }, QStringLiteral("the files of ") + folder))
        return false;

    if (!tabTo(journey, window, "fieldSelectButton"))
        return false;
    QPointer<QWidget> fieldSelect = journey.focused();
    journey.press(Qt::Key_Space);
    const auto dialog = [&] {
        QWidget* shown = window->findChild<QWidget*>(QStringLiteral("fieldSelectDialog"));
        return shown && shown->isVisible() && shown->isAncestorOf(journey.focused());
    };
    if (!journey.waitFor(dialog, QStringLiteral("the field-select dialog with the keys")))
        return false;
    journey.press(Qt::Key_Escape);
    if (!journey.waitFor([&] { return journey.popups().isEmpty() && journey.focused() == fieldSelect; },
            QStringLiteral("the keys back on the field-select button, the dialog gone")))
        return false;

    if (!tabUntil(journey, list(file), QStringLiteral("the files")))
        return false;
    // The file is the second of the folder.
    journey.press(Qt::Key_Home);
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Space);
    if (!journey.waitFor([&] { return journey.showsSelected(1, true); }, QStringLiteral("1 Selected"))
        || !tabUntil(
            journey, [&](QWidget* focused) { return focused == journey.editButton(); }, QStringLiteral("Edit")))
        return false;
    journey.press(Qt::Key_Space);
    return journey.waitFor(
        [&] { return journey.editorOn("ZVPlumettaRecordEditor") != nullptr; }, QStringLiteral("the editor of ") + file);
}

// The visible row of the template's form that shows the label as one of its lines.
QWidget* formRow(Journey& journey, const QString& label)
{
    auto* form = journey.window().findChild<QWidget*>(QStringLiteral("plumettaMetadataForm"));
    for (QWidget* row : form ? form->findChildren<QWidget*>() : QList<QWidget*>()) {
        if (row->inherits("ZVFormField") && row->isVisible() && journey.visibleText(row).split(u'\n').contains(label))
            return row;
    }
    return nullptr;
}

// What the form tells under the value of that row; empty while it tells nothing.
QString toldAt(Journey& journey, const QString& label)
{
    QWidget* row = formRow(journey, label);
    auto* message = row ? row->findChild<QLabel*>(QStringLiteral("formFieldMessage")) : nullptr;
    return message && message->isVisible() ? message->text() : QString();
}

// The value typed over in the input of that row.
bool typeAt(Journey& journey, const QString& label, const QString& text)
{
    QLineEdit* input = nullptr;
    if (!clickOnTop(
            journey,
            [&]() -> QWidget* {
                QWidget* row = formRow(journey, label);
                input = row ? row->findChild<QLineEdit*>() : nullptr;
                return input;
            },
            QStringLiteral("the input of ") + label))
        return false;
    journey.press(Qt::Key_A, Qt::ControlModifier);
    journey.type(text);
    return journey.waitFor([&] { return input->text() == text; }, text + QStringLiteral(" in ") + label);
}

// What that row shows beside its label.
QString valueAt(Journey& journey, const QString& label)
{
    QWidget* row = formRow(journey, label);
    QStringList lines = row ? journey.visibleText(row).split(u'\n') : QStringList();
    lines.removeAll(label);
    return lines.join(u'\n');
}

} // namespace

class TstJourneyDesignerValidate : public QObject
{
    Q_OBJECT

private slots:
    // Validate's message put away by Escape gives the keys back to Validate, so a second Space validates again. So
    // too by the keys alone from the login on, also where no window manager makes the window the active one: there
    // the user's first key does.
    void theKeysGoBackToValidateAfterItsMessage_data()
    {
        QTest::addColumn<bool>("byKeys");
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("clicked") << false << true;
        QTest::newRow("keys alone") << true << true;
        QTest::newRow("keys alone, no window manager") << true << false;
    }
    void theKeysGoBackToValidateAfterItsMessage()
    {
        QFETCH(bool, byKeys);
        QFETCH(bool, windowManager);
        const QString file = QStringLiteral("bestelkaart.pdf");
        Journey journey({ .windowManager = windowManager });
        QVERIFY2(byKeys ? openTemplateByKeys(journey, QStringLiteral("Shop"), file)
                        : openTemplate(journey, QStringLiteral("demo"), QString(), file),
            qPrintable(said(journey)));
        QVERIFY2(designCameWordPutAway(journey), qPrintable(said(journey)));
        QWidget* validate = designerButton(journey, QStringLiteral("validateButton"));
        QVERIFY(validate);
        journey.forgetPopups();
        if (byKeys) {
            QVERIFY2(tabTo(journey, &journey.window(), "ZVValidateButton"), qPrintable(said(journey)));
            journey.press(Qt::Key_Space);
        } else {
            QVERIFY2(journey.click(validate), qPrintable(said(journey)));
        }
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(
                journey.waitFor(
                    [&] { return journey.shownPopups().join(u'\n').contains(QLatin1String("All fields are valid")); },
                    QStringLiteral("the word that all fields are valid")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message to go")),
                qPrintable(said(journey)));
            QVERIFY2(
                journey.waitFor([&] { return journey.focused() == validate; }, QStringLiteral("the keys on Validate")),
                qPrintable(said(journey) + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));
            journey.forgetPopups();
            if (round == 0)
                journey.press(Qt::Key_Space);
        }
        // All the way by the keys, the window is the active one and Validate shows that it has them.
        QCOMPARE(QApplication::activeWindow(), &journey.window());
        QVERIFY(validate->hasFocus());
    }

    // While the server holds its answer to Validate or Save the editor shows its ring turning, and the ring goes once
    // the answer comes: greyed alone, a slow answer looked like a hung editor.
    void theRingTurnsWhileTheServerAnswers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("held");
        QTest::newRow("Validate") << QStringLiteral("en_US") << QStringLiteral("Files and folders")
                                  << QStringLiteral("validateButton") << QStringLiteral("zv.file.persister.validate");
        QTest::newRow("Save, in Dutch") << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen")
                                        << QStringLiteral("saveButton") << QStringLiteral("zv.file.persister.save");
    }

    void theRingTurnsWhileTheServerAnswers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QString, button);
        QFETCH(QString, held);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start()
                && openStartedTemplate(
                    journey, QStringLiteral("demo"), QString(), QStringLiteral("bestelkaart.pdf"), application),
            qPrintable(said(journey)));
        QVERIFY2(designCameWordPutAway(journey), qPrintable(said(journey)));
        const auto ring = [&]() -> QWidget* {
            QWidget* editor = journey.editorOn("ZVPlumettaRecordEditor");
            return editor ? editor->findChild<QWidget*>(QStringLiteral("busyIndicator")) : nullptr;
        };
        QVERIFY(!ring() || !ring()->isVisible());
        ZVIconButton* pressed = designerButton(journey, button);
        QVERIFY(pressed);
        QVERIFY2(journey.waitFor([&] { return !pressed->isDisabledState(); }, button + QStringLiteral(" on")),
            qPrintable(said(journey)));

        journey.server().setHoldReplies({ held });
        QVERIFY2(journey.click(pressed), qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return journey.server().heldReplyCount() > 0; }, QStringLiteral("the held ") + held),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return ring() && ring()->isVisible() && ring()->inherits("ZVCircularProgressIndicator"); },
                     QStringLiteral("the ring turning while the answer is held")),
            qPrintable(said(journey)));

        journey.server().setHoldReplies({});
        journey.server().releaseHeldReplies();
        QVERIFY2(journey.waitFor([&] { return !ring() || !ring()->isVisible(); },
                     QStringLiteral("the ring gone once the answer came")),
            qPrintable(said(journey)));
    }

    // Refused by the server, Validate marks each field it names, here two that the template's record does not hold:
    // a number whose default is below the least the server takes and a text that none may leave empty. The marks stay
    // once the editor is free again, and the values typed there are valid at the next Validate, which lets Save on.
    void aRefusedValidationMarksTheFieldsItNames()
    {
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin"))
                && journey.openApplication(QStringLiteral("Bestanden en mappen"))
                && openChildren(journey, QStringLiteral("DNA")) && clickText(journey, QStringLiteral("Batchbewerking"))
                && journey.waitFor([&] { return fileRow(journey, QStringLiteral("Delta-sjabloon")) != nullptr; },
                    QStringLiteral("the row of Delta-sjabloon"))
                && editFile(journey, QStringLiteral("Delta-sjabloon"), "ZVPlumettaRecordEditor")
                && journey.waitFor([&] { return formRow(journey, QStringLiteral("Zonder instellingen")) != nullptr; },
                    QStringLiteral("the form")),
            qPrintable(said(journey)));
        QWidget* validate = designerButton(journey, QStringLiteral("validateButton"));
        QVERIFY(validate);
        journey.forgetPopups();
        QVERIFY2(journey.click(validate), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shownPopups().join(u'\n').contains(QLatin1String("2 foutieve velden")); },
                     QStringLiteral("the count of the fields refused")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty() && validate->isEnabled(); },
                     QStringLiteral("the message put away, the editor free")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return toldAt(journey, QStringLiteral("Aantal")) == QLatin1String("Waarde is te klein")
                             && toldAt(journey, QStringLiteral("Zonder instellingen"))
                             == QLatin1String("Waarde is verplicht");
                     },
                     QStringLiteral("each refused field marked")),
            qPrintable(said(journey) + QStringLiteral("\nAantal: ") + toldAt(journey, QStringLiteral("Aantal"))
                + QStringLiteral("\nZonder instellingen: ") + toldAt(journey, QStringLiteral("Zonder instellingen"))));
        QVERIFY(toldAt(journey, QStringLiteral("Soort")).isEmpty());
        QVERIFY(saveButton(journey)->isDisabledState());

        QVERIFY2(typeAt(journey, QStringLiteral("Aantal"), QStringLiteral("5"))
                && typeAt(journey, QStringLiteral("Zonder instellingen"), QStringLiteral("iets")),
            qPrintable(said(journey)));
        journey.forgetPopups();
        QVERIFY2(journey.click(validate), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shownPopups().join(u'\n').contains(QLatin1String("Alle velden zijn OK")); },
                     QStringLiteral("the word that all fields are valid")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return !saveButton(journey)->isDisabledState()
                             && toldAt(journey, QStringLiteral("Aantal")).isEmpty()
                             && toldAt(journey, QStringLiteral("Zonder instellingen")).isEmpty();
                     },
                     QStringLiteral("Save on, no field marked")),
            qPrintable(said(journey)));
    }

    // A print item's template checks its file name with the server while its WaWi number is typed: the answer that
    // another file of the week has the name shows in the form's check field, the keys staying where the user typed,
    // and a number that makes the name free again clears the check.
    void theNameCheckAnswersInTheTemplateForm()
    {
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        const QString item = QStringLiteral("wk9_4-0_PosterA1_A1_EZ_0000002.pdf");
        const QString wawi = QStringLiteral("WaWi-nummer");
        const QString check = QStringLiteral("Controle bestandsnaam");
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm"))
                && journey.openApplication(QStringLiteral("Bestanden en mappen"))
                && openChildren(journey, QStringLiteral("Media")) && clickText(journey, QStringLiteral("Drukwerk"))
                && journey.waitFor(
                    [&] { return fileRow(journey, item) != nullptr; }, QStringLiteral("the row of ") + item)
                && editFile(journey, item, "ZVPlumettaRecordEditor")
                && journey.waitFor([&] { return formRow(journey, wawi) != nullptr; }, QStringLiteral("the form")),
            qPrintable(said(journey)));
        // What the form shows for a check that found nothing.
        const QString none = QStringLiteral("--");
        QCOMPARE(valueAt(journey, check), none);

        QVERIFY2(typeAt(journey, wawi, QStringLiteral("12345")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return valueAt(journey, check) == QLatin1String("Dubbele naam"); },
                     QStringLiteral("the check's answer that the name is taken")),
            qPrintable(said(journey) + QStringLiteral("\ncheck: ") + valueAt(journey, check)));
        const auto* typed = qobject_cast<const QLineEdit*>(journey.focused());
        QVERIFY(typed && typed->text() == QLatin1String("12345") && typed->cursorPosition() == 5);

        QVERIFY2(typeAt(journey, wawi, QStringLiteral("777")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return valueAt(journey, check) == none; }, QStringLiteral("the check cleared")),
            qPrintable(said(journey) + QStringLiteral("\ncheck: ") + valueAt(journey, check)));
    }
};

QTEST_MAIN(TstJourneyDesignerValidate)
#include "tst_journey_designer_validate.moc"
