#pragma once

#include <pkg_icons/enums/zv_icons.h>
#include <pkg_widgets/buttons/zv_icon_button.h>

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

// What tells one labelled button from another: its icon, colour and texts in both languages.
struct ZVLabelledButtonLook
{
    enum class Tooltip
    {
        // The look's own tooltip texts.
        builtIn,
        // The label text itself.
        label,
        // None unless the caller gives one.
        none,
    };

    ZVIcons icon;
    // None: the theme's icon colour.
    std::optional<QColor> color;
    QString labelEn;
    QString labelNl;
    Tooltip tooltip = Tooltip::label;
    QString tooltipEn {};
    QString tooltipNl {};
};

struct ZVLabelledButtonOptions
{
    std::function<void()> onPressed {};
    bool disabled = false;
    // Draws the label (in capitals) beside the icon; without it only the icon shows.
    bool showLabel = false;
};

// The base of the ready-made action buttons: it only chooses the texts of the context's language, the icon and the
// colour, and leaves drawing and taps to the icon button. Texts are read at every build, so a change of language
// redraws the button.
class ZVLabelledButton : public ZVIconButton
{
    Q_OBJECT

public:
    using Look = ZVLabelledButtonLook;
    using Options = ZVLabelledButtonOptions;
    using TextFn = std::function<QString()>;

    static const QColor green;
    static const QColor red;

    // tooltipOverride, when given, replaces the look's tooltip.
    ZVLabelledButton(const Look& look, Options options, TextFn tooltipOverride = {}, QWidget* parent = nullptr);

    // The label and tooltip texts of the context's language, whether shown or not.
    [[nodiscard]] QString label() const;
    [[nodiscard]] QString tooltipText() const;
    [[nodiscard]] bool showsLabel() const { return m_showLabel; }

protected:
    // Changes icon, colour and texts in place.
    void setLook(const Look& look);

private:
    ZVLabelledButton(std::shared_ptr<Look> look, Options options, TextFn tooltipOverride, QWidget* parent);
    static ZVIconButton::Options iconOptions(
        ZVLabelledButton* self, const std::shared_ptr<Look>& look, const Options& options, TextFn tooltipOverride);

    std::shared_ptr<Look> m_look;
    TextFn m_tooltipOverride;
    bool m_showLabel;
};
