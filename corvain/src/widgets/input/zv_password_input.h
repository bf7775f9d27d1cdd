#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ZVTextInput;

// A password field, obscured until a host sets a text that the user should read (a generated password).
class ZVPasswordInput : public QWidget
{
    Q_OBJECT

public:
    using TextFn = std::function<QString()>;

    struct Options
    {
        // "???" starts the field empty.
        std::optional<QString> defaultValue {};
        TextFn label {};
        TextFn hint {};
        std::function<void(const QString&)> onChanged {};
        QStringList autofillHints {};
        std::function<void()> onSubmitted {};
        bool disabled = false;
        bool showBorder = true;
    };

    explicit ZVPasswordInput(Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    // Replaces the text and shows it in the clear; onChanged hears of it.
    void setText(const QString& text);
    [[nodiscard]] bool isObscured() const { return _obscureText; }
    [[nodiscard]] ZVTextInput* input() const { return m_input; }

private:
    void applyObscuring();

    Options m_options;
    bool _obscureText = true;
    ZVTextInput* m_input = nullptr;
};
