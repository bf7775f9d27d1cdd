#pragma once

#include "pkg_rich_text_editor/intents/rich_text_intents.h"

#include <QPointer>

class ZVRichTextController;

// Toggles bold on the controller, only while it is in editing mode.
class BoldAction
{
public:
    explicit BoldAction(ZVRichTextController* controller)
        : m_controller(controller)
    { }
    void invoke(const BoldIntent& intent);

private:
    QPointer<ZVRichTextController> m_controller;
};

// Toggles italic on the controller, only while it is in editing mode.
class ItalicAction
{
public:
    explicit ItalicAction(ZVRichTextController* controller)
        : m_controller(controller)
    { }
    void invoke(const ItalicIntent& intent);

private:
    QPointer<ZVRichTextController> m_controller;
};
