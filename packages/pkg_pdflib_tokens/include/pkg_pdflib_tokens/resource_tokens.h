#pragma once

#include "pkg_pdflib_tokens/token.h"

// The fonts that the job loads.
class Fonts : public Token
{
public:
    explicit Fonts(QList<ITokenPtr> children)
        : Token(TokenType::Fonts, std::move(children))
    { }
};

// One font file loaded under the name that text options refer to.
class Loadfont : public Token
{
public:
    Loadfont(QString name, QString filename);

    // "<name>: <file name>", for logs
    [[nodiscard]] QString toString() const;

    const QString name;
    const QString filename;
    const QString encoding = QStringLiteral("unicode");
    const QString options = QStringLiteral("embedding=true");

protected:
    void writeFields(JsonMap& json) const override;
};

// The spot colours that the job defines.
class Colors : public Token
{
public:
    explicit Colors(QList<ITokenPtr> children)
        : Token(TokenType::Colors, std::move(children))
    { }
};

// A spot colour and its CMYK alternate; the components are decimal texts from "0.0" to "1.0".
class Makespotcolor : public Token
{
public:
    Makespotcolor(QString name, QString c, QString m, QString y, QString k, double alpha = 1.0);

    const QString name;
    const QString c;
    const QString m;
    const QString y;
    const QString k;
    const QString spot;
    const double alpha;

protected:
    void writeFields(JsonMap& json) const override;
};

class Graphicsstates : public Token
{
public:
    explicit Graphicsstates(QList<ITokenPtr> children)
        : Token(TokenType::Graphicsstates, std::move(children))
    { }
};

// The overprint state that cut outlines are drawn with.
class Makegraphicsstate : public Token
{
public:
    Makegraphicsstate()
        : Token(TokenType::Makegraphicsstate)
    { }

    const QString name = QStringLiteral("Overprint");
    const QString options = QStringLiteral("overprintstroke=true blendmode=Multiply");

protected:
    void writeFields(JsonMap& json) const override;
};

class Layers : public Token
{
public:
    explicit Layers(QList<ITokenPtr> children)
        : Token(TokenType::Layers, std::move(children))
    { }
};

// A layer of the document; without options the key is left out.
class Makelayer : public Token
{
public:
    explicit Makelayer(QString name, std::optional<QString> options = std::nullopt);

    const QString name;
    const std::optional<QString> options;

protected:
    void writeFields(JsonMap& json) const override;
};

class Stylesheet : public Token
{
public:
    explicit Stylesheet(QList<ITokenPtr> children)
        : Token(TokenType::Stylesheet, std::move(children))
    { }
};

// A piece of text: a stylesheet rule or a piece of a text flow.
class Cdata : public Token
{
public:
    explicit Cdata(QString text, QList<ITokenPtr> children = {}, TokenType type = TokenType::CDATA);

    const QString text;

protected:
    void writeFields(JsonMap& json) const override;
};
