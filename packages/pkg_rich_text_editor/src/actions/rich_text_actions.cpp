/*
 * Hands the bold and italic intents to the controller, and ignores them while it is absent or not
 * editing.
 */
#include "pkg_rich_text_editor/actions/rich_text_actions.h"

#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"

void BoldAction::invoke(const BoldIntent&)
{
    if (m_controller && m_controller->editing())
        m_controller->toggleBold();
}

void ItalicAction::invoke(const ItalicIntent&)
{
    if (m_controller && m_controller->editing())
        m_controller->toggleItalic();
}
