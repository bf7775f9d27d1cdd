#pragma once

#include <QStringView>

// Lenient number reading for color texts: blanks around the number are ignored, a leading "+" or "-" is allowed,
// and anything that does not read gives 0.
[[nodiscard]] int readHexPair(QStringView text);
[[nodiscard]] int readDecimalInt(QStringView text);
// 0.0 when the text is not a finite decimal number
[[nodiscard]] double readDecimalReal(QStringView text);
