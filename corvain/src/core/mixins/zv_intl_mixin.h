#pragma once

#include <QString>

// Turns a field identifier into a readable label for system fields without a translation of their own.
class ZVIntlMixin
{
public:
    // Leading "_" removed, then the first character upper-cased: "_fooBar" gives "FooBar".
    [[nodiscard]] static QString messageFromString(const QString& text);
};
