#pragma once

#include "core/enums/enum_names.h"

// The operation of one entry of a record's change history.
enum class JsonOperands
{
    add,
    remove,
    replace,
};

template <> struct EnumNames<JsonOperands>
{
    static constexpr const char* enumName = "JsonOperands";
    static constexpr std::array<const char*, 3> names { "add", "remove", "replace" };
};
