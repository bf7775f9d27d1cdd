#pragma once

#include "pkg_widgets/input/zv_number_kind.h"

#include <QFrame>

#include <functional>
#include <optional>

class QLabel;
class ZVStepButton;

enum class NumberPickerAction
{
    increment,
    decrement,
};

// "NumberPickerAction." followed by the value's name.
[[nodiscard]] QString toString(NumberPickerAction action);

struct ZVNumberPickerOptions
{
    double min = 0;
    double max = 100;
    double step = 1;
    double fastStep = 5;
    int decimals = 1;
    std::optional<QString> widthText {};
    std::optional<double> width {};
    double iconPadding = 3;
    bool enabled = true;
    // Called after every step attempt with the current value, also when the step was refused.
    std::function<void(double)> onChanged {};
    std::function<void()> onTap {};
};

// A compact stepper: minus, the value and plus in a thin frame. Steps by click, by holding a button (every 100 ms
// by the fast step) and by the mouse wheel (the fast step); a click on the value calls onTap. A step that would
// pass a bound is refused whole.
class ZVNumberPickerBase : public QFrame
{
    Q_OBJECT

public:
    using Options = ZVNumberPickerOptions;

    ZVNumberPickerBase(ZVNumberKind kind, double value, Options options, QWidget* parent = nullptr);

    void increment(std::optional<double> step = {});
    void decrement(std::optional<double> step = {});
    [[nodiscard]] bool isActionAllowed(NumberPickerAction action, std::optional<double> step = {}) const;

    [[nodiscard]] double currentValue() const { return m_value; }
    // The owner rebuilt the picker with this value.
    void setValue(double value);
    [[nodiscard]] QString displayText() const;

    // value moved by step (signed), rounded to the decimals of the step or of value, whichever has more, so that
    // sums carry no floating-point error.
    [[nodiscard]] static double stepped(double value, double step);
    // A decimal value rounded to decimals and written in its shortest form ("10.0", "0.3"); a whole value as is.
    [[nodiscard]] static QString displayText(double value, ZVNumberKind kind, int decimals);
    // The width of the value box: width when given, else the measured width of widthText or of the longer bound.
    [[nodiscard]] double valueBoxWidth() const;

    [[nodiscard]] ZVStepButton* minusButton() const { return m_minus; }
    [[nodiscard]] ZVStepButton* plusButton() const { return m_plus; }
    [[nodiscard]] QLabel* valueBox() const { return m_valueBox; }

protected:
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void step(NumberPickerAction action, std::optional<double> step);
    void refresh();

    ZVNumberKind m_kind;
    Options m_options;
    double m_value;
    ZVStepButton* m_minus;
    QLabel* m_valueBox;
    ZVStepButton* m_plus;
};

// The picker for the number type T.
template <typename T> class ZVNumberPicker : public ZVNumberPickerBase
{
public:
    struct TypedOptions
    {
        T min {}, max {}, step {}, fastStep {};
        int decimals = 1;
        std::optional<QString> widthText {};
        std::optional<double> width {};
        double iconPadding = 3;
        bool enabled = true;
        std::function<void(T)> onChanged {};
        std::function<void()> onTap {};
    };

    ZVNumberPicker(T value, TypedOptions options, QWidget* parent = nullptr)
        : ZVNumberPickerBase(zvNumberKindOf<T>(), double(value), erase(std::move(options)), parent)
    { }

    [[nodiscard]] T value() const { return T(currentValue()); }

private:
    static Options erase(TypedOptions o)
    {
        Options options { double(o.min), double(o.max), double(o.step), double(o.fastStep), o.decimals, o.widthText,
            o.width, o.iconPadding, o.enabled, {}, std::move(o.onTap) };
        if (o.onChanged)
            options.onChanged = [fn = std::move(o.onChanged)](double v) { fn(T(v)); };
        return options;
    }
};
