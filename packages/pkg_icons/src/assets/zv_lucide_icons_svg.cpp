/*
 * Finds a line drawing by name through a hash built on the first call; an unknown name gives null.
 */
#include "pkg_icons/assets/zv_lucide_icons_svg.h"

#include <QHash>

const ZVLucideIconsSvg* ZVLucideIconsSvg::byName(const QString& name)
{
    static const QHash<QString, const ZVLucideIconsSvg*> index = [] {
        QHash<QString, const ZVLucideIconsSvg*> map;
        // The hash stores addresses of the listed drawings, so the list must outlive it.
        for (const ZVLucideIconsSvg& drawing : all())
            map.insert(drawing.name, &drawing);
        return map;
    }();
    return index.value(name, nullptr);
}
