#pragma once

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

class ZVIconButton;

struct ZVCheckBoxOptions
{
    bool disabled = false;
    std::function<void(bool)> onChanged {};
    std::optional<QColor> color {};
};

// A 24 × 24 check box drawn as an icon button with a checked or unchecked box. It keeps no state of its own: a press
// reports the opposite value and the owner sets the new one.
class ZVCheckBox : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVCheckBoxOptions;

    explicit ZVCheckBox(bool value, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] bool value() const { return m_value; }
    void setValue(bool value);
    void setOnChanged(std::function<void(bool)> onChanged) { m_options.onChanged = std::move(onChanged); }
    [[nodiscard]] ZVIconButton* button() const { return m_button; }

private:
    bool m_value;
    Options m_options;
    ZVIconButton* m_button;
};
