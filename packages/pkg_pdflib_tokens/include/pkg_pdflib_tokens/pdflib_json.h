#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_pdflib_interfaces/i_token.h"

#include <QString>

// A job that holds a real without a JSON form (not a number, or infinite); what() names the token and key.
class PdflibJsonError : public JsonWriteError
{
public:
    using JsonWriteError::JsonWriteError;
};

namespace PdflibJson {

// The compact JSON text of a token tree, keys in their fixed order, reals in their shortest form with ".0" for
// whole numbers. Throws PdflibJsonError, and writes nothing, when a real is not finite.
[[nodiscard]] QString toJsonText(const IToken& root);

// A real as the job writes it inside option texts: shortest round-trip form, ".0" for whole numbers.
[[nodiscard]] QString number(double value);

} // namespace PdflibJson
