#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QString>

// A problem found by a check on the client, in the form of the server's validation reports.
class ValidationError : public JsonObjectV2
{
public:
    ValidationError(const QString& field, const QString& message);
};

class ValidationErrors
{
public:
    void add(const ValidationError& error) { m_errors.append(error); }
    // {"objects": [errors in the order added]}, or an empty object when there are none.
    [[nodiscard]] JsonObjectV2 get() const;

private:
    QList<ValidationError> m_errors;
};
