#pragma once

#include "pkg_melvane_api/api/parameters.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/api/sub_api.h"

#include <QFuture>
#include <QList>
#include <QStringList>

// What the parameters, result and payload classes of the persister-style sub-APIs share beyond the base classes.
namespace CallClasses {

// A new list of the list under the key; empty when missing, null or not a list.
[[nodiscard]] JsonListPtr listCopy(const JsonObjectV2& json, const QString& key);
// The integer elements of the list under the key; empty when missing or null.
[[nodiscard]] QList<qint64> integers(const JsonObjectV2& json, const QString& key);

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
        return Class(MelvanePush::copyOf(record.heldValue()));                                                         \
    }

// A property that always writes the same value.
#define MELVANE_PARAMETER_CONSTANT(name, key, constant)                                                                \
    auto name()                                                                                                        \
    {                                                                                                                  \
        return set(QStringLiteral(key), constant);                                                                     \
    }

// Getters whose name differs from the key they read.
#define MELVANE_RESULT_INTEGER_KEY(name, key)                                                                          \
    [[nodiscard]] qint64 name() const                                                                                  \
    {                                                                                                                  \
        return Result::integer(QStringLiteral(key));                                                                   \
    }
#define MELVANE_RESULT_OBJECT_KEY(name, key)                                                                           \
    [[nodiscard]] JsonObjectV2 name() const                                                                            \
    {                                                                                                                  \
        return Result::object(QStringLiteral(key));                                                                    \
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

// One push whose address is the prefix followed by the current customer id.
#define MELVANE_CUSTOMER_PUSH(Name, Payload, prefix)                                                                   \
    VertxHandler On##Name(VertxHandler handler)                                                                        \
    {                                                                                                                  \
        return MelvanePush::onCustomer<Payload>(QStringLiteral(prefix), QString(), std::move(handler));                \
    }                                                                                                                  \
    void UnregisterOn##Name(const VertxHandler& handler)                                                               \
    {                                                                                                                  \
        MelvanePush::offCustomer(QStringLiteral(prefix), QString(), handler);                                          \
    }
