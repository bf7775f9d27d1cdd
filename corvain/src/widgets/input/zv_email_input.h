/*
 * Declares a widget around one text field that keeps its own copy of the text, from which both the
 * validity answer and the text colour are worked out.
 */
#pragma once

#include <QColor>
#include <QLoggingCategory>
#include <QWidget>

#include <functional>
#include <optional>

class ZVTextInput;

// An e-mail address field whose text turns red while it is not a valid address.
class ZVEmailInput : public QWidget
{
    Q_OBJECT

public:
    using TextFn = std::function<QString()>;

    struct Options
    {
        std::optional<QString> defaultValue {};
        TextFn label {};
        TextFn hint {};
        std::function<void(const QString&)> onChanged {};
        std::function<void()> onSubmitted {};
    };

    explicit ZVEmailInput(Options options, QWidget* parent = nullptr);

    void clear();
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] ZVTextInput* input() const { return m_input; }

    static const QColor invalidColor;

private:
    void edited(const QString& text);
    void applyColor();

    Options m_options;
    // The default value, or empty without one, until edited() stores a newer text.
    QString _email;
    // Created without a parent; adding it to the layout makes it a child of this widget, which
    // then deletes it.
    ZVTextInput* m_input = nullptr;
};
