/*
 * Operates the formatting toolbar's controls and checks which part of the controller each one
 * changes: the selected characters, the whole text, or the composing style used for the next typed
 * character. The fixture joins a controller, an editor and a toolbar, and stands in for the colour
 * chooser by keeping its callback until a test answers it. Controls are found by object name. The
 * toolbar redraws from the event loop, so events are processed after a change before a control's
 * state is read. Undo history sizes are compared before and after to tell a recorded change from
 * an unrecorded or refused one.
 */
#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>
#include <pkg_rich_text_editor/l10n/rich_text_editor_text.h>
#include <pkg_rich_text_editor/painters/rich_text_fonts.h>
#include <pkg_rich_text_editor/widgets/toolbar/widgets/rich_text_selectors.h>
#include <pkg_rich_text_editor/widgets/toolbar/widgets/rich_text_toolbar_control.h>
#include <pkg_rich_text_editor/widgets/toolbar/zv_rich_text_toolbar.h>
#include <pkg_rich_text_editor/widgets/zv_rich_text_editor.h>

#include <pkg_widgets/input/zv_number_input.h>
#include <pkg_widgets/input/zv_number_picker.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Four characters, "abcd", with "a" and "b" bold and "c" and "d" plain. The offsets and four-entry
// lists in the tests rest on this. No family or height is given, so those come from the defaults.
const QString markup = QStringLiteral("<span><fs value=\"14.0\"><b>ab</b>cd</fs></span>");

// The lambda handed to the toolbar stores the current colour and the answer callback, so a test
// decides when and how the chooser replies. It captures this, so the fixture must stay where it
// was built. The members it writes are declared after the toolbar and are initialised later, so it
// may run only once construction is finished.
struct Fixture
{
    explicit Fixture(bool enabled = true, bool editing = true)
        : controller({ .text = markup, .editing = editing, .enabled = enabled })
        , editor(&controller, true)
        , toolbar(&controller, [this](const QColor& current, std::function<void(std::optional<QColor>)> answer) {
            asked = current;
            pending = std::move(answer);
        })
    {
        editor.resize(300, 80);
        editor.show();
        toolbar.show();
    }

    // Both the object name and the type must match; otherwise findChild returns null.
    template <typename T> T* control(const char* name) const
    {
        return toolbar.findChild<T*>(QString::fromLatin1(name));
    }
    void click(const char* name)
    {
        auto* button = control<ZVIconButton>(name);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        settle();
    }
    void select(int base, int extent)
    {
        // The selection has to be in the controller before the composing style is read from it, or
        // the style would belong to the old selection.
        TextEditingValue v = controller.value();
        v.selection = { base, extent };
        controller.setValue(v);
        // As a tap in the editor does.
        controller.setComposingStyle(controller.getSelectionStyle());
        settle();
    }
    // The toolbar redraws from the event loop after each notification.
    static void settle() { QCoreApplication::processEvents(); }
    // Takes a pointer to member, so one helper reads bold, underline or another flag. The result
    // has one entry per character, in text order.
    [[nodiscard]] QList<bool> flags(bool SpannableStyle::*field) const
    {
        QList<bool> out;
        for (const SpannableStyle& s : controller.styleList().list())
            out << s.*field;
        return out;
    }

    ZVRichTextController controller;
    ZVRichTextEditor editor;
    ZVRichTextToolbar toolbar;
    QColor asked;
    std::function<void(std::optional<QColor>)> pending;
};

} // namespace

class TstZVRichTextToolbar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shownStyleAndTarget_data();
    void shownStyleAndTarget();
    void togglesWithACaretChangeWhatIsTypedNext();
    void togglesWithARange_data();
    void togglesWithARange();
    void disabledControllerFormatsTheWholeText();
    void sizesApplyToEveryCharacter();
    void pickerKeepsItsBounds();
    void valueDialog_data();
    void valueDialog();
    void colourChooser();
    void historyButtons();
    void familyChoice();
    void texts_data();
    void texts();
    void unsupportedLanguage();
};

