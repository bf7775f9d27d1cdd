/*
 * Supplies the neutral answers a customer edition starts from: records pass through unchanged,
 * field lists are empty, and validation completes at once. Two parts do real work: FormulaProvider
 * keeps the listeners for values that arrive late, and VisibilityProvider hides two fields of the
 * logged-in user's own record. The rootFolder arguments play no part in these answers.
 */
#include "core/providers/customer_rule_bases.h"

#include "core/models/zv_user_model.h"

#include "pkg_core_vantle/utils/service_registry.h"

DatabaseObject FormulaProvider::doCalculateFormulasAfterLoad(const DatabaseObject& record, const QString&)
{
    return record;
}

std::optional<DatabaseObject> FormulaProvider::doCalculateFormulasAfterFieldChange(
    const QString&, const DatabaseObject&, const QString&)
{
    return std::nullopt;
}

QStringList FormulaProvider::triggerFormulasAfterLoadFields(const QString&)
{
    return {};
}

QStringList FormulaProvider::formulaSourceFields(const QString&)
{
    return {};
}

QStringList FormulaProvider::generatedTargetFields(const QString&)
{
    return {};
}

QStringList FormulaProvider::editableComputedFields(const QString&)
{
    return {};
}

quint64 FormulaProvider::addLateResultListener(LateResultListener listener)
{
    // Counted up before use, so the first number is 1 and 0 never names a listener. Numbers are
    // not reused after a removal.
    m_lateResultListeners.emplace_back(++m_lastListener, std::move(listener));
    return m_lastListener;
}

void FormulaProvider::removeLateResultListener(quint64 id)
{
    std::erase_if(m_lateResultListeners, [id](const auto& entry) { return entry.first == id; });
}

// The round runs over a copy: a listener removed during it is still called this time, and one
// added during it waits for the next.
void FormulaProvider::notifyLateResult(const DatabaseObject& record, const QString& field) const
{
    // A listener may take itself off while it is told.
    const auto listeners = m_lateResultListeners;
    for (const auto& entry : listeners)
        entry.second(record, field);
}

std::optional<DatabaseObject> MetadataProvider::appendMetadataDefinitions(DatabaseObject, const QString&)
{
    return std::nullopt;
}

QFuture<std::optional<DatabaseObject>> ValidationProvider::doValidate(DatabaseObject)
{
    // The future is already finished, so a caller waiting on it does not block.
    return QtFuture::makeReadyFuture(std::optional<DatabaseObject>());
}

bool VisibilityProvider::doCalculateVisibility(const QString& fieldName, const DatabaseObject& record, const QString&)
{
    if (fieldName != QLatin1String("active") && fieldName != QLatin1String("regio"))
        return false;
    // With no user model registered nothing is hidden.
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    // Users may not change their own active flag and region.
    return user && record.isKlass(QStringLiteral("User")) && record.recordId() == user->userId();
}

bool VisibilityProvider::isVisibilityTarget(const QString&, const QString&)
{
    return false;
}

bool VisibilityProvider::isVisibilitySource(const QString&, const QString&)
{
    return false;
}
