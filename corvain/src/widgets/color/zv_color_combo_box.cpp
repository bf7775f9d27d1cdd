/*
 * Offers the colours of one colour space in a dropdown and reports the chosen hex. The dropdown
 * gets its options and its face when it is made, so a choice stores the new hex and has rebuild
 * put a fresh dropdown in place of the old one.
 */
#include "widgets/color/zv_color_combo_box.h"

#include "widgets/color/zv_color_field_face.h"

#include <pkg_colors/color/colors.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QTimer>
#include <QVBoxLayout>

ZVColorComboBox::ZVColorComboBox(
    Colorspace colorspace, const QString& hex, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_hex(hex)
    , m_table(colorspace2table(ColorspaceHelper::name(colorspace)))
    , m_onChanged(std::move(onChanged))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

void ZVColorComboBox::rebuild()
{
    QList<ZVDropdownOption<QString>> options;
    // Without a table the dropdown is still built, with no options.
    if (m_table) {
        options.reserve(m_table->colors().size());
        for (const auto& entry : m_table->colors()) {
            const QString hex = entry->hex;
            options.append({ .label = [hex] { return hex; },
                .value = hex,
                .onSelected = [this](const QString& chosen) { choose(chosen); },
                .selected = hex == m_hex });
        }
    }
    m_face = new ZVColorFieldFace(m_hex, m_table);
    auto* next = new ZVDropdown<QString>(options, ZVIcons::dropDown, ZVDropdownMode::color, { .child = m_face });
    next->setObjectName(QStringLiteral("colorDropdown"));
    if (m_dropdown) {
        // replaceWidget hands back the old layout item, which the caller owns; deleting it leaves
        // the old dropdown itself alive.
        delete layout()->replaceWidget(m_dropdown, next);
        // The old dropdown may be the one whose menu is calling back.
        m_dropdown->hide();
        // Deletion waits for the event loop, so the menu's callback can return first; hiding the
        // dropdown keeps it out of sight until then.
        m_dropdown->deleteLater();
    } else {
        layout()->addWidget(next);
    }
    m_dropdown = next;
}

void ZVColorComboBox::choose(const QString& hex)
{
    // Set before rebuild, which reads it for the face and the selected option. The callback comes
    // last and so finds the box already showing the new colour.
    m_hex = hex;
    rebuild();
    if (m_onChanged)
        m_onChanged(hex);
}