void TstZVRichTextToolbar::shownStyleAndTarget_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("base");
    QTest::addColumn<int>("extent");
    QTest::addColumn<bool>("shownBold");
    QTest::addColumn<int>("targetStart");
    QTest::addColumn<int>("targetEnd");
    // A target of -1 means none: the change goes to the composing style.
    QTest::newRow("enabled, nothing delivered: defaults") << true << false << 0 << 2 << false << -1 << -1;
    QTest::newRow("enabled, range: composing and the range") << true << true << 0 << 2 << true << 0 << 2;
    // The target is put in order: base 3 and extent 1 give start 1 and end 3. The shown style is
    // that of "b" at index 1, hence bold.
    QTest::newRow("enabled, backward range") << true << true << 3 << 1 << true << 1 << 3;
    QTest::newRow("enabled, caret: no target") << true << true << 3 << 3 << false << -1 << -1;
    QTest::newRow("enabled, no selection: no target") << true << true << -1 << -1 << false << -1 << -1;
    // A disabled controller's caret at 3 plays no part. The shown style is that of the bold "a"
    // and the target runs from 0 to 4; the next row shows that delivery makes no difference
    // either.
    QTest::newRow("disabled: first character, whole text") << false << true << 3 << 3 << true << 0 << 4;
    QTest::newRow("disabled, nothing delivered") << false << false << 3 << 3 << true << 0 << 4;
}

void TstZVRichTextToolbar::shownStyleAndTarget()
{
    QFETCH(bool, enabled);
    QFETCH(bool, delivered);
    QFETCH(int, base);
    QFETCH(int, extent);
    QFETCH(bool, shownBold);
    QFETCH(int, targetStart);
    QFETCH(int, targetEnd);
    ZVRichTextController controller({ .text = markup, .enabled = enabled });
    TextEditingValue v = controller.value();
    v.selection = { base, extent };
    controller.setValue(v);
    controller.setComposingStyle(controller.getSelectionStyle());
    // The state is worked out from the controller and the flag alone, so no toolbar or event loop
    // is needed here.
    const RichTextToolbarState state = RichTextToolbarState::workOut(&controller, delivered);
    QCOMPARE(state.shownStyle.bold, shownBold);
    // Compares the complete style in this case; a check of bold alone would miss a wrong size or
    // colour.
    if (!delivered && enabled)
        QCOMPARE(state.shownStyle, SpannableStyle());
    QCOMPARE(state.targetRange.has_value(), targetStart >= 0);
    if (state.targetRange) {
        QCOMPARE(state.targetRange->start(), targetStart);
        QCOMPARE(state.targetRange->end(), targetEnd);
    }
}

void TstZVRichTextToolbar::togglesWithACaretChangeWhatIsTypedNext()
{
    Fixture f;
    f.select(4, 4);
    const SpannableList before = f.controller.styleList();
    f.click("UnderlineStyleToggleButton");
    f.click("ItalicStyleToggleButton");
    QCOMPARE(f.controller.styleList(), before);
    QVERIFY(f.controller.composingStyle().underline);
    QVERIFY(f.controller.composingStyle().italic);
    // Stands for typing one character: the text grows by "x" at index 4 and the caret follows to
    // 5. The controller must give the new character the composing style that the two toggles built
    // up.
    f.controller.setValue({ QStringLiteral("abcdx"), TextSelection::collapsed(5), {} });
    QVERIFY(f.controller.styleList().at(4).underline && f.controller.styleList().at(4).italic);
}

// Underline and superscript with a range leave the composing style alone, while italic changes it
// along with the characters.
void TstZVRichTextToolbar::togglesWithARange_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("composingChanges");
    QTest::newRow("underline: characters only") << QByteArray("UnderlineStyleToggleButton") << false;
    QTest::newRow("superscript: characters only") << QByteArray("SuperscriptStyleToggleButton") << false;
    QTest::newRow("italic: characters and composing") << QByteArray("ItalicStyleToggleButton") << true;
}

