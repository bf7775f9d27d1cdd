/*
 * The controller is driven the way an editor would drive it: markup is loaded, values with new
 * text or selections are set, and the style list, history and mode are checked afterwards. One
 * rule runs through the tests: the style list holds one style for each character, whether the text
 * was loaded, edited, undone or left unparsed. Inserted characters take the composing style, so
 * tests give it a size that occurs nowhere else and recognise new characters by it. Loading text
 * is itself an undo step, which matters wherever steps are counted.
 */
#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>

#include <QSignalSpy>
#include <QTest>

namespace {

// Styles told apart by their size, so that a list reads as a list of numbers.
SpannableStyle sized(double size)
{
    return SpannableStyle().copyWith({ .fontSize = size });
}

QList<double> sizes(const SpannableList& list)
{
    QList<double> out;
    for (const SpannableStyle& s : list.list())
        out << s.fontSize;
    return out;
}

// Wraps each character in its own fs element, so character i gets size i of the list. The list
// must be at least as long as the text, and the characters go in unescaped, so the text may not
// contain markup signs.
QString markupOf(const QString& text, const QList<double>& styleSizes)
{
    QString out = QStringLiteral("<span>");
    for (qsizetype i = 0; i < text.size(); ++i)
        out += QStringLiteral("<fs value=\"%1\">%2</fs>").arg(styleSizes.at(i)).arg(text.at(i));
    return out + QStringLiteral("</span>");
}

// Moves the selection by setting a whole value with unchanged text, so no text change is detected
// and the styles stay as they are.
void place(ZVRichTextController& c, int base, int extent)
{
    TextEditingValue v = c.value();
    v.selection = { base, extent };
    c.setValue(v);
}

void edit(ZVRichTextController& c, const QString& text, int caret)
{
    c.setValue({ text, TextSelection::collapsed(caret), {} });
}

} // namespace

class TstZVRichTextController : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void undoAfterLoadEmptiesTheText();
    void stylesFollowTextChanges_data();
    void stylesFollowTextChanges();
    void changeDetection();
    void historyKeepsFiveSteps();
    void styleOnlyUndo();
    void alignmentUndoAsksForRedraw();
    void disabledControllerStylesTheWholeText();
    void selectionStyle_data();
    void selectionStyle();
    void selectionSetterTakesTheStyleLeft();
    void modeSwitch();
    void updateTextShowsSpecialCharacters_data();
    void updateTextShowsSpecialCharacters();
    void unreadableMarkupKeepsTheText();
};

void TstZVRichTextController::construction()
{
    ZVRichTextController plain({ .text = QStringLiteral("Hello") });
    QCOMPARE(plain.text(), QStringLiteral("Hello"));
    // Plain text is not treated as markup: it gets five default styles, and isParsed stays false.
    QCOMPARE(plain.styleList().list(), QList<SpannableStyle>(5));
    QVERIFY(!plain.isParsed());

    ZVRichTextController marked({ .text = QStringLiteral("<span><b>Hi</b></span>") });
    QCOMPARE(marked.text(), QStringLiteral("Hi"));
    QVERIFY(marked.isParsed());
    QVERIFY(marked.styleList().at(0).bold && marked.styleList().at(1).bold);
    // The markup names no font; the family comes from the default style.
    QCOMPARE(marked.fonts(), QStringList { QStringLiteral("Roboto") });
}

// The step before the loaded text is an empty text with an empty style list, and redo brings back
// both the characters and their styles.
void TstZVRichTextController::undoAfterLoadEmptiesTheText()
{
    ZVRichTextController c({ .text = QStringLiteral("<span>abc</span>") });
    QVERIFY(c.canUndo());
    QVERIFY(!c.canRedo());
    c.undo();
    QCOMPARE(c.text(), QString());
    QVERIFY(c.styleList().isEmpty());
    c.redo();
    QCOMPARE(c.text(), QStringLiteral("abc"));
    QCOMPARE(c.styleList().length(), 3);
}

