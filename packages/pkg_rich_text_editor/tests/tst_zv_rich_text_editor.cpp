/*
 * Sends key, mouse and input method events to the editor's input widget and checks the text,
 * styles and selection that arrive in the controller. The fixture ties one controller to one
 * editor window, so a test sets the state through the controller, acts on the widget, and reads
 * the result back from the controller. The rule checked after most edits is that the style list
 * stays exactly as long as the text. The last tests look at layout instead: line metrics, the
 * measured height in display mode, and the pixels painted around raised runs. Those values can
 * arrive through the event loop, hence the QTRY macros.
 */
#include "roboto.h"

#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>
#include <pkg_rich_text_editor/painters/rich_text_layout.h>
#include <pkg_rich_text_editor/widgets/zv_rich_text_editor.h>
#include <pkg_rich_text_editor/widgets/zv_rich_text_static.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTest>

namespace {

// Fixes family, size and height factor, so that metrics don't hang on defaults. The inner string
// goes in unescaped: tags in it, such as <b>, take effect and add no characters to the text.
QString sized(const QString& inner)
{
    return QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"20.0\"><h value=\"1.2\">") + inner
        + QStringLiteral("</h></fs></ff></span>");
}

// The controller is declared before the editor because the editor is built with its address;
// members are destroyed in reverse, so the controller also outlives the editor. The input gets
// focus only when it is both in editing mode and enabled.
struct Fixture
{
    explicit Fixture(const QString& markup, bool editing = true, bool inputEnabled = true)
        : controller({ .text = markup, .editing = editing })
        , editor(&controller, inputEnabled)
    {
        editor.resize(400, 200);
        editor.show();
        editor.activateWindow();
        if (editing && inputEnabled)
            editor.input()->setFocus();
    }

    // Changes the selection alone and hands back the rest of the value as it was. Equal arguments
    // give a caret; an extent below the base gives a backward selection.
    void caret(int base, int extent)
    {
        TextEditingValue v = controller.value();
        v.selection = { base, extent };
        controller.setValue(v);
    }

    // There is one style per QString code unit, so a line break counts as one entry too. An edit
    // that changed one side only would shift the styles of all characters after it.
    [[nodiscard]] bool inSync() const { return controller.text().size() == controller.styleList().length(); }

    ZVRichTextController controller;
    ZVRichTextEditor editor;
};

// Renders the widget with its children and counts pixels whose red exceeds both green and blue by
// more than 20. Black, white and grey have equal channels and don't count; (255, 235, 235) differs
// by exactly 20 and is left out, (255, 234, 234) is counted.
int redPixels(QWidget& widget)
{
    const QImage image = widget.grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() - c.green() > 20 && c.red() - c.blue() > 20)
                ++red;
        }
    return red;
}

} // namespace

class TstZVRichTextEditor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the test functions. A skip raised here makes Qt Test skip all of them.
    void initTestCase() { LOAD_ROBOTO_OR_SKIP(); }
    void typingKeepsTextAndStylesEquallyLong();
    void ctrlBold_data();
    void ctrlBold();
    void keysDoNothingInDisplayMode();
    void inputTakesNoTypingWhenDisabled_data();
    void inputTakesNoTypingWhenDisabled();
    void inputMethodComposesAndCommits();
    void selectionKeysAndClipboard();
    void undoKeysReachTheController();
    void tapTakesTheStyleThere();
    void displayHeightFollowsTheMeasuredLines();
    void raisedRunsOutlinedOnlyInDisplay();
    void strutKeepsLinesEquallyHigh();
};

