#pragma once

#include "pkg_core/vo/json_value.h"

// Direct access to the storage of JsonValue for the parser, the writer and the wrapping walk.
struct JsonValueAccess
{
    using Index = JsonValue::Index;

    [[nodiscard]] static size_t index(const JsonValue& value) noexcept { return value.m_data.index(); }
    template <size_t I> [[nodiscard]] static const auto& get(const JsonValue& value) noexcept
    {
        return value.m_data.template get<I>();
    }
    [[nodiscard]] static JsonValue objectOverMap(JsonMapPtr map) noexcept
    {
        return JsonValue(JsonValue::ObjectOverMap {}, std::move(map));
    }
    [[nodiscard]] static bool isUniqueContainer(const JsonValue& value) noexcept { return value.isUniqueContainer(); }
    [[nodiscard]] static JsonValue& valueOf(JsonValue& value) noexcept { return value; }
    [[nodiscard]] static JsonValue& valueOf(JsonMap::Slot& slot) noexcept { return slot.value; }
    static void appendTextForm(const JsonValue& value, QString& out, std::vector<const void*>& active);
};
