/*
 * Assembles a fresh provider set for the Torvin edition; ZVCustomerEditionScaffold::initProviders
 * calls it, sets the DNA exclusion and the tab folders from the edition's own data, and imports
 * the result into the registered set.
 */
#include "customer/torvin/torvin_providers.h"

#include "customer/customer_rules.h"
#include "customer/torvin/torvin_formula_provider.h"
#include "customer/torvin/torvin_metadata_provider.h"

std::unique_ptr<MelvaneProviders> makeTorvinProviders()
{
    auto providers = std::make_unique<MelvaneProviders>();
    providers->dnaExcludeSelectableFieldsProvider = CustomerRules::dnaExcludeSelectableFieldsProvider(
        { QStringLiteral("c_"), QStringLiteral("media_"), QStringLiteral("trunk") });
    providers->foldersForFilesWithTabsProvider = [] { return CustomerRules::foldersForFilesWithTabs(); };
    providers->formulaProvider = std::make_shared<TorvinFormulaProvider>();
    providers->metadataProvider = std::make_shared<TorvinMetadataProvider>();
    return providers;
}
