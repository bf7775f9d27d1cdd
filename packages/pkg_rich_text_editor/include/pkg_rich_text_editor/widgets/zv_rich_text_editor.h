#pragma once

#include "pkg_rich_text_editor/widgets/zv_rich_text_input.h"

#include <QPointer>
#include <QWidget>

class ZVRichTextController;
class ZVRichTextStatic;

// Shows one controller's text: the input while the controller is editing, else the static rendering. The creator
// switches the controller's mode and calls rebuild(); the controller's redraw requests rebuild it too.
class ZVRichTextEditor : public QWidget
{
    Q_OBJECT

public:
    ZVRichTextEditor(ZVRichTextController* controller, bool inputEnabled,
        RichTextVerticalAlignment verticalAlignment = RichTextVerticalAlignment::top, QWidget* parent = nullptr);

    void rebuild();
    void setInputEnabled(bool enabled);
    void setVerticalAlignment(RichTextVerticalAlignment alignment);

    [[nodiscard]] ZVRichTextController* controller() const { return m_controller; }
    [[nodiscard]] ZVRichTextInput* input() const { return m_input; }
    [[nodiscard]] ZVRichTextStatic* staticView() const { return m_static; }
    [[nodiscard]] bool redrawFlag() const { return m_redraw; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _ON_RedrawRequested();
    [[nodiscard]] double displayHeight() const;

    QPointer<ZVRichTextController> m_controller;
    bool m_inputEnabled;
    RichTextVerticalAlignment m_vertical;
    bool m_redraw = false;
    ZVRichTextInput* m_input;
    ZVRichTextStatic* m_static;
};
