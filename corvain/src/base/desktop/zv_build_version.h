#pragma once

#include <QString>

// The build constants that the footer's build line and the about box show.
class ZVBuildVersion
{
public:
    // "Build <yyyy-MM-dd> - <HH:mm:ss>", fixed when the build is configured.
    [[nodiscard]] static QString buildStamp();
    [[nodiscard]] static QString buildYear() { return buildYearOf(buildStamp()); }
    // The second blank-separated word of the stamp up to its first "-"; "" for a stamp of fewer words.
    [[nodiscard]] static QString buildYearOf(const QString& stamp);
    // The maker's legal notice for the years 2014 to the build year.
    [[nodiscard]] static QString legalNotice();
};
