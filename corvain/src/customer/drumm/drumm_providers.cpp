/*
 * Assembles one set of providers for this edition from rule functions in CustomerRules and four
 * provider classes of its own; the caller owns the result.
 */
#include "customer/drumm/drumm_providers.h"

#include "customer/customer_rules.h"
#include "customer/drumm/drumm_formula_provider.h"
#include "customer/drumm/drumm_metadata_provider.h"
#include "customer/drumm/drumm_validation_provider.h"
#include "customer/drumm/drumm_visibility_provider.h"

std::unique_ptr<MelvaneProviders> makeDrummProviders()
{
    // Each call builds new objects, so two sets do not share a provider made here.
    auto providers = std::make_unique<MelvaneProviders>();
    providers->dnaExcludeSelectableFieldsProvider = CustomerRules::dnaExcludeSelectableFieldsProvider(
        { QStringLiteral("au_"), QStringLiteral("da_"), QStringLiteral("dp_"), QStringLiteral("in_") });
    providers->foldersForFilesWithTabsProvider = [] { return CustomerRules::foldersForFilesWithTabs(); };
    providers->formulaProvider = std::make_shared<DrummFormulaProvider>();
    providers->metadataProvider = std::make_shared<DrummMetadataProvider>();
    providers->validationProvider = std::make_shared<DrummValidationProvider>();
    providers->visibilityProvider = std::make_shared<DrummVisibilityProvider>();
    return providers;
}
