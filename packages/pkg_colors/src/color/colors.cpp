/*
 * Answers color lookups by name, by hex and by nearness, and builds the two CMYK tables from one
 * shared data file. A name or hex lookup asks each registry table's index for a row position,
 * stops at the first hit and reads the answer from that row. Nearest matching instead scans the
 * channels of the one table it is given. Tables and registry are function-local statics, so
 * whichever call comes first builds them and later callers share the same objects.
 */
#include "pkg_colors/color/colors.h"

#include "pkg_colors/models/color_conversions.h"
#include "table_data.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

double weightedDistance(int dr, int dg, int db)
{
    return 0.5 * double(dr * dr) + 0.2 * double(dg * dg) + 0.1 * double(db * db);
}

// page-row, coated hex, uncoated hex; pages of 16 rows
TableRows cmykRows(Paper paper)
{
    const bool coated = paper == Paper::Coated;
    const QString suffix = coated ? QStringLiteral(" C") : QStringLiteral(" U");
    TableRows rows;
    rows.reserve(2864);
    forEachTableLine("cmyk_guide.tsv", [&](const QList<QByteArrayView>& fields) {
        if (fields.size() < 3)
            return;
        const QByteArrayView pageRow = fields[0];
        const qsizetype dash = pageRow.indexOf('-');
        // Exactly one dash is accepted: a text with none, or one like "1-2-3", adds no row.
        if (dash < 0 || pageRow.indexOf('-', dash + 1) >= 0)
            return;
        const int page = pageRow.first(dash).toInt();
        const int row = pageRow.sliced(dash + 1).toInt();
        const QString name = QStringLiteral("P %1-%2").arg(page).arg(row) + suffix;
        // Zero padding makes text order follow the numbers: "P 002-10 C" sorts before "P 010-01
        // C", while the bare names would put "P 10-1 C" before "P 2-10 C".
        const QString sortName
            = QStringLiteral("P %1-%2").arg(page, 3, 10, QLatin1Char('0')).arg(row, 2, 10, QLatin1Char('0')) + suffix;
        rows.append({ QString::fromLatin1(coated ? fields[1] : fields[2]), sortName, false, name });
    });
    return sortedBySortName(std::move(rows));
}

} // namespace

const ColorTable& p_cmyk_coated()
{
    static const ColorTable table(
        cmykRows(Paper::Coated), QStringLiteral("CMYK_Coated"), 6, 10, Colorspace::CMYK_Coated, true);
    return table;
}

const ColorTable& p_cmyk_uncoated()
{
    static const ColorTable table(
        cmykRows(Paper::Uncoated), QStringLiteral("CMYK_Uncoated"), 6, 10, Colorspace::CMYK_Uncoated, true);
    return table;
}

const QList<const ColorTable*>& aCOLORS()
{
    // Filling the list builds all six tables, so without colorsInit the first lookup pays for
    // them; a second thread arriving meanwhile waits here.
    static const QList<const ColorTable*> tables { &p_named(), &p_guide_coated(), &p_guide_uncoated(), &p_cmyk_coated(),
        &p_cmyk_uncoated(), &p_ral() };
    return tables;
}

const ColorTable* name2table(const QString& name)
{
    for (const ColorTable* table : aCOLORS()) {
        if (table->indexOfName(name) >= 0)
            return table;
    }
    return nullptr;
}

QString name2hex(const QString& name)
{
    for (const ColorTable* table : aCOLORS()) {
        // This is the key text as the table was given it, not the upper-cased hex that hexAt and
        // the row objects hold.
        if (const qsizetype row = table->indexOfName(name); row >= 0)
            return table->hexKeyAt(row);
    }
    return {};
}

const ColorTable* hex2table(const QString& hex)
{
    const QString key = shortHex(hex);
    for (const ColorTable* table : aCOLORS()) {
        if (table->indexOfHex(key) >= 0)
            return table;
    }
    return nullptr;
}

QString hex2name(const QString& hex)
{
    const QString key = shortHex(hex);
    for (const ColorTable* table : aCOLORS()) {
        if (const qsizetype row = table->indexOfHex(key); row >= 0)
            return table->nameAt(row);
    }
    return {};
}

std::shared_ptr<const ColorEntry> hex2entry(const QString& hex)
{
    const QString key = shortHex(hex);
    for (const ColorTable* table : aCOLORS()) {
        // The index position is also the position in colors(), whose first call makes the table's
        // row objects.
        if (const qsizetype row = table->indexOfHex(key); row >= 0)
            return table->colors().at(row);
    }
    return std::make_shared<const ColorEntry>(hex, hex, false, hex);
}

const ColorTable* colorspace2table(const QString& name)
{
    for (const ColorTable* table : aCOLORS()) {
        if (table->name() == name)
            return table;
    }
    return nullptr;
}

double colorDistanceRgb(const RGB& a, const RGB& b)
{
    return weightedDistance(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

QStringList findNearestV3(const ColorTable& table, const RGB& color, int count)
{
    const auto& channels = table.channels();
    // With no rows the scan would leave best at its maximum, and its low half would read as
    // position -1.
    if (channels.empty() || count < 1)
        return {};
    // Only the nearest row's position matters, so one scan for the least distance does. The scan weighs the
    // squared differences 5 : 2 : 1, ten times colorDistanceRgb in exact integers, so equally near rows tie
    // exactly; the key puts the row's position below the distance, so of equally near rows the first wins.
    const int red = color.red();
    const int green = color.green();
    const int blue = color.blue();
    std::int64_t best = std::numeric_limits<std::int64_t>::max();
    for (size_t i = 0; i < channels.size(); ++i) {
        const int dr = channels[i].red - red;
        const int dg = channels[i].green - green;
        const int db = channels[i].blue - blue;
        // The largest weighted sum, 8 * 255², is 520200, so it fits an int and still fits 64 bits
        // after the shift.
        const std::int64_t key = (std::int64_t(5 * dr * dr + 2 * dg * dg + db * db) << 32) | std::int64_t(i);
        best = std::min(best, key);
    }
    const int nearest = int(best & 0xffffffff);
    // Count 1 needs its own answer: count / 2 is 0, so the run below would stop just before the
    // nearest row.
    if (count == 1)
        return { table.hexAt(nearest) };
    const int size = int(table.size());
    // The end is exclusive: nearest 10 with count 5 gives end 12 and start 7, rows 7 to 11.
    const int end = std::min(nearest + count / 2, size);
    int start = end - count;
    int stop = end;
    // Too close to the top, the run slides down to keep its length: nearest 1 with count 5 gives
    // rows 0 to 4. A count above the table's size returns every row.
    if (start < 0) {
        start = 0;
        stop = std::min(count, size);
    }
    QStringList result;
    result.reserve(stop - start);
    for (int i = start; i < stop; ++i)
        result.append(table.hexAt(i));
    return result;
}

QStringList findNearest(const ColorTable& table, const RGB& color, int count)
{
    return findNearestV3(table, color, count);
}

void colorsInit()
{
    // Each table upper-cases its rows as it is made; making them all is the whole pass.
    (void)aCOLORS();
}
