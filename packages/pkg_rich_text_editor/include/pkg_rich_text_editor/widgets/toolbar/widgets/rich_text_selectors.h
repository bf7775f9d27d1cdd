#pragma once

#include "pkg_rich_text_editor/widgets/toolbar/widgets/rich_text_toolbar_control.h"

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class ZVNumberInputBase;
class ZVNumberPickerBase;

// The drop-down of the registered font families, showing the shown style's family.
class FontFamilySelector : public QWidget, public RichTextToolbarControl
{
    Q_OBJECT

public:
    explicit FontFamilySelector(QWidget* parent = nullptr);
    void refresh(const RichTextToolbarState& state) override;
    [[nodiscard]] QComboBox* comboBox() const { return m_combo; }

private:
    void _ON_Chosen(int index);

    RichTextToolbarState m_state;
    QComboBox* m_combo;
    bool m_filling = false;
};

// The dialog behind a size picker's number: the value typed, checked against the bounds. It answers the number
// with OK or Enter, and nothing when it is cancelled or closed otherwise.
class RichTextValueDialog : public QDialog
{
    Q_OBJECT

public:
    RichTextValueDialog(const QString& title, double value, double min, double max, const QLocale& locale,
        QWidget* parent = nullptr);

    [[nodiscard]] std::optional<double> answer() const { return m_answer; }
    [[nodiscard]] ZVNumberInputBase* input() const { return m_input; }
    [[nodiscard]] QPushButton* okButton() const { return m_ok; }
    [[nodiscard]] QPushButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] bool okResponds() const;

private:
    void confirm();
    void refreshOk();

    double m_value;
    ZVNumberInputBase* m_input;
    QPushButton* m_cancel;
    QPushButton* m_ok;
    std::optional<double> m_answer;
};

// A picker of a size that applies to every character: font size or line height.
class TextSizeSelector : public QWidget, public RichTextToolbarControl
{
    Q_OBJECT

public:
    using Tooltip = QString (RichTextEditorText::*)() const;

    TextSizeSelector(Tooltip tooltip, double min, double max, double fastStep, bool lineHeight,
        QWidget* parent = nullptr);
    void refresh(const RichTextToolbarState& state) override;

    [[nodiscard]] ZVNumberPickerBase* picker() const { return m_picker; }
    [[nodiscard]] double shownValue() const;
    // Applies v to the whole text: default style, strut, composing style and every character.
    void applyValue(double v);
    // Opens the value dialog; its answer is applied when it closes.
    RichTextValueDialog* openDialog();

private:
    Tooltip m_tooltip;
    double m_min;
    double m_max;
    bool m_lineHeight;
    RichTextToolbarState m_state;
    ZVNumberPickerBase* m_picker;
};

class FontSizeSelector : public TextSizeSelector
{
    Q_OBJECT
public:
    explicit FontSizeSelector(QWidget* parent = nullptr);
};

class LeadingSelector : public TextSizeSelector
{
    Q_OBJECT
public:
    explicit LeadingSelector(QWidget* parent = nullptr);
};
