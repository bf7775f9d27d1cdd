#pragma once

#include "pkg_widgets/input/zv_input_decoration.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;
class QPlainTextEdit;

struct ZVTextInputOptions
{
    std::optional<QString> value {};
    // A base decoration to adapt instead of the built-in one.
    std::optional<ZVInputDecoration> decoration {};
    std::function<void(const QString&)> onChanged {};
    std::function<void()> onSubmitted {};
    QStringList autofillHints {};
    QString fontFamily {};
    bool autofocus = false;
    bool showBorder = true;
    bool disabled = false;
    int maxLines = 1;
    bool dense = true;
    std::optional<QColor> color {};
};

// A one-line or multi-line text field with a label, a lower-case hint, an optional border and a disabled state.
// The owner controls the text through setText(); a later change of the initial value is not taken over.
class ZVTextInput : public QWidget
{
    Q_OBJECT

public:
    using TextFn = std::function<QString()>;
    using Options = ZVTextInputOptions;

    ZVTextInput(TextFn label, TextFn hint, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] QString text() const;
    // Replaces the text and puts the cursor after its last character.
    void setText(const QString& text);
    void clear();

    // The decoration in effect, built from the parameters.
    [[nodiscard]] static ZVInputDecoration decorationFor(
        const TextFn& label, const TextFn& hint, const Options& options);

    [[nodiscard]] bool isMultiLine() const { return m_options.maxLines > 1; }
    [[nodiscard]] QLineEdit* lineEdit() const { return m_line; }
    [[nodiscard]] QPlainTextEdit* textEdit() const { return m_multi; }
    [[nodiscard]] QWidget* editor() const;
    [[nodiscard]] ZVDecoratedField* decorated() const { return m_field; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The label and hint are read again in the new language; the message under the field stays.
    void changeEvent(QEvent* event) override;

private:
    void edited();
    // A text of several lines is as high as its lines, up to maxLines of them, whole.
    void fitLines();

    TextFn m_label;
    TextFn m_hint;
    Options m_options;
    QLineEdit* m_line = nullptr;
    QPlainTextEdit* m_multi = nullptr;
    ZVDecoratedField* m_field = nullptr;
    bool m_shown = false;
};
