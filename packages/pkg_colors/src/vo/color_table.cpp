#include "pkg_colors/vo/color_table.h"

#include "../models/hex_reading.h"

#include <QHashFunctions>

namespace {

size_t slotsFor(size_t rows)
{
    size_t capacity = 16;
    while (capacity < rows * 2)
        capacity *= 2;
    return capacity;
}

} // namespace

ColorTable::ColorTable(ColorEntries colors, QString name, int uiCellsPerRow, int uiColumns, Colorspace value)
    : m_name(std::move(name))
    , m_value(value)
    , m_uiCellsPerRow(uiCellsPerRow)
    , m_uiColumns(uiColumns)
    , m_rowsGiven(true)
    , m_colors(std::move(colors))
{
    m_rows.reserve(size_t(m_colors.size()));
    for (const auto& entry : std::as_const(m_colors))
        add(entry->hex, entry->name, entry->sortName, entry->flag);
    buildIndexes();
}

ColorTable::ColorTable(
    const QList<Row>& rows, QString name, int uiCellsPerRow, int uiColumns, Colorspace value, bool upperCaseRows)
    : m_name(std::move(name))
    , m_value(value)
    , m_uiCellsPerRow(uiCellsPerRow)
    , m_uiColumns(uiColumns)
    , m_upperCaseRows(upperCaseRows)
{
    qsizetype characters = 0;
    for (const Row& row : rows)
        characters += row.hex.size() + row.name.size() + (row.sortName == row.name ? 0 : row.sortName.size());
    m_text.reserve(characters);
    m_rows.reserve(size_t(rows.size()));
    for (const Row& row : rows)
        add(row.hex, row.name, row.sortName, row.flag);
    m_text.squeeze();
    buildIndexes();
}

ColorTable::Span ColorTable::store(const QString& text)
{
    const Span span { std::uint32_t(m_text.size()), std::uint32_t(text.size()) };
    m_text.append(text);
    return span;
}

void ColorTable::add(const QString& hex, const QString& name, const QString& sortName, bool flag)
{
    Texts texts { store(hex), store(name), {}, flag };
    texts.sortName = sortName == name ? texts.name : store(sortName);
    m_rows.push_back(texts);
    // the upper-casing of the rows does not change what a hex reads as, so these stay valid
    const RGB rgb = readHex(hex, false);
    m_channels.push_back(Channels { std::int16_t(rgb.red()), std::int16_t(rgb.green()), std::int16_t(rgb.blue()) });
}

void ColorTable::buildIndexes()
{
    m_byHex.assign(slotsFor(m_rows.size()), 0);
    m_byName.assign(m_byHex.size(), 0);
    for (std::uint32_t row = 0; row < m_rows.size(); ++row) {
        insert(m_byHex, &Texts::hex, row);
        insert(m_byName, &Texts::name, row);
    }
}

size_t ColorTable::slotOf(const Index& index, Span Texts::*field, QStringView key) const
{
    const size_t mask = index.size() - 1;
    size_t slot = qHash(key) & mask;
    while (index[slot] != 0 && view(m_rows[index[slot] - 1].*field) != key)
        slot = (slot + 1) & mask;
    return slot;
}

void ColorTable::insert(Index& index, Span Texts::*field, std::uint32_t row)
{
    // a later row with the same key takes the slot
    index[slotOf(index, field, view(m_rows[row].*field))] = row + 1;
}

qsizetype ColorTable::find(const Index& index, Span Texts::*field, QStringView key) const
{
    return qsizetype(index[slotOf(index, field, key)]) - 1;
}

qsizetype ColorTable::indexOfHex(QStringView key) const
{
    return find(m_byHex, &Texts::hex, key);
}

qsizetype ColorTable::indexOfName(QStringView key) const
{
    return find(m_byName, &Texts::name, key);
}

QString ColorTable::hexAt(qsizetype row) const
{
    // a table of given rows reads them: they are shared with whoever made them
    if (m_rowsGiven)
        return m_colors.at(row)->hex;
    const QString hex = hexKeyAt(row);
    return m_upperCaseRows ? hex.toUpper() : hex;
}

const ColorEntries& ColorTable::colors() const
{
    if (m_rowsGiven)
        return m_colors;
    std::call_once(m_colorsMade, [this] {
        m_colors.reserve(qsizetype(m_rows.size()));
        for (qsizetype row = 0; row < size(); ++row) {
            const Texts& texts = m_rows[size_t(row)];
            m_colors.append(std::make_shared<ColorEntry>(hexAt(row), text(texts.sortName), texts.flag, nameAt(row)));
        }
    });
    return m_colors;
}

const QHash<QString, QString>& ColorTable::hex2name() const
{
    std::call_once(m_mapsMade, [this] {
        const ColorEntries& rows = colors();
        m_hex2name.reserve(size());
        m_name2hex.reserve(size());
        m_hex2entry.reserve(size());
        for (qsizetype row = 0; row < size(); ++row) {
            const QString hex = hexKeyAt(row);
            const QString name = nameAt(row);
            m_hex2name.insert(hex, name);
            m_name2hex.insert(name, hex);
            m_hex2entry.insert(hex, rows[row]);
        }
    });
    return m_hex2name;
}

const QHash<QString, QString>& ColorTable::name2hex() const
{
    (void)hex2name();
    return m_name2hex;
}

const QHash<QString, std::shared_ptr<ColorEntry>>& ColorTable::hex2entry() const
{
    (void)hex2name();
    return m_hex2entry;
}

int ColorTable::pickerLineCount() const
{
    return m_uiCellsPerRow > 0 ? int((size() + m_uiCellsPerRow - 1) / m_uiCellsPerRow) : 0;
}

int ColorTable::pickerLinesPerColumn() const
{
    const int lines = pickerLineCount();
    return m_uiColumns > 0 ? (lines + m_uiColumns - 1) / m_uiColumns : lines;
}
