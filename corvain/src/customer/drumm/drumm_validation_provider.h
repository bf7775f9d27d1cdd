#pragma once

#include "core/providers/customer_rule_bases.h"

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcDrummValidationProvider)

// Validates Drumm records against the customer's rules on the server and takes over the report and the three flags
// the server sets. Records of the file group "dna" are not validated.
class DrummValidationProvider : public ValidationProvider
{
public:
    [[nodiscard]] QFuture<std::optional<DatabaseObject>> doValidate(DatabaseObject record) override;
};
