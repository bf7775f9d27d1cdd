/*
 * Turns a token tree into JSON text and throws when the tree is too deep or holds a number JSON
 * cannot express. The whole map tree is built first, then checked, then printed, so a failing job
 * yields no partial text.
 */
#include "pkg_pdflib_tokens/pdflib_json.h"

#include "pkg_core/vo/json_object_v2.h"

#include <cmath>

namespace {

// Depth counts map levels from 1 at the root, so a tree of exactly MaxDepth levels passes and one
// more throws.
void checkFinite(const JsonMap& json, int depth)
{
    if (depth > JsonValue::MaxDepth)
        throw PdflibJsonError("The PDF job is nested too deeply");
    for (const auto& [key, value] : json) {
        // NaN and the infinities have no JSON form. A Rectangle with such an urx is reported as
        // "urx of Rectangle".
        if (value.isReal() && !std::isfinite(value.toDouble())) {
            throw PdflibJsonError(QStringLiteral("The PDF job has no JSON form: %1 of %2 is %3")
                                      .arg(key, json.value(QStringLiteral("type")).toText(),
                                          JsonObjectV2::realToText(value.toDouble()))
                                      .toStdString());
        }
        if (value.isList()) {
            for (const JsonValue& child : *value.toList()) {
                if (const JsonMapPtr map = child.toMap())
                    checkFinite(*map, depth + 1);
            }
        }
    }
}

} // namespace

namespace PdflibJson {

QString toJsonText(const IToken& root)
{
    const JsonMapPtr json = root.toJson();
    checkFinite(*json, 1);
    return JsonObjectV2(JsonValue(json)).toString();
}

QString number(double value)
{
    // Uses the same conversion as the error text above; 595 gives "595.0".
    return JsonObjectV2::realToText(value);
}

} // namespace PdflibJson
