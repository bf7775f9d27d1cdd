#pragma once

#include "core/vo/database_object.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>

class FormulaProvider;
class ZVMetadataContainerState;

// The answers of a form's formulas that the server gives after the form took the formula's values over, such as the
// file-name check: each is shown in the form while it still holds the record and the name the answer is about.
class ZVLateFormulaResults
{
public:
    // The form's container now, and its record with the values the user typed in it.
    ZVLateFormulaResults(
        std::function<ZVMetadataContainerState*()> container, std::function<DatabaseObject()> formRecord);
    ~ZVLateFormulaResults();
    Q_DISABLE_COPY_MOVE(ZVLateFormulaResults)

private:
    void take(const DatabaseObject& answered, const QString& field) const;

    std::function<ZVMetadataContainerState*()> m_container;
    std::function<DatabaseObject()> m_formRecord;
    std::weak_ptr<FormulaProvider> m_formulas;
    quint64 m_listener = 0;
};