// Original characters carry sizes 1, 2, 3 and so on, and 99 marks a style taken from the composing
// style. A replacement passes on old styles as far as lengths allow: in "XYZ over b" the X
// inherits 2 from b, and just the two extra characters get 99. When the text shrinks, as from
// "abcd" to "aXd", the style of b is dropped and X takes the 3 of c.
void TstZVRichTextController::stylesFollowTextChanges_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<double>>("expected");
    QTest::newRow("insert x after the second") << QStringLiteral("abc") << QStringLiteral("abxc")
                                              << QList<double> { 1, 2, 99, 3 };
    QTest::newRow("delete the selection [1, 3)") << QStringLiteral("abc") << QStringLiteral("a")
                                                 << QList<double> { 1 };
    QTest::newRow("equal-length replace keeps styles") << QStringLiteral("abc") << QStringLiteral("aXc")
                                                       << QList<double> { 1, 2, 3 };
    QTest::newRow("XYZ over b") << QStringLiteral("abc") << QStringLiteral("aXYZc")
                                << QList<double> { 1, 2, 99, 99, 3 };
    QTest::newRow("abc to aXbYc, two stretches") << QStringLiteral("abc") << QStringLiteral("aXbYc")
                                                 << QList<double> { 1, 99, 2, 99, 3 };
    QTest::newRow("shorter replacement") << QStringLiteral("abcd") << QStringLiteral("aXd")
                                         << QList<double> { 1, 3, 4 };
    QTest::newRow("everything replaced") << QStringLiteral("abc") << QStringLiteral("xyzw")
                                         << QList<double> { 1, 99, 2, 3 };
}

void TstZVRichTextController::stylesFollowTextChanges()
{
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QList<double>, expected);
    QList<double> numbers;
    for (qsizetype i = 0; i < before.size(); ++i)
        numbers << double(i + 1);
    ZVRichTextController c({ .text = markupOf(before, numbers) });
    QCOMPARE(sizes(c.styleList()), numbers);
    // This has to follow loading, since parsing sets the composing size too and would overwrite
    // the 99.
    c.setComposingStyle(sized(99));
    // The caret is 1 in all rows, even where the change lies elsewhere, so the expected styles
    // have to come from comparing the two texts.
    edit(c, after, 1);
    QCOMPARE(c.text().size(), c.styleList().length());
    QCOMPARE(sizes(c.styleList()), expected);
}

void TstZVRichTextController::changeDetection()
{
    // Operation 1 is an insertion and -1 a deletion. Going from "abc" to "aXYZc", X replaces b in
    // place, which is no change of length, so what remains is an insertion of two characters at
    // offset 2.
    QCOMPARE(ZVRichTextController::calculateTextChanges(QStringLiteral("abc"), QStringLiteral("aXYZc")),
        (QList<TextChange> { { 1, 2, 2 } }));
    QCOMPARE(ZVRichTextController::calculateTextChanges(QStringLiteral("abc"), QStringLiteral("a")),
        (QList<TextChange> { { -1, 1, 2 } }));
    // Equal texts give an empty list, not a change of length 0.
    QCOMPARE(ZVRichTextController::calculateTextChanges(QStringLiteral("abc"), QStringLiteral("abc")),
        QList<TextChange> {});
    QCOMPARE((TextChange { 1, 2, 2 }).toString(), QStringLiteral("_TextChange(operation: 1, offset: 2, length: 2)"));
}

void TstZVRichTextController::historyKeepsFiveSteps()
{
    ZVRichTextController c({ .text = QStringLiteral("<span>abc</span>") });
    place(c, 0, 3);
    const SpannableList loaded = c.styleList();
    // Loading and six toggles make seven steps, of which the last five are kept. Undoing those
    // leads back to the state right after the first toggle.
    for (int i = 0; i < 6; ++i)
        c.toggleBold();
    QCOMPARE(int(c.undoHistory().size()), 5);
    for (int i = 0; i < 5; ++i)
        c.undo();
    QVERIFY(!c.canUndo());
    // The step before the first toggle was dropped: the text stays bold from that toggle.
    QVERIFY(c.styleList().at(0).bold);
    QVERIFY(c.styleList() != loaded);
    QCOMPARE(int(c.redoHistory().size()), 5);
}

