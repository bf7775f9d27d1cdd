/*
 * Drives number widgets with a stored or typed value and checks three results separately: the text
 * shown, the value getValue() returns and the number of change reports. A Field pairs a record
 * with a definition and its JSON settings, and make() turns these and a tag into a widget; the
 * helpers then find its input or label by object name. Expected values are written as short texts
 * that cell() turns into a JsonValue. One locale fixture serves the whole class, so a test that
 * changes the locale has to put it back.
 */
#include "metadata_fields.h"

#include "widgets/input/zv_bounded_number_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_currency_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_float_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_integer_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_currency_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_float_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_integer_input.h"

#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_input_decoration.h"
#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QLineEdit>
#include <QTest>

using namespace MetadataFields;

namespace {

const QString kInteger = QStringLiteral("zv-metadata-editor-integer-input");
const QString kFloat = QStringLiteral("zv-metadata-editor-float-input");
const QString kCurrency = QStringLiteral("zv-metadata-editor-currency-input");

// Gives null when the editor shows a label instead of an input. The read-only and disabled tests
// use that null as their evidence, so the lookup itself must not fail the test.
ZVBoundedNumberInput* inputOf(const std::unique_ptr<QWidget>& editor)
{
    return editor->findChild<ZVBoundedNumberInput*>(QStringLiteral("numberInput"));
}

// A missing label gives a marker text instead of a null access, so the caller's comparison fails
// with a readable difference.
QString labelOf(const std::unique_ptr<QWidget>& component, const QString& name)
{
    auto* label = component->findChild<ZVLabel*>(name);
    return label ? label->shownText() : QStringLiteral("<no label>");
}

// Compares the kind before the value, so that an integer 5, a real 5.0 and a text 5 are told apart
// in the failure output. A failed QCOMPARE returns from this helper alone; the calling test goes
// on with its next line.
void compareValue(const JsonValue& actual, const QString& written)
{
    const JsonValue expected = cell(written);
    QCOMPARE(actual.kind(), expected.kind());
    QCOMPARE(actual, expected);
}

} // namespace

// The integer, decimal and currency editors and viewers on their own, as the container makes them by tag.
class TstMetadataNumberFields : public QObject
{
    Q_OBJECT

    LocaleModelFixture m_locale;

private slots:
    void initTestCase() { m_locale.setUp(); }

    void cleanupTestCase() { m_locale.tearDown(); }

