#pragma once

#include <QString>

// Operations on integers.
namespace IntExtension {

// A byte count as a short text in steps of 1000: "999 B", "1.5 KB", "1000.0 KB" (999999), "1.0 EB".
[[nodiscard]] QString formatBytes(qint64 bytes);

} // namespace IntExtension
