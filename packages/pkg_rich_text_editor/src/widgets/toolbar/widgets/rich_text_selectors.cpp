/*
 * Lets the user pick a font family, a font size and a line height for the controller's text. Each
 * refresh() stores the toolbar state and brings the widget in line with it, and later picks act on
 * that stored state. A family goes to the selection or to the composing style, while size and line
 * height go to the whole text and to the controller's default style. The two numeric selectors
 * share one class, whose picker opens a dialog on a tap and takes the dialog's number when it
 * finishes.
 */
#include "pkg_rich_text_editor/widgets/toolbar/widgets/rich_text_selectors.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/l10n/rich_text_editor_text.h"
#include "pkg_rich_text_editor/painters/rich_text_fonts.h"

#include <pkg_widgets/buttons/zv_dialog_button.h>
#include <pkg_widgets/display/zv_tooltip.h>
#include <pkg_widgets/input/zv_number_input.h>
#include <pkg_widgets/input/zv_number_picker.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

FontFamilySelector::FontFamilySelector(QWidget* parent)
    : QWidget(parent)
    , m_combo(new QComboBox(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_combo);
    m_combo->setObjectName(QStringLiteral("fontFamily"));
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_combo->setMinimumWidth(140);
    m_combo->setStyleSheet(QStringLiteral("QComboBox { color: black; font-size: 14px; }"));
    ZVTooltip::install(m_combo, [this] { return richTextEditorTextFor(locale()).fontFamily(); });
    connect(m_combo, &QComboBox::activated, this, &FontFamilySelector::_ON_Chosen);
}

void FontFamilySelector::refresh(const RichTextToolbarState& state)
{
    m_state = state;
    QStringList families = RichTextFonts::families();
    const QString shown = state.shownStyle.fontFamily;
    // A family the registry does not know yet (its fonts still loading) is shown as it is.
    if (!families.contains(shown))
        families.prepend(shown);
    // While this is set _ON_Chosen() returns at once, so filling the box cannot be taken for a
    // user's choice.
    m_filling = true;
    QStringList current;
    for (int i = 0; i < m_combo->count(); ++i)
        current << m_combo->itemText(i);
    // The box is refilled only when the list differs. With A and B registered and C shown, it
    // holds C, A, B at index 0; once B is shown, it goes back to A, B at index 1.
    if (current != families) {
        m_combo->clear();
        m_combo->addItems(families);
    }
    m_combo->setCurrentIndex(int(families.indexOf(shown)));
    m_combo->setEnabled(state.controller && state.controller->editing());
    m_filling = false;
}

void FontFamilySelector::_ON_Chosen(int index)
{
    if (m_filling || index < 0 || !m_state.controller || !m_state.controller->editing())
        return;
    const QString family = m_combo->itemText(index);
    m_state.focusAway();
    // An enabled controller has no target range while its selection is collapsed; the family then
    // goes to the composing style, built on the style last shown. A disabled controller takes the
    // other branch.
    if (!m_state.targetRange && m_state.controller->enabled()) {
        m_state.controller->setComposingStyle(m_state.shownStyle.copyWith({ .fontFamily = family }));
    } else {
        m_state.controller->setSelectionStyle(
            [&family](const SpannableStyle& style) { return style.copyWith({ .fontFamily = family }); });
    }
    m_state.focusBack();
}

RichTextValueDialog::RichTextValueDialog(
    const QString& title, double value, double min, double max, const QLocale& locale, QWidget* parent)
    : QDialog(parent)
    , m_value(value)
{
    setWindowTitle(title);
    setModal(true);
    setObjectName(QStringLiteral("richTextValueDialog"));
    setLocale(locale);
    const RichTextEditorText& texts = richTextEditorTextFor(locale);
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(title, this);
    heading->setTextFormat(Qt::PlainText);
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    heading->setFont(headingFont);
    layout->addWidget(heading);
    m_input = new ZVNumberInput<double>(SpannableStyle::numberText(value),
        { .hint = [title] { return title; },
            .onChanged = [this](const QString&) { refreshOk(); },
            .onSubmitted = [this] { confirm(); },
            .min = min,
            .max = max },
        this);
    m_input->setObjectName(QStringLiteral("valueInput"));
    layout->addWidget(m_input);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = new ZVDialogButton(texts.cancel(), this);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_cancel->setFlat(true);
    m_cancel->setStyleSheet(QStringLiteral("color: #DC3545;"));
    m_ok = new ZVDialogButton(texts.ok(), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    m_ok->setFlat(true);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_ok);
    layout->addLayout(buttons);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_ok, &QPushButton::clicked, this, &RichTextValueDialog::confirm);
    // Connected once m_ok exists, because refreshOk() dereferences it. The call below gives the
    // button its first state.
    connect(m_input, &ZVNumberInputBase::errorTextChanged, this, &RichTextValueDialog::refreshOk);
    refreshOk();
}

