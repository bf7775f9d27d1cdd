#pragma once

#include "pkg_colors/enums/colorspace.h"
#include "pkg_colors/vo/color_entry.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <vector>

// A named list of color rows with lookup maps by hex and by name. The maps are built once, from the rows in list
// order; where two rows share a key the later one wins. Keys are the texts exactly as the rows held them then.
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

    ColorTable(ColorEntries colors, QString name, int uiCellsPerRow, int uiColumns, Colorspace value);

    [[nodiscard]] const QString& name() const { return m_name; }
    [[nodiscard]] Colorspace value() const { return m_value; }
    // swatches per line of the color chooser
    [[nodiscard]] int uiCellsPerRow() const { return m_uiCellsPerRow; }
    // the most blocks of lines the chooser sets side by side
    [[nodiscard]] int uiColumns() const { return m_uiColumns; }
    [[nodiscard]] const ColorEntries& colors() const { return m_colors; }
    [[nodiscard]] const QHash<QString, QString>& hex2name() const { return m_hex2name; }
    [[nodiscard]] const QHash<QString, QString>& name2hex() const { return m_name2hex; }
    [[nodiscard]] const QHash<QString, std::shared_ptr<ColorEntry>>& hex2entry() const { return m_hex2entry; }
    [[nodiscard]] const std::vector<Channels>& channels() const { return m_channels; }

    // The chooser's layout: lines of uiCellsPerRow swatches (the last may be shorter), spread over blocks of
    // pickerLinesPerColumn() lines each (the last block takes what is left).
    [[nodiscard]] int pickerLineCount() const;
    [[nodiscard]] int pickerLinesPerColumn() const;

private:
    QString m_name;
    Colorspace m_value;
    int m_uiCellsPerRow;
    int m_uiColumns;
    ColorEntries m_colors;
    QHash<QString, QString> m_hex2name;
    QHash<QString, QString> m_name2hex;
    QHash<QString, std::shared_ptr<ColorEntry>> m_hex2entry;
    std::vector<Channels> m_channels;
};
