/*
 * Turns a look and the caller's options into the options of an icon button. The look sits in a
 * shared object held by both the button and its text functions, so setLook() changes what they
 * return without replacing them. The language is looked up from the widget at each call.
 */
#include "widgets/buttons/zv_labelled_button.h"

#include "l10n/melvane_text.h"

const QColor ZVLabelledButton::green = QColor::fromRgba(0xFF198754);
const QColor ZVLabelledButton::red = QColor::fromRgba(0xFFDC3545);

namespace {

QString inLanguage(const QWidget* context, const QString& en, const QString& nl)
{
    return MelvaneText::of(context).isDutch() ? nl : en;
}

QString lookTooltip(const QWidget* context, const ZVLabelledButtonLook& look)
{
    switch (look.tooltip) {
    case ZVLabelledButtonLook::Tooltip::builtIn:
        return inLanguage(context, look.tooltipEn, look.tooltipNl);
    case ZVLabelledButtonLook::Tooltip::label:
        return inLanguage(context, look.labelEn, look.labelNl);
    case ZVLabelledButtonLook::Tooltip::none:
        break;
    }
    return {};
}

} // namespace

// Copies the look, so the caller's may be a temporary, and delegates so that the base and m_look
// get the same copy.
ZVLabelledButton::ZVLabelledButton(const Look& look, Options options, TextFn tooltipOverride, QWidget* parent)
    : ZVLabelledButton(std::make_shared<Look>(look), std::move(options), std::move(tooltipOverride), parent)
{ }

// The base is built before the members, so iconOptions() has its own hold on the look before it is
// moved into m_look.
ZVLabelledButton::ZVLabelledButton(
    std::shared_ptr<Look> look, Options options, TextFn tooltipOverride, QWidget* parent)
    : ZVIconButton(look->icon, options.onPressed, iconOptions(this, look, options, tooltipOverride), parent)
    , m_look(std::move(look))
    , m_tooltipOverride(std::move(tooltipOverride))
    , m_showLabel(options.showLabel)
{ }

// Static because it runs before the base exists; self is only captured here, not used.
ZVIconButton::Options ZVLabelledButton::iconOptions(
    ZVLabelledButton* self, const std::shared_ptr<Look>& look, const Options& options, TextFn tooltipOverride)
{
    ZVIconButton::Options result;
    result.color = look->color;
    result.disabled = options.disabled;
    result.uppercase = true;
    const auto label = [self, look] { return inLanguage(self, look->labelEn, look->labelNl); };
    if (options.showLabel)
        result.label = label;
    if (tooltipOverride) {
        result.tooltip = std::move(tooltipOverride);
    } else {
        // The look may change later (expand/contract), so it is read on every call.
        result.tooltip = [self, look] { return lookTooltip(self, *look); };
    }
    return result;
}

QString ZVLabelledButton::label() const
{
    return inLanguage(this, m_look->labelEn, m_look->labelNl);
}

QString ZVLabelledButton::tooltipText() const
{
    return m_tooltipOverride ? m_tooltipOverride() : lookTooltip(this, *m_look);
}

// A tooltip override given at construction stays in force after the change.
void ZVLabelledButton::setLook(const Look& look)
{
    *m_look = look;
    setIcon(look.icon);
    setColor(look.color);
    refresh();
}
