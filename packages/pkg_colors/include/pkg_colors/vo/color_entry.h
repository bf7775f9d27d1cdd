#pragma once

#include <QList>
#include <QString>

#include <memory>

// One row of a color table. Rows have no value equality: a row is known by its object, which the table shares.
struct ColorEntry
{
    ColorEntry(QString hex, QString sortName, bool flag, QString name)
        : hex(std::move(hex))
        , name(std::move(name))
        , sortName(std::move(sortName))
        , flag(flag)
    { }

    QString hex;
    QString name;
    QString sortName;
    // the row's spot color in PDF output is named "PANTONE " + name
    bool flag = false;
};

using ColorEntries = QList<std::shared_ptr<ColorEntry>>;
