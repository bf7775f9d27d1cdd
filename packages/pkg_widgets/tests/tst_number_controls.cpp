/*
 * Checks the number field, the stepping picker and the touch stepper by building real widgets,
 * sending them keys, clicks and wheel turns, and comparing their text, value, messages and
 * reports. Table-driven tests come in pairs: the slot ending in _data fills the rows, and its
 * namesake fetches one row per run and builds fresh widgets for it. The default locale is shared
 * by the whole process, so it is set again before each run, and a test that needs another one sets
 * it before building its control. Tests that depend on focus first wait until their window is
 * active. The last test replaces one control by another while the keys are in it, where the order
 * of building, handing over and deleting matters.
 */
#include "pkg_widgets/input/zv_input_decoration.h"
#include "pkg_widgets/input/zv_number_input.h"
#include "pkg_widgets/input/zv_number_picker.h"
#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/misc/zv_keys_place.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <limits>

namespace {

// Stands for a bound that is left open; a field with one such bound checks no range at all and
// names no bounds in its messages.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Sends a wheel event and tells whether it was left for the widgets below.
bool sendWheel(QWidget* widget, QPoint delta)
{
    // The position is given twice, within the widget and on the screen, and both must mean the
    // same point, here the middle of the widget.
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    // The turn goes in as the angle delta, and the pixel delta stays empty. Angle deltas count
    // eighths of a degree, so 120 is one notch of a usual mouse wheel.
    QWheelEvent event(
        at, widget->mapToGlobal(at), QPoint(), delta, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the event can live on the stack and its accepted
    // flag can be read right after.
    QApplication::sendEvent(widget, &event);
    return !event.isAccepted();
}

// Keys into the spin: digits, '>' moves the focus to elsewhere, '-' steps down, '+' up.
bool typeInto(TouchSpin* spin, QWidget* elsewhere, const QString& keys)
{
    // Gives false when an awaited change of focus does not come in time. QVERIFY cannot be used
    // here, since on failure it returns without a value; the caller wraps the result in QVERIFY
    // instead. Empty keys give true and leave the focus where it is.
    for (const QChar key : keys) {
        if (key == u'>') {
            // Waiting until the spin has really lost the focus lets its own reaction to that, such
            // as raising a number that is too low, happen before the next key or check.
            elsewhere->setFocus();
            if (!QTest::qWaitFor([&] { return !spin->hasFocus(); }))
                return false;
        } else if (key == u'-' || key == u'+') {
            // Step keys are sent straight to the spin without asking for the focus, so a caller
            // whose keys start with '+' or '-' has to give the spin the focus first.
            QTest::keyClick(spin, key == u'-' ? Qt::Key_Down : Qt::Key_Up);
        } else {
            // The focus is asked for only when it is elsewhere. Digits in a row thus belong to one
            // number, while a digit after '>' comes in with a new focus and starts a new number.
            if (!spin->hasFocus()) {
                spin->setFocus();
                if (!QTest::qWaitFor([&] { return spin->hasFocus(); }))
                    return false;
            }
            QTest::keyClicks(spin, QString(key));
        }
    }
    return true;
}

// What the line under the spin says; empty while it is hidden.
QString boundWordOf(const TouchSpin* spin)
{
    // isVisible is true only if the label and all its parents are shown, so text left over in a
    // hidden label counts as nothing said. The window must be on screen before this is asked.
    const auto* message = spin->findChild<QLabel*>(QStringLiteral("boundMessage"));
    return message && message->isVisible() ? message->text() : QString();
}

// A window that speaks the screen's language while the program's default is another; what goes into the layout sits
// in the window itself or, with ownWindow, in a tool window of its own.
QVBoxLayout* placeOnScreen(QWidget& window, const QString& screen, const QString& programDefault, bool ownWindow)
{
    // The two languages differ in the rows, so a control that takes the program's default shows
    // the wrong words.
    QLocale::setDefault(QLocale(programDefault));
    window.setLocale(QLocale(screen));
    // Widgets take over the locale of their parent, but a window of its own does not: the tool
    // window starts with the program's default. A control in it has to look further than its own
    // locale to find the screen's language. The tool window is a child of window and is deleted
    // with it.
    return new QVBoxLayout(ownWindow ? new QWidget(&window, Qt::Tool) : &window);
}

// Shows the window and the one that holds the layout, which takes the keys.
bool showActive(QWidget& window, QVBoxLayout* layout)
{
    // The owner window comes first, then the tool window over it. Without a tool window both calls
    // show the same widget, and the second changes nothing.
    window.show();
    layout->parentWidget()->show();
    return QTest::qWaitForWindowActive(layout->parentWidget());
}

} // namespace

// The private slots are the tests, found by Qt Test through the meta-object, which is why Q_OBJECT
// is needed although the class has no signals. There are no members: whatever a test needs lives
// in its own slot, and only the default locale outlasts it.
class TstNumberControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before each test function and before each of its data rows, so a Dutch default set by
    // one row does not reach the next.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }

