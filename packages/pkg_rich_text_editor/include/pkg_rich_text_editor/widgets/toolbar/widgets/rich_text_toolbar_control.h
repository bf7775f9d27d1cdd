#pragma once

#include "pkg_rich_text_editor/models/rich_text_span.h"
#include "pkg_rich_text_editor/widgets/toolbar/rich_text_toolbar_state.h"

#include <pkg_widgets/buttons/zv_icon_button.h>

#include <functional>

class RichTextEditorText;

// A toolbar control that shows the toolbar's state and changes the controller.
class RichTextToolbarControl
{
public:
    virtual ~RichTextToolbarControl() = default;
    virtual void refresh(const RichTextToolbarState& state) = 0;
};

// An icon button of the toolbar: grey outside editing mode, else in the secondary colour while highlighted and in
// the on-surface colour otherwise; faded and inert while disabled.
class RichTextToolbarButton : public ZVIconButton, public RichTextToolbarControl
{
    Q_OBJECT

public:
    using Tooltip = QString (RichTextEditorText::*)() const;

    RichTextToolbarButton(ZVIcons icon, Tooltip tooltip, QWidget* parent = nullptr);
    void refresh(const RichTextToolbarState& state) override;

protected:
    [[nodiscard]] virtual bool isHighlighted(const RichTextToolbarState& state) const = 0;
    [[nodiscard]] virtual bool isUsable(const RichTextToolbarState& state) const;
    virtual void use(const RichTextToolbarState& state) = 0;
    // The icon's colour when the button shows something other than its highlight.
    [[nodiscard]] virtual std::optional<QColor> ownColor(const RichTextToolbarState&) const { return std::nullopt; }

    [[nodiscard]] const RichTextToolbarState& state() const { return m_state; }

private:
    RichTextToolbarState m_state;
};

// Turns one attribute to the opposite of the shown style's value.
class StyleToggleButton : public RichTextToolbarButton
{
    Q_OBJECT

public:
    StyleToggleButton(ZVIcons icon, Tooltip tooltip, bool SpannableStyle::*field, QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool isHighlighted(const RichTextToolbarState& state) const override;
    void use(const RichTextToolbarState& state) override;

    bool SpannableStyle::*m_field;
};

// Bold and italic go to the selected characters and to the composing style alike.
class BoldStyleToggleButton : public StyleToggleButton
{
    Q_OBJECT
public:
    explicit BoldStyleToggleButton(QWidget* parent = nullptr);

protected:
    void use(const RichTextToolbarState& state) override;
};

class ItalicStyleToggleButton : public StyleToggleButton
{
    Q_OBJECT
public:
    explicit ItalicStyleToggleButton(QWidget* parent = nullptr);

protected:
    void use(const RichTextToolbarState& state) override;
};

class UnderlineStyleToggleButton : public StyleToggleButton
{
    Q_OBJECT
public:
    explicit UnderlineStyleToggleButton(QWidget* parent = nullptr);
};

class OverlineStyleToggleButton : public StyleToggleButton
{
    Q_OBJECT
public:
    explicit OverlineStyleToggleButton(QWidget* parent = nullptr);
};

class StrikeThroughStyleToggleButton : public StyleToggleButton
{
    Q_OBJECT
public:
    explicit StrikeThroughStyleToggleButton(QWidget* parent = nullptr);
};

class SuperscriptStyleToggleButton : public StyleToggleButton
{
    Q_OBJECT
public:
    explicit SuperscriptStyleToggleButton(QWidget* parent = nullptr);
};

class SubscriptStyleToggleButton : public StyleToggleButton
{
    Q_OBJECT
public:
    explicit SubscriptStyleToggleButton(QWidget* parent = nullptr);
};

// Shows the colour it would change and asks the colour chooser for a new one.
class ColorSelector : public RichTextToolbarButton
{
    Q_OBJECT

public:
    ColorSelector(ZVIcons icon, Tooltip tooltip, QColor SpannableStyle::*field, RichTextColorChooser chooser,
        QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool isHighlighted(const RichTextToolbarState&) const override { return false; }
    [[nodiscard]] std::optional<QColor> ownColor(const RichTextToolbarState& state) const override;
    void use(const RichTextToolbarState& state) override;

private:
    QColor SpannableStyle::*m_field;
    RichTextColorChooser m_chooser;
};

class ForegroundColorSelector : public ColorSelector
{
    Q_OBJECT
public:
    explicit ForegroundColorSelector(RichTextColorChooser chooser, QWidget* parent = nullptr);
};

class BackgroundColorSelector : public ColorSelector
{
    Q_OBJECT
public:
    explicit BackgroundColorSelector(RichTextColorChooser chooser, QWidget* parent = nullptr);
};

// Sets the controller's alignment.
class AlignButton : public RichTextToolbarButton
{
    Q_OBJECT

public:
    AlignButton(ZVIcons icon, Tooltip tooltip, RichTextAlign align, QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool isHighlighted(const RichTextToolbarState& state) const override;
    void use(const RichTextToolbarState& state) override;

private:
    RichTextAlign m_align;
};

class AlignLeftButton : public AlignButton
{
    Q_OBJECT
public:
    explicit AlignLeftButton(QWidget* parent = nullptr);
};

class AlignCenterButton : public AlignButton
{
    Q_OBJECT
public:
    explicit AlignCenterButton(QWidget* parent = nullptr);
};

class AlignRightButton : public AlignButton
{
    Q_OBJECT
public:
    explicit AlignRightButton(QWidget* parent = nullptr);
};

class AlignJustifiedButton : public AlignButton
{
    Q_OBJECT
public:
    explicit AlignJustifiedButton(QWidget* parent = nullptr);
};

// Undo or redo on the controller, offered while there is a step to take.
class HistoryButton : public RichTextToolbarButton
{
    Q_OBJECT

public:
    HistoryButton(ZVIcons icon, Tooltip tooltip, bool redo, QWidget* parent = nullptr);

protected:
    [[nodiscard]] bool isHighlighted(const RichTextToolbarState& state) const override;
    [[nodiscard]] bool isUsable(const RichTextToolbarState& state) const override;
    void use(const RichTextToolbarState& state) override;

private:
    bool m_redo;
};

class UndoButton : public HistoryButton
{
    Q_OBJECT
public:
    explicit UndoButton(QWidget* parent = nullptr);
};

class RedoButton : public HistoryButton
{
    Q_OBJECT
public:
    explicit RedoButton(QWidget* parent = nullptr);
};
