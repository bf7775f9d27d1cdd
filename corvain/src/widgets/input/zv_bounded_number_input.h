#pragma once

#include <pkg_widgets/input/zv_number_kind.h>

#include <QRegularExpression>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class TouchSpin;
class ZVDecoratedField;

struct ZVBoundedNumberInputOptions
{
    std::optional<QString> defaultValue {};
    std::function<QString()> label {};
    std::function<QString()> hint {};
    std::function<void(const QString&)> onChanged {};
    // Decimal input only: Enter in the field.
    std::function<void()> onSubmitted {};
    bool showBorder = true;
    bool withSteppers = false;
    // Integer input only: field and steppers inert.
    bool disabled = false;
    // 0: the bound is not set.
    double minimum = 0;
    double maximum = 0;
    // How the messages write the bounds, as the caller holds them: "1" for whole bounds, "5.0" for decimal ones. By
    // default as numbers of the input's kind.
    std::optional<ZVNumberKind> boundsKind {};
    int step = 1;
};

// What the number inputs let through and say about a text, kept apart so that it can be checked on its own.
namespace ZVBoundedNumberRules {

// "[-0-9]+" or "[0-9]+" for whole numbers, "[-0-9]+[.]?[0-9]*" or "[0-9]+[.]?[0-9]*" for decimals: the signed form
// when the lower bound is below 0.
[[nodiscard]] QRegularExpression pattern(ZVNumberKind kind, double minimum);
// The message under the field, or none. Bounds of 0 are not set: a whole number is checked against a set lower
// bound alone, a decimal only when both bounds are set. The bounds are written as numbers of boundsKind, else of kind.
[[nodiscard]] std::optional<QString> validate(const QString& text, ZVNumberKind kind, double minimum, double maximum,
    bool dutch, std::optional<ZVNumberKind> boundsKind = std::nullopt);
// A stepper value as the field's text: "3" for a whole number, "3.0" for a decimal.
[[nodiscard]] QString stepperText(double value, ZVNumberKind kind);
// The highest value a stepper reaches: the maximum, or 128 above the minimum where the maximum is 0 (not set).
[[nodiscard]] double stepperMaximum(double minimum, double maximum);

} // namespace ZVBoundedNumberRules

// The text field, or stepper row, of one whole or decimal number. Typing is filtered to the kind's pattern, every
// edit is reported and then checked; a message never blocks: the owner gets every text.
class ZVBoundedNumberInput : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVBoundedNumberInputOptions;

    [[nodiscard]] QString text() const;
    // Replaces the text, caret at the end; neither reported nor checked.
    void setText(const QString& text);
    void clear();
    // The owner rebuilt the input with another default value: the stepper row takes it and reports it.
    void setDefaultValue(const QString& value);

    [[nodiscard]] const std::optional<QString>& errorText() const { return m_errorText; }
    [[nodiscard]] ZVNumberKind kind() const { return m_kind; }
    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    [[nodiscard]] TouchSpin* stepper() const { return m_spin; }
    [[nodiscard]] ZVDecoratedField* decorated() const { return m_field; }

Q_SIGNALS:
    void errorTextChanged();

protected:
    ZVBoundedNumberInput(ZVNumberKind kind, Options options, QWidget* parent);
    void changeEvent(QEvent* event) override;

private:
    void edited(const QString& text);
    void stepped(double value);
    void _validate();
    [[nodiscard]] double parsedDefault(const QString& text) const;

    ZVNumberKind m_kind;
    Options m_options;
    QRegularExpression m_pattern;
    // The text controller; it stays for the input's whole life, also behind the stepper row.
    QLineEdit* m_edit;
    QString m_lastText;
    ZVDecoratedField* m_field = nullptr;
    TouchSpin* m_spin = nullptr;
    std::optional<QString> m_errorText;
};
