#pragma once

#include "core/enums/enum_names.h"

// Whether an upload becomes a stored file or a temporary upload.
enum class UploadMode
{
    persistent,
    volatile_,
};

template <> struct EnumNames<UploadMode>
{
    static constexpr const char* enumName = "UploadMode";
    static constexpr std::array<const char*, 2> names { "persistent", "volatile" };
};
