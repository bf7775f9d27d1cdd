#pragma once

#include "core/vo/database_object.h"

#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Formula rules of a customer: fields whose values are derived from others. The base derives nothing.
class FormulaProvider
{
public:
    virtual ~FormulaProvider() = default;
    [[nodiscard]] virtual DatabaseObject doCalculateFormulasAfterLoad(
        const DatabaseObject& record, const QString& rootFolder);
    // Absent: nothing changed.
    [[nodiscard]] virtual std::optional<DatabaseObject> doCalculateFormulasAfterFieldChange(
        const QString& fieldName, const DatabaseObject& record, const QString& rootFolder);
    [[nodiscard]] virtual QStringList triggerFormulasAfterLoadFields(const QString& rootFolder);
    // The fields whose values formulas compute; screens mark them as derived.
    [[nodiscard]] virtual QStringList formulaFields(const QString& rootFolder);
};

// Metadata rules of a customer: definitions added to a record. The base adds none.
class MetadataProvider
{
public:
    virtual ~MetadataProvider() = default;
    [[nodiscard]] virtual std::optional<QList<DatabaseObject>> appendMetadataDefinitions(
        const DatabaseObject& record, const QString& rootFolder);
};

// Validation rules of a customer. The base completes with nothing.
class ValidationProvider
{
public:
    virtual ~ValidationProvider() = default;
    [[nodiscard]] virtual QFuture<std::optional<DatabaseObject>> doValidate(const DatabaseObject& record);
};

// Which fields of a record are hidden. The base hides the logged-in user's own "active" and "regio".
class VisibilityProvider
{
public:
    virtual ~VisibilityProvider() = default;
    // True: hidden.
    [[nodiscard]] virtual bool doCalculateVisibility(
        const QString& fieldName, const DatabaseObject& record, const QString& rootFolder);
    [[nodiscard]] virtual bool isVisibilityTarget(const QString& fieldName, const QString& rootFolder);
};

// An empty slot for a customer's scripting rules.
class FabricScriptingProvider
{
public:
    virtual ~FabricScriptingProvider() = default;
};
