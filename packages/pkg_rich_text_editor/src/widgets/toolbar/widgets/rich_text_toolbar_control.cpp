/*
 * Implements the toolbar's icon buttons for style toggles, colours, alignment and history. The
 * base class keeps the state from the last refresh(), derives colour and availability from it, and
 * hands it to use() on a click. Subclasses override the hooks for highlighting, an own colour and
 * usability, and use() to change the controller. Style toggles and colours are written through the
 * state or the controller's own toggle calls, while alignment and history go straight to the
 * controller. The click handlers end by asking for focus to return to the text, except for
 * colours, where this waits for the chooser's answer.
 */
#include "pkg_rich_text_editor/widgets/toolbar/widgets/rich_text_toolbar_control.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/l10n/rich_text_editor_text.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QPointer>

namespace {

const QColor grey = QColor::fromRgba(0xFF9E9E9E);

} // namespace

// The click handler reads m_state when it runs, so a button acts on what the last refresh() showed
// and not on a state worked out afresh.
RichTextToolbarButton::RichTextToolbarButton(ZVIcons icon, Tooltip tooltip, QWidget* parent)
    : ZVIconButton(
          icon, [this] { use(m_state); },
          { .tooltip = [this, tooltip] { return (richTextEditorTextFor(locale()).*tooltip)(); } }, parent)
{
    // Keeps a click from moving the keyboard focus out of the text.
    setFocusPolicy(Qt::NoFocus);
}

bool RichTextToolbarButton::isUsable(const RichTextToolbarState& state) const
{
    return state.controller && state.controller->editing();
}

// Colour and availability are decided separately: colour depends on whether the controller is
// editing, while the disabled state follows isUsable(), which a subclass may narrow. An undo
// button with nothing to undo is thus disabled, yet drawn in the onSurface colour and not in grey.
void RichTextToolbarButton::refresh(const RichTextToolbarState& state)
{
    m_state = state;
    const bool editing = state.controller && state.controller->editing();
    const auto& scheme = ZVActiveTheme::theme().colorScheme;
    QColor color = grey;
    if (editing) {
        const std::optional<QColor> own = ownColor(state);
        // An own colour takes precedence, so isHighlighted() is not consulted for a button that
        // supplies one.
        color = own ? *own : (isHighlighted(state) ? scheme.secondary : scheme.onSurface);
    }
    setColor(color);
    setDisabledState(!isUsable(state));
    ZVIconButton::refresh();
}

StyleToggleButton::StyleToggleButton(ZVIcons icon, Tooltip tooltip, bool SpannableStyle::*field, QWidget* parent)
    : RichTextToolbarButton(icon, tooltip, parent)
    , m_field(field)
{ }

bool StyleToggleButton::isHighlighted(const RichTextToolbarState& state) const
{
    return state.shownStyle.*m_field;
}

// The new value is worked out once from the shown style and then written to each style that
// apply() passes in. If the shown style is not underlined, a selection of mixed pieces becomes
// underlined throughout instead of each piece being flipped.
void StyleToggleButton::use(const RichTextToolbarState& state)
{
    const bool on = !(state.shownStyle.*m_field);
    state.apply([this, on](SpannableStyle& style) { style.*m_field = on; });
    state.focusBack();
}

BoldStyleToggleButton::BoldStyleToggleButton(QWidget* parent)
    : StyleToggleButton(ZVIcons::formatBold, &RichTextEditorText::bold, &SpannableStyle::bold, parent)
{ }

// Bold is switched by the controller itself, which receives the shown style, so apply() and its
// choice by target range are bypassed. Italic works the same way.
void BoldStyleToggleButton::use(const RichTextToolbarState& state)
{
    if (state.controller)
        state.controller->toggleBold(state.shownStyle);
    state.focusBack();
}

ItalicStyleToggleButton::ItalicStyleToggleButton(QWidget* parent)
    : StyleToggleButton(ZVIcons::formatItalic, &RichTextEditorText::italic, &SpannableStyle::italic, parent)
{ }

void ItalicStyleToggleButton::use(const RichTextToolbarState& state)
{
    if (state.controller)
        state.controller->toggleItalic(state.shownStyle);
    state.focusBack();
}

UnderlineStyleToggleButton::UnderlineStyleToggleButton(QWidget* parent)
    : StyleToggleButton(ZVIcons::formatUnderline, &RichTextEditorText::underline, &SpannableStyle::underline, parent)
{ }

OverlineStyleToggleButton::OverlineStyleToggleButton(QWidget* parent)
    : StyleToggleButton(ZVIcons::formatOverline, &RichTextEditorText::overline, &SpannableStyle::overline, parent)
{ }

StrikeThroughStyleToggleButton::StrikeThroughStyleToggleButton(QWidget* parent)
    : StyleToggleButton(
          ZVIcons::formatStrikethrough, &RichTextEditorText::strikeThrough, &SpannableStyle::strikeThrough, parent)
{ }

SuperscriptStyleToggleButton::SuperscriptStyleToggleButton(QWidget* parent)
    : StyleToggleButton(ZVIcons::superscript, &RichTextEditorText::superscript, &SpannableStyle::superscript, parent)
{ }

