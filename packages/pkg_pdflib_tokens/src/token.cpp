/*
 * Gives tokens their common JSON frame: the type first, then the fields of the derived class, then
 * the children.
 */
#include "pkg_pdflib_tokens/token.h"

JsonMapPtr Token::toJson() const
{
    auto json = std::make_shared<JsonMap>();
    json->insert(QStringLiteral("type"), PdflibEnums::name(m_type));
    writeFields(*json);
    json->insert(QStringLiteral("children"), JsonValue(childrenToJson(m_children)));
    return json;
}

// A token that does not override this writes only its type and children.
void Token::writeFields(JsonMap&) const { }

void Token::putOptional(JsonMap& json, const QString& key, const std::optional<double>& value)
{
    // Tests for presence, not for the value, so 0.0 is written.
    if (value)
        json.insert(key, *value);
}

void Token::putOptional(JsonMap& json, const QString& key, const std::optional<QString>& value)
{
    if (value)
        json.insert(key, *value);
}
