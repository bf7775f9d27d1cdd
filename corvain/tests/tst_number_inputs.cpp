/*
 * Checks the integer and decimal inputs and the input for a list of decimals by typing, clicking
 * and pressing keys as a user would. Most tests are driven by tables, and one factory builds
 * either number input from the same options, so a row chooses the kind with a flag. Callbacks
 * append to local lists, which lets a test compare what was reported with what the field shows.
 * Throughout the tables a minimum or maximum of 0 stands for a bound that is not set.
 */
#include "timer_waits.h"
#include "widgets/input/zv_float_array_input.h"
#include "widgets/input/zv_float_input.h"
#include "widgets/input/zv_integer_input.h"

#include <pkg_widgets/input/zv_step_button.h>
#include <pkg_widgets/third_party/simple_tags/zv_simple_tags.h>
#include <pkg_widgets/third_party/touch_spin/touch_spin.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// Both inputs take the same options and are handled through their common base, so the tests below
// need no branches of their own. The caller owns the result.
std::unique_ptr<ZVBoundedNumberInput> makeInput(bool decimal, ZVBoundedNumberInput::Options options)
{
    if (decimal)
        return std::make_unique<ZVFloatInput>(std::move(options));
    return std::make_unique<ZVIntegerInput>(std::move(options));
}

