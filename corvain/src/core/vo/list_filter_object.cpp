/*
 * Holds one filter condition, built from a JSON map by fromMap and written back by toJson. isEmpty
 * and isValid judge it by its texts, while operator== and hashCode work on the stored members.
 */
#include "core/vo/list_filter_object.h"

ListFilterObject::ListFilterObject(std::optional<QString> field, QString condition, JsonValue value, QString id)
    : m_field(std::move(field))
    , m_condition(std::move(condition))
    , m_value(std::move(value))
    , m_id(std::move(id))
{ }

ListFilterObject ListFilterObject::fromMap(const JsonMapPtr& map)
{
    // A null map reads like a map without entries.
    const auto entry = [&map](const char* key) { return map ? map->value(QLatin1String(key)) : JsonValue(); };
    return ListFilterObject(
        entry("field").textForm(), entry("condition").textForm(), entry("value"), entry("id").textForm());
}

JsonObjectV2 ListFilterObject::toJson() const
{
    JsonObjectV2 json;
    // An absent field and an empty one are both written as "", so the JSON does not keep them
    // apart.
    json.put(QStringLiteral("field"), m_field.value_or(QString()));
    json.put(QStringLiteral("condition"), m_condition);
    json.put(QStringLiteral("value"), m_value);
    json.put(QStringLiteral("id"), m_id);
    return json;
}

bool ListFilterObject::isEmpty() const
{
    return (!m_field || m_field->isEmpty()) && m_condition.isEmpty() && m_value.textForm().isEmpty();
}

// Not the opposite of isEmpty: a condition with a field but no operator is neither empty nor
// valid.
bool ListFilterObject::isValid() const
{
    const QString value = m_value.textForm();
    return m_field && !m_field->isEmpty() && !m_condition.isEmpty() && !value.isEmpty()
        && value != QLatin1String("n_v_t");
}

bool ListFilterObject::operator==(const ListFilterObject& other) const
{
    return m_field == other.m_field && m_condition == other.m_condition && m_value == other.m_value
        && m_id == other.m_id;
}

size_t ListFilterObject::hashCode() const
{
    // Covers the four members that operator== compares; has_value() tells an absent field from an
    // empty one, which compare as different.
    return qHashMulti(0, m_field.value_or(QString()), m_field.has_value(), m_condition, m_value, m_id);
}
