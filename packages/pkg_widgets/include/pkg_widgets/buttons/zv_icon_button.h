#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QAbstractButton>
#include <QColor>

#include <functional>
#include <optional>

class ZVLabel;

struct ZVIconButtonOptions
{
    std::function<QString()> label {};
    std::function<QString()> tooltip {};
    std::optional<QColor> color {};
    std::optional<double> width {};
    bool disabled = false;
    bool uppercase = false;
};

// The standard small button: an icon, a label or both, with an optional tooltip, a hover highlight and a disabled
// state. Whether the icon shows beside a label, and the gap between them, come from the theme's button extension.
class ZVIconButton : public QAbstractButton
{
    Q_OBJECT

public:
    using TextFn = std::function<QString()>;

    using Options = ZVIconButtonOptions;

    ZVIconButton(ZVIcons icon, std::function<void()> onPressed, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] ZVIcons icon() const { return m_icon; }
    void setIcon(ZVIcons icon);
    [[nodiscard]] bool showsIcon() const;
    [[nodiscard]] QString labelText() const;
    [[nodiscard]] double gap() const;
    [[nodiscard]] bool isDisabledState() const { return m_options.disabled; }
    [[nodiscard]] bool hasTooltip() const;
    // For owners that keep one button and change it: both redraw without making the button anew. A button turned
    // off with the keys lends them to the next control and takes them back when it is turned on again, as long as
    // they are still there.
    void setDisabledState(bool disabled);
    // The button that lent its keys to borrower and has not taken them back; null when none did.
    [[nodiscard]] static ZVIconButton* lenderTo(const QWidget* borrower);
    void setColor(std::optional<QColor> color);
    // Reads the label and tooltip callbacks again (after the owner changed what they answer).
    void refresh() { rebuild(); }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    // Turns the icon about its centre by a fraction of a full turn, for buttons that animate it.
    void setIconTurns(double turns);
    [[nodiscard]] double iconTurns() const { return m_iconTurns; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    // Off by its own state or turned off by its owner (setEnabled).
    [[nodiscard]] bool isOff() const;
    [[nodiscard]] QString tooltipShown() const;
    [[nodiscard]] QColor tint() const;

    ZVIcons m_icon;
    std::function<void()> m_onPressed;
    Options m_options;
    double m_iconTurns = 0;
};
