#pragma once

#include "core/enums/enum_names.h"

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

template <> struct EnumNames<UserGroup>
{
    static constexpr const char* enumName = "UserGroup";
    static constexpr std::array<const char*, 8> names { "admin", "beeldbank", "dev", "dna", "dnaviewer", "manager",
        "shop", "tester" };
};
