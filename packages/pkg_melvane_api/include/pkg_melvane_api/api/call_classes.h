#pragma once

#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/parameters.h"
#include "pkg_melvane_api/api/result.h"

#include <QFuture>
#include <QList>
#include <QStringList>

// What the parameters, result and payload classes of the persister-style sub-APIs share beyond the base classes.
namespace CallClasses {

// A fresh JSON object with every top-level entry of the record, in order; nested values stay shared.
[[nodiscard]] JsonObjectV2 copyEntries(const JsonValue& record);
[[nodiscard]] JsonValue textList(const QStringList& texts);
// A new list of the list under the key; empty when missing, null or not a list.
[[nodiscard]] JsonListPtr listCopy(const JsonObjectV2& json, const QString& key);
// The integer elements of the list under the key; empty when missing or null.
[[nodiscard]] QList<qint64> integers(const JsonObjectV2& json, const QString& key);
// Writes "@payload" = {"user": the session's user id}, the acting user's stamp.
void stampUser(JsonObjectV2& json);

} // namespace CallClasses

// The validation parameters of every persister's Validate: `object`, `locale`, `_withSource`, in that order.
class ValidationParameters : public Parameters
{
    MELVANE_PARAMETERS(ValidationParameters)
    MELVANE_PARAMETER(object)
    MELVANE_PARAMETER(locale)
    MELVANE_PARAMETER_KEY(withSource, "_withSource")
};

// A parameters class whose direct base is another parameters class.
#define MELVANE_PARAMETERS_OF(Class, Base)                                                                             \
public:                                                                                                                \
    using Base::Base;                                                                                                  \
    [[nodiscard]] QString className() const override                                                                   \
    {                                                                                                                  \
        return QStringLiteral(#Class);                                                                                 \
    }

// The record-carrying parameters: a fresh object with the record's top-level entries.
#define MELVANE_FROM_JSON(Class)                                                                                       \
    [[nodiscard]] static Class fromJson(const JsonObjectV2& record)                                                    \
    {                                                                                                                  \
        return Class(CallClasses::copyEntries(record.heldValue()));                                                    \
    }

// A list-of-texts property.
#define MELVANE_PARAMETER_TEXTS(name)                                                                                  \
    QStringList name(const QStringList& value)                                                                         \
    {                                                                                                                  \
        json().put(QStringLiteral(#name), CallClasses::textList(value));                                               \
        return value;                                                                                                  \
    }

// A property that always writes the same value.
#define MELVANE_PARAMETER_CONSTANT(name, key, constant)                                                                \
    auto name()                                                                                                        \
    {                                                                                                                  \
        return set(QStringLiteral(key), constant);                                                                     \
    }

// Getters whose name differs from the key they read.
#define MELVANE_RESULT_TEXT_KEY(name, key)                                                                             \
    [[nodiscard]] QString name() const                                                                                 \
    {                                                                                                                  \
        return text(QStringLiteral(key));                                                                              \
    }
#define MELVANE_RESULT_INTEGER_KEY(name, key)                                                                          \
    [[nodiscard]] qint64 name() const                                                                                  \
    {                                                                                                                  \
        return integer(QStringLiteral(key));                                                                           \
    }
#define MELVANE_RESULT_OBJECT_KEY(name, key)                                                                           \
    [[nodiscard]] JsonObjectV2 name() const                                                                            \
    {                                                                                                                  \
        return object(QStringLiteral(key));                                                                            \
    }
#define MELVANE_RESULT_INTEGERS(name)                                                                                  \
    [[nodiscard]] QList<qint64> name() const                                                                           \
    {                                                                                                                  \
        return CallClasses::integers(json(), QStringLiteral(#name));                                                   \
    }
#define MELVANE_RESULT_LIST(name)                                                                                      \
    [[nodiscard]] JsonListPtr name() const                                                                             \
    {                                                                                                                  \
        return CallClasses::listCopy(json(), QStringLiteral(#name));                                                   \
    }

// A call method: a new result object, the address, and the request routine over the bus.
#define MELVANE_CALL(SubApi, Call, address)                                                                            \
    QFuture<SubApi##Call##Result> Call(const SubApi##Call##Parameters& parameters)                                     \
    {                                                                                                                  \
        return Melvane::_vertxRequest(QStringLiteral(address), parameters, SubApi##Call##Result());                    \
    }

// A call method whose result class does not follow the naming rule.
#define MELVANE_CALL_AS(SubApi, Call, ResultClass, address)                                                            \
    QFuture<ResultClass> Call(const SubApi##Call##Parameters& parameters)                                              \
    {                                                                                                                  \
        return Melvane::_vertxRequest(QStringLiteral(address), parameters, ResultClass());                             \
    }

// A sub-API object: no state, one instance for the life of the program.
#define MELVANE_SUB_API(Class)                                                                                         \
public:                                                                                                                \
    [[nodiscard]] static Class& _singleton()                                                                           \
    {                                                                                                                  \
        static Class instance;                                                                                         \
        return instance;                                                                                               \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    Class() = default;                                                                                                 \
                                                                                                                       \
public:
