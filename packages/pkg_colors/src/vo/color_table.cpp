/*
 * Keeps the texts of a color table in one long buffer with offsets into it, and finds rows by hex
 * or name through two hash indexes. Both constructors measure the rows, reserve the space, add the
 * rows and build the indexes last, since the indexes compare against the stored texts. The entry
 * list and the hash maps are made on first request, once even with several threads, and then kept.
 */
#include "pkg_colors/vo/color_table.h"

#include "../models/hex_reading.h"

#include <algorithm>
#include <limits>
#include <type_traits>

namespace {

bool isLatin1(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x100; });
}

// FNV-1a over the code units, alike for a text held as Latin-1 and as UTF-16.
size_t hashOf(QAnyStringView text)
{
    size_t hash = size_t(14695981039346656037ULL);
    const auto mix = [&hash](char16_t unit) { hash = (hash ^ unit) * size_t(1099511628211ULL); };
    text.visit([&mix](auto view) {
        if constexpr (std::is_same_v<decltype(view), QLatin1String>) {
            // char may be signed: without uchar a byte 0xE9 would mix as 0xFFE9 and hash unlike
            // the same letter in UTF-16.
            for (const char c : view)
                mix(char16_t(uchar(c)));
        } else if constexpr (std::is_same_v<decltype(view), QStringView>) {
            for (const QChar c : view)
                mix(c.unicode());
        } else {
            for (const QChar c : view.toString())
                mix(c.unicode());
        }
    });
    // the product carries upwards only: fold the high bits into the low ones that pick the slot
    return hash ^ (hash >> 29) ^ (hash >> 47);
}

// A power of two, so that a mask can replace the division, and at least twice the rows, so that a
// search meets a free slot. 100 rows get 256 slots, as 128 is below 200.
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
    // A first pass measures the text and looks for characters above 0xFF. A single one makes the
    // whole table use UTF-16.
    qsizetype characters = 0;
    bool latin1 = true;
    for (const auto& entry : std::as_const(m_colors)) {
        characters += entry->hex.size() + entry->name.size() + entry->sortName.size();
        latin1 = latin1 && isLatin1(entry->hex) && isLatin1(entry->name) && isLatin1(entry->sortName);
    }
    reserveTexts(characters, m_colors.size(), latin1);
    for (const auto& entry : std::as_const(m_colors))
        add(entry->hex, entry->name, entry->sortName, entry->flag);
    buildIndexes();
}

// The rows are copied into the buffer and not kept. upperCaseRows changes the hex that hexAt and
// the entries give, not the key that indexOfHex looks for.
ColorTable::ColorTable(
    const QList<Row>& rows, QString name, int uiCellsPerRow, int uiColumns, Colorspace value, bool upperCaseRows)
    : m_name(std::move(name))
    , m_value(value)
    , m_uiCellsPerRow(uiCellsPerRow)
    , m_uiColumns(uiColumns)
    , m_upperCaseRows(upperCaseRows)
{
    qsizetype characters = 0;
    bool latin1 = true;
    for (const Row& row : rows) {
        // A sort name equal to the name counts nothing, as add stores that text once.
        characters += row.hex.size() + row.name.size() + (row.sortName == row.name ? 0 : row.sortName.size());
        latin1 = latin1 && isLatin1(row.hex) && isLatin1(row.name) && isLatin1(row.sortName);
    }
    reserveTexts(characters, rows.size(), latin1);
    for (const Row& row : rows)
        add(row.hex, row.name, row.sortName, row.flag);
    buildIndexes();
}

void ColorTable::reserveTexts(qsizetype characters, qsizetype rows, bool latin1)
{
    // Must be set before the first store, which picks its buffer by it.
    m_latin1 = latin1;
    if (latin1)
        m_latin1Text.reserve(characters);
    else
        m_wideText.reserve(characters);
    // At most three pieces a row, and one more offset for the leading 0.
    m_starts.reserve(size_t(rows) * 3 + 1);
    // With this 0 in front, piece k runs from m_starts[k] to m_starts[k + 1].
    m_starts.push_back(0);
    m_firstPiece.reserve(size_t(rows));
    m_bits.reserve(size_t(rows));
    m_channels.reserve(size_t(rows));
}

void ColorTable::store(const QString& text)
{
    // The cast to char loses nothing, as this branch is taken only when the characters all lie
    // below 0x100.
    if (m_latin1) {
        for (const QChar c : text)
            m_latin1Text.append(char(c.unicode()));
    } else {
        m_wideText.append(text);
    }
    // The end of this piece is also the start of the next.
    m_starts.push_back(std::uint32_t(m_latin1 ? m_latin1Text.size() : m_wideText.size()));
}

void ColorTable::add(const QString& hex, const QString& name, const QString& sortName, bool flag)
{
    // Rows have two or three pieces, so the first one cannot be worked out from the row number. If
    // row 0 stored only hex and name, row 1 starts at piece 2.
    m_firstPiece.push_back(std::uint32_t(m_starts.size() - 1));
    store(hex);
    store(name);
    const bool sortIsName = sortName == name;
    if (!sortIsName)
        store(sortName);
    m_bits.push_back(std::uint8_t((flag ? flagBit : 0) | (sortIsName ? sortIsNameBit : 0)));
    // the upper-casing of the rows does not change what a hex reads as, so these stay valid
    const RGB rgb = readHex(hex, false);
    m_channels.push_back(Channels { std::int16_t(rgb.red()), std::int16_t(rgb.green()), std::int16_t(rgb.blue()) });
}