void TstZVRichTextToolbar::togglesWithARange()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, composingChanges);
    Fixture f;
    // The range mixes bold and plain: a toggle sets all to the opposite of the shown style.
    f.select(1, 3);
    // Kept for comparison, as whether the composing style changes is what sets the rows apart.
    const SpannableStyle composing = f.controller.composingStyle();
    f.click(button.constData());
    const auto field = button.startsWith("Underline") ? &SpannableStyle::underline
        : button.startsWith("Super")                  ? &SpannableStyle::superscript
                                                      : &SpannableStyle::italic;
    // Only indexes 1 and 2 lie in the range 1 to 3; the end offset is exclusive.
    QCOMPARE(f.flags(field), (QList<bool> { false, true, true, false }));
    QCOMPARE(f.controller.composingStyle() != composing, composingChanges);
    if (field == &SpannableStyle::superscript)
        QVERIFY(!f.controller.styleList().at(1).subscript);
    f.click("BoldStyleToggleButton");
    // The shown style comes from the bold "b", so the toggle clears bold on both "b" and "c". The
    // "a" lies outside the range and stays bold. The composing style loses bold too, as it does
    // for the italic row's kind of toggle.
    QCOMPARE(f.flags(&SpannableStyle::bold), (QList<bool> { true, false, false, false }));
    QVERIFY(!f.controller.composingStyle().bold);
}

void TstZVRichTextToolbar::disabledControllerFormatsTheWholeText()
{
    // With the controller disabled there is no selection to respect, so each toggle covers all
    // four characters.
    Fixture f(false);
    f.settle();
    QVERIFY(f.toolbar.state().shownStyle.bold);
    const auto steps = f.controller.undoHistory().size();
    f.click("StrikeThroughStyleToggleButton");
    QCOMPARE(f.flags(&SpannableStyle::strikeThrough), QList<bool>(4, true));
    // The first character is bold and decides the direction, so the mixed text becomes plain
    // throughout. Neither toggle may add an undo step.
    f.click("BoldStyleToggleButton");
    QCOMPARE(f.flags(&SpannableStyle::bold), QList<bool>(4, false));
    QCOMPARE(f.controller.undoHistory().size(), steps);
}

void TstZVRichTextToolbar::sizesApplyToEveryCharacter()
{
    Fixture f;
    f.select(0, 1);
    auto* size = f.control<FontSizeSelector>("FontSizeSelector");
    QVERIFY(size);
    const auto steps = f.controller.undoHistory().size();
    // Only "a" is selected, yet the size goes to all four characters and also to the default,
    // strut and composing styles. All of that counts as one undo step.
    size->applyValue(20.5);
    for (const SpannableStyle& s : f.controller.styleList().list())
        QCOMPARE(s.fontSize, 20.5);
    QCOMPARE(f.controller.defaultStyle.fontSize, 20.5);
    QCOMPARE(f.controller.strutStyle.fontSize, 20.5);
    QCOMPARE(f.controller.composingStyle().fontSize, 20.5);
    QCOMPARE(f.controller.undoHistory().size(), steps + 1);
    auto* leading = f.control<LeadingSelector>("LeadingSelector");
    leading->applyValue(1.5);
    // The line height goes into the same strut and must keep the size of 20.5 set just before.
    QCOMPARE(f.controller.strutStyle, (RichTextStrut { {}, 20.5, 1.5, true }));
    QCOMPARE(f.controller.styleList().at(3).height, 1.5);
    // One undo takes back the line height change alone, from 1.5 to the initial 1.2.
    f.controller.undo();
    QCOMPARE(f.controller.styleList().at(3).height, 1.2);
}

