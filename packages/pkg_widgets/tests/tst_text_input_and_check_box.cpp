/*
 * Checks the text field and the check box from the owner's side: options and callbacks go in, and
 * the tests look at the inner Qt widgets, the painted pixels and the calls that come back. Label
 * and hint are passed as functions, the remaining settings as an options struct. User input is
 * simulated on the inner line edit, text edit or button, since those receive the keys and clicks.
 * The owner holds the value: the field reports edits and accepts new text, while the check box
 * asks for a change and waits to be given it.
 */
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/input/zv_input_decoration.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QVBoxLayout>

class TstTextInputAndCheckBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void decoration_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("hint");
        // When true, the field starts from a decoration supplied by the owner, which changes how
        // an empty label is treated.
        QTest::addColumn<bool>("baseDecoration");
        QTest::addColumn<bool>("labelShown");
        QTest::addColumn<QString>("shownHint");

        QTest::newRow("hint in lower case") << "Naam"
                                            << "Name" << false << true << "name";
        QTest::newRow("empty hint shows --") << "Naam"
                                             << "" << false << true << "--";
        QTest::newRow("-- hint stays --") << "Naam"
                                          << "--" << false << true << "--";
        QTest::newRow("empty label is no label") << ""
                                                 << "x" << false << false << "x";
        QTest::newRow("-- label is no label") << "--"
                                              << "x" << false << false << "x";
        // The hint still comes from the hint function: Zoek shows as zoek, and the hint text
        // inside the base decoration is overruled.
        QTest::newRow("a base decoration keeps an empty label") << ""
                                                                << "Zoek" << true << true << "zoek";
    }

    void decoration()
    {
        QFETCH(QString, label);
        QFETCH(QString, hint);
        QFETCH(bool, baseDecoration);
        QFETCH(bool, labelShown);
        QFETCH(QString, shownHint);

        ZVTextInputOptions options;
        if (baseDecoration)
            options.decoration = ZVInputDecoration { .hintText = QStringLiteral("ignored") };
        ZVTextInput input([label] { return label; }, [hint] { return hint; }, options);
        // labelText is an optional, so an empty label that is kept differs from no label at all.
        // That is what separates the last row from the one with an empty label and no base.
        QCOMPARE(input.decorated()->decoration().labelText.has_value(), labelShown);
        QCOMPARE(input.lineEdit()->placeholderText(), shownHint);
    }

    void borderFollowsShowBorder()
    {
        const auto text = [] { return QStringLiteral("Naam"); };
        ZVTextInput plain(text, text, { .showBorder = false });
        QVERIFY(!plain.decorated()->decoration().border);
        // The line under the field is drawn by the style sheet, so its absence is checked there as
        // well as in the decoration.
        QVERIFY(!plain.lineEdit()->styleSheet().contains(QStringLiteral("border-bottom")));
        // Turning the border off must also win when the owner passes a decoration of its own.
        ZVTextInput based(text, text, { .decoration = ZVInputDecoration {}, .showBorder = false });
        QVERIFY(!based.decorated()->decoration().border);
        ZVTextInput bordered(text, text);
        QVERIFY(bordered.lineEdit()->styleSheet().contains(QStringLiteral("border-bottom")));
    }

    // The field with the keyboard draws its line thicker in the accent colour; its text stays where it was.
    void theFocusedFieldIsMarked()
    {
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        const auto text = [] { return QStringLiteral("Naam"); };
        auto* first = new ZVTextInput(text, text);
        auto* second = new ZVTextInput(text, text);
        column->addWidget(first);
        column->addWidget(second);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Measured before the focus is moved about, for comparison once the thicker line is drawn.
        const int textTop = first->lineEdit()->contentsRect().top();
        // The focus passes through the second field on its way to the first, so the second must
        // also drop its mark after losing the focus.
        second->lineEdit()->setFocus();
        first->lineEdit()->setFocus();
        QTRY_VERIFY(first->lineEdit()->hasFocus());
        // Samples the middle column, counting rows up from the bottom: in an image 40 high, 0
        // reads row 39 and 1 reads row 38.
        const auto lineColour = [](QLineEdit* line, int fromBottom) {
            const QImage image = line->grab().toImage();
            return image.pixelColor(image.width() / 2, image.height() - 1 - fromBottom);
        };
        const ZVColorScheme& scheme = ZVActiveTheme::theme().colorScheme;
        // With the focus, the two lowest rows have the accent colour; without it, just the lowest
        // row is coloured. Comparing rgb() leaves the alpha out.
        QCOMPARE(lineColour(first->lineEdit(), 0).rgb(), scheme.primary.rgb());
        QCOMPARE(lineColour(first->lineEdit(), 1).rgb(), scheme.primary.rgb());
        QCOMPARE(lineColour(second->lineEdit(), 0).rgb(), scheme.onSurfaceVariant.rgb());
        QVERIFY(lineColour(second->lineEdit(), 1).rgb() != scheme.onSurfaceVariant.rgb());
        QCOMPARE(first->lineEdit()->contentsRect().top(), textTop);
        // The thicker line must not make the field grow, or the layout would jump as the focus
        // moves.
        QCOMPARE(first->lineEdit()->height(), second->lineEdit()->height());
    }

    void editsSubmitsAndOwnerText()
    {
        // Declared before the input because its callbacks write to them by reference, so they have
        // to outlive it.
        QStringList changes;
        int submits = 0;
        ZVTextInput input([] { return QStringLiteral("Naam"); }, [] { return QStringLiteral("Naam"); },
            { .value = QStringLiteral("a"),
                .onChanged = [&changes](const QString& t) { changes << t; },
                .onSubmitted = [&submits] { ++submits; },
                .autofocus = true });
        input.show();
        QVERIFY(QTest::qWaitForWindowExposed(&input));
        QVERIFY(input.lineEdit()->hasFocus());
        QTest::keyClicks(input.lineEdit(), QStringLiteral("bc"));
        // The starting value a is not reported. Typing goes on after it, one report per key, with
        // the full text so far.
        QCOMPARE(changes, (QStringList { QStringLiteral("ab"), QStringLiteral("abc") }));
        QTest::keyClick(input.lineEdit(), Qt::Key_Enter);
        QCOMPARE(submits, 1);

        // Puts the cursor at the start, so that finding it at 3, the length of xyz, shows that
        // setText moved it to the end.
        input.lineEdit()->setCursorPosition(0);
        input.setText(QStringLiteral("xyz"));
        QCOMPARE(input.text(), QStringLiteral("xyz"));
        QCOMPARE(input.lineEdit()->cursorPosition(), 3);
        input.clear();
        QCOMPARE(input.text(), QString());
    }

    void multiLineTakesNewLines()
    {
        int submits = 0;
        ZVTextInput input([] { return QString(); }, [] { return QString(); },
            { .onSubmitted = [&submits] { ++submits; }, .maxLines = 3 });
        input.show();
        QVERIFY(QTest::qWaitForWindowExposed(&input));
        QVERIFY(input.isMultiLine());
        QTest::keyClicks(input.textEdit(), QStringLiteral("a"));
        // Return has to reach the text as a line break here, where the single-line field above
        // submits on Enter.
        QTest::keyClick(input.textEdit(), Qt::Key_Return);
        QTest::keyClicks(input.textEdit(), QStringLiteral("b"));
        QCOMPARE(input.text(), QStringLiteral("a\nb"));
        QCOMPARE(submits, 0);
        input.setText(QStringLiteral("one\ntwo"));
        // Three letters, the line break and three more make 7, which is the end of the text.
        QCOMPARE(input.textEdit()->textCursor().position(), 7);
    }

    void disabledIsDimmedOnceAndNotEditable()
    {
        QWidget outer;
        ZVDisabled::apply(&outer, true);
        auto* input = new ZVTextInput([] { return QString(); }, [] { return QString(); }, { .disabled = true });
        // Given its parent after construction, so the field cannot settle its dimming for good in
        // the constructor.
        input->setParent(&outer);
        outer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&outer));
        ZVTextInput alone([] { return QString(); }, [] { return QString(); }, { .disabled = true });
        QVERIFY(!alone.lineEdit()->isEnabled());
        // Dimmed where nothing above dims it, and not a second time inside a dimmed parent.
        QWidget* own = alone.findChild<ZVDisabled*>();
        QCOMPARE(ZVDisabled::appliedOpacity(own), 0.5);
        // An opacity of 1.0 inside the dimmed parent leaves the total at 0.5; dimming twice would
        // give 0.25. Mouse events are still blocked by the field's own wrapper.
        QCOMPARE(ZVDisabled::appliedOpacity(input->findChild<ZVDisabled*>()), 1.0);
        QVERIFY(input->findChild<ZVDisabled*>()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void checkBoxReportsTheOppositeValue_data()
    {
        QTest::addColumn<bool>("value");
        QTest::addColumn<bool>("disabled");
        // A list and not a single value, so that no call at all and one call too many can both be
        // told from the right result.
        QTest::addColumn<QList<bool>>("reported");

        QTest::newRow("unchecked reports true") << false << false << QList<bool> { true };
        QTest::newRow("checked reports false") << true << false << QList<bool> { false };
        QTest::newRow("disabled reports nothing") << false << true << QList<bool> {};
    }

    void checkBoxReportsTheOppositeValue()
    {
        QFETCH(bool, value);
        QFETCH(bool, disabled);
        QFETCH(QList<bool>, reported);

        QList<bool> calls;
        ZVCheckBox box(value, { .disabled = disabled, .onChanged = [&calls](bool v) { calls << v; } });
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QCOMPARE(box.size(), QSize(24, 24));
        // The click goes to the inner button, because that is the part that handles the mouse.
        QTest::mouseClick(box.button(), Qt::LeftButton);
        QCOMPARE(calls, reported);
        // The box keeps no state: it shows what the owner gave it.
        QVERIFY(box.button()->icon() == (value ? ZVIcons::checkboxChecked : ZVIcons::checkboxUnchecked));
        // Only the owner's call changes the picture. For a box made with false, the icon is still
        // unchecked after the click and turns checked here.
        box.setValue(!value);
        QVERIFY(box.button()->icon() == (value ? ZVIcons::checkboxUnchecked : ZVIcons::checkboxChecked));
    }
};

// Creates the application and runs the slots in the order they are declared; the generated moc
// code follows because the class lives in this source file.
QTEST_MAIN(TstTextInputAndCheckBox)
#include "tst_text_input_and_check_box.moc"
