/*
 * Passes formula answers that arrive late on to the form that is open at that moment. The
 * constructor registers take() as a listener with the formula provider and the destructor removes
 * it. Container and record are asked for through callbacks at each answer, because either may have
 * changed since the formula was started.
 */
#include "widgets/metadata/zv_late_formula_results.h"

#include "core/providers/customer_rule_bases.h"
#include "core/providers/melvane_providers.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <utility>

ZVLateFormulaResults::ZVLateFormulaResults(
    std::function<ZVMetadataContainerState*()> container, std::function<DatabaseObject()> formRecord)
    : m_container(std::move(container))
    , m_formRecord(std::move(formRecord))
{
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    if (!providers || !providers->formulaProvider)
        return;
    // Held weakly, so that this object does not keep the provider alive; the destructor skips the
    // removal if the provider has gone first.
    m_formulas = providers->formulaProvider;
    m_listener = providers->formulaProvider->addLateResultListener(
        [this](const DatabaseObject& answered, const QString& field) { take(answered, field); });
}

ZVLateFormulaResults::~ZVLateFormulaResults()
{
    if (const std::shared_ptr<FormulaProvider> formulas = m_formulas.lock())
        formulas->removeLateResultListener(m_listener);
}

void ZVLateFormulaResults::take(const DatabaseObject& answered, const QString& field) const
{
    ZVMetadataContainerState* container = m_container();
    if (!container)
        return;
    DatabaseObject values = m_formRecord();
    const QString name = QStringLiteral("name");
    // An answer for another record, or for a name the user has since changed, is dropped; it would
    // otherwise overwrite a field with a result for old input.
    if (values.recordId() != answered.recordId() || values.getString(name) != answered.getString(name))
        return;
    values.put(field, answered[field]);
    container->doUpdateFormulaTargets(values);
}