void TstZVRichTextToolbar::pickerKeepsItsBounds()
{
    Fixture f;
    f.settle();
    auto* leading = f.control<LeadingSelector>("LeadingSelector");
    // 2.5 is the upper bound. Events are processed next so that the picker works from this value
    // and not from the earlier one.
    leading->applyValue(2.5);
    f.settle();
    const auto steps = f.controller.undoHistory().size();
    // At the bound an increment changes nothing and must not leave an empty undo step. The
    // decrement afterwards moves by 0.1 to 2.4, so the picker still works.
    leading->picker()->increment();
    QCOMPARE(f.controller.strutStyle.height, 2.5);
    QCOMPARE(f.controller.undoHistory().size(), steps);
    leading->picker()->decrement();
    QCOMPARE(f.controller.strutStyle.height, 2.4);
}

void TstZVRichTextToolbar::valueDialog_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    // A value of -1 means that nothing may be applied. In the typed column, a null string leaves
    // the input untouched.
    QTest::addColumn<double>("applied");
    QTest::newRow("OK applies the number") << QStringLiteral("30") << QStringLiteral("ok") << 30.0;
    QTest::newRow("Enter applies the number") << QStringLiteral("31.5") << QStringLiteral("enter") << 31.5;
    QTest::newRow("Enter past the bound is refused") << QStringLiteral("500") << QStringLiteral("enter") << -1.0;
    QTest::newRow("Cancel applies nothing") << QStringLiteral("30") << QStringLiteral("cancel") << -1.0;
    QTest::newRow("Return on OK reached by Tab applies the number")
        << QStringLiteral("32") << QStringLiteral("ok by key") << 32.0;
    QTest::newRow("Enter on Cancel reached by Tab applies nothing")
        << QStringLiteral("32") << QStringLiteral("cancel by key") << -1.0;
    QTest::newRow("closed by other code applies nothing") << QStringLiteral("30") << QStringLiteral("close") << -1.0;
    // Confirming without typing still applies the shown 14.0 to the whole text, so the first
    // character loses its own size of 9.0.
    QTest::newRow("untouched OK keeps the value") << QString() << QStringLiteral("ok") << 14.0;
}

void TstZVRichTextToolbar::valueDialog()
{
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(double, applied);
    Fixture f;
    f.settle();
    f.controller.setValue({ f.controller.text(), TextSelection::collapsed(0), {} });
    // A character of its own size shows whether Cancel flattened the sizes.
    f.controller.setSelection({ 0, 1 });
    // Only "a" gets size 9.0. The dialog nevertheless opens with 14.0, so what it shows is not
    // read from the selected character.
    f.controller.setSelectionStyle([](const SpannableStyle& s) { return s.copyWith({ .fontSize = 9.0 }); });
    f.settle();
    // Taken after the setup, whose own changes would otherwise be counted against the dialog.
    const auto steps = f.controller.undoHistory().size();
    auto* size = f.control<FontSizeSelector>("FontSizeSelector");
    RichTextValueDialog* dialog = size->openDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->input()->text(), QStringLiteral("14.0"));
    QVERIFY(dialog->okResponds());
    if (!typed.isNull()) {
        // The field already holds "14.0"; without selecting it first, the typed digits would be
        // added to that text.
        dialog->input()->lineEdit()->selectAll();
        QTest::keyClicks(dialog->input()->lineEdit(), typed);
    }
    if (how == QLatin1String("ok"))
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    else if (how == QLatin1String("enter"))
        QTest::keyClick(dialog->input()->lineEdit(), Qt::Key_Return);
    else if (how == QLatin1String("cancel"))
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    else if (how.endsWith(QLatin1String(" by key"))) {
        QPushButton* target = how.startsWith(QLatin1String("ok")) ? dialog->okButton() : dialog->cancelButton();
        // Keyboard focus exists only in an active window. Before that, focusWidget() may be null
        // or belong to another window.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        // Presses Tab until the wanted button has focus, four times at most, so a button that
        // can't be reached fails the comparison below instead of looping forever.
        for (int tabs = 0; tabs < 4 && QApplication::focusWidget() != target; ++tabs)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), target);
        // The OK row presses the main Return key and the Cancel row the keypad's Enter, so both
        // keys are covered. Each must trigger the focused button, even when that is Cancel.
        const bool keypad = how.startsWith(QLatin1String("cancel"));
        QTest::keyClick(target, keypad ? Qt::Key_Enter : Qt::Key_Return, keypad ? Qt::KeypadModifier : Qt::NoModifier);
        QVERIFY(!dialog->isVisible());
    } else
        dialog->close();
    // With nothing applied, the 9.0 on the first character survives and the history keeps its
    // length.
    if (applied < 0) {
        QCOMPARE(f.controller.styleList().at(0).fontSize, 9.0);
        QCOMPARE(f.controller.undoHistory().size(), steps);
        // Of the rows that apply nothing, the refused number is the only one that neither cancels
        // nor closes the dialog, so it is dismissed here.
        if (how == QLatin1String("enter"))
            dialog->reject();
    } else {
        for (const SpannableStyle& s : f.controller.styleList().list())
            QCOMPARE(s.fontSize, applied);
    }
}

