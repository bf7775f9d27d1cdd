#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The maker's own icons of the imposition editor, kept under their code points; each glyph is drawn as SVG.
namespace ZVImpositionIcons {

inline const QString fontFamily = QStringLiteral("ZVImpositionIcons");

// The glyph's name, which is the icon's name; empty for a code point the set does not hold.
[[nodiscard]] QString glyphName(char32_t codePoint);
[[nodiscard]] QList<char32_t> codePoints();
// The drawing of the glyph (24 x 24, black), empty for an unknown code point.
[[nodiscard]] QByteArray svg(char32_t codePoint);

} // namespace ZVImpositionIcons
