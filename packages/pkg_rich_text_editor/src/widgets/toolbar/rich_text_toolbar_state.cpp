/*
 * Turns a controller's current condition into a snapshot for the toolbar's controls: the style to
 * show and the range, if any, that an edit is meant for. workOut() fills the snapshot, and apply()
 * uses it to route a style change. Without a controller, apply() and the focus calls do nothing.
 */
#include "pkg_rich_text_editor/widgets/toolbar/rich_text_toolbar_state.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"

RichTextToolbarState RichTextToolbarState::workOut(ZVRichTextController* controller, bool delivered)
{
    RichTextToolbarState state;
    state.controller = controller;
    if (!controller)
        return state;
    // A disabled controller counts as fully selected, so apply() then takes the selection branch.
    if (!controller->enabled()) {
        state.shownStyle = controller->getSelectionStyle();
        state.targetRange = controller->getFullSelection();
    } else if (delivered) {
        state.shownStyle = controller->composingStyle();
        const TextSelection& s = controller->selection();
        if (s.start() >= 0 && s.end() >= 0 && !s.isCollapsed())
            state.targetRange = s;
    }
    return state;
}

void RichTextToolbarState::apply(const std::function<void(SpannableStyle&)>& change) const
{
    if (!controller)
        return;
    // targetRange only picks the branch; its bounds are not passed on, so the controller's own
    // selection must already match them.
    if (!targetRange) {
        SpannableStyle next = shownStyle;
        change(next);
        controller->setComposingStyle(next);
    } else {
        controller->setSelectionStyle([&change](const SpannableStyle& style) {
            SpannableStyle next = style;
            change(next);
            return next;
        });
    }
}

void RichTextToolbarState::focusBack() const
{
    if (controller)
        controller->focusNode()->requestFocus();
}

void RichTextToolbarState::focusAway() const
{
    if (controller)
        controller->focusNode()->unfocus();
}
