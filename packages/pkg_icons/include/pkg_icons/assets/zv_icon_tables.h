#pragma once

#include "pkg_icons/enums/zv_icons.h"

#include <QHash>
#include <QString>

// A glyph of an icon font: a ligature of the outlined material icon font, or a code point of the imposition icons.
struct ZVIconGlyph
{
    enum class Font
    {
        MaterialOutlined,
        Imposition,
    };

    Font font = Font::MaterialOutlined;
    QString ligature;
    char32_t codePoint = 0;

    [[nodiscard]] static ZVIconGlyph material(const QString& ligature)
    {
        return { Font::MaterialOutlined, ligature, 0 };
    }
    [[nodiscard]] static ZVIconGlyph imposition(char32_t codePoint)
    {
        return { Font::Imposition, QString(), codePoint };
    }
};

namespace ZVIconTables {

// Icon to the name of its line drawing; wins over the glyph table.
[[nodiscard]] const QHash<ZVIcons, QString>& svgTable();
// Icon to its font glyph, for the icons without a drawing.
[[nodiscard]] const QHash<ZVIcons, ZVIconGlyph>& glyphTable();

} // namespace ZVIconTables
