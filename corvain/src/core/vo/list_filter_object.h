#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QString>

#include <optional>

// One condition of a record-list filter, as kept in the per-user settings of list screens and in saved filter sets.
class ListFilterObject
{
public:
    ListFilterObject(std::optional<QString> field, QString condition, JsonValue value, QString id);
    // Field, condition and id as the text forms of the entries ("null" when missing); the value as it is.
    [[nodiscard]] static ListFilterObject fromMap(const JsonMapPtr& map);
    [[nodiscard]] static ListFilterObject from(const ListFilterObject& other) { return other; }

    [[nodiscard]] const std::optional<QString>& field() const { return m_field; }
    [[nodiscard]] const QString& condition() const { return m_condition; }
    [[nodiscard]] const JsonValue& value() const { return m_value; }
    [[nodiscard]] const QString& id() const { return m_id; }
    void setField(std::optional<QString> field) { m_field = std::move(field); }
    void setCondition(const QString& condition) { m_condition = condition; }
    void setValue(const JsonValue& value) { m_value = value; }

    // {"field": field or "", "condition", "value", "id"}
    [[nodiscard]] JsonObjectV2 toJson() const;
    [[nodiscard]] QString toString() const { return toJson().toString(); }
    [[nodiscard]] bool isEmpty() const;
    // "n_v_t" stands for a value that does not apply.
    [[nodiscard]] bool isValid() const;

    [[nodiscard]] bool operator==(const ListFilterObject& other) const;
    [[nodiscard]] size_t hashCode() const;

private:
    std::optional<QString> m_field;
    QString m_condition;
    JsonValue m_value;
    QString m_id;
};

inline size_t qHash(const ListFilterObject& row, size_t seed = 0)
{
    return row.hashCode() ^ seed;
}