void TstZVRichTextEditor::typingKeepsTextAndStylesEquallyLong()
{
    Fixture f(sized(QStringLiteral("ab")));
    f.caret(2, 2);
    QTest::keyClicks(f.editor.input(), QStringLiteral("cd"));
    QTest::keyClick(f.editor.input(), Qt::Key_Return);
    QTest::keyClicks(f.editor.input(), QStringLiteral("e"));
    QCOMPARE(f.controller.text(), QStringLiteral("abcd\ne"));
    QVERIFY(f.inSync());
    // Backspace removes the "e" and leaves the caret on an empty second line. Home therefore stays
    // there, and Delete finds nothing after it. Had Home gone to the start of the text, Delete
    // would have taken the "a".
    QTest::keyClick(f.editor.input(), Qt::Key_Backspace);
    QTest::keyClick(f.editor.input(), Qt::Key_Home);
    QTest::keyClick(f.editor.input(), Qt::Key_Delete);
    QCOMPARE(f.controller.text(), QStringLiteral("abcd\n"));
    QVERIFY(f.inSync());
    // Index 3 is the typed "d", so this shows that typed characters take over the size of the text
    // around them.
    QCOMPARE(f.controller.styleList().at(3).fontSize, 20.0);
}

void TstZVRichTextEditor::ctrlBold_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("extent");
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QList<bool>>("bold");
    QTest::addColumn<bool>("composingBold");
    // The expected list has four entries: the three characters of the markup and the "x" that the
    // test types after them.
    QTest::newRow("collapsed: only what is typed next") << 2 << 2 << QStringLiteral("abc")
                                                         << QList<bool> { false, false, false, true } << true;
    QTest::newRow("range of plain text becomes bold") << 0 << 2 << QStringLiteral("abc")
                                                      << QList<bool> { true, true, false, true } << true;
    // The first character of the range decides the direction. Here "a" is bold, so the whole range
    // turns plain, though "b" and "c" already were.
    QTest::newRow("range starting bold becomes plain") << 0 << 3 << QStringLiteral("<b>a</b>bc")
                                                       << QList<bool> { false, false, false, false } << false;
}

void TstZVRichTextEditor::ctrlBold()
{
    QFETCH(int, base);
    QFETCH(int, extent);
    QFETCH(QString, markup);
    QFETCH(QList<bool>, bold);
    QFETCH(bool, composingBold);
    Fixture f(sized(markup));
    f.caret(base, extent);
    QTest::keyClick(f.editor.input(), Qt::Key_B, Qt::ControlModifier);
    QCOMPARE(f.controller.composingStyle().bold, composingBold);
    // A character typed at the end takes the composing style.
    f.caret(3, 3);
    // Sets the flag again after the caret has moved, so the fourth entry depends on the composing
    // style and not on what the move left in it.
    f.controller.setComposingStyle(f.controller.composingStyle().copyWith({ .bold = composingBold }));
    QTest::keyClicks(f.editor.input(), QStringLiteral("x"));
    QVERIFY(f.inSync());
    QList<bool> got;
    for (const SpannableStyle& s : f.controller.styleList().list())
        got << s.bold;
    QCOMPARE(got, bold);
}

void TstZVRichTextEditor::keysDoNothingInDisplayMode()
{
    Fixture f(sized(QStringLiteral("abc")), false);
    const SpannableList before = f.controller.styleList();
    // The shortcut is tried on the editor itself and on its hidden input. QTest delivers a key to
    // the widget it is given, focused or not, so hiding the input is not enough to pass.
    QTest::keyClick(&f.editor, Qt::Key_B, Qt::ControlModifier);
    QTest::keyClick(f.editor.input(), Qt::Key_I, Qt::ControlModifier);
    QTest::keyClicks(f.editor.input(), QStringLiteral("zz"));
    QCOMPARE(f.controller.styleList(), before);
    QCOMPARE(f.controller.text(), QStringLiteral("abc"));
    QVERIFY(f.editor.staticView()->isVisible());
    QVERIFY(!f.editor.input()->isVisible());
}

// Each row turns off one of the two switches and leaves the other on, so either one alone must
// block typing.
void TstZVRichTextEditor::inputTakesNoTypingWhenDisabled_data()
{
    QTest::addColumn<bool>("inputEnabled");
    QTest::addColumn<bool>("controllerEnabled");
    QTest::newRow("input disabled") << false << true;
    QTest::newRow("controller disabled") << true << false;
}

