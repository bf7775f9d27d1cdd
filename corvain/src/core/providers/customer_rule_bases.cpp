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

void FormulaProvider::notifyLateResult(const DatabaseObject& record, const QString& field) const
{
    for (const LateResultListener& listener : m_lateResultListeners)
        listener(record, field);
}

std::optional<DatabaseObject> MetadataProvider::appendMetadataDefinitions(DatabaseObject, const QString&)
{
    return std::nullopt;
}

QFuture<std::optional<DatabaseObject>> ValidationProvider::doValidate(DatabaseObject)
{
    return QtFuture::makeReadyFuture(std::optional<DatabaseObject>());
}

bool VisibilityProvider::doCalculateVisibility(const QString& fieldName, const DatabaseObject& record, const QString&)
{
    if (fieldName != QLatin1String("active") && fieldName != QLatin1String("regio"))
        return false;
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