bool RichTextValueDialog::okResponds() const
{
    return m_input && !m_input->errorText().has_value();
}

void RichTextValueDialog::refreshOk()
{
    const bool responds = okResponds();
    m_ok->setEnabled(responds);
    m_ok->setStyleSheet(responds ? QStringLiteral("color: #198754;") : QStringLiteral("color: #DCDCDC;"));
}

void RichTextValueDialog::confirm()
{
    // Enter is checked as OK is: a number out of bounds is not applied.
    if (!okResponds())
        return;
    bool ok = false;
    const double typed = m_input->text().trimmed().toDouble(&ok);
    // Text that passes the check but does not parse as a number yields the value the dialog opened
    // with. The answer has to be stored before accept(), because the finished signal makes the
    // selector read it; Cancel leaves it untouched.
    m_answer = ok ? typed : m_value;
    accept();
}

TextSizeSelector::TextSizeSelector(
    Tooltip tooltip, double min, double max, double fastStep, bool lineHeight, QWidget* parent)
    : QWidget(parent)
    , m_tooltip(tooltip)
    , m_min(min)
    , m_max(max)
    , m_lineHeight(lineHeight)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_picker = new ZVNumberPicker<double>(lineHeight ? 1.2 : 14.0,
        { .min = min,
            .max = max,
            .step = 0.1,
            .fastStep = fastStep,
            .decimals = 2,
            .onChanged = [this](double v) {
                // refresh() writes shownValue() into the picker. If the picker reports that same
                // number back, it is dropped here, so a refresh does not restyle the text: with 14
                // shown, 14 is ignored and 14.1 is applied.
                if (v != shownValue())
                    applyValue(v);
            },
            .onTap = [this] { openDialog(); } },
        this);
    layout->addWidget(m_picker);
    // m_tooltip points to a getter of the text table and is resolved on request, so the tooltip
    // follows the widget's current locale.
    ZVTooltip::install(m_picker, [this] { return (richTextEditorTextFor(locale()).*m_tooltip)(); });
}

// The controller's default style wins over the style at the caret or selection, because
// applyValue() writes there. The shown style only fills in when the default leaves the value
// unset.
double TextSizeSelector::shownValue() const
{
    if (!m_state.controller)
        return m_lineHeight ? m_state.shownStyle.height : m_state.shownStyle.fontSize;
    const RichTextStyle& d = m_state.controller->defaultStyle;
    return m_lineHeight ? d.height.value_or(m_state.shownStyle.height)
                        : d.fontSize.value_or(m_state.shownStyle.fontSize);
}

void TextSizeSelector::refresh(const RichTextToolbarState& state)
{
    m_state = state;
    m_picker->setValue(shownValue());
    m_picker->setEnabled(state.controller && state.controller->editing());
}

// Works on the whole text whatever is selected. The default style changes first, since the strut
// is derived from it; then the composing style is set for text typed next, and finally the
// existing text is restyled.
void TextSizeSelector::applyValue(double v)
{
    ZVRichTextController* c = m_state.controller;
    if (!c)
        return;
    if (m_lineHeight)
        c->defaultStyle.height = v;
    else
        c->defaultStyle.fontSize = v;
    c->strutStyle = RichTextStrut::fromStyle(c->defaultStyle);
    const bool lineHeight = m_lineHeight;
    auto change = [lineHeight, v](const SpannableStyle& style) {
        return lineHeight ? style.copyWith({ .height = v }) : style.copyWith({ .fontSize = v });
    };
    c->setComposingStyle(change(m_state.shownStyle));
    c->setAllStyle(change);
    m_state.focusBack();
}

// Returns null when there is nothing to edit. Otherwise the dialog is opened without waiting for
// an answer, and the returned pointer is valid only until the dialog closes and deletes itself.
RichTextValueDialog* TextSizeSelector::openDialog()
{
    if (!m_state.controller || !m_state.controller->editing())
        return nullptr;
    auto* dialog = new RichTextValueDialog(
        (richTextEditorTextFor(locale()).*m_tooltip)(), shownValue(), m_min, m_max, locale(), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The number is applied to the state of the latest refresh, not the one at opening; if that
    // has no controller, applyValue() does nothing. With this as context, the handler is dropped
    // when the selector is destroyed.
    connect(dialog, &QDialog::finished, this, [this, dialog] {
        if (const std::optional<double> v = dialog->answer())
            applyValue(*v);
    });
    dialog->open();
    return dialog;
}

FontSizeSelector::FontSizeSelector(QWidget* parent)
    : TextSizeSelector(&RichTextEditorText::fontSize, 4, 128, 0.5, false, parent)
{ }

// The fast step equals the ordinary step of 0.1 here, whereas the font size moves by 0.5 in a fast
// step.
LeadingSelector::LeadingSelector(QWidget* parent)
    : TextSizeSelector(&RichTextEditorText::lineHeight, 0.5, 2.5, 0.1, true, parent)
{ }
