/*
 * Supplies the names of the DNA folder and its fields and uses the region field to bind users and
 * filter records. Each name comes from a provider function where the application has set one, and
 * from a built-in text otherwise. Both region functions ask regionField(), so they follow the same
 * provider.
 */
#include "core/metadata/dna_fields.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/users_store.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <functional>

namespace DnaFields {

namespace {

// Takes a pointer to one of the std::function members of MelvaneProviders, so one lookup serves
// all names. Nothing is cached: the provider runs on each call, and its answer is used even when
// it is empty.
QString provided(std::function<QString()> MelvaneProviders::*provider, const char* builtIn)
{
    // Tests the function before the call, since calling an empty std::function throws.
    if (auto* providers = ServiceRegistry::find<MelvaneProviders>(); providers && (providers->*provider))
        return (providers->*provider)();
    return QString::fromLatin1(builtIn);
}

} // namespace

QString folderName()
{
    return provided(&MelvaneProviders::folderProviderDna, "DNA");
}

QString regionField()
{
    return provided(&MelvaneProviders::dnaRegioMetadataDefinitionProvider, "regio");
}

QString branchNameField()
{
    return provided(&MelvaneProviders::dnaFiliaalnaamMetadataDefinitionProvider, "filiaalnaam");
}

QString addressField()
{
    return provided(&MelvaneProviders::dnaNawAdresMetadataDefinitionProvider, "dna_n_a_w_adres");
}

QString normalizedRegion(const QString& value)
{
    // The match is exact, so "N_V_T" or "-- " would come back as an ordinary region.
    if (value == QLatin1String("--") || value == QLatin1String("n_v_t"))
        return QString();
    return value;
}

std::optional<QString> fixedRegionOfUser(const MetadataDefinitionsStore* definitions)
{
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    if (!user || user->isImpersonating() || !definitions)
        return std::nullopt;
    const std::optional<DatabaseObject> definition = definitions->fetchByName(regionField());
    if (!definition)
        return std::nullopt;
    const auto* users = ServiceRegistry::find<UsersStore>();
    const std::optional<DatabaseObject> own = users ? users->fetch(user->userId()) : std::nullopt;
    // A user without this definition has no fixed region, so the field is read only after this
    // check.
    if (!own || !own->metadataDefinitions().contains(definition->recordId()))
        return std::nullopt;
    // Normalizing first makes "--" empty, so the next check turns it into no region.
    const QString region = normalizedRegion((*own)[definition->name()].toText());
    if (region.isEmpty())
        return std::nullopt;
    return region;
}

QList<DatabaseObject> inRegion(const QList<DatabaseObject>& records, const QString& region)
{
    // Read once before the loop, so all records are compared under the same field name.
    const QString field = regionField();
    QList<DatabaseObject> kept;
    for (const DatabaseObject& record : records) {
        if (record[field].toText() == region)
            kept << record;
    }
    return kept;
}

} // namespace DnaFields
