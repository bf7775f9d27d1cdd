#pragma once

#include "pkg_widgets/display/zv_text.h"

#include <pkg_icons/enums/zv_icons.h>

#include <QWidget>

#include <functional>
#include <optional>

class ZVStepButton;

struct TouchSpinOptions
{
    ZVIcons subtractIcon = ZVIcons::remove;
    ZVIcons addIcon = ZVIcons::add;
    ZVTextStyleOverride textStyle {};
    bool disabled = false;
};

// A minus button, the value and a plus button that step a whole number by one within bounds. A button is grey and
// inert when its step would leave the bounds. Tab reaches it; the arrow keys, + and - step it, and digits typed while
// it has the focus replace the value (Backspace takes the last one back): a number far from the start is typed, not
// stepped to. A typed number below the lower bound stands while typing goes on and is raised to the bound when the
// focus leaves; a digit that would pass the upper bound is refused. Either way a line under the spin names the bound
// until the value changes again, and the spin keeps the number typed, so that its owner can refuse it.
class TouchSpin : public QWidget
{
    Q_OBJECT

public:
    using Options = TouchSpinOptions;

    TouchSpin(double value, double min, double max, std::function<void(double)> onChanged, Options options = {},
        QWidget* parent = nullptr);

    static const QColor activeColor;
    static const QColor inactiveColor;

    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] double maximum() const { return m_max; }
    // The owner rebuilt the spin with this value: a different one is taken over and reported.
    void setValue(double value);
    // This spin, just made, stands in for from, which has the keys: the digits being typed go on here, and so does
    // a value the user set in from, unless from still shows what its owner gave it and this one comes with another,
    // a change from elsewhere, which wins. from was told already, so nothing is reported, and it types no more.
    void carryOn(TouchSpin& from);
    // The digits being typed are let go as they are, not settled against the lower bound: the spin goes.
    void forgetTyping();

    [[nodiscard]] bool canSubtract() const;
    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] ZVStepButton* subtractButton() const { return m_subtract; }
    [[nodiscard]] ZVStepButton* addButton() const { return m_add; }
    [[nodiscard]] ZVText* valueText() const { return m_text; }
    // The line that tells why a typed number was put back to a bound; hidden while there is nothing to tell.
    [[nodiscard]] ZVText* boundMessage() const { return m_boundMessage; }
    // The number last typed that lay beyond the bounds (a refused digit, or raised to the lower bound on leaving);
    // none once a value is stepped, typed or given within them, or after forgetTypedBeyondBounds().
    [[nodiscard]] std::optional<double> typedBeyondBounds() const { return m_beyond; }
    // The user has been told of it: the value shown stands from now on.
    void forgetTypedBeyondBounds() { m_beyond.reset(); }

Q_SIGNALS:
    // carryOn() took from's value, which the owner had heard of already.
    void valueCarriedOver(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void change(double value);
    void refresh();
    void typeDigit(int digit);
    void typeBackspace();
    // A value below the lower bound that typing left behind is raised to it.
    void settleTyping();
    void tellBound(const QString& message);

    double m_value;
    // The value the owner gave, at the start or later.
    double m_ownerValue;
    double m_min;
    double m_max;
    std::function<void(double)> m_onChanged;
    Options m_options;
    ZVStepButton* m_subtract;
    ZVText* m_text;
    ZVStepButton* m_add;
    ZVText* m_boundMessage;
    // The digits typed since the spin took the focus or was last stepped.
    QString m_typed;
    bool m_typing = false;
    std::optional<double> m_beyond;
};
