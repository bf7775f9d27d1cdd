#pragma once

#include <QRegularExpression>

// Two or more whitespace characters in a row.
[[nodiscard]] const QRegularExpression& reMultipleSpaces();
// A server record identifier: "#", the cluster number, ":" and the position ("#12:3").
[[nodiscard]] const QRegularExpression& reOrientDbRecordId();
// A hexadecimal color of six or three digits after "#".
[[nodiscard]] const QRegularExpression& hexColorRegexp();
