#include "core/util/license_registry.h"

namespace {

QList<LicenseEntry>& licenseEntries()
{
    static QList<LicenseEntry> added;
    return added;
}

} // namespace

void LicenseRegistry::addLicense(LicenseEntry entry)
{
    licenseEntries().append(std::move(entry));
}

QList<LicenseEntry> LicenseRegistry::licenses()
{
    return licenseEntries();
}

void LicenseRegistry::reset()
{
    licenseEntries().clear();
}