    // keys: characters typed one by one; '^' moves the cursor to the start.
    void typingFiltersAndValidates_data()
    {
        // The last two columns are what the field must hold and say after the keys; min and max
        // are doubles for whole fields too.
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");

        const QString en = QStringLiteral("en_US");
        // A null string compares equal to an empty one, so rows ending in none expect no message.
        const QString none;
        // The same kind of bound is written by the kind of field: 255 in a whole field, 360.0 in a
        // decimal one.
        QTest::newRow("empty whole field names its bounds as whole numbers") << false << 0.0 << 255.0 << ""
                                                                             << "" << en << ""
                                                                             << "Enter a number between 0 and 255";
        QTest::newRow("empty decimal field names its bounds as reals") << true << -360.0 << 360.0 << ""
                                                                       << "" << en << ""
                                                                       << "Enter a number between -360.0 and 360.0";
        // One open side is enough to leave both bounds out, even though the upper one is 10 here.
        QTest::newRow("empty unbounded field") << true << -kInf << 10.0 << ""
                                               << "" << en << ""
                                               << "Enter a number";
        QTest::newRow("Dutch between message") << false << 0.0 << 255.0 << ""
                                               << ""
                                               << "nl_NL"
                                               << ""
                                               << "Voer een waarde in tussen 0 en 255";
        // A minus with no digit after it is no number, so the text ends up empty and the message
        // is the one for an empty field.
        QTest::newRow("lone minus disappears") << false << -10.0 << 10.0 << ""
                                               << "-" << en << ""
                                               << "Enter a number between -10 and 10";
        // Types 5, moves the cursor to the start and types the minus there, giving -5. This is how
        // the rows get a negative number in, as a minus typed first does not stay.
        QTest::newRow("minus typed before a digit is kept") << false << -10.0 << 10.0 << ""
                                                            << "5^-" << en << "-5" << none;
        QTest::newRow("no minus without negative bound") << false << 0.0 << 255.0 << ""
                                                         << "-5" << en << "5" << none;
        QTest::newRow("lone point disappears") << true << 0.0 << 1.0 << ""
                                               << "." << en << ""
                                               << "Enter a number between 0.0 and 1.0";
        // The point goes before the 5 arrives, so the result is 5, not .5 or 0.5.
        QTest::newRow("leading point before digits is dropped") << true << 0.0 << 10.0 << ""
                                                                << ".5" << en << "5" << none;
        // Only the extra point is lost; the digit after it still joins the number, so 1.2.3
        // becomes 1.23.
        QTest::newRow("second point is dropped") << true << 0.0 << 10.0 << ""
                                                 << "1.2.3" << en << "1.23" << none;
        QTest::newRow("a comma is the point") << true << 0.0 << 10.0 << ""
                                              << "7,3" << en << "7.3" << none;
        QTest::newRow("letters are dropped") << false << 0.0 << 255.0 << ""
                                             << "1a2b" << en << "12" << none;
        // Range is judged, not filtered: 300 stays in the field as typed and gets a message,
        // unlike a letter, which does not get in.
        QTest::newRow("too large") << false << 0.0 << 255.0 << ""
                                   << "300" << en << "300"
                                   << "Enter a number smaller than 255";
        // On the way the field holds 400, which is above 360; the minus then makes it -400, below
        // -360. The message must follow the last text, not the first fault found.
        QTest::newRow("too small") << true << -360.0 << 360.0 << ""
                                   << "400^-" << en << "-400"
                                   << "Enter a number larger than -360.0";
        QTest::newRow("Dutch too large") << false << 0.0 << 255.0 << ""
                                         << "256"
                                         << "nl_NL"
                                         << "256"
                                         << "Voer een waarde in kleiner dan 255";
        // Bounds are inclusive: 255 leaves no message while 256 in the row above does. The rows
        // after it show the same for a lower bound, a negative one and a decimal one.
        QTest::newRow("upper bound itself is valid") << false << 0.0 << 255.0 << ""
                                                     << "255" << en << "255" << none;
        QTest::newRow("lower bound itself is valid") << false << 0.0 << 255.0 << ""
                                                     << "0" << en << "0" << none;
        QTest::newRow("negative lower bound itself is valid") << true << -360.0 << 360.0 << ""
                                                              << "360^-" << en << "-360" << none;
        QTest::newRow("decimal upper bound itself is valid") << true << 0.1 << 5.0 << ""
                                                             << "5.0" << en << "5.0" << none;
        // With the upper side open, 99999 passes; the lower bound of 0 is not checked either, as
        // the range needs both ends.
        QTest::newRow("one infinite bound checks no range") << true << 0.0 << kInf << ""
                                                            << "99999" << en << "99999" << none;
        // The initial text does not go through the filter for typed characters: 12.5 stays whole
        // in a whole field and is reported as no number.
        QTest::newRow("decimal initial in whole field is invalid") << false << 0.0 << 255.0 << "12.5"
                                                                   << "" << en << "12.5"
                                                                   << "'12.5' is not a valid number";
        QTest::newRow("Dutch invalid initial") << false << 0.0 << 255.0 << "1.5"
                                               << ""
                                               << "nl_NL"
                                               << "1.5"
                                               << "'1.5' is een ongeldige waarde";
        // No key is typed here, so the check must already have run on the text the field was made
        // with.
        QTest::newRow("initial out of range shows at once") << true << 0.0 << 50.0 << "60.0"
                                                            << "" << en << "60.0"
                                                            << "Enter a number smaller than 50.0";
    }

