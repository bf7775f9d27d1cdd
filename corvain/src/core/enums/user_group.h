#pragma once

#include <QString>

#include <optional>

// The built-in user groups; a value's name is what access checks compare with.
enum class UserGroup
{
    admin,
    beeldbank,
    dev,
    dna,
    dnaviewer,
    manager,
    shop,
    tester,
};

[[nodiscard]] QString userGroupName(UserGroup value);
// "UserGroup." followed by the name.
[[nodiscard]] QString toString(UserGroup value);
[[nodiscard]] std::optional<UserGroup> userGroupFromName(
    const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
