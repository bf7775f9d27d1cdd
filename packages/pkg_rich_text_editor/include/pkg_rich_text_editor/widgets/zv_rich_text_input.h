#pragma once

#include "pkg_rich_text_editor/controllers/rich_text_value.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>

class RichTextLayout;
class ZVRichTextController;

enum class RichTextVerticalAlignment
{
    top,
    middle,
    bottom,
};

// The multi-line text input of the editor, on the controller's layout: caret and hit tests through the laid-out
// lines, selection by keys and pointer, plain-text clipboard, input methods, a context menu, and undo, redo, bold
// and italic keys handed to the controller. Line feeds are typed with Enter.
class ZVRichTextInput : public QWidget
{
    Q_OBJECT

public:
    explicit ZVRichTextInput(ZVRichTextController* controller, QWidget* parent = nullptr);
    ~ZVRichTextInput() override;

    void setPadding(double top, double bottom);
    void setVerticalAlignment(RichTextVerticalAlignment alignment);
    void setInputEnabled(bool enabled);
    [[nodiscard]] bool acceptsInput() const;
    // Drops the layout so that the next paint lays the text out anew (strut, alignment, base style).
    void relayout();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // Where the text starts inside the widget.
    [[nodiscard]] QPointF textOrigin() const;
    [[nodiscard]] const RichTextLayout& layout() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void replaceSelection(const QString& text);
    void moveTo(int position, bool extend);
    void _ON_Tap();
    [[nodiscard]] int positionAt(QPointF point) const;
    [[nodiscard]] QString selectedText() const;
    void copy();
    void cut();
    void paste();
    void selectAll();
    [[nodiscard]] int lineNeighbour(int position, int direction) const;

    QPointer<ZVRichTextController> m_controller;
    mutable std::unique_ptr<RichTextLayout> m_layout;
    double m_padTop = 0;
    double m_padBottom = 0;
    RichTextVerticalAlignment m_vertical = RichTextVerticalAlignment::top;
    bool m_inputEnabled = true;
    bool m_caretVisible = true;
    QTimer m_blink;
    double m_preferredX = -1;
};