void TstZVRichTextEditor::inputTakesNoTypingWhenDisabled()
{
    QFETCH(bool, inputEnabled);
    QFETCH(bool, controllerEnabled);
    Fixture f(sized(QStringLiteral("abc")), true, inputEnabled);
    // The controller is switched after the editor was built, so the input has to follow a later
    // change. Unlike in display mode, it stays visible.
    f.controller.setEnabled(controllerEnabled);
    QVERIFY(f.editor.input()->isVisible());
    QVERIFY(!f.editor.input()->acceptsInput());
    QTest::keyClicks(f.editor.input(), QStringLiteral("zz"));
    QTest::keyClick(f.editor.input(), Qt::Key_Backspace);
    QCOMPARE(f.controller.text(), QStringLiteral("abc"));
}

void TstZVRichTextEditor::inputMethodComposesAndCommits()
{
    Fixture f(sized(QStringLiteral("ab")));
    f.caret(1, 1);
    // The uncommitted text really goes into the controller: "ni" at offset 1 turns "ab" into
    // "anib", and the composing range covers offsets 1 to 3.
    QInputMethodEvent preedit(QStringLiteral("ni"), {});
    QApplication::sendEvent(f.editor.input(), &preedit);
    QCOMPARE(f.controller.text(), QStringLiteral("anib"));
    QCOMPARE(f.controller.value().composing, (TextRange { 1, 3 }));
    QVERIFY(f.inSync());
    QInputMethodEvent commit;
    // The commit replaces the composing range instead of adding to it. Two characters give way to
    // one, so the caret lands at 1 + 1 = 2 and the range becomes invalid.
    commit.setCommitString(QStringLiteral("\u4f60"));
    QApplication::sendEvent(f.editor.input(), &commit);
    QCOMPARE(f.controller.text(), QStringLiteral("a\u4f60b"));
    QVERIFY(!f.controller.value().composing.isValid());
    QCOMPARE(f.controller.selection(), TextSelection::collapsed(2));
    QVERIFY(f.inSync());
    QCOMPARE(f.editor.input()->inputMethodQuery(Qt::ImSurroundingText).toString(), f.controller.text());
}

