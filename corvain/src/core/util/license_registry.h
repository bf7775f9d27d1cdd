#pragma once

#include <QList>
#include <QStringList>

// One entry of the about box's licence page: the packages it covers and its paragraphs.
struct LicenseEntry
{
    QStringList packages;
    QStringList paragraphs;

    bool operator==(const LicenseEntry&) const = default;
};

// The licences the about box lists, in the order they were added.
class LicenseRegistry
{
public:
    static void addLicense(LicenseEntry entry);
    [[nodiscard]] static QList<LicenseEntry> licenses();
    // For tests.
    static void reset();
};
