#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QString>
#include <QStringList>

// Base of every parameters class: a property bag over one JSON object, which is what is sent. A key never set is
// absent; a property set to null (nullptr) sends a JSON null.
class Parameters
{
public:
    Parameters() = default;
    explicit Parameters(JsonObjectV2 json)
        : m_json(std::move(json))
    { }
    virtual ~Parameters() = default;

    [[nodiscard]] const JsonObjectV2& json() const { return m_json; }
    [[nodiscard]] JsonObjectV2& json() { return m_json; }
    [[nodiscard]] virtual QString className() const { return QStringLiteral("Parameters"); }
    // Names the class and shows none of the values, so that it is safe to log.
    [[nodiscard]] QString toString() const { return QStringLiteral("Instance of '") + className() + QLatin1Char('\''); }

protected:
    template <typename V> V set(const QString& key, V value)
    {
        m_json.put(key, JsonValue(value));
        return value;
    }
    // Lists of record ids, field names and header rows.
    QStringList set(const QString& key, QStringList value);
    QList<JsonObjectV2> set(const QString& key, QList<JsonObjectV2> value);

private:
    JsonObjectV2 m_json;
};

// Declares the constructors and the printed name of a parameters class.
#define MELVANE_PARAMETERS(Class)                                                                                      \
public:                                                                                                                \
    using Parameters::Parameters;                                                                                      \
    [[nodiscard]] QString className() const override                                                                   \
    {                                                                                                                  \
        return QStringLiteral(#Class);                                                                                 \
    }

// One property: writes the key of the same name, returns the value.
#define MELVANE_PARAMETER(name) MELVANE_PARAMETER_KEY(name, #name)
// One property whose key differs from its name ("_withSource" is set through withSource).
#define MELVANE_PARAMETER_KEY(name, key)                                                                               \
    template <typename V> V name(V value)                                                                              \
    {                                                                                                                  \
        return set(QStringLiteral(key), std::move(value));                                                             \
    }
