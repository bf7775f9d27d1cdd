#include "base/desktop/zv_build_version.h"

#include <QStringList>

#ifndef CARVELLE_BUILD_STAMP
#define CARVELLE_BUILD_STAMP "Build 2026-05-15 - 02:08:14"
#endif

QString ZVBuildVersion::buildStamp()
{
    return QStringLiteral(CARVELLE_BUILD_STAMP);
}

QString ZVBuildVersion::buildYearOf(const QString& stamp)
{
    const QStringList words = stamp.split(QLatin1Char(' '));
    if (words.size() < 2)
        return {};
    return words.at(1).section(QLatin1Char('-'), 0, 0);
}

QString ZVBuildVersion::legalNotice()
{
    return QStringLiteral("Copyright \u00A9 2014-") + buildYear() + QStringLiteral(" Morvelt. All rights reserved.");
}