void TstZVRichTextToolbar::colourChooser()
{
    Fixture f;
    f.select(2, 4);
    f.click("ForegroundColorSelector");
    QVERIFY(f.pending);
    // Black is the text colour at the selection and is passed to the chooser as its starting
    // colour.
    QCOMPARE(f.asked, QColor(Qt::black));
    // Meanwhile the selection moved; the colour still goes to the range the control had.
    f.controller.setSelection(TextSelection::collapsed(0));
    f.pending(QColor(Qt::red));
    // The late answer also brings the selection back to 2 to 4. Index 1, just before the range,
    // keeps its black.
    QCOMPARE(f.controller.selection(), (TextSelection { 2, 4 }));
    QCOMPARE(f.controller.styleList().at(2).foregroundColor, QColor(Qt::red));
    QCOMPARE(f.controller.styleList().at(1).foregroundColor, QColor(Qt::black));

    const SpannableList before = f.controller.styleList();
    f.select(0, 0);
    f.click("BackgroundColorSelector");
    // Without a background the chooser starts from fully transparent, which is 0 in all four
    // channels.
    QCOMPARE(f.asked.rgba(), 0u);
    // An empty optional stands for a chooser closed without a choice; the styles must stay exactly
    // as they were.
    f.pending(std::nullopt);
    QCOMPARE(f.controller.styleList(), before);
    QVERIFY(!f.editor.input()->hasFocus());
}

void TstZVRichTextToolbar::historyButtons()
{
    // Starts outside editing mode, where both history buttons are disabled.
    Fixture f(true, false);
    f.settle();
    auto* undo = f.control<UndoButton>("UndoButton");
    auto* redo = f.control<RedoButton>("RedoButton");
    QVERIFY(undo->isDisabledState());
    QVERIFY(redo->isDisabledState());
    f.controller.setEditing(true);
    f.settle();
    // Nothing has been typed, yet undo is available: the initial text itself counts as a step that
    // can be taken back, which is why one click empties the text.
    QVERIFY(!undo->isDisabledState());
    QVERIFY(redo->isDisabledState());
    f.click("UndoButton");
    QCOMPARE(f.controller.text(), QString());
    f.settle();
    QVERIFY(undo->isDisabledState());
    QVERIFY(!redo->isDisabledState());
    // Alignment belongs to the text as a whole, so it can be set even though the text is now
    // empty.
    f.click("AlignRightButton");
    QCOMPARE(f.controller.textAlign(), RichTextAlign::right);
}

