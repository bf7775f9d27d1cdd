/*
 * Holds the tokens that define named resources (fonts, spot colours, graphics states, layers) and
 * the token for plain text. Each writes its fields in a fixed order when Token::toJson asks for
 * them, and an optional value that is absent leaves no key behind.
 */
#include "pkg_pdflib_tokens/resource_tokens.h"

Loadfont::Loadfont(QString name, QString filename)
    : Token(TokenType::Loadfont)
    , name(std::move(name))
    , filename(std::move(filename))
{ }

// A short form for logs, such as "Roboto-Bold: Roboto-Bold.otf"; the JSON output does not use it.
QString Loadfont::toString() const
{
    return name + QStringLiteral(": ") + filename;
}

void Loadfont::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("filename"), filename);
    json.insert(QStringLiteral("encoding"), encoding);
    json.insert(QStringLiteral("options"), options);
}

// The four components are texts and are written in quotes, so "1.0" stays "1.0" as given, while
// alpha is written as a number. The spot field is no parameter and starts empty.
Makespotcolor::Makespotcolor(QString name, QString c, QString m, QString y, QString k, double alpha)
    : Token(TokenType::Makespotcolor)
    , name(std::move(name))
    , c(std::move(c))
    , m(std::move(m))
    , y(std::move(y))
    , k(std::move(k))
    , alpha(alpha)
{ }

void Makespotcolor::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("c"), c);
    json.insert(QStringLiteral("m"), m);
    json.insert(QStringLiteral("y"), y);
    json.insert(QStringLiteral("k"), k);
    json.insert(QStringLiteral("spot"), spot);
    json.insert(QStringLiteral("alpha"), alpha);
}

void Makegraphicsstate::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("name"), name);
    json.insert(QStringLiteral("options"), options);
}

Makelayer::Makelayer(QString name, std::optional<QString> options)
    : Token(TokenType::Makelayer)
    , name(std::move(name))
    , options(std::move(options))
{ }

void Makelayer::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("name"), name);
    // Without options the key is missing; options that are set but empty still write "options":"".
    putOptional(json, QStringLiteral("options"), options);
}

// The type is a parameter, so this class can serve more than one token type. A token made from a
// text alone has the type "CDATA".
Cdata::Cdata(QString text, QList<ITokenPtr> children, TokenType type)
    : Token(type, std::move(children))
    , text(std::move(text))
{ }

void Cdata::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("text"), text);
}
