/*
 * Builds validation reports as JSON: each error fills its own entries when constructed, and
 * ValidationErrors gathers the errors' maps into one list.
 */
#include "core/vo/validation_error.h"

ValidationError::ValidationError(const QString& field, const QString& message)
{
    put(QStringLiteral("level"), QStringLiteral("error"));
    // The field appears in two pointers: "name" gives "/properties/name" in the schema and "/name"
    // in the instance.
    put(QStringLiteral("schema"),
        JsonValue::object({ { QStringLiteral("loadingURI"), "#" },
            { QStringLiteral("pointer"), QString(QStringLiteral("/properties/") + field) } }));
    put(QStringLiteral("instance"), JsonValue::object({ { QStringLiteral("pointer"), QString(u'/' + field) } }));
    put(QStringLiteral("domain"), QStringLiteral("validation"));
    put(QStringLiteral("keyword"), QStringLiteral("type"));
    put(QStringLiteral("message"), message);
}

JsonObjectV2 ValidationErrors::get() const
{
    JsonObjectV2 result;
    if (m_errors.isEmpty())
        return result;
    auto objects = std::make_shared<JsonList>();
    for (const ValidationError& error : m_errors)
        objects->append(JsonValue(error.heldMap()));
    result.put(QStringLiteral("objects"), objects);
    return result;
}