// The pieces of a row lie in the order hex, name, sort name. The result points into the table's
// own buffer, so it must not outlive the table.
QAnyStringView ColorTable::view(qsizetype row, Piece piece) const
{
    size_t k = m_firstPiece[size_t(row)];
    if (piece == Piece::name || (piece == Piece::sortName && (m_bits[size_t(row)] & sortIsNameBit)))
        k += 1;
    else if (piece == Piece::sortName)
        k += 2;
    const qsizetype start = m_starts[k];
    const qsizetype length = qsizetype(m_starts[k + 1]) - start;
    if (m_latin1)
        return QLatin1String(m_latin1Text.constData() + start, length);
    return QStringView(m_wideText).mid(start, length);
}

// Makes count free slots, where 0 means free. Just one of the two lists is filled, which lets set
// tell the width by m_wide being empty.
void ColorTable::Index::assign(size_t count, bool wide)
{
    m_narrow.clear();
    m_wide.clear();
    if (wide)
        m_wide.assign(count, 0);
    else
        m_narrow.assign(count, 0);
}

void ColorTable::Index::set(size_t slot, std::uint32_t value)
{
    if (m_wide.empty())
        m_narrow[slot] = std::uint16_t(value);
    else
        m_wide[slot] = value;
}

void ColorTable::buildIndexes()
{
    // Slots hold the row number plus one, so 65535 rows still fit 16 bits and 65536 do not.
    const bool wide = size() > qsizetype(std::numeric_limits<std::uint16_t>::max());
    m_byHex.assign(slotsFor(size_t(size())), wide);
    m_byName.assign(m_byHex.size(), wide);
    // Rows go in by ascending number, so of several rows with the same key the last one is found.
    for (std::uint32_t row = 0; row < std::uint32_t(size()); ++row) {
        insert(m_byHex, Piece::hex, row);
        insert(m_byName, Piece::name, row);
    }
}

// Gives the slot that holds the key, or the free slot where it would go. insert and find both use
// it, so they walk the same path.
size_t ColorTable::slotOf(const Index& index, Piece piece, QAnyStringView key) const
{
    // Works because the size is a power of two: with 256 slots the mask is 255.
    const size_t mask = index.size() - 1;
    size_t slot = hashOf(key) & mask;
    // Different keys can land on the same slot, so the texts are compared and the walk moves on,
    // past the end to slot 0. It stops because at least half the slots are free.
    while (index.at(slot) != 0 && !QAnyStringView::equal(view(index.at(slot) - 1, piece), key))
        slot = (slot + 1) & mask;
    return slot;
}

void ColorTable::insert(Index& index, Piece piece, std::uint32_t row)
{
    // a later row with the same key takes the slot
    index.set(slotOf(index, piece, view(row, piece)), row + 1);
}

qsizetype ColorTable::find(const Index& index, Piece piece, QStringView key) const
{
    // A free slot holds 0 and so gives -1, not found. The conversion to a signed type has to come
    // before the subtraction.
    return qsizetype(index.at(slotOf(index, piece, key))) - 1;
}

// The match is exact, case included, against the hex as it was added, without a leading hash being
// removed.
qsizetype ColorTable::indexOfHex(QStringView key) const
{
    return find(m_byHex, Piece::hex, key);
}

qsizetype ColorTable::indexOfName(QStringView key) const
{
    return find(m_byName, Piece::name, key);
}

QString ColorTable::hexAt(qsizetype row) const
{
    // a table of given rows reads them: they are shared with whoever made them
    if (m_rowsGiven)
        return m_colors.at(row)->hex;
    const QString hex = hexKeyAt(row);
    // The upper-casing happens on each read; the stored text stays as given.
    return m_upperCaseRows ? hex.toUpper() : hex;
}

const ColorEntries& ColorTable::colors() const
{
    if (m_rowsGiven)
        return m_colors;
    // Threads that arrive during the first call wait for it, so the list is never seen half
    // filled.
    std::call_once(m_colorsMade, [this] {
        m_colors.reserve(size());
        for (qsizetype row = 0; row < size(); ++row) {
            m_colors.append(std::make_shared<ColorEntry>(
                hexAt(row), text(row, Piece::sortName), (m_bits[size_t(row)] & flagBit) != 0, nameAt(row)));
        }
    });
    return m_colors;
}

const QHash<QString, QString>& ColorTable::hex2name() const
{
    std::call_once(m_mapsMade, [this] {
        // colors() has a once flag of its own, so calling it inside this one does not block.
        const ColorEntries& rows = colors();
        m_hex2name.reserve(size());
        m_name2hex.reserve(size());
        m_hex2entry.reserve(size());
        for (qsizetype row = 0; row < size(); ++row) {
            const QString hex = hexKeyAt(row);
            const QString name = nameAt(row);
            // insert replaces an earlier value, so the last of several rows with the same key
            // wins, as in the indexes.
            m_hex2name.insert(hex, name);
            m_name2hex.insert(name, hex);
            m_hex2entry.insert(hex, rows[row]);
        }
    });
    return m_hex2name;
}

// The three maps are filled together by hex2name(), which therefore has to run before this one is
// handed out.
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
    // Rounds up, so a part-filled line counts: 100 rows at 8 cells make 107 / 8 = 13 lines.
    // Without cells per row there are no lines.
    return m_uiCellsPerRow > 0 ? int((size() + m_uiCellsPerRow - 1) / m_uiCellsPerRow) : 0;
}

int ColorTable::pickerLinesPerColumn() const
{
    const int lines = pickerLineCount();
    // Rounds up as well: 13 lines in 3 columns make 15 / 3 = 5. Without columns the lines all stay
    // in one.
    return m_uiColumns > 0 ? (lines + m_uiColumns - 1) / m_uiColumns : lines;
}
