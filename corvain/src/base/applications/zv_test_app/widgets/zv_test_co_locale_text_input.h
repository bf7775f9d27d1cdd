#pragma once

#include <QPointer>
#include <QWidget>

class QVBoxLayout;
class ZVLocaleTextInput;

// "CO localeTextInput": the input of localised texts, with its value shown below as a locale label, as the text of
// the current locale and as raw JSON; every keystroke reaches all three.
class ZVTestCoLocaleTextInput : public QWidget
{
    Q_OBJECT

public:
    explicit ZVTestCoLocaleTextInput(QWidget* parent = nullptr);

    [[nodiscard]] const QString& value() const { return _localeTextInputValue; }
    [[nodiscard]] ZVLocaleTextInput* input() const { return m_input; }
    // The rows below the input, as last built.
    [[nodiscard]] QWidget* shownRows() const { return m_rows; }

    void _ON_LocaleTextInputChanged(const QString& text);

private:
    void rebuild();

    QString _localeTextInputValue;
    ZVLocaleTextInput* m_input = nullptr;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_rows;
};