void TstZVRichTextToolbar::familyChoice()
{
    // The provider is shared by the whole program, so it is set before the toolbar is built and
    // cleared at the end; otherwise later tests would see these names.
    RichTextFonts::setFamilyProvider([] { return QStringList { QStringLiteral("Zeta"), QStringLiteral("Alpha"), QStringLiteral("beta") }; });
    Fixture f;
    f.select(0, 0);
    auto* combo = f.control<FontFamilySelector>("FontFamilySelector")->comboBox();
    // Not registered yet, shown all the same; the registry's names in code order.
    QCOMPARE(combo->currentText(), QStringLiteral("Roboto"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    // The current family comes first, then the rest by character code: "beta" follows "Zeta"
    // because capitals have lower codes than small letters.
    QCOMPARE(items, (QStringList { QStringLiteral("Roboto"), QStringLiteral("Alpha"), QStringLiteral("Zeta"), QStringLiteral("beta") }));
    const SpannableList before = f.controller.styleList();
    combo->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which QComboBox sends only when a user picks an
    // entry. The signal is sent by hand to stand for that pick.
    Q_EMIT combo->activated(1);
    QCOMPARE(f.controller.composingStyle().fontFamily, QStringLiteral("Alpha"));
    QCOMPARE(f.controller.styleList(), before);
    f.select(0, 2);
    const int zeta = combo->findText(QStringLiteral("Zeta"));
    combo->setCurrentIndex(zeta);
    Q_EMIT combo->activated(zeta);
    // The range 0 to 2 ends before index 2, so "b" changes family and "c" keeps Roboto.
    QCOMPARE(f.controller.styleList().at(1).fontFamily, QStringLiteral("Zeta"));
    QCOMPARE(f.controller.styleList().at(2).fontFamily, QStringLiteral("Roboto"));
    RichTextFonts::setFamilyProvider({});
}

void TstZVRichTextToolbar::texts_data()
{
    QTest::addColumn<QString>("language");
    // The order must match the list built in texts(). Entries 1 and 7, the font size and cancel
    // texts, are also looked up by index for the dialog.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("en") << QStringLiteral("en")
                        << QStringList { QStringLiteral("Font family"), QStringLiteral("Font size"),
                               QStringLiteral("Line height"), QStringLiteral("Strike-through"),
                               QStringLiteral("Background color"), QStringLiteral("Justified"), QStringLiteral("Redo"),
                               QStringLiteral("Cancel"), QStringLiteral("OK") };
    QTest::newRow("nl") << QStringLiteral("nl")
                        << QStringList { QStringLiteral("Lettertype"), QStringLiteral("Letter grootte"),
                               QStringLiteral("Regel afstand"), QStringLiteral("Doorhalen"),
                               QStringLiteral("Achtergrond kleur"), QStringLiteral("Uitvullen"),
                               QStringLiteral("Opnieuw doen"), QStringLiteral("Annuleren"), QStringLiteral("OK") };
}

void TstZVRichTextToolbar::texts()
{
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    const RichTextEditorText& t = RichTextEditorText::of(QLocale(language));
    QCOMPARE((QStringList { t.fontFamily(), t.fontSize(), t.lineHeight(), t.strikeThrough(), t.backgroundColor(),
                 t.justified(), t.redo(), t.cancel(), t.ok() }),
        expected);
    Fixture f;
    // The locale is set before the dialog is opened, so that its title and buttons are checked in
    // the new language.
    f.toolbar.setLocale(QLocale(language));
    auto* size = f.control<FontSizeSelector>("FontSizeSelector");
    RichTextValueDialog* dialog = size->openDialog();
    QCOMPARE(dialog->windowTitle(), expected.at(1));
    QCOMPARE(dialog->cancelButton()->text(), expected.at(7));
    dialog->reject();
}

void TstZVRichTextToolbar::unsupportedLanguage()
{
    // Support goes by language, so the regional nl_BE is accepted along with nl.
    QVERIFY(RichTextEditorTextDelegate::isSupported(QLocale(QStringLiteral("nl_BE"))));
    QVERIFY(!RichTextEditorTextDelegate::isSupported(QLocale(QStringLiteral("de"))));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, (void)RichTextEditorText::of(QLocale(QStringLiteral("de"))));
    // Where of() throws for an unsupported language, this function falls back to the English text,
    // so a caller gets usable labels either way.
    QCOMPARE(richTextEditorTextFor(QLocale(QStringLiteral("de"))).bold(), QStringLiteral("Bold"));
}

QTEST_MAIN(TstZVRichTextToolbar)
#include "tst_zv_rich_text_toolbar.moc"
