#pragma once

#include <QString>

#include <optional>

// The operation of one entry of a record's change history.
enum class JsonOperands
{
    add,
    remove,
    replace,
};

[[nodiscard]] QString jsonOperandsName(JsonOperands value);
// "JsonOperands." followed by the name.
[[nodiscard]] QString toString(JsonOperands value);
[[nodiscard]] std::optional<JsonOperands> jsonOperandsFromName(
    const QString& name, Qt::CaseSensitivity cs = Qt::CaseSensitive);
