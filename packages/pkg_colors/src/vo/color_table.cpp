#include "pkg_colors/vo/color_table.h"

#include "../models/hex_reading.h"

ColorTable::ColorTable(ColorEntries colors, QString name, int uiCellsPerRow, int uiColumns, Colorspace value)
    : m_name(std::move(name))
    , m_value(value)
    , m_uiCellsPerRow(uiCellsPerRow)
    , m_uiColumns(uiColumns)
    , m_colors(std::move(colors))
{
    m_hex2name.reserve(m_colors.size());
    m_name2hex.reserve(m_colors.size());
    m_hex2entry.reserve(m_colors.size());
    m_channels.reserve(m_colors.size());
    for (const auto& entry : std::as_const(m_colors)) {
        m_hex2name.insert(entry->hex, entry->name);
        m_name2hex.insert(entry->name, entry->hex);
        m_hex2entry.insert(entry->hex, entry);
        // the upper-casing pass at start-up does not change what a hex reads as, so these stay valid
        const RGB rgb = readHex(entry->hex, false);
        m_channels.push_back(Channels { std::int16_t(rgb.red()), std::int16_t(rgb.green()), std::int16_t(rgb.blue()) });
    }
}

int ColorTable::pickerLineCount() const
{
    return m_uiCellsPerRow > 0 ? int((m_colors.size() + m_uiCellsPerRow - 1) / m_uiCellsPerRow) : 0;
}

int ColorTable::pickerLinesPerColumn() const
{
    const int lines = pickerLineCount();
    return m_uiColumns > 0 ? (lines + m_uiColumns - 1) / m_uiColumns : lines;
}
