/*
 * Builds call parameters from a JSON map by adding its entries to a new object.
 */
#include "pkg_melvane_api/api/generic_parameters.h"

GenericParameters GenericParameters::fromJson(const JsonObjectV2& map)
{
    JsonObjectV2 json;
    json.addAll(map);
    return GenericParameters(json);
}
