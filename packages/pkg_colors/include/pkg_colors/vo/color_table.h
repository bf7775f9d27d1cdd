#pragma once

#include "pkg_colors/enums/colorspace.h"
#include "pkg_colors/vo/color_entry.h"

#include <QAnyStringView>
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <mutex>
#include <vector>

// A named list of color rows with lookup maps by hex and by name. The maps are built once, from the rows in list
// order; where two rows share a key the later one wins. Keys are the texts exactly as the rows held them then.
// The table keeps its texts in one block with two small hash indexes over it; the row objects and the QHash maps
// are made the first time a caller asks for them, so a table nobody shows costs a few bytes a row.
class ColorTable
{
public:
    // The channels of one row, as its hex reads, kept for nearest-color matching.
    struct Channels
    {
        std::int16_t red;
        std::int16_t green;
        std::int16_t blue;
    };

    // The texts of one row, for a table built from them.
    struct Row
    {
        QString hex;
        QString sortName;
        bool flag = false;
        QString name;
    };

    // The table holds the given row objects.
    ColorTable(ColorEntries colors, QString name, int uiCellsPerRow, int uiColumns, Colorspace value);
    // The table makes its row objects when they are first asked for; with upperCaseRows their hex is upper-cased
    // (the keys keep the texts as given).
    ColorTable(
        const QList<Row>& rows, QString name, int uiCellsPerRow, int uiColumns, Colorspace value, bool upperCaseRows);
    ColorTable(const ColorTable&) = delete;
    ColorTable& operator=(const ColorTable&) = delete;

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] Colorspace value() const { return m_value; }
    // swatches per line of the color chooser
    [[nodiscard]] int uiCellsPerRow() const { return m_uiCellsPerRow; }
    // the most blocks of lines the chooser sets side by side
    [[nodiscard]] int uiColumns() const { return m_uiColumns; }
    [[nodiscard]] qsizetype size() const { return qsizetype(m_firstPiece.size()); }

    // The position of the row that the hex2name (name2hex) map answers for the key; -1 when none.
    [[nodiscard]] qsizetype indexOfHex(QStringView key) const;
    [[nodiscard]] qsizetype indexOfName(QStringView key) const;
    // The key texts of a row, as the maps hold them.
    [[nodiscard]] QString hexKeyAt(qsizetype row) const { return text(row, Piece::hex); }
    [[nodiscard]] QString nameAt(qsizetype row) const { return text(row, Piece::name); }
    // The row's hex as the row holds it.
    [[nodiscard]] QString hexAt(qsizetype row) const;

    [[nodiscard]] const ColorEntries& colors() const;
    [[nodiscard]] const QHash<QString, QString>& hex2name() const;
    [[nodiscard]] const QHash<QString, QString>& name2hex() const;
    [[nodiscard]] const QHash<QString, std::shared_ptr<ColorEntry>>& hex2entry() const;
    [[nodiscard]] const std::vector<Channels>& channels() const { return m_channels; }

    // The chooser's layout: lines of uiCellsPerRow swatches (the last may be shorter), spread over blocks of
    // pickerLinesPerColumn() lines each (the last block takes what is left).
    [[nodiscard]] int pickerLineCount() const;
    [[nodiscard]] int pickerLinesPerColumn() const;

private:
    // The texts of all rows lie end to end in one block, each row's hex, name and (where it differs from the
    // name) sort name; piece k is the text from m_starts[k] to m_starts[k + 1]. The block is Latin-1 where every
    // text fits, else UTF-16.
    enum RowBits : std::uint8_t
    {
        flagBit = 1,
        sortIsNameBit = 2,
    };
    enum class Piece
    {
        hex,
        name,
        sortName,
    };
    // Open addressing over row positions + 1; 0 marks a free slot. Slots are 16 bits wide while every row
    // position + 1 fits, as in each compiled-in table, else 32.
    class Index
    {
    public:
        void assign(size_t count, bool wide);
        [[nodiscard]] size_t size() const { return m_wide.empty() ? m_narrow.size() : m_wide.size(); }
        [[nodiscard]] std::uint32_t at(size_t slot) const { return m_wide.empty() ? m_narrow[slot] : m_wide[slot]; }
        void set(size_t slot, std::uint32_t value);

    private:
        std::vector<std::uint16_t> m_narrow;
        std::vector<std::uint32_t> m_wide;
    };

    void reserveTexts(qsizetype characters, qsizetype rows, bool latin1);
    void add(const QString& hex, const QString& name, const QString& sortName, bool flag);
    void buildIndexes();
    void store(const QString& text);
    [[nodiscard]] QAnyStringView view(qsizetype row, Piece piece) const;
    [[nodiscard]] QString text(qsizetype row, Piece piece) const { return view(row, piece).toString(); }
    // The slot that holds the key, or the free one where it would go.
    [[nodiscard]] size_t slotOf(const Index& index, Piece piece, QAnyStringView key) const;
    [[nodiscard]] qsizetype find(const Index& index, Piece piece, QStringView key) const;
    void insert(Index& index, Piece piece, std::uint32_t row);

    QString m_name;
    Colorspace m_value;
    int m_uiCellsPerRow;
    int m_uiColumns;
    bool m_upperCaseRows = false;
    bool m_rowsGiven = false;
    bool m_latin1 = true;
    QByteArray m_latin1Text;
    QString m_wideText;
    std::vector<std::uint32_t> m_starts;
    // per row: its first piece, and its RowBits
    std::vector<std::uint32_t> m_firstPiece;
    std::vector<std::uint8_t> m_bits;
    Index m_byHex;
    Index m_byName;
    std::vector<Channels> m_channels;

    mutable std::once_flag m_colorsMade;
    // given, or made on first use
    mutable ColorEntries m_colors;
    mutable std::once_flag m_mapsMade;
    mutable QHash<QString, QString> m_hex2name;
    mutable QHash<QString, QString> m_name2hex;
    mutable QHash<QString, std::shared_ptr<ColorEntry>> m_hex2entry;
};
