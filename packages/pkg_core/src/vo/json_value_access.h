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
    // A new map with room for capacity entries in its own block, as the parser makes them: one allocation for a
    // map of a parsed object, not two.
    [[nodiscard]] static JsonMapPtr newParsedMap(size_t capacity);
    [[nodiscard]] static JsonValue objectOverMap(JsonMapPtr map) noexcept
    {
        return JsonValue(JsonValue::ObjectOverMap {}, std::move(map));
    }
    [[nodiscard]] static bool isUniqueContainer(const JsonValue& value) noexcept { return value.isUniqueContainer(); }
    [[nodiscard]] static JsonValue& valueOf(JsonValue& value) noexcept { return value; }
    [[nodiscard]] static JsonValue& valueOf(JsonMap::Slot& slot) noexcept { return slot.value; }
    static void appendTextForm(const JsonValue& value, QString& out, std::vector<const void*>& active);
    // The slot the parser writes a member's value into: a new one at the end, or for a duplicate key the first one's,
    // emptied. A shared key (one of the process-wide table, see sharedKey) has no other node for its text, so its
    // duplicate is found by identity, without comparing texts. Without mayRepeat the caller knows the key is not
    // in the map yet.
    static JsonValue& parsedSlot(JsonMap& map, JsonKey&& key, bool shared, bool mayRepeat)
    {
        if (!mayRepeat && !map.m_index)
            return map.m_entries.emplace_back(std::move(key), JsonValue()).value;
        return repeatedSlot(map, std::move(key), shared);
    }
    static JsonValue& repeatedSlot(JsonMap& map, JsonKey&& key, bool shared);
    template <size_t I, typename... Args> static void emplace(JsonValue& value, Args&&... args)
    {
        value.m_data.template emplace<I>(std::forward<Args>(args)...);
    }
    // Whether the key of this text is one of the table's.
    [[nodiscard]] static bool sharedKey(const JsonKey& key) { return key.isShared(); }
};
