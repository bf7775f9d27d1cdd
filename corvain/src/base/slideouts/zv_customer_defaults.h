#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QString>

// The working set a new customer is given: its metadata definitions and user groups, each as the record to
// create (without "customer", which the caller adds), and which definitions the customer record lists itself.
namespace ZVCustomerDefaults {

[[nodiscard]] QList<JsonObjectV2> metadataDefinitions();
[[nodiscard]] QList<JsonObjectV2> userGroups();
// The definitions a customer record lists as its own fields.
[[nodiscard]] bool isCustomerField(const QString& definitionName);

} // namespace ZVCustomerDefaults