// Clicks the real button instead of calling a step method, so the button's own state takes part in
// the test.
void press(TouchSpin* spin, bool add)
{
    ZVStepButton* button = add ? spin->addButton() : spin->subtractButton();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class TstNumberInputs : public QObject
{
    Q_OBJECT

private slots:
    // For an empty field the range is named only if both bounds are set. For a filled one the
    // integer input tests the range as soon as there is a minimum, while the decimal input needs
    // both bounds.
    void messages_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("message");

        QTest::newRow("empty, both bounds") << false << 1.0 << 10.0 << "" << "en" << "Enter a number between 1 and 10";
        QTest::newRow("empty, both bounds, nl")
            << false << 1.0 << 10.0 << "" << "nl" << "Voer een waarde in tussen 1 en 10";
        // The minimum of 0 counts as unset, so the maximum of 10 is not mentioned either.
        QTest::newRow("empty, no lower bound") << false << 0.0 << 10.0 << "" << "en" << "Enter a number";
        QTest::newRow("empty, no upper bound, nl") << true << 5.0 << 0.0 << "" << "nl" << "Voer een waarde in";
        // Decimal bounds are written as reals, so 2 appears as 2.0; the integer rows print 1 and
        // 10.
        QTest::newRow("empty decimal, both bounds")
            << true << 0.5 << 2.0 << "" << "en" << "Enter a number between 0.5 and 2.0";
        // The negative minimum is what lets a minus sign into the field; the text is kept as it is
        // and fails when read as a number.
        QTest::newRow("not a number") << false << -5.0 << 0.0 << "1-2" << "en" << "'1-2' is not a valid number";
        QTest::newRow("not a number, nl") << true << -5.0 << 0.0 << "-" << "nl" << "'-' is een ongeldige waarde";
        // 50 lies above the maximum of 10 but passes, because without a minimum the integer range
        // is not tested.
        QTest::newRow("integer, no lower bound: no range test") << false << 0.0 << 10.0 << "50" << "en" << "";
        QTest::newRow("integer below a lone lower bound")
            << false << 5.0 << 0.0 << "1" << "en" << "Enter a number larger than 5";
        QTest::newRow("integer below, nl") << false << 5.0 << 9.0 << "1" << "nl" << "Voer een waarde in groter dan 5";
        QTest::newRow("integer above") << false << 1.0 << 10.0 << "11" << "en" << "Enter a number smaller than 10";
        // The maximum of 0 is unset, so 1100 is not too large.
        QTest::newRow("integer above, lone lower bound") << false << 1.0 << 0.0 << "1100" << "en" << "";
        // The bounds themselves are allowed: 10 is accepted with a maximum of 10.
        QTest::newRow("integer at the bounds") << false << 1.0 << 10.0 << "10" << "en" << "";
        // 1 lies below 5, but with no maximum the decimal input tests nothing.
        QTest::newRow("decimal needs both bounds") << true << 5.0 << 0.0 << "1" << "en" << "";
        QTest::newRow("decimal below") << true << 5.0 << 9.0 << "1.5" << "en" << "Enter a number larger than 5.0";
        // The Dutch text still writes the bound with a point, 9.5, not with a comma.
        QTest::newRow("decimal above, nl")
            << true << 0.1 << 9.5 << "12" << "nl" << "Voer een waarde in kleiner dan 9.5";
    }

    // The message under the field, shown once the input is on screen and again after every edit.
    void messages()
    {
        QFETCH(bool, decimal);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(QString, text);
        QFETCH(QString, locale);
        QFETCH(QString, message);
        QWidget host;
        // The language comes from the parent: a widget without a locale of its own takes over that
        // of the host when it is placed in it.
        host.setLocale(QLocale(locale == QLatin1String("nl") ? QLocale::Dutch : QLocale::English));
        auto input = makeInput(decimal, { .defaultValue = text, .onChanged = [](const QString&) {},
            .minimum = minimum, .maximum = maximum });
        // The host becomes the parent while the unique_ptr stays the owner. As the input is
        // declared after the host, it is destroyed first and detaches itself, so it is not deleted
        // twice.
        input->setParent(&host);
        // With no message expected this ends at once. The wait that follows then gives an unwanted
        // message time to show up before the comparison.
        QTRY_VERIFY(input->errorText().has_value() || message.isEmpty());
        QVERIFY(timerAfter(0));
        QCOMPARE(input->errorText().value_or(QString()), message);
    }

    // The last column lists the text reported after each accepted character. A dropped character
    // changes nothing and so adds no report.
    void typingIsFiltered_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("reported");

        QTest::newRow("integer drops a sign without a negative bound")
            << false << 0.0 << "-1a2" << "12" << QStringList { "1", "12" };
        // A minimum below zero admits the minus sign in any position, even where the result is no
        // number.
        QTest::newRow("integer keeps signs with a negative bound")
            << false << -10.0 << "1-2" << "1-2" << QStringList { "1", "1-", "1-2" };
        // The second point is dropped but the 1 after it is kept, which turns 2.5.1 into 2.51.
        QTest::newRow("decimal keeps one point") << true << 0.0 << "2.5.1" << "2.51"
                                                << QStringList { "2", "2.", "2.5", "2.51" };
        QTest::newRow("decimal drops letters") << true << 0.0 << "x3e" << "3" << QStringList { "3" };
        // The comma is replaced while typing, so the report after the second key already reads
        // "7." with a point.
        QTest::newRow("decimal takes a comma as the point") << true << 0.0 << "7,3"
                                                            << "7.3" << QStringList { "7", "7.", "7.3" };
        // Once the first comma has become a point, the second would be another point and is
        // dropped.
        QTest::newRow("decimal keeps one point after a comma") << true << 0.0 << "1,2,5"
                                                               << "1.25" << QStringList { "1", "1.", "1.2", "1.25" };
        QTest::newRow("integer still drops a comma") << false << 0.0 << "7,3"
                                                     << "73" << QStringList { "7", "73" };
    }

    // Characters outside the pattern are dropped as they are typed, not refused with the rest.
    void typingIsFiltered()
    {
        QFETCH(bool, decimal);
        QFETCH(double, minimum);
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QFETCH(QStringList, reported);
        // Declared before the input, because the callback keeps a reference to it.
        QStringList changes;
        auto input = makeInput(decimal,
            { .onChanged = [&changes](const QString& text) { changes << text; }, .minimum = minimum });
        input->show();
        // Sends one key event per character, so the filter sees each one by itself, as it would
        // from a keyboard.
        QTest::keyClicks(input->lineEdit(), typed);
        QCOMPARE(input->text(), kept);
        QCOMPARE(changes, reported);
    }

    void setTextAndClearAreSilent()
    {
        int changes = 0;
        ZVIntegerInput input({ .onChanged = [&changes](const QString&) { ++changes; }, .minimum = 1, .maximum = 5 });
        // 42 is above the maximum of 5. Text set by code is neither clamped nor reported, and the
        // cursor goes to the end, position 2.
        input.setText(QStringLiteral("42"));
        QCOMPARE(input.text(), QStringLiteral("42"));
        QCOMPARE(input.lineEdit()->cursorPosition(), 2);
        input.clear();
        // Checked after both calls, so it covers setText and clear together.
        QCOMPARE(changes, 0);
    }

    // Return submits even when the field is empty.
    void decimalSubmits()
    {
        int submitted = 0;
        ZVFloatInput input({ .onChanged = [](const QString&) {}, .onSubmitted = [&submitted] { ++submitted; } });
        input.show();
        QTest::keyClick(input.lineEdit(), Qt::Key_Return);
        QCOMPARE(submitted, 1);
    }

    // Negative presses use the subtract button. Without a maximum the stepper ends 128 above the
    // minimum: 0 + 128 = 128, or 5 + 128 = 133. The press counts go beyond the limits to show that
    // it stops there.
    void stepperBounds_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<QString>("start");
        QTest::addColumn<double>("minimum");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<int>("presses");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("canAdd");
        QTest::addColumn<bool>("canSubtract");

        QTest::newRow("no bounds count 0 to 128") << false << "" << 0.0 << 0.0 << 200 << "128" << false << true;
        QTest::newRow("a lower bound alone counts 128 above it")
            << false << "5" << 5.0 << 0.0 << 200 << "133" << false << true;
        QTest::newRow("a decimal lower bound alone counts 128 above it")
            << true << "5" << 5.0 << 0.0 << 200 << "133.0" << false << true;
        // The span of 128 is a default and not a cap: with a maximum of 300, 200 presses reach 200
        // and both directions stay open.
        QTest::newRow("a maximum beyond 128 above the minimum stands")
            << false << "0" << 0.0 << 300.0 << 200 << "200" << true << true;
        // Two presses go from 3 to 5, and the other two change nothing.
        QTest::newRow("the upper bound stops it") << false << "3" << 0.0 << 5.0 << 4 << "5" << false << true;
        QTest::newRow("the decimal stepper writes reals") << true << "2" << 0.0 << 5.0 << 1 << "3.0" << true << true;
        // 1.5 - 1 = 0.5 would fall below 1, so the step is refused as a whole. The value is not
        // moved to the bound, and the text stays "1.5".
        QTest::newRow("one step would pass the lower bound")
            << true << "1.5" << 1.0 << 5.0 << -3 << "1.5" << true << false;
        // Two presses lead from 3 to 1; the remaining three have no effect.
        QTest::newRow("down to the lower bound") << false << "3" << 1.0 << 5.0 << -5 << "1" << true << false;
        // The text "abc" counts as 0, so two presses give 2.
        QTest::newRow("an unreadable start counts from 0") << false << "abc" << 0.0 << 0.0 << 2 << "2" << true << true;
    }

    // Each press moves by one and writes the value into the text, never past a bound.
    void stepperBounds()
    {
        QFETCH(bool, decimal);
        QFETCH(QString, start);
        QFETCH(double, minimum);
        QFETCH(double, maximum);
        QFETCH(int, presses);
        QFETCH(QString, text);
        QFETCH(bool, canAdd);
        QFETCH(bool, canSubtract);
        QStringList reported;
        auto input = makeInput(decimal, { .defaultValue = start,
            .onChanged = [&reported](const QString& t) { reported << t; },
            .withSteppers = true,
            .minimum = minimum,
            .maximum = maximum });
        input->show();
        QVERIFY(input->stepper());
        for (int i = 0; i < std::abs(presses); ++i)
            press(input->stepper(), presses > 0);
        QCOMPARE(input->text(), text);
        // When no step was possible nothing was reported, and last() must not be called on an
        // empty list.
        if (!reported.isEmpty())
            QCOMPARE(reported.last(), text);
        QCOMPARE(input->stepper()->canAdd(), canAdd);
        QCOMPARE(input->stepper()->canSubtract(), canSubtract);
    }

    // Tab reaches the stepper of a year, the arrow keys step it within its bounds; a disabled one is passed by.
    void stepperWorkedByTheKeyboard()
    {
        QWidget window;
        // The layout hands its widgets to the window, which deletes them, so none of the plain
        // pointers below needs a delete.
        auto* layout = new QVBoxLayout(&window);
        auto* before = new QLineEdit;
        layout->addWidget(before);
        QString last;
        auto* year = new ZVIntegerInput({ .defaultValue = QStringLiteral("2099"),
            .onChanged = [&last](const QString& t) { last = t; },
            .withSteppers = true,
            .minimum = 2000,
            .maximum = 2100 });
        layout->addWidget(year);
        auto* off = new ZVIntegerInput({ .defaultValue = QStringLiteral("1"), .withSteppers = true, .disabled = true });
        layout->addWidget(off);
        auto* after = new QLineEdit;
        layout->addWidget(after);
        window.show();
        // Keyboard focus moves only within an active window, so the Tab checks have to wait for
        // it.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        before->setFocus();
        QTest::keyClick(before, Qt::Key_Tab);
        // A single Tab must land on the stepper itself, with no stop at another part of the year
        // input.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(year->stepper()));
        // The first Up goes from 2099 to 2100, the next two stop at the maximum, and Down returns
        // to 2099. Without the bound the year would end at 2101.
        for (Qt::Key key : { Qt::Key_Up, Qt::Key_Up, Qt::Key_Up, Qt::Key_Down })
            QTest::keyClick(year->stepper(), key);
        QCOMPARE(last, QStringLiteral("2099"));
        QCOMPARE(year->text(), QStringLiteral("2099"));
        QTest::keyClick(year->stepper(), Qt::Key_Tab);
        // The disabled input lies between the two in tab order, so reaching the last field shows
        // that it was skipped.
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(after));
    }

    void stepperTakesANewDefaultAndCanBeDisabled()
    {
        QString last;
        ZVIntegerInput input({ .defaultValue = QStringLiteral("1"),
            .onChanged = [&last](const QString& t) { last = t; },
            .withSteppers = true,
            .maximum = 10 });
        // Unlike setText, a new default value is reported through the callback as well as shown.
        input.setDefaultValue(QStringLiteral("7"));
        QCOMPARE(last, QStringLiteral("7"));
        QCOMPARE(input.text(), QStringLiteral("7"));

        // 3 lies between the limits, so both directions would be open if the input were enabled.
        ZVIntegerInput disabled({ .defaultValue = QStringLiteral("3"), .withSteppers = true, .disabled = true,
            .maximum = 10 });
        QVERIFY(!disabled.stepper()->canAdd());
        QVERIFY(!disabled.stepper()->canSubtract());
    }

    // Tags are texts with a decimal part, kept sorted and distinct. While nothing is picked the
    // selection is "0.0", so a typed value takes the place of a 0.0 tag if there is one.
    void tagList_data()
    {
        QTest::addColumn<QList<double>>("start");
        QTest::addColumn<QString>("picked");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("tags");

        QTest::newRow("sorted and distinct at start") << QList<double> { 3, 1.5, 3 } << "" << "" << QStringList {
            "1.5", "3.0" };
        QTest::newRow("no pick: the typed value replaces 0.0")
            << QList<double> { 0.0, 4 } << "" << "2" << QStringList { "2.0", "4.0" };
        // No 0.0 tag is there to replace and 4.0 is already listed, so the tags stay the same,
        // though Enter still reports them once.
        QTest::newRow("a listed value stays once") << QList<double> { 1, 4 } << "" << "4" << QStringList {
            "1.0", "4.0" };
        QTest::newRow("a picked tag is replaced") << QList<double> { 1, 4 } << "4.0" << "2.5" << QStringList {
            "1.0", "2.5" };
        QTest::newRow("a picked tag kept by Enter alone")
            << QList<double> { 1, 4 } << "4.0" << "" << QStringList { "1.0", "4.0" };
    }

    // Picking a tag, typing and Enter, as a user does it.
    void tagList()
    {
        QFETCH(QList<double>, start);
        QFETCH(QString, picked);
        QFETCH(QString, typed);
        QFETCH(QStringList, tags);
        QList<QList<double>> reports;
        ZVFloatArrayInput input(
            { .values = start, .onChanged = [&reports](const QList<double>& values) { reports << values; } });
        input.show();
        QLineEdit* edit = input.editField()->lineEdit();
        // The first row neither picks nor types. It shows that the starting values are sorted
        // without any report.
        const bool entered = !picked.isEmpty() || !typed.isEmpty();
        if (!picked.isEmpty()) {
            input._ON_TagPress(picked);
            QCOMPARE(edit->text(), picked);
        }
        if (!typed.isEmpty()) {
            // The field already holds "0.0" or the picked tag; selecting it makes the typed text
            // replace it instead of being added to it.
            edit->selectAll();
            QTest::keyClicks(edit, typed);
        }
        if (entered)
            QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(input.tags()->content(), tags);
        QCOMPARE(reports.size(), entered ? 1 : 0);
        // After Enter the field and the selection both go back to "0.0", so the next value is not
        // taken as a change to the tag edited before.
        QCOMPARE(edit->text(), QStringLiteral("0.0"));
        QCOMPARE(input.selected(), QStringLiteral("0.0"));
    }

    void removingTheLastTagReportsAnEmptyList()
    {
        QList<QList<double>> reports;
        ZVFloatArrayInput input(
            { .values = { 2.5 }, .onChanged = [&reports](const QList<double>& values) { reports << values; } });
        input._ON_IconPress(QStringLiteral("2.5"));
        // One report that carries an empty list, which is not the same as no report.
        QCOMPARE(reports, QList<QList<double>> { {} });
        QVERIFY(input.tags()->content().isEmpty());
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TstNumberInputs)
#include "tst_number_inputs.moc"
