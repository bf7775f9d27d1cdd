#pragma once

#include "pkg_rich_text_editor/widgets/toolbar/rich_text_toolbar_state.h"

#include <QFrame>
#include <QList>
#include <QPointer>

class RichTextToolbarControl;
class RichTextValueStream;
class ZVRichTextController;

// The formatting panel of one controller: font family, size and line height in the first row, then the seven
// style toggles, the two colours, the four alignments, undo and redo. It redraws shortly after every notification
// of the controller.
class ZVRichTextToolbar : public QFrame
{
    Q_OBJECT

public:
    ZVRichTextToolbar(ZVRichTextController* controller, RichTextColorChooser colorChooser, QWidget* parent = nullptr);
    ~ZVRichTextToolbar() override;

    [[nodiscard]] const RichTextToolbarState& state() const { return m_state; }
    // Works the state out again and shows it in every control.
    void refresh();

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void _ON_Changed();

    QPointer<ZVRichTextController> m_controller;
    RichTextToolbarState m_state;
    QList<RichTextToolbarControl*> m_controls;
    RichTextValueStream* m_stream = nullptr;
};
