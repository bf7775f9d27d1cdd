/*
 * Drives the text inputs and the locale label as a user and a host would, with keystrokes on one
 * side and option callbacks and setters on the other, then compares text, colour, cursor and
 * reported changes. The callbacks append to lists local to the test and capture them by reference,
 * so those lists are declared before the widget that uses them. A function ending in _data fills a
 * table, and the test of the same name runs once for each row. The current locale is shared by the
 * whole process, so it is set again before each run.
 */
#include "timer_waits.h"
#include "core/intl/intl.h"
#include "core/models/zv_shared_models.h"
#include "core/util/email_validator.h"
#include "widgets/input/zv_email_input.h"
#include "widgets/input/zv_locale_text_input.h"
#include "widgets/input/zv_password_input.h"
#include "widgets/input/zv_text_input_with_type_ahead.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_locale_label.h"

#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPromise>
#include <pkg_themes/qt/zv_active_theme.h>

#include <QTest>

namespace {


// Reads the text colour from the line edit's palette rather than from rendered pixels, so a colour
// set by other means, such as a style sheet, need not show up here.
QColor textColour(const ZVEmailInput& input)
{
    return input.input()->lineEdit()->palette().color(QPalette::Text);
}

} // namespace

class TstTextInputs : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before every test function and again before every data row. Later tests
    // switch QLocale's default or the Intl locale and don't restore them, so without this reset
    // the outcome would depend on the order in which tests run.
    void init()
    {
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        Intl::setCurrentLocale(QStringLiteral("en_US"));
    }

    void emailAddresses_data();
    void emailAddresses();
    void emailRedUntilValid();
    void emailClearAndSubmit();

    void passwordStartsObscured_data();
    void passwordStartsObscured();
    void passwordSetTextIsReadableAndReported();

    void localeInputStartsFromJson_data();
    void localeInputStartsFromJson();
    void localeInputEditsAndSetText();

    void typeAheadOnlyForOneLine();
    void typeAheadSuggestions();

    void localeLabelForm_data();
    void localeLabelForm();
    void localeLabelGenericAndUnknownKey();
};

void TstTextInputs::emailAddresses_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("valid");
    QTest::newRow("plain") << "jan@example.nl" << true;
    QTest::newRow("dots and plus") << "jan.de.vries+shop@mail.example.com" << true;
    // Quotes make blanks acceptable in the local part. The "blank inside" row below has the same
    // kind of blank without quotes and must be refused.
    QTest::newRow("quoted local part") << "\"jan de vries\"@example.nl" << true;
    QTest::newRow("ip literal") << "jan@[127.0.0.1]" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("no at") << "jan.example.nl" << false;
    // A bare host name is refused although it could be reachable, while the bracketed IP literal
    // above passes without a top-level name.
    QTest::newRow("no domain dot") << "jan@localhost" << false;
    QTest::newRow("double dot") << "jan..vries@example.nl" << false;
    QTest::newRow("leading dot") << ".jan@example.nl" << false;
    QTest::newRow("blank inside") << "jan vries@example.nl" << false;
    QTest::newRow("domain label with hyphen at end") << "jan@example-.nl" << false;
    QTest::newRow("numeric top level") << "jan@example.123" << false;
    QTest::newRow("two at") << "jan@vries@example.nl" << false;
}

void TstTextInputs::emailAddresses()
{
    QFETCH(QString, address);
    QFETCH(bool, valid);
    QCOMPARE(EmailValidator::validate(address), valid);
}