void TstZVRichTextEditor::selectionKeysAndClipboard()
{
    Fixture f(sized(QStringLiteral("hello world")));
    f.caret(0, 0);
    // Shift keeps the base at 0 and moves only the extent, one character per key.
    QTest::keyClick(f.editor.input(), Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(f.editor.input(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(f.controller.selection(), (TextSelection { 0, 2 }));
    QTest::keyClick(f.editor.input(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("he"));
    QTest::keyClick(f.editor.input(), Qt::Key_End);
    // A pasted "\r\n" must become a single "\n": 11 characters plus 3 give 14, not 15. A stray
    // "\r" would take a style entry of its own.
    QGuiApplication::clipboard()->setText(QStringLiteral("!\r\n?"));
    QTest::keyClick(f.editor.input(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.controller.text(), QStringLiteral("hello world!\n?"));
    QVERIFY(f.inSync());
    // Cutting everything leaves both text and style list empty, the edge case of the equal length
    // rule.
    QTest::keyClick(f.editor.input(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.editor.input(), Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(f.controller.text(), QString());
    QVERIFY(f.inSync());
}

void TstZVRichTextEditor::undoKeysReachTheController()
{
    Fixture f(sized(QStringLiteral("ab")));
    f.caret(2, 2);
    QTest::keyClicks(f.editor.input(), QStringLiteral("c"));
    // One typed character makes one step, so a single undo must give back "ab" and a single redo
    // "abc".
    QTest::keyClick(f.editor.input(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.controller.text(), QStringLiteral("ab"));
    QTest::keyClick(f.editor.input(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.controller.text(), QStringLiteral("abc"));
    QVERIFY(f.inSync());
}

void TstZVRichTextEditor::tapTakesTheStyleThere()
{
    Fixture f(sized(QStringLiteral("<b>ab</b>cd")));
    QTRY_VERIFY(!f.editor.input()->layout().lines().isEmpty());
    // Caret rectangles are in layout coordinates, mouse positions in widget coordinates; the text
    // origin is the shift between them.
    const QPointF origin = f.editor.input()->textOrigin();
    const QRectF afterB = f.editor.input()->layout().caretRect(2).translated(origin);
    const QRectF atEnd = f.editor.input()->layout().caretRect(4).translated(origin);
    // Offset 2 lies between the bold "b" and the plain "c". The composing style comes from the
    // character before the caret, so it must be bold here.
    QTest::mouseClick(f.editor.input(), Qt::LeftButton, {}, afterB.center().toPoint() + QPoint(1, 0));
    QCOMPARE(f.controller.selection(), TextSelection::collapsed(2));
    QVERIFY(f.controller.composingStyle().bold);
    QTest::mouseClick(f.editor.input(), Qt::LeftButton, {}, atEnd.center().toPoint() + QPoint(3, 0));
    QVERIFY(!f.controller.composingStyle().bold);
}

void TstZVRichTextEditor::displayHeightFollowsTheMeasuredLines()
{
    ZVRichTextController unread({ .text = QStringLiteral("plain"), .editing = false });
    ZVRichTextEditor waiting(&unread, true);
    waiting.resize(300, 100);
    // This editor is not shown, so no lines have been measured yet and the height is the
    // placeholder 1000.
    QCOMPARE(waiting.staticView()->extentHeight(), 1000.0);

    ZVRichTextController controller({ .text = sized(QStringLiteral("one\ntwo")), .editing = false });
    ZVRichTextEditor editor(&controller, true);
    editor.resize(300, 100);
    editor.show();
    QTRY_COMPARE(controller.lineOrigins.size(), 2);
    // The height ends at the last line's origin plus its descent, replacing the placeholder once
    // the lines are measured.
    QTRY_COMPARE(editor.staticView()->extentHeight(), controller.lineOrigins.last().y() + controller.lineDescents.last());
    QCOMPARE(controller.layoutWidth, 300.0);
}

void TstZVRichTextEditor::raisedRunsOutlinedOnlyInDisplay()
{
    const QString markup = sized(QStringLiteral("H<sub>2</sub>O x<sup>2</sup>"));
    Fixture display(markup, false);
    // A height below 1000 tells that measuring has happened; grabbing earlier could catch the
    // widget before that.
    QTRY_VERIFY(display.editor.staticView()->extentHeight() < 1000);
    QVERIFY(redPixels(display.editor) > 0);
    Fixture editing(markup, true);
    // Proves that both raised runs, the subscript and the superscript, are laid out in editing
    // mode too. Without it, zero red pixels could just mean that the runs are absent.
    QVERIFY(editing.editor.input()->layout().placeholderBoxes().size() == 2);
    QCOMPARE(redPixels(editing.editor), 0);
}

// The 60 size run must not stretch its line: all three lines are 24 high, which is 20 × 1.2, where
// 60 × 1.2 would give 72. The baseline distance of 24 also shows that no extra gap lies between
// lines.
void TstZVRichTextEditor::strutKeepsLinesEquallyHigh()
{
    Fixture f(QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"60.0\">BIG</fs><fs value=\"20.0\">\nsmall\nsmall</fs></ff></span>"));
    const QList<RichTextLineMetrics>& lines = f.editor.input()->layout().lines();
    QCOMPARE(lines.size(), 3);
    for (const RichTextLineMetrics& line : lines)
        QCOMPARE(line.height, 24.0);
    QCOMPARE(lines.at(2).baseline - lines.at(1).baseline, 24.0);
}

// Builds a QApplication, which widgets need, and runs the slots. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TstZVRichTextEditor)
#include "tst_zv_rich_text_editor.moc"
