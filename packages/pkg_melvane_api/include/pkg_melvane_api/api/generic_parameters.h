#pragma once

#include "pkg_melvane_api/api/parameters.h"

// The untyped parameters of the generic sub-API.
class GenericParameters : public Parameters
{
    MELVANE_PARAMETERS(GenericParameters)
    [[nodiscard]] static GenericParameters fromJson(const JsonObjectV2& map);
};
