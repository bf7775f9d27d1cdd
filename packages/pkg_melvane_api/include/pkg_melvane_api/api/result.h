#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QException>
#include <QString>
#include <QStringList>

// Base of every result, payload and error class: typed getters over one JSON object that never fail (a missing
// key gives the empty text, 0, 0.0, false, an empty list or an empty object).
class Result
{
public:
    Result() = default;
    explicit Result(JsonObjectV2 json)
        : m_json(std::move(json))
    { }
    virtual ~Result() = default;

    [[nodiscard]] const JsonObjectV2& json() const { return m_json; }
    [[nodiscard]] JsonObjectV2& json() { return m_json; }

protected:
    [[nodiscard]] QString text(const QString& key) const { return m_json.getString(key); }
    [[nodiscard]] qint64 integer(const QString& key) const { return m_json.getInteger(key); }
    [[nodiscard]] double real(const QString& key) const { return m_json.getDouble(key); }
    [[nodiscard]] bool boolean(const QString& key) const { return m_json.getBoolean(key); }
    [[nodiscard]] QStringList texts(const QString& key) const { return m_json.getStrings(key); }
    [[nodiscard]] JsonObjectV2 object(const QString& key) const { return m_json.getJsonObject(key); }
    [[nodiscard]] QList<JsonObjectV2> objects(const QString& key) const { return m_json.getObjects(key); }

private:
    JsonObjectV2 m_json;
};

#define MELVANE_RESULT(Class)                                                                                          \
public:                                                                                                                \
    using Result::Result;

// One getter per key; the kind names what the getter gives.
#define MELVANE_RESULT_TEXT(name)                                                                                      \
    [[nodiscard]] QString name() const                                                                                 \
    {                                                                                                                  \
        return Result::text(QStringLiteral(#name));                                                                    \
    }
#define MELVANE_RESULT_INTEGER(name)                                                                                   \
    [[nodiscard]] qint64 name() const                                                                                  \
    {                                                                                                                  \
        return Result::integer(QStringLiteral(#name));                                                                 \
    }
#define MELVANE_RESULT_REAL(name)                                                                                      \
    [[nodiscard]] double name() const                                                                                  \
    {                                                                                                                  \
        return Result::real(QStringLiteral(#name));                                                                    \
    }
#define MELVANE_RESULT_BOOLEAN(name)                                                                                   \
    [[nodiscard]] bool name() const                                                                                    \
    {                                                                                                                  \
        return Result::boolean(QStringLiteral(#name));                                                                 \
    }
#define MELVANE_RESULT_TEXTS(name)                                                                                     \
    [[nodiscard]] QStringList name() const                                                                             \
    {                                                                                                                  \
        return Result::texts(QStringLiteral(#name));                                                                   \
    }
#define MELVANE_RESULT_OBJECT(name)                                                                                    \
    [[nodiscard]] JsonObjectV2 name() const                                                                            \
    {                                                                                                                  \
        return Result::object(QStringLiteral(#name));                                                                  \
    }
#define MELVANE_RESULT_OBJECTS(name)                                                                                   \
    [[nodiscard]] QList<JsonObjectV2> name() const                                                                     \
    {                                                                                                                  \
        return Result::objects(QStringLiteral(#name));                                                                 \
    }

// A failed reply: a copy of the whole reply object ("status" and, where the server gave one, "result"). It is the
// error with which a call's future fails.
class ErrorResult : public Result, public QException
{
public:
    ErrorResult() = default;
    explicit ErrorResult(JsonObjectV2 json)
        : Result(std::move(json))
    { }
    // A new object with the reply's entries; an absent reply gives an empty one.
    [[nodiscard]] static ErrorResult fromJson(const std::optional<JsonObjectV2>& reply);

    [[nodiscard]] QString status() const { return text(QStringLiteral("status")); }
    [[nodiscard]] bool isUnavailable() const { return status() == QLatin1String("unavailable"); }
    // A request this side gave up on purpose (the bus was cleared for a logout or a customer switch): nobody is
    // told, the caller only learns that no answer comes. Set here only, never read from a reply.
    [[nodiscard]] static ErrorResult cancelled(JsonObjectV2 reply);
    [[nodiscard]] bool isCancelled() const { return m_cancelled; }
    // The status and the server's description, for messages.
    [[nodiscard]] QString toString() const;

    void raise() const override { throw *this; }
    [[nodiscard]] ErrorResult* clone() const override { return new ErrorResult(*this); }
    [[nodiscard]] const char* what() const noexcept override { return "ErrorResult"; }

private:
    bool m_cancelled = false;
};

class GenericResult : public Result
{
    MELVANE_RESULT(GenericResult)
    [[nodiscard]] static GenericResult fromJson(const JsonObjectV2& map);
};
