#pragma once

#include "pkg_core/vo/json_value.h"

#include <QString>
#include <QStringList>

// An insertion-ordered map of component parameters. Values that have no JSON form (records, callbacks, view types,
// modes, container handles) are held as custom values.
class ParameterMap
{
public:
    ParameterMap()
        : m_map(std::make_shared<JsonMap>())
    { }

    [[nodiscard]] JsonValue operator[](const QString& key) const { return m_map->value(key); }
    void put(const QString& key, const JsonValue& value) { m_map->insert(key, value); }
    JsonValue remove(const QString& key) { return m_map->take(key); }
    void clear() { m_map->clear(); }
    [[nodiscard]] QStringList keys() const { return m_map->keys(); }
    [[nodiscard]] bool containsKey(const QString& key) const { return m_map->contains(key); }
    [[nodiscard]] qsizetype length() const { return m_map->size(); }
    // The map itself, for handing the parameters to a component creator.
    [[nodiscard]] JsonMapPtr toMap() const { return m_map; }

protected:
    // Over the map itself.
    explicit ParameterMap(JsonMapPtr map)
        : m_map(map ? std::move(map) : std::make_shared<JsonMap>())
    { }
    // Copies the entries, so later changes to the given map do not reach these parameters.
    void addAll(const JsonMapPtr& map)
    {
        if (!map)
            return;
        // Parameters without entries yet take the whole map at once rather than key by key: a list makes
        // parameters for every cell it shows.
        if (m_map->isEmpty()) {
            *m_map = *map;
            return;
        }
        for (const auto& [key, value] : *map)
            m_map->insert(key, value);
    }
    // The custom value of type T under the key; nothing when absent or null; JsonTypeError for another value.
    template <typename T> [[nodiscard]] std::optional<T> custom(const QString& key) const
    {
        const JsonValue value = m_map->value(key);
        if (value.isNull())
            return std::nullopt;
        const QVariant variant = value.toCustom();
        if (!value.isCustom() || variant.metaType() != QMetaType::fromType<T>())
            throw JsonTypeError(
                QStringLiteral("\"%1\" does not hold the expected kind of value").arg(key).toStdString());
        return variant.value<T>();
    }
    template <typename T> void putCustom(const QString& key, const T& value)
    {
        put(key, JsonValue::custom(QVariant::fromValue(value)));
    }
    // A typed scalar with its default; JsonTypeError for another kind.
    template <typename T> [[nodiscard]] T scalar(const QString& key, const T& defaultValue) const
    {
        const JsonValue value = m_map->value(key);
        if (value.isNull())
            return defaultValue;
        if constexpr (std::is_floating_point_v<T>) {
            if (value.isNumber())
                return T(value.toDouble());
            throw JsonTypeError(QStringLiteral("\"%1\" is not a number").arg(key).toStdString());
        } else {
            return value.as<T>();
        }
    }
    [[nodiscard]] std::optional<QString> optionalText(const QString& key) const
    {
        const JsonValue value = m_map->value(key);
        if (value.isNull())
            return std::nullopt;
        return value.as<QString>();
    }

private:
    JsonMapPtr m_map;
};
