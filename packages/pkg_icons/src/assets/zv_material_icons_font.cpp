/*
 * Registers the embedded icon font on the first call and then hands out its family name, by which
 * glyph drawing selects it.
 */
#include "pkg_icons/assets/zv_material_icons_font.h"

#include <QFontDatabase>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMaterialIconsFont, "ZVMaterialIconsFont")

namespace ZVMaterialIconsFont {

extern const unsigned char kFontData[];
extern const unsigned long kFontSize;

QString family()
{
    static const QString registered = [] {
        // fromRawData wraps the array without copying it; the array has static lifetime, so the
        // font can go on reading it.
        const int id = QFontDatabase::addApplicationFontFromData(
            QByteArray::fromRawData(reinterpret_cast<const char*>(kFontData), qsizetype(kFontSize)));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        // A failed registration has no families. The empty name is kept as well, so registration
        // is not tried again.
        if (families.isEmpty()) {
            qCWarning(lcMaterialIconsFont) << "The outlined icon font could not be registered";
            return QString();
        }
        return families.first();
    }();
    return registered;
}

} // namespace ZVMaterialIconsFont
