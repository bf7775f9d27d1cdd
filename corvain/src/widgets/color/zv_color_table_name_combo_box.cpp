/*
 * Offers the registry's tables by name and reports the pick as a Colorspace. Names are the link
 * between the two: an option is greyed when its table name equals the colour space's name exactly,
 * and a chosen name is turned back by ColorspaceHelper.
 */
#include "widgets/color/zv_color_table_name_combo_box.h"

#include <pkg_colors/color/colors.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QVBoxLayout>

#include <algorithm>

QStringList ZVColorTableNameComboBox::tableNames()
{
    QStringList names;
    for (const ColorTable* table : aCOLORS())
        names.append(table->name());
    // The stable sort keeps registry order for names that differ only in case.
    std::stable_sort(names.begin(), names.end(),
        [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return names;
}

ZVColorTableNameComboBox::ZVColorTableNameComboBox(
    Colorspace colorspace, std::function<void(Colorspace)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    const QString current = ColorspaceHelper::name(colorspace);
    QList<ZVDropdownOption<QString>> options;
    for (const QString& name : tableNames()) {
        options.append({ .label = [name] { return name; },
            .value = name,
            .onSelected =
                [onChanged](const QString& chosen) {
                    if (onChanged)
                        onChanged(ColorspaceHelper::fromString(chosen));
                },
            .selected = name == current });
    }
    // The button's closure holds a copy of the name given at construction, so a pick does not
    // change its text; showing another name takes a new widget.
    m_dropdown = new ZVDropdown<QString>(options, ZVIcons::dropDown, ZVDropdownMode::label,
        { .child = new ZVDropdownSelectedItem([current] { return current; }) });
    m_dropdown->setObjectName(QStringLiteral("colorTables"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_dropdown);
}
