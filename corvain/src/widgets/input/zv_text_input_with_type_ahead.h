#pragma once

#include "core/vo/database_object.h"

#include <QWidget>

#include <functional>
#include <optional>

class QCompleter;
class QStringListModel;
class ZVTextInput;

// A text field that offers suggestions while the user types (one-line fields with a suggestions source only).
class ZVTextInputWithTypeAhead : public QWidget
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
        bool disabled = false;
        bool showBorder = true;
        int maxLines = 1;
        SuggestionsCallback suggestionsCallback {};
    };

    explicit ZVTextInputWithTypeAhead(Options options, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    // Replaces the text and puts the caret after its last character.
    void setText(const QString& text);
    void clear();

    [[nodiscard]] bool offersSuggestions() const { return m_completer != nullptr; }
    [[nodiscard]] QCompleter* completer() const { return m_completer; }
    [[nodiscard]] ZVTextInput* input() const { return m_input; }
    // Puts a suggestion into the field as if the user had chosen it.
    void chooseSuggestion(const QString& suggestion);

private:
    void askSuggestions(const QString& text);

    Options m_options;
    ZVTextInput* m_input = nullptr;
    QCompleter* m_completer = nullptr;
    QStringListModel* m_suggestions = nullptr;
    quint64 m_request = 0;
};
