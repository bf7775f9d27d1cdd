#pragma once

#include "pkg_widgets/input/zv_number_kind.h"

#include <QRegularExpression>
#include <QWidget>

#include <functional>
#include <limits>
#include <optional>

class PkgWidgetsText;
class QLineEdit;
class ZVDecoratedField;

// The input rules of the number field, kept apart so that they can be checked on their own.
namespace ZVNumberInputRules {

// The characters a field of that kind and lower bound lets through.
[[nodiscard]] QRegularExpression pattern(ZVNumberKind kind, double min);
// The parts of text that match pattern, joined in order; cursor, when given, is moved with the kept characters.
[[nodiscard]] QString filter(const QString& text, const QRegularExpression& pattern, int* cursor = nullptr);
// An edit of a number field: the edit's text, just changed to text, is filtered through pattern in place, the
// cursor kept with the kept characters. True when what is left differs from lastText, which it then becomes; a
// typed character that the pattern drops is no edit.
[[nodiscard]] bool applyEdit(QLineEdit* edit, const QString& text, const QRegularExpression& pattern, QString& lastText);
// The message for text, or none when it is a valid value. Bounds are written in their plain text form.
[[nodiscard]] std::optional<QString> validate(
    const QString& text, ZVNumberKind kind, double min, double max, const PkgWidgetsText& texts);

} // namespace ZVNumberInputRules

struct ZVNumberInputOptions
{
    std::function<QString()> label {};
    std::function<QString()> hint {};
    std::function<void(const QString&)> onChanged {};
    std::function<void()> onSubmitted {};
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
};

// A text field for one number with an allowed range: characters that cannot belong to a number are dropped while
// typing, and a message under the field says what is wrong. Wrong input is kept; the owner reads errorText().
class ZVNumberInputBase : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVNumberInputOptions;

    ZVNumberInputBase(ZVNumberKind kind, const QString& value, Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    void clear();
    [[nodiscard]] const std::optional<QString>& errorText() const { return m_errorText; }
    // The owner rebuilt the field with this value: a text different from the field's replaces it, unchecked.
    void setValue(const QString& value);

    [[nodiscard]] ZVNumberKind kind() const { return m_kind; }
    [[nodiscard]] QLineEdit* lineEdit() const { return m_edit; }
    [[nodiscard]] ZVDecoratedField* decorated() const { return m_field; }

Q_SIGNALS:
    void errorTextChanged();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void edited(const QString& text);
    void validate();

    ZVNumberKind m_kind;
    Options m_options;
    QRegularExpression m_pattern;
    QLineEdit* m_edit;
    ZVDecoratedField* m_field;
    QString m_lastText;
    std::optional<QString> m_errorText;
    bool m_focused = false;
};

// The number field for the number type T (a whole-number or a decimal type).
template <typename T> class ZVNumberInput : public ZVNumberInputBase
{
public:
    explicit ZVNumberInput(const QString& value, Options options = {}, QWidget* parent = nullptr)
        : ZVNumberInputBase(zvNumberKindOf<T>(), value, std::move(options), parent)
    { }
};
