#pragma once

#include "pkg_pdflib_interfaces/i_token.h"
#include "pkg_pdflib_interfaces/token_validation.h"

#include <QString>

#include <optional>

// What every token class shares: its type, its children and the frame of its JSON object. A subclass writes only
// its own keys, in their fixed order.
class Token : public virtual IToken, public TokenValidation
{
public:
    [[nodiscard]] TokenType type() const override { return m_type; }
    [[nodiscard]] const QList<ITokenPtr>& children() const override { return m_children; }
    [[nodiscard]] JsonMapPtr toJson() const final;

protected:
    explicit Token(TokenType type, QList<ITokenPtr> children = {})
        : m_type(type)
        , m_children(std::move(children))
    { }
    virtual void writeFields(JsonMap& json) const;

    // Keys that are left out while they hold no value.
    static void putOptional(JsonMap& json, const QString& key, const std::optional<double>& value);
    static void putOptional(JsonMap& json, const QString& key, const std::optional<QString>& value);

private:
    TokenType m_type;
    QList<ITokenPtr> m_children;
};

// Builds a token as the shared pointer that tree lists hold.
template <typename T, typename... Args> [[nodiscard]] ITokenPtr token(Args&&... args)
{
    return std::make_shared<const T>(std::forward<Args>(args)...);
}