SubscriptStyleToggleButton::SubscriptStyleToggleButton(QWidget* parent)
    : StyleToggleButton(ZVIcons::subscript, &RichTextEditorText::subscript, &SpannableStyle::subscript, parent)
{ }

ColorSelector::ColorSelector(
    ZVIcons icon, Tooltip tooltip, QColor SpannableStyle::*field, RichTextColorChooser chooser, QWidget* parent)
    : RichTextToolbarButton(icon, tooltip, parent)
    , m_field(field)
    , m_chooser(std::move(chooser))
{ }

std::optional<QColor> ColorSelector::ownColor(const RichTextToolbarState& state) const
{
    const QColor color = state.shownStyle.*m_field;
    if (color.rgba() == 0)
        return QColor::fromRgba(0xFFBDBDBD);
    if (color.rgba() == 0xFFFFFFFF)
        return QColor::fromRgba(0xFFE0E0E0);
    return color;
}

// Without a chooser or a controller the click has no effect. Otherwise the text gives up focus
// before the chooser starts, and the change is made in the callback.
void ColorSelector::use(const RichTextToolbarState& state)
{
    if (!m_chooser || !state.controller)
        return;
    state.focusAway();
    // The chooser may answer after the controller is gone. The guarded pointer is tested first,
    // and the captured state is used only after that test.
    QPointer<ZVRichTextController> controller = state.controller;
    const auto field = m_field;
    // State and field are captured by value, so the callback does not touch the button and a later
    // refresh() cannot change what the colour applies to. An empty answer leaves the text as it
    // is.
    m_chooser(state.shownStyle.*m_field, [state, field, controller](std::optional<QColor> chosen) {
        if (!chosen || !controller)
            return;
        // The selection may have moved while the chooser was open. It is put back first because
        // apply() styles the controller's current selection and does not pass the stored range.
        if (state.targetRange)
            controller->setSelection(*state.targetRange);
        state.apply([field, &chosen](SpannableStyle& style) { style.*field = *chosen; });
        state.focusBack();
    });
}

ForegroundColorSelector::ForegroundColorSelector(RichTextColorChooser chooser, QWidget* parent)
    : ColorSelector(ZVIcons::formatColorForeground, &RichTextEditorText::textColor, &SpannableStyle::foregroundColor,
          std::move(chooser), parent)
{ }

BackgroundColorSelector::BackgroundColorSelector(RichTextColorChooser chooser, QWidget* parent)
    : ColorSelector(ZVIcons::formatColorBackground, &RichTextEditorText::backgroundColor,
          &SpannableStyle::backgroundColor, std::move(chooser), parent)
{ }

AlignButton::AlignButton(ZVIcons icon, Tooltip tooltip, RichTextAlign align, QWidget* parent)
    : RichTextToolbarButton(icon, tooltip, parent)
    , m_align(align)
{ }

bool AlignButton::isHighlighted(const RichTextToolbarState& state) const
{
    return state.controller && state.controller->textAlign() == m_align;
}

// Alignment is set on the controller as a whole, so the target range plays no part.
void AlignButton::use(const RichTextToolbarState& state)
{
    if (state.controller)
        state.controller->setTextAlign(m_align);
    state.focusBack();
}

AlignLeftButton::AlignLeftButton(QWidget* parent)
    : AlignButton(ZVIcons::formatAlignLeft, &RichTextEditorText::alignLeft, RichTextAlign::left, parent)
{ }

AlignCenterButton::AlignCenterButton(QWidget* parent)
    : AlignButton(ZVIcons::formatAlignCenter, &RichTextEditorText::alignCenter, RichTextAlign::center, parent)
{ }

AlignRightButton::AlignRightButton(QWidget* parent)
    : AlignButton(ZVIcons::formatAlignRight, &RichTextEditorText::alignRight, RichTextAlign::right, parent)
{ }

AlignJustifiedButton::AlignJustifiedButton(QWidget* parent)
    : AlignButton(ZVIcons::formatAlignJustify, &RichTextEditorText::justified, RichTextAlign::justify, parent)
{ }

HistoryButton::HistoryButton(ZVIcons icon, Tooltip tooltip, bool redo, QWidget* parent)
    : RichTextToolbarButton(icon, tooltip, parent)
    , m_redo(redo)
{ }

// For history buttons the highlight means that a step is available, and isUsable() builds on the
// same answer.
bool HistoryButton::isHighlighted(const RichTextToolbarState& state) const
{
    return state.controller && (m_redo ? state.controller->canRedo() : state.controller->canUndo());
}

bool HistoryButton::isUsable(const RichTextToolbarState& state) const
{
    return RichTextToolbarButton::isUsable(state) && isHighlighted(state);
}

void HistoryButton::use(const RichTextToolbarState& state)
{
    if (!state.controller)
        return;
    if (m_redo)
        state.controller->redo();
    else
        state.controller->undo();
    // Focus is given up and requested again, so the request is made anew even if the text already
    // had focus.
    state.focusAway();
    state.focusBack();
}

UndoButton::UndoButton(QWidget* parent)
    : HistoryButton(ZVIcons::undo, &RichTextEditorText::undo, false, parent)
{ }

RedoButton::RedoButton(QWidget* parent)
    : HistoryButton(ZVIcons::redo, &RichTextEditorText::redo, true, parent)
{ }
