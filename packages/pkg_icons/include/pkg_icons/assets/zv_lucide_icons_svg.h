#pragma once

#include <QList>
#include <QString>

// One line drawing: its name in the Lucide set and the complete SVG document (24 x 24, no fill, black strokes 2
// wide with round caps and joins).
struct ZVLucideIconsSvg
{
    QString name;
    QString svg;

    // The drawing of that name, or null.
    [[nodiscard]] static const ZVLucideIconsSvg* byName(const QString& name);
    [[nodiscard]] static const QList<ZVLucideIconsSvg>& all();
    // The licence under which the drawings are used.
    [[nodiscard]] static QString licence();
};
