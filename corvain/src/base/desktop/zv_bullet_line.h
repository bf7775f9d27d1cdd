#pragma once

#include <QString>
#include <QStringList>

// The one-line texts of the desktop's header and footer: "•••", then the items with " • " between them, then
// "•••", each gap an em space.
[[nodiscard]] inline QString zvBulletLine(const QStringList& items)
{
    const QChar emSpace(0x2003);
    const QString bullet = QStringLiteral("\u2022");
    const QString ends = bullet + bullet + bullet;
    return ends + emSpace + items.join(QString(emSpace) + bullet + emSpace) + emSpace + ends;
}