void TstZVRichTextController::styleOnlyUndo()
{
    ZVRichTextController c({ .text = QStringLiteral("<span>abc</span>") });
    place(c, 0, 2);
    c.toggleBold();
    QVERIFY(c.styleList().at(0).bold && c.styleList().at(1).bold && !c.styleList().at(2).bold);
    // The text did not change in this step, so undo must restore styles on their own and leave the
    // selection at 0 to 2.
    c.undo();
    QVERIFY(!c.styleList().at(0).bold);
    QCOMPARE(c.selection(), (TextSelection { 0, 2 }));
    QVERIFY(c.canRedo());
    edit(c, QStringLiteral("abcd"), 4);
    QCOMPARE(c.styleList().length(), 4);
    // A new edit discards the undone step; otherwise redo would put back styles for a text of
    // another length.
    QVERIFY(!c.canRedo());
    c.undo();
    QCOMPARE(c.text(), QStringLiteral("abc"));
    QCOMPARE(c.styleList().length(), 3);
}

void TstZVRichTextController::alignmentUndoAsksForRedraw()
{
    ZVRichTextController c({ .text = QStringLiteral("<span>abc</span>") });
    int redraws = 0;
    c.onRedraw = [&redraws] { ++redraws; };
    c.setTextAlign(RichTextAlign::center);
    // The callback does not run inside setTextAlign but later, from the event loop. QTRY_COMPARE
    // keeps that loop running until the count matches.
    QCOMPARE(redraws, 0);
    QTRY_COMPARE(redraws, 1);
    c.undo();
    QCOMPARE(c.textAlign(), RichTextAlign::left);
    // Undoing the alignment asks for a second redraw in the same delayed way.
    QTRY_COMPARE(redraws, 2);
}

// With the controller disabled, a toggle ignores the selection and covers the whole text. The
// mixed start becomes all bold and then all plain, and no undo step is recorded for either toggle.
void TstZVRichTextController::disabledControllerStylesTheWholeText()
{
    ZVRichTextController c({ .text = QStringLiteral("<span>a<b>b</b>c</span>"), .enabled = false });
    const auto steps = c.undoHistory().size();
    c.toggleBold();
    for (const SpannableStyle& s : c.styleList().list())
        QVERIFY(s.bold);
    QCOMPARE(c.undoHistory().size(), steps);
    c.toggleBold();
    for (const SpannableStyle& s : c.styleList().list())
        QVERIFY(!s.bold);
    // With the whole text as the selection, the reported style is that of the first character.
    QCOMPARE(c.getSelectionStyle(), c.styleList().at(0));
    QCOMPARE(c.getFullSelection(), (TextSelection { 0, 3 }));
}

// A caret reports the character before it, or the first character when it stands at 0. A range
// reports its first character whichever way it was drawn, so 1 to 3 and 3 to 1 both give size 2. A
// position of -1 means no selection and falls back to the composing style.
void TstZVRichTextController::selectionStyle_data()
{
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("extent");
    QTest::addColumn<double>("size");
    QTest::newRow("caret at the start") << 0 << 0 << 1.0;
    QTest::newRow("caret after the third") << 3 << 3 << 3.0;
    QTest::newRow("range from the second") << 1 << 3 << 2.0;
    QTest::newRow("backward range") << 3 << 1 << 2.0;
    QTest::newRow("no selection: composing") << -1 << -1 << 99.0;
}

void TstZVRichTextController::selectionStyle()
{
    QFETCH(int, base);
    QFETCH(int, extent);
    QFETCH(double, size);
    ZVRichTextController c({ .text = markupOf(QStringLiteral("abcd"), { 1, 2, 3, 4 }) });
    c.setComposingStyle(sized(99));
    place(c, base, extent);
    QCOMPARE(c.getSelectionStyle().fontSize, size);
}

