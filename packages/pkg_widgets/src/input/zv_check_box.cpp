/*
 * Shows a check box as an icon button whose value belongs to the owner: a click merely passes the
 * opposite value to onChanged, and the icon changes once setValue() is called.
 */
#include "pkg_widgets/input/zv_check_box.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QVBoxLayout>

ZVCheckBox::ZVCheckBox(bool value, Options options, QWidget* parent)
    : QWidget(parent)
    , m_value(value)
    , m_options(std::move(options))
{
    m_button = new ZVIconButton(value ? ZVIcons::checkboxChecked : ZVIcons::checkboxUnchecked,
        [this] {
            if (!m_options.disabled && m_options.onChanged)
                m_options.onChanged(!m_value);
        },
        { .color = m_options.color, .disabled = m_options.disabled });
    m_button->setFixedSize(24, 24);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    setFixedSize(24, 24);
}

// Does not call onChanged, so the callback may call it without looping.
void ZVCheckBox::setValue(bool value)
{
    m_value = value;
    m_button->setIcon(value ? ZVIcons::checkboxChecked : ZVIcons::checkboxUnchecked);
}
