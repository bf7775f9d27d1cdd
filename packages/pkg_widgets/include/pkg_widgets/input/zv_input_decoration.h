#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;

// The decoration of a text field: a label above it, a hint inside it while it is empty, a message under it and
// the border line below it.
struct ZVInputDecoration
{
    std::optional<QString> labelText {};
    std::optional<QString> hintText {};
    std::optional<QString> errorText {};
    bool dense = true;
    bool border = true;
    // Size of the hint and error texts; the toolkit's when absent.
    std::optional<double> hintSize {};
    std::optional<double> errorSize {};
    // Colour of the hint; the field's text colour at 70 % when absent.
    std::optional<QColor> hintColor {};

    // The rule of the program's fields for a label callback: absent when it gives "" or "--".
    [[nodiscard]] static std::optional<QString> labelFrom(const std::function<QString()>& label);
    // The hint in lower case; "--" when it gives "" or "--".
    [[nodiscard]] static QString hintFrom(const std::function<QString()>& hint);
};

// A field widget laid out with its decoration. The field keeps its own behaviour; this draws the rest.
class ZVDecoratedField : public QWidget
{
    Q_OBJECT

public:
    ZVDecoratedField(QWidget* field, ZVInputDecoration decoration, QWidget* parent = nullptr);

    // The light grey hint of the number fields.
    static const QColor numberHintColor;
    static const QColor errorColor;

    [[nodiscard]] QWidget* field() const { return m_field; }
    [[nodiscard]] const ZVInputDecoration& decoration() const { return m_decoration; }
    void setDecoration(ZVInputDecoration decoration);
    void setErrorText(std::optional<QString> errorText);
    // Only the label and the hint change: the field keeps the look its owner gave it.
    void setTexts(std::optional<QString> labelText, std::optional<QString> hintText);

    [[nodiscard]] QLabel* labelWidget() const;
    [[nodiscard]] QLabel* errorWidget() const;

private:
    void apply();
    void styleLabel() const;
    void styleError() const;

    QWidget* m_field;
    ZVInputDecoration m_decoration;
    mutable QLabel* m_label = nullptr;
    mutable QLabel* m_error = nullptr;
};
