/*
 * Forwards the conversions between UploadMode and text to one constant table; volatile is a C++
 * keyword, hence the enumerator volatile_ beside the text "volatile".
 */
#include "core/enums/upload_mode.h"

#include "core/enums/enum_names.h"

namespace {
constexpr EnumNames<UploadMode, 2> s_names { "UploadMode", { "persistent", "volatile" } };
}

QString uploadModeName(UploadMode value)
{
    return s_names.name(value);
}

QString toString(UploadMode value)
{
    return s_names.toString(value);
}

std::optional<UploadMode> uploadModeFromName(const QString& name, Qt::CaseSensitivity cs)
{
    return s_names.fromName(name, cs);
}
