#pragma once

#include <QString>

// The kinds of color table; each built-in table is named after its value. Custom marks tables that controls build
// themselves, which are not in the registry.
enum class Colorspace
{
    CMYK_Coated,
    CMYK_Uncoated,
    Formula_Guide_Coated,
    Formula_Guide_Uncoated,
    Named,
    RAL,
    Custom,
};

namespace ColorspaceHelper {
// The value's name exactly as spelled in the enumeration ("Formula_Guide_Coated").
[[nodiscard]] QString name(Colorspace value);
// By name ignoring case, then with underscores read as blanks; Named for anything else.
[[nodiscard]] Colorspace fromString(const QString& text);
} // namespace ColorspaceHelper

// "Colorspace." followed by the name.
[[nodiscard]] QString toString(Colorspace value);
