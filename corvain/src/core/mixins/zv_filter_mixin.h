#pragma once

#include "core/vo/database_object.h"

#include <QList>

class ZVUserModel;

// Hides inactive records and records that the current user's groups may not see.
class ZVFilterMixin
{
public:
    [[nodiscard]] static QList<DatabaseObject> filterInactive(const QList<DatabaseObject>& records, bool showInactive);
    // Records without user groups always pass; the others ask the user model (the registered one when none given).
    [[nodiscard]] static QList<DatabaseObject> filterIsValidForUserGroups(
        const QList<DatabaseObject>& records, const ZVUserModel* user = nullptr);
    // The same for one record and the user model given; without one, only a record without user groups passes.
    [[nodiscard]] static bool isValidForUserGroups(const DatabaseObject& record, const ZVUserModel* user);
};
