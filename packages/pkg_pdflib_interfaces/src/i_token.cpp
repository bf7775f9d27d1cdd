/*
 * Turns a list of child tokens into a JSON list, keeping their order, through each child's toJson.
 */
#include "pkg_pdflib_interfaces/i_token.h"

IToken::~IToken() = default;

JsonListPtr IToken::childrenToJson(const QList<ITokenPtr>& children)
{
    auto list = std::make_shared<JsonList>();
    list->reserve(children.size());
    for (const ITokenPtr& child : children)
        list->append(JsonValue(child->toJson()));
    return list;
}
