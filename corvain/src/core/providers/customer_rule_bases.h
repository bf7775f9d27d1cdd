#pragma once

#include "core/vo/database_object.h"

#include <QException>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// Formula rules of a customer: fields whose values are derived from others. The base derives nothing.
class FormulaProvider
{
public:
    virtual ~FormulaProvider() = default;
    [[nodiscard]] virtual DatabaseObject doCalculateFormulasAfterLoad(
        const DatabaseObject& record, const QString& rootFolder);
    // fieldName: the "name" of the changed field's definition ("--" when it has none). Absent: nothing changed.
    [[nodiscard]] virtual std::optional<DatabaseObject> doCalculateFormulasAfterFieldChange(
        const QString& fieldName, const DatabaseObject& record, const QString& rootFolder);
    [[nodiscard]] virtual QStringList triggerFormulasAfterLoadFields(const QString& rootFolder);
    // The fields whose values feed formulas; screens mark them as sources.
    [[nodiscard]] virtual QStringList formulaSourceFields(const QString& rootFolder);
    // The fields whose values formulas compute; screens show them read-only and mark them as derived.
    [[nodiscard]] virtual QStringList generatedTargetFields(const QString& rootFolder);
    // The fields whose values formulas compute but that the user may still change: screens take the computed values
    // over and leave the fields editable.
    [[nodiscard]] virtual QStringList editableComputedFields(const QString& rootFolder);

    // A formula whose value comes from the server writes it after the call returned, into the record it was given;
    // a caller that handed a copy takes the value over from here. Runs on the GUI thread.
    using LateResultListener = std::function<void(const DatabaseObject& record, const QString& field)>;
    // The number returned takes the listener off again.
    quint64 addLateResultListener(LateResultListener listener);
    void removeLateResultListener(quint64 id);

protected:
    void notifyLateResult(const DatabaseObject& record, const QString& field) const;

private:
    std::vector<std::pair<quint64, LateResultListener>> m_lateResultListeners;
    quint64 m_lastListener = 0;
};

// Metadata rules of a customer: definitions added to a record. The base adds none.
class MetadataProvider
{
public:
    virtual ~MetadataProvider() = default;
    // The record, changed, or absent when nothing changed.
    [[nodiscard]] virtual std::optional<DatabaseObject> appendMetadataDefinitions(
        DatabaseObject record, const QString& rootFolder);
};

// A validation that could not be done; record is the value the caller receives in place of the validated record.
class ValidationFailure : public QException
{
public:
    ValidationFailure(DatabaseObject record, QString message)
        : m_record(std::move(record))
        , m_message(std::move(message))
    { }
    [[nodiscard]] const DatabaseObject& record() const { return m_record; }
    [[nodiscard]] const QString& message() const { return m_message; }
    void raise() const override { throw *this; }
    [[nodiscard]] ValidationFailure* clone() const override { return new ValidationFailure(*this); }
    [[nodiscard]] const char* what() const noexcept override { return "ValidationFailure"; }

private:
    DatabaseObject m_record;
    QString m_message;
};

// Validation rules of a customer. The base completes with nothing.
class ValidationProvider
{
public:
    virtual ~ValidationProvider() = default;
    // The record with what the validation changed, or nothing when it changed nothing; fails with ValidationFailure.
    [[nodiscard]] virtual QFuture<std::optional<DatabaseObject>> doValidate(DatabaseObject record);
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
    // Whether a change of the field can change what is hidden; forms evaluate every field again after one.
    [[nodiscard]] virtual bool isVisibilitySource(const QString& fieldName, const QString& rootFolder);
};

// An empty slot for a customer's scripting rules.
class FabricScriptingProvider
{
public:
    virtual ~FabricScriptingProvider() = default;
};