    void typingFiltersAndValidates()
    {
        QFETCH(bool, decimal);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, initial);
        QFETCH(QString, keys);
        QFETCH(QString, locale);
        QFETCH(QString, text);
        QFETCH(QString, message);
        // Set before the field is built. The field has no parent, so its language can come only
        // from this default.
        QLocale::setDefault(QLocale(locale));

        ZVNumberInputBase input(
            decimal ? ZVNumberKind::decimal : ZVNumberKind::whole, initial, { .min = min, .max = max });
        input.show();
        QVERIFY(QTest::qWaitForWindowExposed(&input));
        // Keys go in one at a time so that the filter sees each state in between, as with a person
        // typing.
        for (const QChar key : keys) {
            if (key == u'^')
                QTest::keyClick(input.lineEdit(), Qt::Key_Home);
            else
                QTest::keyClicks(input.lineEdit(), QString(key));
        }
        // Lets work that was posted to the event loop run first, because the comparisons below
        // look once and do not retry.
        QCoreApplication::processEvents();
        QCOMPARE(input.text(), text);
        // No error and an empty message are taken as the same here, which lets one column hold
        // both cases.
        QCOMPARE(input.errorText().value_or(QString()), message);
        // The message is shown under the field, not just kept.
        QCOMPARE(input.decorated()->errorWidget()->isVisibleTo(&input), !message.isEmpty());
    }

    // The message under the field is in the language of the screen it is on, also in a window of its own over that
    // screen, not in the program's default one.
    void numberInputSaysItInTheScreensLanguage_data()
    {
        // Rows cover a message caused by typing, one caused by the initial text and one for an
        // empty field, since each may be made at a different moment.
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("programDefault");
        QTest::addColumn<bool>("ownWindow");
        QTest::addColumn<QString>("initial");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("said");

        QTest::newRow("nl screen, too large") << "nl_NL"
                                              << "en_US" << false << ""
                                              << "256"
                                              << "Voer een waarde in kleiner dan 255";
        QTest::newRow("nl screen, not a number") << "nl_NL"
                                                 << "en_US" << false << "1.5"
                                                 << ""
                                                 << "'1.5' is een ongeldige waarde";
        // The tool window does not inherit the Dutch of the window below it, so its own locale is
        // the English default, yet the message has to be Dutch.
        QTest::newRow("nl screen, own window, empty") << "nl_NL"
                                                      << "en_US" << true << ""
                                                      << ""
                                                      << "Voer een waarde in tussen 0 en 255";
        // The languages are swapped, so a control that always spoke Dutch would fail here.
        QTest::newRow("en screen, too large") << "en_US"
                                              << "nl_NL" << false << ""
                                              << "256"
                                              << "Enter a number smaller than 255";
    }

    void numberInputSaysItInTheScreensLanguage()
    {
        QFETCH(QString, screen);
        QFETCH(QString, programDefault);
        QFETCH(bool, ownWindow);
        QFETCH(QString, initial);
        QFETCH(QString, keys);
        QFETCH(QString, said);
        QWidget window;
        QVBoxLayout* layout = placeOnScreen(window, screen, programDefault, ownWindow);
        // Built without a parent, the field first knows only the program's default. The screen's
        // language comes within reach when the layout puts it into the window, after the message
        // for the initial text may already exist.
        auto* input = new ZVNumberInputBase(ZVNumberKind::whole, initial, { .min = 0, .max = 255 });
        layout->addWidget(input);
        QVERIFY(showActive(window, layout));
        QTest::keyClicks(input->lineEdit(), keys);
        // Retries for a while, because a message may be put into the right language only once the
        // field is on the screen.
        QTRY_COMPARE(input->errorText().value_or(QString()), said);
    }

    void reportsEditsAndEnterAndOwnerValues()
    {
        QStringList changes;
        int submits = 0;
        // Label and hint are functions, not strings. The field starts with 1, which must not count
        // as an edit in changes.
        ZVNumberInput<int> input(QStringLiteral("1"),
            { .label = [] { return QStringLiteral("Breedte"); },
                .hint = [] { return QStringLiteral("In MM"); },
                .onChanged = [&changes](const QString& t) { changes << t; },
                .onSubmitted = [&submits] { ++submits; },
                .min = 0,
                .max = 255 });
        input.show();
        QVERIFY(QTest::qWaitForWindowExposed(&input));
        // Nothing in the test asks for the focus; the field has to take it by itself when it is
        // shown.
        QVERIFY(input.lineEdit()->hasFocus());
        // The hint was given as "In MM" and is shown in small letters.
        QCOMPARE(input.lineEdit()->placeholderText(), QStringLiteral("in mm"));
        // The 2 lands behind the initial 1, giving 12, and the x is dropped. One report of 12 is
        // expected, with none for the x.
        QTest::keyClicks(input.lineEdit(), QStringLiteral("2x"));
        // A dropped character is no edit.
        QCOMPARE(changes, QStringList { QStringLiteral("12") });
        QTest::keyClick(input.lineEdit(), Qt::Key_Return);
        QCOMPARE(submits, 1);

        // An owner's new value replaces the text without a new check; a wrong text keeps its old message.
        QTest::keyClicks(input.lineEdit(), QStringLiteral("345"));
        // The digits join the 12 already there, so the field holds 12345, well past 255.
        QCOMPARE(input.errorText().value_or(QString()), QStringLiteral("Enter a number smaller than 255"));
        input.setValue(QStringLiteral("7"));
        QCOMPARE(input.text(), QStringLiteral("7"));
        // 7 is within 0 to 255, but the message about the earlier text is still there: setValue
        // changes the text and leaves the verdict to the next edit.
        QVERIFY(input.errorText().has_value());
        input.clear();
        QCOMPARE(input.text(), QString());
    }

    void pickerSteps_data()
    {
        QTest::addColumn<bool>("decimal");
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("clicks");
        QTest::addColumn<double>("expected");
        QTest::addColumn<QString>("shown");

        // 355 plus fifty times 0.1 is exactly 360, but 0.1 has no exact binary form. Sums that
        // drift a little above 360 would have the last step refused and leave 359.9, so this row
        // guards how the steps are added.
        QTest::newRow("fifty tenths from 355 reach the bound 360")
            << true << 355.0 << -360.0 << 360.0 << 0.1 << 1 << QString(50, u'+') << 360.0 << "360.0";
        QTest::newRow("a further tenth past 360 is refused")
            << true << 355.0 << -360.0 << 360.0 << 0.1 << 1 << QString(51, u'+') << 360.0 << "360.0";
        // 359.95 + 0.1 is 360.05, past the bound, so the step is refused as a whole instead of
        // being cut to 360. The text with one decimal reads 359.9 and must not suggest that the
        // bound was reached.
        QTest::newRow("a step past the bound does not move to the bound")
            << true << 359.95 << 0.0 << 360.0 << 0.1 << 1 << "+" << 359.95 << "359.9";
        // Plain addition of three 0.1 gives 0.30000000000000004; the box must show 0.3.
        QTest::newRow("tenths from 0.1 show 0.3") << true << 0.1 << 0.0 << 5.0 << 0.1 << 1 << "++" << 0.3 << "0.3";
        // Four steps go from 0.5 to 0.1, and the fifth would give 0 and is refused.
        QTest::newRow("tenths down to the lower bound")
            << true << 0.5 << 0.1 << 5.0 << 0.1 << 1 << "-----" << 0.1 << "0.1";
        // A decimal value that happens to be whole keeps its ".0", so 10.0 is not shortened to 10.
        QTest::newRow("a whole value shows as written")
            << true << 9.9 << 0.0 << 50.0 << 0.1 << 1 << "+" << 10.0 << "10.0";
        // Two decimals are a limit, not a fixed width: 4.3 is not filled up to 4.30.
        QTest::newRow("two decimals") << true << 4.0 << 4.0 << 128.0 << 0.1 << 2 << "+++" << 4.3 << "4.3";
        // 253 goes to 254 and 255, and the last two clicks are refused. A whole picker shows no
        // decimals although the column says 1.
        QTest::newRow("whole steps stop at the bound")
            << false << 253.0 << 0.0 << 255.0 << 1.0 << 1 << "++++" << 255.0 << "255";
        QTest::newRow("minus at the lower bound is refused")
            << false << 0.0 << 0.0 << 255.0 << 1.0 << 1 << "-" << 0.0 << "0";
    }

    void pickerSteps()
    {
        QFETCH(bool, decimal);
        QFETCH(double, value);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(int, decimals);
        QFETCH(QString, clicks);
        QFETCH(double, expected);
        QFETCH(QString, shown);

        QList<double> reported;
        // The clicks are short, so they use step; fastStep is ten times larger, and its use by
        // mistake would show at once in the expected value.
        ZVNumberPickerBase picker(decimal ? ZVNumberKind::decimal : ZVNumberKind::whole, value,
            { .min = min,
                .max = max,
                .step = step,
                .fastStep = step * 10,
                .decimals = decimals,
                .onChanged = [&reported](double v) { reported << v; } });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        for (const QChar c : clicks)
            QTest::mouseClick(c == u'+' ? picker.plusButton() : picker.minusButton(), Qt::LeftButton);

        // QCOMPARE on doubles allows a tiny relative difference, so rounding in the last bits
        // passes while a missing step of 0.1 does not.
        QCOMPARE(picker.currentValue(), expected);
        QCOMPARE(picker.valueBox()->text(), shown);
        // Every attempt is reported with the value it left, refused ones too.
        QCOMPARE(reported.size(), clicks.size());
        // Reading the last report relies on there being one; the size check above stops the test
        // first if none came.
        QCOMPARE(reported.last(), expected);
    }

    void pickerRefusesWithoutMoving()
    {
        // Only asks what would be allowed; the picker is not shown and no step is taken.
        ZVNumberPicker<double> picker(359.95, { .min = 0, .max = 360, .step = 0.1, .fastStep = 1 });
        QVERIFY(!picker.isActionAllowed(NumberPickerAction::increment));
        // A second argument replaces the configured step: 0.05 just reaches 360, where the usual
        // 0.1 would give 360.05.
        QVERIFY(picker.isActionAllowed(NumberPickerAction::increment, 0.05));
        QVERIFY(picker.isActionAllowed(NumberPickerAction::decrement));
        // 359.95 less 360 is -0.05, below the lower bound of 0.
        QVERIFY(!picker.isActionAllowed(NumberPickerAction::decrement, 360));
        QCOMPARE(toString(NumberPickerAction::decrement), QStringLiteral("NumberPickerAction.decrement"));
    }

    void pickerHoldWheelAndTap()
    {
        // A plain parent widget that ignores wheel events by itself, so an event marked accepted
        // would be the picker's doing.
        QWidget sink;
        int taps = 0;
        QList<int> reported;
        auto* picker = new ZVNumberPicker<int>(100,
            { .min = 0,
                .max = 255,
                .step = 1,
                .fastStep = 5,
                .onChanged = [&reported](int v) { reported << v; },
                .onTap = [&taps] { ++taps; } },
            &sink);
        sink.resize(200, 60);
        sink.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sink));

        // One notch down takes a fast step, 100 to 95. The event must still come back unaccepted,
        // so the picker acts on it without keeping it from the widgets below.
        QVERIFY(sendWheel(picker, QPoint(0, -120)));
        QCOMPARE(picker->value(), 95);
        QVERIFY(sendWheel(picker, QPoint(0, 120)));
        QCOMPARE(picker->value(), 100);
        // A sideways turn has no vertical part and must change nothing; it too is passed on.
        QVERIFY(sendWheel(picker, QPoint(120, 0)));
        QCOMPARE(picker->value(), 100);

        QTest::mouseClick(picker->valueBox(), Qt::LeftButton);
        QCOMPARE(taps, 1);
        QCOMPARE(picker->valueBox()->cursor().shape(), Qt::SizeVerCursor);

        // Holding plus repeats by the fast step until it is let go.
        QTest::mousePress(picker->plusButton(), Qt::LeftButton);
        // Waits for at least two fast steps, 100 to 105 to 110. How many come in the end depends
        // on timing, so later checks use the value found, not a fixed one.
        QTRY_VERIFY(picker->value() >= 110);
        QTest::mouseRelease(picker->plusButton(), Qt::LeftButton);
        QVERIFY(!picker->plusButton()->isRepeating());
        // The distance from 100 is a multiple of 5 only if the press or the release did not add a
        // single step of 1 to the fast ones.
        QCOMPARE((picker->value() - 100) % 5, 0);
        const int held = picker->value();
        const qsizetype reports = reported.size();
        // After the hold, a short click is again one step of 1 with one report, which shows that
        // no repeating is left over from before.
        QTest::mouseClick(picker->minusButton(), Qt::LeftButton);
        QCOMPARE(picker->value(), held - 1);
        QCOMPARE(reported.size(), reports + 1);
    }

    void disabledPickerIsInert()
    {
        int changes = 0;
        // The value 5 has room on both sides, so a click or a wheel turn that does nothing is due
        // to enabled being false and not to a bound.
        ZVNumberPicker<int> picker(
            5, { .min = 0, .max = 10, .step = 1, .fastStep = 5, .enabled = false, .onChanged = [&changes](int) {
                    ++changes;
                } });
        picker.show();
        QVERIFY(QTest::qWaitForWindowExposed(&picker));
        QTest::mouseClick(picker.plusButton(), Qt::LeftButton);
        // Whether the event was accepted is not asked here; only the value and the missing reports
        // count.
        sendWheel(&picker, QPoint(0, 120));
        QCOMPARE(picker.value(), 5);
        QCOMPARE(changes, 0);
        // Being disabled must also be visible, though 5 is not at a bound.
        QCOMPARE(picker.plusButton()->currentColor(), QColor(0xFF9E9E9E));
    }

    void pickerBoxWidthFromBoundsOrSample()
    {
        // Three sources of the box's width: the widest text the bounds can give, a sample text,
        // and a fixed number. None of the pickers is shown, so the width must be known before
        // that.
        ZVNumberPicker<double> measured(0, { .min = -999, .max = 999, .step = 0.1, .fastStep = 1 });
        ZVNumberPicker<double> sample(
            0, { .min = 0, .max = 5, .step = 0.1, .fastStep = 1, .widthText = QStringLiteral("-999.9") });
        ZVNumberPicker<double> fixed(0, { .min = 0, .max = 5, .step = 0.1, .fastStep = 1, .width = 77 });
        QVERIFY(measured.valueBoxWidth() > 0);
        // "-999.0" and "-999.9" have the same length and nearly the same width.
        QVERIFY(std::abs(measured.valueBoxWidth() - sample.valueBoxWidth()) < 12);
        QCOMPARE(fixed.valueBoxWidth(), 77.0);
        // The box widget itself must have the width, not only the number that the picker gives out
        // for it.
        QCOMPARE(fixed.valueBox()->width(), 77);
    }

    void touchSpinBounds_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("minus");
        QTest::addColumn<bool>("plus");

        QTest::newRow("inside") << 5.0 << 0.0 << 10.0 << false << true << true;
        QTest::newRow("at max") << 10.0 << 0.0 << 10.0 << false << true << false;
        // A whole step must fit: 9.5 + 1 is 10.5, past 10, so plus is off although the value is
        // still below the bound. The next row is the mirror of it, 0.5 - 1 being -0.5.
        QTest::newRow("half below a whole max") << 9.5 << 0.0 << 10.0 << false << true << false;
        QTest::newRow("half above min") << 0.5 << 0.0 << 10.0 << false << false << true;
        QTest::newRow("at min") << 0.0 << 0.0 << 10.0 << false << false << true;
        QTest::newRow("disabled") << 5.0 << 0.0 << 10.0 << true << false << false;
    }

    void touchSpinBounds()
    {
        QFETCH(double, value);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(bool, disabled);
        QFETCH(bool, minus);
        QFETCH(bool, plus);

        QList<double> reported;
        TouchSpin spin(value, min, max, [&reported](double v) { reported << v; }, { .disabled = disabled });
        spin.show();
        QVERIFY(QTest::qWaitForWindowExposed(&spin));
        // The colour tells the user whether a button works, so it is checked together with what
        // the click below does.
        QCOMPARE(spin.subtractButton()->currentColor(), minus ? TouchSpin::activeColor : TouchSpin::inactiveColor);
        QCOMPARE(spin.addButton()->currentColor(), plus ? TouchSpin::activeColor : TouchSpin::inactiveColor);
        QTest::mouseClick(spin.addButton(), Qt::LeftButton);
        // A button shown as inactive must also refuse: the value stays and nothing is reported. An
        // active one moves by 1 and reports once.
        QCOMPARE(spin.value(), plus ? value + 1 : value);
        QCOMPARE(reported.size(), plus ? 1 : 0);
    }

    void touchSpinTakesOwnerValue()
    {
        QList<double> reported;
        TouchSpin spin(1, 0, 5, [&reported](double v) { reported << v; });
        // The owner giving back the value the spin already has is not reported, so an owner that
        // answers each report with setValue does not go round in circles.
        spin.setValue(1);
        QVERIFY(reported.isEmpty());
        // A different value is reported even though it comes from the owner. As 5 is the upper
        // bound, the plus button has to go inactive along with it.
        spin.setValue(5);
        QCOMPARE(reported, QList<double> { 5 });
        QCOMPARE(spin.valueText()->text(), QStringLiteral("5"));
        QCOMPARE(spin.addButton()->currentColor(), TouchSpin::inactiveColor);
    }

    // keys: digits typed into the spin; '>' moves the focus away, '-' steps down. A digit past the upper bound is
    // refused, and the user is told so under the spin.
    void touchSpinTypingPastABoundSaysSo_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("said");

        // The fourth 9 would make 9999, above 999, so that digit is refused and 999 stays.
        QTest::newRow("four digits into three") << "en_US" << 1.0 << 999.0 << "9999"
                                                << "999"
                                                << "At most 999";
        QTest::newRow("four digits into three, nl") << "nl_NL" << 1.0 << 999.0 << "9999"
                                                    << "999"
                                                    << "Maximaal 999";
        // 15 is above 12, so the 5 is refused and the 1 before it stays. The number is not raised
        // to 12.
        QTest::newRow("the second digit passes") << "en_US" << 1.0 << 12.0 << "15"
                                                 << "1"
                                                 << "At most 12";
        QTest::newRow("the word stays when the focus leaves") << "en_US" << 1.0 << 12.0 << "15>"
                                                              << "1"
                                                              << "At most 12";
        // A 5 below the bound of 10 must be let in, because it may be the start of 50. Only when
        // the focus leaves is it raised to 10 and the user told.
        QTest::newRow("below the lower bound, raised on leaving") << "en_US" << 10.0 << 99.0 << "5>"
                                                                  << "10"
                                                                  << "At least 10";
        QTest::newRow("below the lower bound, nl") << "nl_NL" << 10.0 << 99.0 << "5>"
                                                   << "10"
                                                   << "Minimaal 10";
        QTest::newRow("within the bounds") << "en_US" << 1.0 << 999.0 << "42>"
                                           << "42"
                                           << "";
        // The refused digit leaves 999 with its word; the step down to 998 is accepted and takes
        // the word away.
        QTest::newRow("a step takes the word back") << "en_US" << 1.0 << 999.0 << "9999-"
                                                    << "998"
                                                    << "";
        // The first '>' makes the spin get its focus from elsewhere. After 9999 and another change
        // of focus, the 5 starts a new number instead of going behind 999, and being accepted it
        // removes the word.
        QTest::newRow("a digit within the bounds takes it back") << "en_US" << 1.0 << 999.0 << ">9999>5"
                                                                 << "5"
                                                                 << "";
    }

    void touchSpinTypingPastABoundSaysSo()
    {
        QFETCH(QString, locale);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, said);
        QLocale::setDefault(QLocale(locale));

        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        QList<double> reported;
        // Starts at the lower bound, which the first digit typed replaces: with a start of 1, the
        // keys 42 give 42, not 142.
        auto* spin = new TouchSpin(min, min, max, [&reported](double v) { reported << v; });
        layout->addWidget(spin);
        // Gives '>' another widget that can take the focus.
        auto* elsewhere = new QLineEdit;
        layout->addWidget(elsewhere);
        window.show();
        // Active, not just exposed: a widget gets the keyboard focus only in an active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QVERIFY(typeInto(spin, elsewhere, keys));
        QCOMPARE(spin->valueText()->text(), shown);
        QCOMPARE(spin->value(), shown.toDouble());
        // A typed number is reported even when it equals the value the spin began with: the keys
        // 15 with bounds 1 to 12 begin and end at 1 and still need a report.
        QVERIFY(!reported.isEmpty());
        QCOMPARE(reported.last(), shown.toDouble());
        QCOMPARE(boundWordOf(spin), said);
    }

    // The word under the spin is in the language of the screen it is on, also in a window of its own over that
    // screen, not in the program's default one.
    void touchSpinSaysItInTheScreensLanguage_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QString>("programDefault");
        QTest::addColumn<bool>("ownWindow");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("said");

        // In these rows 995 has its third digit refused at 99, and 5 followed by leaving is raised
        // to 10, so both words are tried in both languages.
        QTest::newRow("en screen, at most") << "en_US"
                                            << "nl_NL" << false << "995"
                                            << "At most 99";
        QTest::newRow("nl screen, at most") << "nl_NL"
                                            << "en_US" << false << "995"
                                            << "Maximaal 99";
        QTest::newRow("en screen, at least") << "en_US"
                                             << "nl_NL" << false << "5>"
                                             << "At least 10";
        QTest::newRow("nl screen, at least") << "nl_NL"
                                             << "en_US" << false << "5>"
                                             << "Minimaal 10";
        // The spin sits in a tool window whose own locale is the default, so the word must come
        // from the window below it.
        QTest::newRow("en screen, own window") << "en_US"
                                               << "nl_NL" << true << "995"
                                               << "At most 99";
        QTest::newRow("nl screen, own window") << "nl_NL"
                                               << "en_US" << true << "5>"
                                               << "Minimaal 10";
    }

    void touchSpinSaysItInTheScreensLanguage()
    {
        QFETCH(QString, screen);
        QFETCH(QString, programDefault);
        QFETCH(bool, ownWindow);
        QFETCH(QString, keys);
        QFETCH(QString, said);
        QWidget window;
        QVBoxLayout* layout = placeOnScreen(window, screen, programDefault, ownWindow);
        // Nothing listens to the reports here; only the word under the spin is checked.
        auto* spin = new TouchSpin(10, 10, 99, [](double) {});
        layout->addWidget(spin);
        auto* elsewhere = new QLineEdit;
        layout->addWidget(elsewhere);
        QVERIFY(showActive(window, layout));
        QVERIFY(typeInto(spin, elsewhere, keys));
        QCOMPARE(boundWordOf(spin), said);
    }

    // A control made anew while the keys are in its second stepper, which was made with the value "made" and got
    // the keys "keys": the second stepper of the new one, made with "remade", takes them, shows "shown" with "said"
    // under it, and goes on with the keys "more" to show "after". Neither the old stepper, as the keys leave it, nor
    // the new one, as it takes them, reports anything.
    void aStepperMadeAnewGoesOnWithTheKeys_data()
    {
        // The number in the old stepper wins if it differs from made, since the user then changed
        // it. If it is still equal to made, remade wins.
        QTest::addColumn<double>("made");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<double>("remade");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("more");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("said");
        QTest::addColumn<QString>("after");

        // The 0 has to join the 12 to give 120. Were the entry ended by the change of stepper, the
        // 0 would start a new number.
        QTest::newRow("the digits go on") << 25.0 << "12" << 12.0 << false << "0"
                                          << "12"
                                          << ""
                                          << "120";
        // Losing the focus normally raises 5 to 10. In a handover this must not happen, or the 0
        // could not make it 50.
        QTest::newRow("a number below the bound goes on, not raised") << 25.0 << "5" << 5.0 << false << "0"
                                                                      << "5"
                                                                      << ""
                                                                      << "50";
        // The user stepped from 25 to 26, but the owner still builds the new control with 25; the
        // step is kept, and the next one gives 27.
        QTest::newRow("a step the owner has not given back stays") << 25.0 << "+" << 25.0 << false << "+"
                                                                   << "26"
                                                                   << ""
                                                                   << "27";
        QTest::newRow("a change from elsewhere wins") << 25.0 << "" << 30.0 << false << "+"
                                                      << "30"
                                                      << ""
                                                      << "31";
        QTest::newRow("the user's step wins over a change from elsewhere") << 25.0 << "+" << 30.0 << false << ""
                                                                           << "26"
                                                                           << ""
                                                                           << "26";
        // The typed 12 equals the value the old stepper was made with, so it is no change by the
        // user, and 30 wins. The entry ends there, and the 4 starts a new number.
        QTest::newRow("a change from elsewhere ends the digits") << 12.0 << "12" << 30.0 << false << "4"
                                                                 << "30"
                                                                 << ""
                                                                 << "4";
        QTest::newRow("the word under it goes along") << 25.0 << "1299" << 129.0 << false << ""
                                                      << "129"
                                                      << "At most 129"
                                                      << "129";
        // With dropped, the user's 26 is given up for the owner's 25, but the keys still go to the
        // new stepper, where the 4 starts a new number.
        QTest::newRow("dropped, the owner's value shows") << 25.0 << "+" << 25.0 << true << "4"
                                                          << "25"
                                                          << ""
                                                          << "4";
    }

    void aStepperMadeAnewGoesOnWithTheKeys()
    {
        QFETCH(double, made);
        QFETCH(QString, keys);
        QFETCH(double, remade);
        QFETCH(bool, dropped);
        QFETCH(QString, more);
        QFETCH(QString, shown);
        QFETCH(QString, said);
        QFETCH(QString, after);

        // Before the window: a stepper that still has the keys when the window goes reports the number typed.
        QList<double> oldReported;
        QList<double> newReported;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        // Builds a control of two steppers, so that giving the keys to just the first one would be
        // noticed. Inside, made is the new widget and hides the fetched value of that name.
        const auto control = [&](double value, QList<double>& reported) {
            auto* made = new QWidget;
            auto* steppers = new QVBoxLayout(made);
            steppers->addWidget(new TouchSpin(50, 10, 129, [](double) {}));
            steppers->addWidget(new TouchSpin(value, 10, 129, [&reported](double v) { reported << v; }));
            layout->addWidget(made);
            // The second control joins a window that is already on screen; showing it here makes
            // it visible at once, which it must be to take the focus and for its word to be read.
            made->show();
            return made;
        };
        QWidget* old = control(made, oldReported);
        auto* elsewhere = new QLineEdit;
        layout->addWidget(elsewhere);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Children are found in the order they were added, so index 1 is the second stepper, the
        // one that reports.
        auto* oldSpin = old->findChildren<TouchSpin*>().at(1);
        // Given explicitly because typeInto does not ask for the focus when the keys are empty or
        // begin with a step.
        oldSpin->setFocus();
        QTRY_VERIFY(oldSpin->hasFocus());
        QVERIFY(typeInto(oldSpin, elsewhere, keys));
        // Counted after the typing, so any report that the old stepper makes while losing the keys
        // shows up as a difference.
        const qsizetype oldReports = oldReported.size();

        // Taken while the old stepper still has the focus, and before the new control exists.
        const ZVKeysPlace place = ZVKeysPlace::in(old);
        QWidget* anew = control(remade, newReported);
        // The old control stays alive until the new one has taken the keys, so the focus passes
        // straight from one to the other. Deleting it first would take the focus away before the
        // handover.
        QVERIFY(place.handTo(anew, dropped ? ZVKeysPlace::Work::dropped : ZVKeysPlace::Work::goesOn));
        delete old;
        auto* spin = anew->findChildren<TouchSpin*>().at(1);
        QVERIFY(spin->hasFocus());
        QCOMPARE(spin->valueText()->text(), shown);
        QCOMPARE(boundWordOf(spin), said);
        QCOMPARE(oldReported.size(), oldReports);
        // Taking over a number is no edit: the new stepper may show 26 where the owner gave 25 and
        // still must not report it by itself.
        QVERIFY(newReported.isEmpty());

        QVERIFY(typeInto(spin, elsewhere, more));
        QCOMPARE(spin->valueText()->text(), after);
        // The rows give at most one further key, so exactly one report is expected, holding the
        // new number.
        if (!more.isEmpty())
            QCOMPARE(newReported, QList<double> { after.toDouble() });
    }
};

// Supplies main with a QApplication, which widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(TstNumberControls)
#include "tst_number_controls.moc"