    // The value column holds the written form that compareValue() reads, where "text:" marks a
    // value that stayed a text. The message column holds the exact log line; an empty one means
    // that no such warning may appear.
    void textRules_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("integer, blanks around") << kInteger << "{}" << "  42  " << "42" << "";
        // Decimals are cut toward zero, not rounded: 12.9 gives 12 and, in the next row, -3.5
        // gives -3, where rounding down would give -4.
        QTest::newRow("integer, decimals cut") << kInteger << "{}" << "12.9" << "12" << "";
        QTest::newRow("integer, negative decimals cut") << kInteger << "{}" << "-3.5" << "-3" << "";
        QTest::newRow("integer, only decimals") << kInteger << "{}" << ".5" << "0" << "";
        // An emptied integer input reads as 0, not as null, even though the record of this test
        // holds null.
        QTest::newRow("integer, empty") << kInteger << "{}" << "" << "0" << "";
        QTest::newRow("integer, plus sign") << kInteger << "{}" << "+7" << "7" << "";
        // Text that is no integer comes back unchanged as a text, and the log line names the
        // field. Nothing is cut to the leading digits, so 12a does not become 12.
        QTest::newRow("integer, letters") << kInteger << "{}" << "12a" << "text:12a" << "aantal Name Not an integer 12a";
        QTest::newRow("integer, exponent") << kInteger << "{}" << "1e3" << "text:1e3" << "aantal Name Not an integer 1e3";
        QTest::newRow("float, comma") << kFloat << "{}" << "3,5" << "3.5" << "";
        // The entity is taken out as literal text and the digits around it join: "3&nbsp;5"
        // becomes 35, read as the real 35.0.
        QTest::newRow("float, &nbsp; removed") << kFloat << "{}" << "3&nbsp;5" << "35.0" << "";
        QTest::newRow("float, whole number is a real") << kFloat << "{}" << "5" << "5.0" << "";
        QTest::newRow("float, empty") << kFloat << "{}" << "" << "0.0" << "";
        // The comma is turned into a point before the check, so 1,234.5 becomes 1.234.5 with two
        // points and is no number. The returned text and the log line both carry the replaced
        // form, not the typed one.
        QTest::newRow("float, both separators")
            << kFloat << "{}" << "1,234.5" << "text:1.234.5" << "aantal Name Not a float 1.234.5";
        // Rounding goes to the nearest multiple of 0.5. Doubling shows it: 2.3 gives 4.6, then 5,
        // so 2.5; 2.2 gives 4.4, then 4, so 2.0.
        const QString halves = QStringLiteral(R"({"roundToHalves":true})");
        QTest::newRow("halves, 2.3 up") << kFloat << halves << "2.3" << "2.5" << "";
        QTest::newRow("halves, 2.2 down") << kFloat << halves << "2.2" << "2.0" << "";
        // An exact tie moves away from zero: 2.25 doubled is 4.5, which becomes 5 and so 2.5.
        // Rounding ties to even would give 2.0. The row for -2.25 checks the same on the negative
        // side.
        QTest::newRow("halves, 2.25 away from zero") << kFloat << halves << "2.25" << "2.5" << "";
        QTest::newRow("halves, 2.75 away from zero") << kFloat << halves << "2.75" << "3.0" << "";
        QTest::newRow("halves, -2.25 away from zero") << kFloat << halves << "-2.25" << "-2.5" << "";
        QTest::newRow("halves, -2.74") << kFloat << halves << "-2.74" << "-2.5" << "";
        QTest::newRow("halves, a text stays") << kFloat << halves << "x" << "text:x" << "aantal Name Not a float x";
        // The setting counts only as a JSON boolean. The text "true" leaves rounding off without
        // an error, so 2.3 stays 2.3.
        QTest::newRow("halves of the wrong kind") << kFloat << R"({"roundToHalves":"true"})" << "2.3" << "2.3" << "";
        QTest::newRow("currency, empty") << kCurrency << "{}" << "" << "0.0" << "";
        // The currency editor gets the same setting as the float rows and ignores it, so an amount
        // keeps its cents.
        QTest::newRow("currency never rounds") << kCurrency << halves << "2.3" << "2.3" << "";
        QTest::newRow("currency, comma") << kCurrency << "{}" << "19,95" << "19.95" << "";
    }

    void textRules()
    {
        QFETCH(QString, tag);
        QFETCH(QString, settings);
        QFETCH(QString, typed);
        QFETCH(QString, value);
        QFETCH(QString, message);
        Field field { recordWith(QStringLiteral("aantal"), JsonValue()), definition(QStringLiteral("aantal"), settings) };
        std::unique_ptr<QWidget> editor = field.make(tag);
        QVERIFY(inputOf(editor));
        inputOf(editor)->setText(typed);
        // The expectation has to stand before getValue() runs below, because that call logs the
        // message, and ignoreMessage() also fails the test when the message does not come. The
        // integer editor logs a warning, the decimal editors a debug line.
        if (!message.isEmpty())
            QTest::ignoreMessage(tag == kInteger ? QtWarningMsg : QtDebugMsg, qPrintable(message));
        else
            QTest::failOnWarning(QRegularExpression(QStringLiteral("Name Not")));
        compareValue(stateOf(editor)->getValue(), value);
    }

    // The readOnly setting of the definition replaces the input by a label for float and currency,
    // while the integer editor keeps its input. The column says whether the input is expected to
    // be gone.
    void readOnlyOnlyForDecimals_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("integer stays editable") << kInteger << false;
        QTest::newRow("float is read-only") << kFloat << true;
        QTest::newRow("currency is read-only") << kCurrency << true;
    }

    void readOnlyOnlyForDecimals()
    {
        QFETCH(QString, tag);
        QFETCH(bool, readOnly);
        Field field { recordWith(QStringLiteral("aantal"), 3),
            definition(QStringLiteral("aantal"), QStringLiteral(R"({"readOnly":true})")) };
        std::unique_ptr<QWidget> editor = field.make(tag);
        QCOMPARE(inputOf(editor) == nullptr, readOnly);
        if (readOnly) {
            // The fading is applied to the text widget inside the label, so that widget is checked
            // for null first and then asked for its opacity.
            auto* label = editor->findChild<ZVLabel*>(QStringLiteral("disabledValue"));
            QVERIFY(label && label->textWidget());
            QCOMPARE(ZVDisabled::appliedOpacity(label->textWidget()), 0.5);
        }
    }

    // Label and value are separate columns because a disabled editor shows one thing and returns
    // another: the label stays close to what is stored, while getValue() applies the reading rules
    // of the type.
    void disabledReading_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("value");
        const QString halves = QStringLiteral(R"({"roundToHalves":true,"defaultValue":4})");
        QTest::newRow("integer 7.9 reads 7") << kInteger << "{}" << "7.9" << "7.9" << "7";
        // A default is for display. The label shows 4, but the value stays null, so reading a
        // disabled editor does not turn the default into data.
        QTest::newRow("integer, nothing stored, default shown") << kInteger << R"({"defaultValue":4})" << "<null>"
                                                                << "4" << "<null>";
        QTest::newRow("integer, nothing stored") << kInteger << "{}" << "<null>" << "--" << "<null>";
        // Rounding to halves touches the value, 2.5, and not the label, which still shows the
        // stored 2.25.
        QTest::newRow("float 2.25 to halves") << kFloat << halves << "2.25" << "2.25" << "2.5";
        QTest::newRow("float, nothing stored") << kFloat << halves << "<null>" << "4" << "<null>";
        // The label needs the number, so the text 2,5 is read and formatted as $2.50. The value is
        // handed back as the stored text, comma included.
        QTest::newRow("currency keeps the stored text") << kCurrency << "{}" << "text:2,5" << "$2.50" << "text:2,5";
        QTest::newRow("currency, nothing stored") << kCurrency << "{}" << "<null>" << "$0.00" << "<null>";
    }

    void disabledReading()
    {
        QFETCH(QString, tag);
        QFETCH(QString, settings);
        QFETCH(QString, stored);
        QFETCH(QString, label);
        QFETCH(QString, value);
        Field field { recordWith(QStringLiteral("aantal"), cell(stored)),
            definition(QStringLiteral("aantal"), settings) };
        // Set before make(), so that the editor is built with a label from the start.
        field.disabled = true;
        std::unique_ptr<QWidget> editor = field.make(tag);
        QVERIFY(!inputOf(editor));
        QCOMPARE(labelOf(editor, QStringLiteral("disabledValue")), label);
        compareValue(stateOf(editor)->getValue(), value);
    }

    void bounds_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::newRow("integer, texts") << kInteger << R"({"minimumValue":"10","maximumValue":"500"})" << 10.0 << 500.0;
        QTest::newRow("integer, numbers") << kInteger << R"({"minimumValue":-5,"maximumValue":10})" << -5.0 << 10.0;
        // Under the integer rule a bound written with decimals is not cut but counts as 0. That
        // holds for the text 1.5 and also for the number 100.0, whose decimals are zero.
        QTest::newRow("integer, decimals count as 0") << kInteger << R"({"minimumValue":"1.5","maximumValue":100.0})"
                                                      << 0.0 << 0.0;
        // A bound that cannot be read gives 0 without an error, and so does the maximum that is
        // missing here. A result of 0 therefore does not tell an unset bound from one set to 0.
        QTest::newRow("integer, letters") << kInteger << R"({"minimumValue":"tien"})" << 0.0 << 0.0;
        QTest::newRow("float, decimals") << kFloat << R"({"minimumValue":"2.5","maximumValue":7.5})" << 2.5 << 7.5;
        QTest::newRow("currency, missing") << kCurrency << "{}" << 0.0 << 0.0;
    }

    void bounds()
    {
        QFETCH(QString, tag);
        QFETCH(QString, settings);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        Field field { recordWith(QStringLiteral("aantal"), JsonValue()), definition(QStringLiteral("aantal"), settings) };
        std::unique_ptr<QWidget> editor = field.make(tag);
        // The accessors for the bounds sit on a base class shared by the three editors, so one
        // cast serves each tag.
        auto* numbers = qobject_cast<ZVMetadataEditorNumberInput*>(editor.get());
        QVERIFY(numbers);
        QCOMPARE(numbers->minimumValue(), minimum);
        QCOMPARE(numbers->maximumValue(), maximum);
    }

    // The test sets a range of 5 to 500 for these rows. The untouched column is what getValue()
    // returns before any click, afterStep what it returns after one click up or down.
    void steppersKeepWhatNobodyTouched_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("untouched");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("afterStep");
        // A stored value outside the range is left as it is, and a step starts from it: 600 goes
        // to 599, not to the maximum of 500. The next row does the same below the minimum, from 3
        // to 4.
        QTest::newRow("integer above the range") << kInteger << "600" << "600" << false << "599";
        QTest::newRow("integer below the range") << kInteger << "3" << "3" << true << "4";
        QTest::newRow("integer in range, read by the rule") << kInteger << "text:42" << "42" << false << "41";
        QTest::newRow("float above the range") << kFloat << "600.5" << "600.5" << false << "599.5";
        QTest::newRow("integer 7.0 spins from 7") << kInteger << "7.0" << "7" << true << "8";
        // Until somebody clicks, the float editor returns the stored text 2,5 itself. The step
        // reads it as 2.5, adds 1 and leaves the real 3.5.
        QTest::newRow("float text 2,5 spins from 2.5") << kFloat << "text:2,5" << "text:2,5" << true << "3.5";
    }

    void steppersKeepWhatNobodyTouched()
    {
        QFETCH(QString, tag);
        QFETCH(QString, stored);
        QFETCH(QString, untouched);
        QFETCH(bool, up);
        QFETCH(QString, afterStep);
        int changes = 0;
        Field field { recordWith(QStringLiteral("aantal"), cell(stored)),
            definition(QStringLiteral("aantal"),
                QStringLiteral(R"({"withSteppers":true,"minimumValue":"5","maximumValue":"500"})")) };
        field.changes = &changes;
        std::unique_ptr<QWidget> editor = field.make(tag);
        ZVBoundedNumberInput* input = inputOf(editor);
        QVERIFY(input && input->stepper());
        compareValue(stateOf(editor)->getValue(), untouched);
        QTest::mouseClick(up ? input->stepper()->addButton() : input->stepper()->subtractButton(), Qt::LeftButton);
        // The counter has run since before the editor was made, so 1 also shows that building it
        // and reading its value reported nothing.
        QCOMPARE(changes, 1);
        compareValue(stateOf(editor)->getValue(), afterStep);
    }

    void setValue_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::newRow("input shown") << false;
        QTest::newRow("read-only label") << true;
    }

    // A value set by code takes one of two routes. With an input it lands in the input and the
    // record keeps its old 5; with a read-only label it is written to the record. In both cases
    // getValue() returns 17 and no change is reported.
    void setValue()
    {
        QFETCH(bool, disabled);
        int changes = 0;
        Field field { recordWith(QStringLiteral("aantal"), 5), definition(QStringLiteral("aantal")) };
        field.disabled = disabled;
        field.changes = &changes;
        std::unique_ptr<QWidget> editor = field.make(kInteger);
        stateOf(editor)->setValue(JsonValue(17));
        QCOMPARE(changes, 0);
        if (disabled) {
            // The record takes it and the label shows it.
            QCOMPARE(field.entity[QStringLiteral("aantal")], JsonValue(17));
            QCOMPARE(labelOf(editor, QStringLiteral("disabledValue")), QStringLiteral("17"));
        } else {
            QCOMPARE(inputOf(editor)->text(), QStringLiteral("17"));
            // The cursor has to end up behind the new text, position 2 for "17", so that typing
            // continues after it.
            QCOMPARE(inputOf(editor)->lineEdit()->cursorPosition(), 2);
            QCOMPARE(field.entity[QStringLiteral("aantal")], JsonValue(5));
        }
        compareValue(stateOf(editor)->getValue(), QStringLiteral("17"));
    }

    void typingReportsEveryKey()
    {
        int changes = 0;
        Field field { recordWith(QStringLiteral("aantal"), JsonValue()), definition(QStringLiteral("aantal")) };
        field.changes = &changes;
        std::unique_ptr<QWidget> editor = field.make(kFloat);
        QLineEdit* edit = inputOf(editor)->lineEdit();
        QCOMPARE(edit->text(), QStringLiteral("0.0"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("2.x5"));
        // The input lets no letter through.
        QCOMPARE(edit->text(), QStringLiteral("2.5"));
        // The three accepted keys 2, point and 5 each report once. The refused x adds nothing, and
        // neither does clear(), which changes the text by code.
        QCOMPARE(changes, 3);
        compareValue(stateOf(editor)->getValue(), QStringLiteral("2.5"));
    }

    void borderOnlyInList_data()
    {
        // The view type travels as an int and is cast back in the test.
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("border");
        QTest::newRow("form") << int(ViewType::form) << false;
        QTest::newRow("list") << int(ViewType::list) << true;
        QTest::newRow("table") << int(ViewType::table) << false;
    }

    void borderOnlyInList()
    {
        QFETCH(int, viewtype);
        QFETCH(bool, border);
        Field field { recordWith(QStringLiteral("aantal"), 1), definition(QStringLiteral("aantal")) };
        field.viewtype = ViewType(viewtype);
        std::unique_ptr<QWidget> editor = field.make(kInteger);
        QVERIFY(inputOf(editor)->decorated());
        QCOMPARE(inputOf(editor)->decorated()->decoration().border, border);
    }

    void viewerTexts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<QString>("shown");
        QTest::newRow("integer 42") << "integer" << "42" << "{}" << "42";
        QTest::newRow("integer text 0042") << "integer" << "text:0042" << "{}" << "42";
        QTest::newRow("integer 7.0 reads 7") << "integer" << "7.0" << "{}" << "7";
        QTest::newRow("integer 12.5 reads 12") << "integer" << "12.5" << "{}" << "12";
        // Text that cannot be read shows "--", while a field with nothing stored shows 0 in the
        // next row. The disabled integer editor differs: it shows "--" when nothing is stored.
        QTest::newRow("integer letters") << "integer" << "text:veel" << "{}" << "--";
        QTest::newRow("integer nothing") << "integer" << "<null>" << "{}" << "0";
        QTest::newRow("integer default") << "integer" << "<null>" << R"({"defaultValue":"8"})" << "8";
        // The float viewer writes at least one decimal, so the text 5 appears as 5.0.
        QTest::newRow("float text 5") << "float" << "text:5" << "{}" << "5.0";
        QTest::newRow("float 0.1") << "float" << "0.1" << "{}" << "0.1";
        QTest::newRow("float text 2,5") << "float" << "text:2,5" << "{}" << "2.5";
        QTest::newRow("float nothing") << "float" << "<null>" << "{}" << "0.0";
        QTest::newRow("float letters") << "float" << "text:x" << "{}" << "--";
        QTest::newRow("currency nothing") << "currency" << "<null>" << "{}" << "$0.00";
        QTest::newRow("currency zero") << "currency" << "0" << "{}" << "$0.00";
        QTest::newRow("currency 1234.5") << "currency" << "1234.5" << "{}" << "$1,234.50";
    }

    void viewerTexts()
    {
        QFETCH(QString, type);
        QFETCH(QString, stored);
        QFETCH(QString, settings);
        QFETCH(QString, shown);
        Field field { recordWith(QStringLiteral("aantal"), cell(stored)),
            definition(QStringLiteral("aantal"), settings) };
        const QString tag = QStringLiteral("zv-metadata-viewer-") + type + QStringLiteral("-input");
        std::unique_ptr<QWidget> viewer = field.make(tag);
        QVERIFY(viewer);
        QCOMPARE(labelOf(viewer, QStringLiteral("value")), shown);
        QCOMPARE(ZVDisabled::appliedOpacity(viewer->findChild<ZVLabel*>(QStringLiteral("value"))->textWidget()), 1.0);
    }

    void inactiveViewerFaded()
    {
        // The third argument, 0, makes the record inactive. The viewer then fades its text to 0.5,
        // whereas the records made without that argument in viewerTexts() show at full opacity.
        Field field { recordWith(QStringLiteral("aantal"), 3, 0), definition(QStringLiteral("aantal")) };
        ZVMetadataViewerIntegerInput viewer(QString(), field.parameters());
        QCOMPARE(viewer.value(), QStringLiteral("3"));
        QCOMPARE(ZVDisabled::appliedOpacity(viewer.label()->textWidget()), 0.5);
    }

    // The form in the input uses a point and no grouping in both locales, while the viewer follows
    // the locale: 1234.5 is 1234.50 in the input and € 1.234,50 or $1,234.50 in the viewer.
    void currencyRoundTrip_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("typedForm");
        QTest::addColumn<QString>("viewed");
        QTest::newRow("nl_NL, thousands") << "nl_NL" << 1234.5 << "1234.50" << QStringLiteral("€ 1.234,50");
        QTest::newRow("en_US, thousands") << "en_US" << 1234.5 << "1234.50" << "$1,234.50";
        // The input keeps a third decimal so that editing loses nothing, and the viewer rounds to
        // two: 12.345 is shown as 12,35.
        QTest::newRow("nl_NL, more decimals than the currency") << "nl_NL" << 12.345 << "12.345" << "€ 12,35";
        QTest::newRow("en_US, negative") << "en_US" << -7.0 << "-7.00" << "($7.00)";
        QTest::newRow("nl_NL, zero") << "nl_NL" << 0.0 << "0.00" << QStringLiteral("€ 0,00");
    }

    void currencyRoundTrip()
    {
        QFETCH(QString, locale);
        QFETCH(double, amount);
        QFETCH(QString, typedForm);
        QFETCH(QString, viewed);
        m_locale.model->setLocale(locale);
        Field field { recordWith(QStringLiteral("prijs"), amount), definition(QStringLiteral("prijs")) };
        ZVMetadataEditorCurrencyInput editor(QString(), field.parameters());
        QCOMPARE(editor.numberInput()->text(), typedForm);
        // Three decimals keep 12.345 exact in the written form and give whole amounts a decimal
        // point, so -7 is written as -7.000 and read as a real.
        compareValue(editor.getValue(), QString::number(amount, 'f', 3));
        ZVMetadataViewerCurrencyInput viewer(QString(), field.parameters());
        // Qt writes a non-breaking space between the symbol and the amount.
        QCOMPARE(viewer.value().replace(QChar(0xA0), u' '), viewed);
        // The locale model is shared by the class, and the other tests expect dollar texts such as
        // $0.00.
        m_locale.model->setLocale(QStringLiteral("en_US"));
    }
};

QTEST_MAIN(TstMetadataNumberFields)
#include "tst_metadata_number_fields.moc"