void TstTextInputs::emailRedUntilValid()
{
    QStringList changes;
    QList<QColor> coloursAtChange;
    // The onChanged callback needs the widget, but the widget is constructed from the options that
    // hold the callback. Capturing this pointer by reference breaks the circle. The callback
    // dereferences it, so it must not run before the assignment below has finished.
    ZVEmailInput* input = nullptr;
    ZVEmailInput::Options options;
    options.label = [] { return QStringLiteral("E-Mail"); };
    options.hint = [] { return QStringLiteral("E-Mail"); };
    options.onChanged = [&](const QString& text) {
        changes << text;
        coloursAtChange << textColour(*input);
    };
    options.onSubmitted = [] {};
    input = new ZVEmailInput(options);
    // Declared after the lists and the pointer, so the widget is destroyed first and its callback
    // never outlives what it captured.
    QScopedPointer<ZVEmailInput> owner(input);
    input->show();
    // The active theme's error red.
    const QColor red = ZVActiveTheme::theme().colorScheme.error;
    QVERIFY(red.isValid());
    QCOMPARE(input->input()->lineEdit()->placeholderText(), QStringLiteral("e-mail"));
    QCOMPARE(input->input()->decorated()->decoration().labelText, std::optional<QString>(QStringLiteral("E-Mail")));
    // Nothing has been typed yet, so the empty text already counts as invalid and is shown in red.
    QCOMPARE(textColour(*input), red);

    QTest::keyClicks(input->input()->lineEdit(), QStringLiteral("a@b.nl"));
    QCOMPARE(changes.size(), 6);
    QCOMPARE(changes.last(), QStringLiteral("a@b.nl"));
    QVERIFY(textColour(*input) != red);
    QTest::keyClick(input->input()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(input->input()->lineEdit(), Qt::Key_Backspace);
    QTest::keyClick(input->input()->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(changes.last(), QStringLiteral("a@b"));
    QCOMPARE(textColour(*input), red);
    // The host hears of each edit before the colour follows it: "a@b." came after the valid "a@b.n".
    QCOMPARE(changes.at(7), QStringLiteral("a@b."));
    QVERIFY(coloursAtChange.at(7) != red);
    QCOMPARE(coloursAtChange.at(0), red);
}

void TstTextInputs::emailClearAndSubmit()
{
    int submitted = 0;
    QStringList changes;
    ZVEmailInput::Options options;
    options.defaultValue = QStringLiteral("jan@example.nl");
    options.onChanged = [&](const QString& text) { changes << text; };
    options.onSubmitted = [&] { ++submitted; };
    ZVEmailInput input(options);
    // A default value is validated at construction, so a good address is valid and not red without
    // any edit.
    QVERIFY(input.isValid());
    QVERIFY(textColour(input) != ZVActiveTheme::theme().colorScheme.error);
    QTest::keyClick(input.input()->lineEdit(), Qt::Key_Return);
    QCOMPARE(submitted, 1);
    input.clear();
    QCOMPARE(input.input()->text(), QString());
    // Neither the start value, the Return key nor clear() goes through onChanged. A host that
    // calls clear() has to update its own copy of the text.
    QVERIFY(changes.isEmpty());
}

void TstTextInputs::passwordStartsObscured_data()
{
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("placeholder");
    QTest::newRow("??? starts empty, no hint") << "???"
                                               << "--"
                                               << ""
                                               << "";
    QTest::newRow("given start text") << "secret"
                                      << ""
                                      << "secret"
                                      << "";
    QTest::newRow("hint in lower case") << ""
                                        << "Wachtwoord"
                                        << ""
                                        << "wachtwoord";
}

void TstTextInputs::passwordStartsObscured()
{
    QFETCH(QString, defaultValue);
    QFETCH(QString, hint);
    QFETCH(QString, text);
    QFETCH(QString, placeholder);
    ZVPasswordInput::Options options;
    options.defaultValue = defaultValue;
    // Captures the hint by value, so the callback holds its own copy and does not depend on the
    // fetched variable.
    options.hint = [hint] { return hint; };
    options.autofillHints = { QStringLiteral("password") };
    options.onChanged = [](const QString&) {};
    ZVPasswordInput input(options);
    QCOMPARE(input.text(), text);
    QVERIFY(input.isObscured());
    QCOMPARE(input.input()->lineEdit()->echoMode(), QLineEdit::Password);
    QCOMPARE(input.input()->lineEdit()->placeholderText(), placeholder);
    // The hints are read back as a property on the inner line edit, not on the password input
    // around it.
    QCOMPARE(input.input()->lineEdit()->property("autofillHints").toStringList(), QStringList { "password" });
}

void TstTextInputs::passwordSetTextIsReadableAndReported()
{
    QStringList changes;
    int submitted = 0;
    ZVPasswordInput::Options options;
    options.defaultValue = QStringLiteral("???");
    options.onChanged = [&](const QString& text) { changes << text; };
    options.onSubmitted = [&] { ++submitted; };
    ZVPasswordInput input(options);
    QTest::keyClicks(input.input()->lineEdit(), QStringLiteral("ab"));
    QCOMPARE(changes, (QStringList { "a", "ab" }));
    QVERIFY(input.isObscured());

    // Setting a password from code differs from typing one in two ways: the text becomes readable,
    // so a generated password can be seen, and the change is reported through onChanged. That
    // makes three reports in all, after "a" and "ab".
    input.setText(QStringLiteral("Gen3rated!"));
    QCOMPARE(changes.last(), QStringLiteral("Gen3rated!"));
    QCOMPARE(changes.size(), 3);
    QVERIFY(!input.isObscured());
    QCOMPARE(input.input()->lineEdit()->echoMode(), QLineEdit::Normal);
    // The cursor ends up behind the last of the 10 characters, so further typing appends.
    QCOMPARE(input.input()->lineEdit()->cursorPosition(), 10);
    // This is the keypad's Enter key, which Qt distinguishes from Return; it has to submit as
    // well.
    QTest::keyClick(input.input()->lineEdit(), Qt::Key_Enter);
    QCOMPARE(submitted, 1);
}

void TstTextInputs::localeInputStartsFromJson_data()
{
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QString>("dutch");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("text");
    QTest::newRow("only English") << "{\"en_US\":\"Hello\"}"
                                  << ""
                                  << "Hello"
                                  << "{\"nl_NL\":\"\",\"en_US\":\"Hello\"}";
    // The output has its own fixed order, Dutch before English, whatever the order of the input.
    // German has no field here, so its text is dropped from the result.
    QTest::newRow("both, order of the locales") << "{\"en_US\":\"Hi\",\"nl_NL\":\"Hoi\",\"de_DE\":\"Hallo\"}"
                                                << "Hoi"
                                                << "Hi"
                                                << "{\"nl_NL\":\"Hoi\",\"en_US\":\"Hi\"}";
    QTest::newRow("empty text") << ""
                                << ""
                                << ""
                                << "{\"nl_NL\":\"\",\"en_US\":\"\"}";
    // Valid JSON that is not an object gives the same result as empty text: both fields start
    // empty, and both keys are still written.
    QTest::newRow("a list") << "[1,2]"
                            << ""
                            << ""
                            << "{\"nl_NL\":\"\",\"en_US\":\"\"}";
    // A null member becomes an empty string on output, not null. The quotes inside the English
    // text are unescaped for the field and escaped again when the JSON is written.
    QTest::newRow("null member") << "{\"nl_NL\":null,\"en_US\":\"a \\\"b\\\"\"}"
                                 << ""
                                 << "a \"b\""
                                 << "{\"nl_NL\":\"\",\"en_US\":\"a \\\"b\\\"\"}";
}

void TstTextInputs::localeInputStartsFromJson()
{
    QFETCH(QString, defaultValue);
    QFETCH(QString, dutch);
    QFETCH(QString, english);
    QFETCH(QString, text);
    ZVLocaleTextInput::Options options;
    options.defaultValue = defaultValue;
    options.onChanged = [](const QString&) {};
    ZVLocaleTextInput input(options);
    QCOMPARE(input.field(QStringLiteral("nl_NL"))->text(), dutch);
    QCOMPARE(input.field(QStringLiteral("en_US"))->text(), english);
    QCOMPARE(input.text(), text);
    QCOMPARE(input.field(QStringLiteral("nl_NL"))->decorated()->decoration().labelText,
        std::optional<QString>(QStringLiteral("Nederlands")));
    QCOMPARE(input.field(QStringLiteral("en_US"))->lineEdit()->placeholderText(), QStringLiteral("english"));
}

void TstTextInputs::localeInputEditsAndSetText()
{
    QStringList changes;
    ZVLocaleTextInput::Options options;
    options.defaultValue = QStringLiteral("{\"nl_NL\":\"Hoi\",\"en_US\":\"Hi\"}");
    options.onChanged = [&](const QString& text) { changes << text; };
    // With more than one line the fields offer a QPlainTextEdit, which is why this test types into
    // textEdit() where others use lineEdit().
    options.maxLines = 5;
    ZVLocaleTextInput input(options);
    QPlainTextEdit* english = input.field(QStringLiteral("en_US"))->textEdit();
    QVERIFY(english);
    // Moves behind "Hi" first, because a plain text edit may have its cursor at the start, and the
    // result would then be "!Hi".
    english->moveCursor(QTextCursor::End);
    QTest::keyClicks(english, QStringLiteral("!"));
    // An edit in one field reports the JSON of both languages, so the host can store the reported
    // text as it is.
    QCOMPARE(changes, QStringList { "{\"nl_NL\":\"Hoi\",\"en_US\":\"Hi!\"}" });

    // The new JSON replaces the old values and is not merged with them: English is missing here,
    // so "Hi!" is emptied.
    input.setText(QStringLiteral("{\"nl_NL\":\"Dag\"}"));
    QCOMPARE(input.text(), QStringLiteral("{\"nl_NL\":\"Dag\",\"en_US\":\"\"}"));
    input.clear();
    QCOMPARE(input.text(), QStringLiteral("{\"nl_NL\":\"\",\"en_US\":\"\"}"));
    // The only report is still the typed "!". Unlike the password input, setText() and clear()
    // stay silent here.
    QCOMPARE(changes.size(), 1);
}

void TstTextInputs::typeAheadOnlyForOneLine()
{
    int asked = 0;
    ZVTextInputWithTypeAhead::Options options;
    options.maxLines = 5;
    options.onChanged = [](const QString&) {};
    options.suggestionsCallback = [&](const QString&) {
        ++asked;
        return QtFuture::makeReadyFuture(QStringList { "x" });
    };
    ZVTextInputWithTypeAhead input(options);
    QVERIFY(!input.offersSuggestions());
    QTest::keyClicks(input.input()->textEdit(), QStringLiteral("ab"));
    // Two keys were typed and the callback was never asked, so a multi-line input doesn't spend
    // lookups on suggestions it cannot offer.
    QCOMPARE(asked, 0);
    input.setText(QStringLiteral("abc"));
    QCOMPARE(input.text(), QStringLiteral("abc"));
}

void TstTextInputs::typeAheadSuggestions()
{
    QStringList changes;
    QStringList asked;
    // QPromise can be moved but not copied, so shared pointers let the list and the callback share
    // each one. The test keeps them to decide when, and in which order, the answers arrive.
    QList<std::shared_ptr<QPromise<QStringList>>> promises;
    ZVTextInputWithTypeAhead::Options options;
    options.label = [] { return QStringLiteral("Plaats"); };
    options.onChanged = [&](const QString& text) { changes << text; };
    options.suggestionsCallback = [&](const QString& text) {
        asked << text;
        auto promise = std::make_shared<QPromise<QStringList>>();
        // A started promise gives a future that is still running, so the input has to wait until
        // finish() is called below.
        promise->start();
        promises << promise;
        return promise->future();
    };
    ZVTextInputWithTypeAhead input(options);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    QVERIFY(input.offersSuggestions());
    QTest::keyClicks(input.input()->lineEdit(), QStringLiteral("Am"));
    // Each keystroke asks at once, without waiting for the previous answer. promises[0] therefore
    // belongs to "A" and promises[1] to "Am".
    QCOMPARE(asked, (QStringList { "A", "Am" }));
    QCOMPARE(changes, (QStringList { "A", "Am" }));

    // The answer for "Am" comes first; the late one for "A" is dropped.
    promises[1]->addResult(QStringList { "Amsterdam", "Amersfoort" });
    promises[1]->finish();
    promises[0]->addResult(QStringList { "Arnhem" });
    promises[0]->finish();
    QTRY_VERIFY(input.completer()->popup()->isVisible());
    // Waits once more before counting. Had the late answer for "A" been taken over, the model
    // would hold the single row "Arnhem" instead of two.
    QVERIFY(timerAfter(0));
    QCOMPARE(input.completer()->model()->rowCount(), 2);
    QCOMPARE(input.completer()->model()->index(1, 0).data().toString(), QStringLiteral("Amersfoort"));

    // Choosing a suggestion replaces the typed "Am" completely, puts the cursor behind its 10
    // characters and is reported like an edit.
    input.chooseSuggestion(QStringLiteral("Amersfoort"));
    QCOMPARE(input.text(), QStringLiteral("Amersfoort"));
    QCOMPARE(input.input()->lineEdit()->cursorPosition(), 10);
    QCOMPARE(changes.last(), QStringLiteral("Amersfoort"));
    input.clear();
    QCOMPARE(input.text(), QString());
}

void TstTextInputs::localeLabelForm_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("English") << "en_US" << QStringList { "English", "Dutch" };
    QTest::newRow("Dutch") << "nl_NL" << QStringList { "Engels", "Nederlands" };
}

void TstTextInputs::localeLabelForm()
{
    QFETCH(QString, locale);
    QFETCH(QStringList, labels);
    // Only QLocale's default changes here; Intl keeps the en_US from init(). The language names
    // expected in the rows must follow this setting.
    QLocale::setDefault(QLocale(locale));

    QWidget form;
    new ZVProvider<ZVFormFieldInfoModel>(&form, [](QObject*) { return new ZVFormFieldInfoModel(450, 150); });
    auto* label
        = new ZVLocaleLabel(JsonObjectV2::fromJsonString(QStringLiteral("{\"en_US\":\"<i>Hi</i>\",\"nl_NL\":null}")),
            ViewType::form, false, &form);
    const QList<ZVFormField*> rows = label->rows();
    QCOMPARE(rows.size(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(rows[i]->labelWidth(), 97.5);
        QCOMPARE(rows[i]->dataWidth(), 272.5);
        QCOMPARE(rows[i]->labelWidget()->shownText(), labels[i]);
    }
    QCOMPARE(rows[0]->options().tooltip(), QStringLiteral("en_US"));
    // The first row draws a line below itself to part it from the next. The last row has no line
    // but keeps the padding.
    QVERIFY(rows[0]->options().dividerLines == ZVFormFieldDividerLines::bottomOnly);
    QVERIFY(rows[1]->options().dividerLines == ZVFormFieldDividerLines::noneWithPadding);
    auto* value = qobject_cast<ZVLabel*>(rows[0]->child());
    QVERIFY(value);
    // The tags must appear literally. The plain text format checked below keeps Qt from treating a
    // translation as rich text.
    QCOMPARE(value->shownText(), QStringLiteral("<i>Hi</i>"));
    QCOMPARE(value->textWidget()->textFormat(), Qt::PlainText);
    // A null translation still gets its row, with an empty value, so the form shows that the
    // language is there but not filled in.
    QCOMPARE(qobject_cast<ZVLabel*>(rows[1]->child())->shownText(), QString());
}

void TstTextInputs::localeLabelGenericAndUnknownKey()
{
    Intl::setCurrentLocale(QStringLiteral("nl_NL"));
    ZVLocaleLabel generic(
        JsonObjectV2::fromJsonString(QStringLiteral("{\"en_US\":\"Hi\",\"nl_NL\":\"Hoi\"}")), ViewType::list);
    QVERIFY(generic.rows().isEmpty());
    // Outside the form there are no rows, just one label with the text of the current Intl locale:
    // "Hoi" for nl_NL.
    QCOMPARE(generic.findChild<ZVLabel*>()->shownText(), QStringLiteral("Hoi"));

    // Must come before the label is built, since the message is logged during construction. Qt
    // Test also fails the test if the announced message never appears.
    QTest::ignoreMessage(QtCriticalMsg, "Unhandled de_DE locale");
    ZVLocaleLabel form(
        JsonObjectV2::fromJsonString(QStringLiteral("{\"de_DE\":\"Hallo\",\"en_US\":\"Hi\"}")), ViewType::form);
    // The unknown de_DE entry is logged and skipped, and the entry after it still gets its row.
    QCOMPARE(form.rows().size(), 1);
    QCOMPARE(form.rows().first()->options().tooltip(), QStringLiteral("en_US"));
}

QTEST_MAIN(TstTextInputs)
#include "tst_text_inputs.moc"