void TstZVRichTextController::selectionSetterTakesTheStyleLeft()
{
    ZVRichTextController c({ .text = markupOf(QStringLiteral("abcd"), { 1, 2, 3, 4 }) });
    place(c, 2, 2);
    c.setSelection(TextSelection::collapsed(4));
    // The caret stood behind the second character, whose size is 2. Jumping to the end keeps that
    // size, although the character before the new position has size 4.
    QCOMPARE(c.composingStyle().fontSize, 2.0);
    // A character typed now takes the style of the place left.
    edit(c, QStringLiteral("abcdx"), 5);
    QCOMPARE(c.styleList().at(4).fontSize, 2.0);
}

void TstZVRichTextController::modeSwitch()
{
    ZVRichTextController c({ .text = QStringLiteral("<span>Hi {name}</span>"),
        .onInterpolate = [](const QString& text) {
            // replace works in place and the argument is const, so a copy is needed.
            QString out = text;
            return out.replace(QStringLiteral("{name}"), QStringLiteral("Ann"));
        } });
    edit(c, QStringLiteral("Hi {name}!"), 10);
    // Asking for the text this way also switches the controller out of editing mode, so the checks
    // below see the interpolated text without a separate call.
    const QString pdf = c.getText(true, true);
    QVERIFY(!c.editing());
    QCOMPARE(c.text(), QStringLiteral("Hi Ann!"));
    // The returned markup uses a non-breaking space where the controller's own text keeps an
    // ordinary one.
    QVERIFY2(pdf.contains(QStringLiteral("Hi\u00a0Ann!")), qPrintable(pdf));
    // The source still holds the placeholder and includes the "!" typed just before the switch, so
    // interpolation does not overwrite what the user wrote.
    QCOMPARE(c.sourceText(),
        QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">Hi {name}!</h></fs></ff></span>"));
    // The caret was at 10, the end of the longer text. "Hi Ann!" has 7 characters, so it must end
    // up at 7.
    QCOMPARE(c.selection(), TextSelection::collapsed(7));
    QVERIFY(!c.canRedo());
    c.setEditing(true);
    QCOMPARE(c.text(), QStringLiteral("Hi {name}!"));
}

// updateText takes plain text, not markup: "&amp;" has to show as those five characters and not as
// a single ampersand.
void TstZVRichTextController::updateTextShowsSpecialCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("lt") << QStringLiteral("a < b");
    QTest::newRow("ampersand") << QStringLiteral("R&D &amp;");
    QTest::newRow("quote") << QStringLiteral("say \"hi\"");
    QTest::newRow("empty controller text") << QStringLiteral("x");
}

void TstZVRichTextController::updateTextShowsSpecialCharacters()
{
    QFETCH(QString, text);
    const bool fromEmpty = QByteArray(QTest::currentDataTag()) == "empty controller text";
    ZVRichTextController c({ .text = fromEmpty ? QString() : QStringLiteral("<span><b>old</b></span>") });
    c.updateText(text);
    QVERIFY(!c.editing());
    QVERIFY(c.isParsed());
    QCOMPARE(c.text(), text);
    QCOMPARE(c.styleList().length(), text.size());
    // The new text takes over bold from the text it replaces. Starting from an empty controller
    // there is no style to take over, so the result is not bold.
    QCOMPARE(c.styleList().at(0).bold, !fromEmpty);
}

void TstZVRichTextController::unreadableMarkupKeepsTheText()
{
    // The warning comes from the constructor, so it has to be announced before the controller is
    // built.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot read the markup")));
    ZVRichTextController broken({ .text = QStringLiteral("<span><p>x</p></span>") });
    QVERIFY(!broken.isParsed());
    // After a failed parse the raw markup itself becomes the text, tags included, and still gets
    // one style per character. writeText gives an empty string in this state.
    QCOMPARE(broken.styleList().length(), broken.text().size());
    QCOMPARE(broken.text(), QStringLiteral("<span><p>x</p></span>"));
    QCOMPARE(broken.writeText(true), QString());
}

QTEST_MAIN(TstZVRichTextController)
#include "tst_zv_rich_text_controller.moc"
