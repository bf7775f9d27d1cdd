#pragma once

#include <QString>

// One line of a block of the shop folder drawer.
struct ZVShopFolderItem
{
    int level = 0;
    bool clickable = false;
    QString recordId;
    QString name;

    // The four values joined by single blanks ("1 true #30:5 Posters").
    [[nodiscard]] QString toString() const
    {
        return QString::number(level) + QLatin1Char(' ') + (clickable ? QStringLiteral("true") : QStringLiteral("false"))
            + QLatin1Char(' ') + recordId + QLatin1Char(' ') + name;
    }

    bool operator==(const ZVShopFolderItem&) const = default;
};
