/*
 * Forwards the conversions between UserGroup and text to one constant table, whose texts follow
 * the enumerator order, so a new group needs the same place in both.
 */
#include "core/enums/user_group.h"

#include "core/enums/enum_names.h"

namespace {
constexpr EnumNames<UserGroup, 8> s_names { "UserGroup",
    { "admin", "beeldbank", "dev", "dna", "dnaviewer", "manager", "shop", "tester" } };
}

QString userGroupName(UserGroup value)
{
    return s_names.name(value);
}

QString toString(UserGroup value)
{
    return s_names.toString(value);
}

std::optional<UserGroup> userGroupFromName(const QString& name, Qt::CaseSensitivity cs)
{
    return s_names.fromName(name, cs);
}
