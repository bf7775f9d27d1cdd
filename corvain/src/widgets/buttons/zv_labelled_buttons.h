/*
 * Declares the action buttons as thin subclasses of one base, so that a caller picks an action by
 * its type and supplies only the options. None of them adds state except the slide-out button,
 * which remembers whether its panel is expanded. The others can be made without arguments, and
 * then have no press callback. The constructors are explicit, so an options value does not
 * silently turn into a button.
 */
#pragma once

#include "widgets/buttons/zv_labelled_button.h"

// The family of standard action buttons. Each one fixes its icon, colour, label and tooltip in English and Dutch;
// what a press does is always the caller's. Apply, Cancel, Load, Paste and Save take a tooltip that replaces
// their own; Validate and Yes take a colour.

class ZVApplyButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    // The parent comes third here, after the tooltip; buttons with neither a tooltip nor a colour
    // parameter take it second.
    explicit ZVApplyButton(Options options = {}, TextFn tooltip = {}, QWidget* parent = nullptr);
};

class ZVCancelButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVCancelButton(Options options = {}, TextFn tooltip = {}, QWidget* parent = nullptr);
};

class ZVClearButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVClearButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVCloseButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVCloseButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVCopyButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVCopyButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVDuplicatesButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVDuplicatesButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVExecuteButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVExecuteButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVExportButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVExportButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVImportButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVImportButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVLoadButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    // Give a tooltip when the label is hidden, since this button has none of its own.
    explicit ZVLoadButton(Options options = {}, TextFn tooltip = {}, QWidget* parent = nullptr);
};

class ZVMoveButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVMoveButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVNoButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVNoButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVOverwriteButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVOverwriteButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVPasteButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    // Without a tooltip argument tooltipText() is empty, as for Load.
    explicit ZVPasteButton(Options options = {}, TextFn tooltip = {}, QWidget* parent = nullptr);
};

class ZVProcessButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVProcessButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVRefreshButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVRefreshButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVRenameButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVRenameButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVSaveButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVSaveButton(Options options = {}, TextFn tooltip = {}, QWidget* parent = nullptr);
};

class ZVSkipButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVSkipButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVUndoButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVUndoButton(Options options = {}, QWidget* parent = nullptr);
};

class ZVValidateButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    // The colour is copied into the button's own look, so a temporary will do. It stands before
    // the parent, so a caller who passes a parent must name a colour too.
    explicit ZVValidateButton(Options options = {}, const QColor& color = green, QWidget* parent = nullptr);
};

class ZVYesButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    explicit ZVYesButton(Options options = {}, const QColor& color = green, QWidget* parent = nullptr);
};

// Widens or narrows the side panel it belongs to; icon and texts follow the expanded flag.
class ZVExpandContractSlideoutButton : public ZVLabelledButton
{
    Q_OBJECT

public:
    // The flag has no default: the caller must tell the panel's state at the start.
    explicit ZVExpandContractSlideoutButton(bool expanded, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] bool isExpanded() const { return m_expanded; }
    // Changes the icon, label and tooltip together; it does not resize the panel or run the press
    // callback.
    void setExpanded(bool expanded);

private:
    // Change it only through setExpanded(), or it no longer matches the look on show.
    bool m_expanded;
};
