/*
 * Forwards the conversions between JsonOperands and text to one constant table; the lookup by name
 * returns an optional, with no fallback operation.
 */
#include "core/enums/json_operands.h"

#include "core/enums/enum_names.h"

namespace {
constexpr EnumNames<JsonOperands, 3> s_names { "JsonOperands", { "add", "remove", "replace" } };
}

QString jsonOperandsName(JsonOperands value)
{
    return s_names.name(value);
}

QString toString(JsonOperands value)
{
    return s_names.toString(value);
}

std::optional<JsonOperands> jsonOperandsFromName(const QString& name, Qt::CaseSensitivity cs)
{
    return s_names.fromName(name, cs);
}
