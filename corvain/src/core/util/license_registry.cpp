#include "core/util/license_registry.h"

namespace {

QList<LicenseEntry>& entries()
{
    static QList<LicenseEntry> added;
    return added;
}

} // namespace

void LicenseRegistry::addLicense(LicenseEntry entry)
{
    entries().append(std::move(entry));
}

QList<LicenseEntry> LicenseRegistry::licenses()
{
    return entries();
}

void LicenseRegistry::reset()
{
    entries().clear();
}
