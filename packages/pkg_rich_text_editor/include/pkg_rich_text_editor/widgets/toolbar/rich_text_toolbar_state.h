#pragma once

#include "pkg_rich_text_editor/controllers/rich_text_value.h"
#include "pkg_rich_text_editor/models/spannable_style.h"

#include <QColor>
#include <QPointer>

#include <functional>
#include <optional>

class ZVRichTextController;

// Lets the user choose a colour, starting from the current one, and answers later with it or with nothing.
using RichTextColorChooser
    = std::function<void(const QColor& current, std::function<void(std::optional<QColor>)> answer)>;

// What every toolbar control shows and where its change goes: the characters of the target range, or, without
// one, the style of what is typed next.
struct RichTextToolbarState
{
    QPointer<ZVRichTextController> controller;
    SpannableStyle shownStyle;
    std::optional<TextSelection> targetRange;

    // The state after the controller's last notification; delivered is false before the first one.
    [[nodiscard]] static RichTextToolbarState workOut(ZVRichTextController* controller, bool delivered);

    // The change of one attribute: to the composing style when there is no target range, else to the range.
    void apply(const std::function<void(SpannableStyle&)>& change) const;
    void focusBack() const;
    void focusAway() const;
};
