#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_pdflib_enums/token_type.h"

#include <QList>

#include <memory>

class IToken;
using ITokenPtr = std::shared_ptr<const IToken>;

// One step of a PDF job: a value object with a type, ordered children and its JSON object. Tokens are built
// complete and never changed; a tree is built, written once and dropped.
class IToken
{
public:
    virtual ~IToken();

    [[nodiscard]] virtual TokenType type() const = 0;
    [[nodiscard]] virtual const QList<ITokenPtr>& children() const = 0;
    // "type" first, the token's own keys in their fixed order, "children" last.
    [[nodiscard]] virtual JsonMapPtr toJson() const = 0;

    [[nodiscard]] static JsonListPtr childrenToJson(const QList<ITokenPtr>& children);
};
