#pragma once

#include "pkg_colors/models/rgb.h"

#include <QString>

// HEX2RGB, optionally without its log line for a malformed code.
[[nodiscard]] RGB readHex(const QString& text, bool logInvalid);
