#pragma once

#include <QString>

#include <algorithm>

// A selection of a text; offsets below 0 mean there is none.
struct TextSelection
{
    int baseOffset = -1;
    int extentOffset = -1;

    [[nodiscard]] static TextSelection collapsed(int offset) { return { offset, offset }; }
    [[nodiscard]] int start() const { return std::min(baseOffset, extentOffset); }
    [[nodiscard]] int end() const { return std::max(baseOffset, extentOffset); }
    [[nodiscard]] bool isValid() const { return baseOffset >= 0 && extentOffset >= 0; }
    [[nodiscard]] bool isCollapsed() const { return baseOffset == extentOffset; }
    [[nodiscard]] bool operator==(const TextSelection& other) const = default;
};

// The range of a text the input method is still composing; empty when start is below 0.
struct TextRange
{
    int start = -1;
    int end = -1;
    [[nodiscard]] bool isValid() const { return start >= 0 && end >= start; }
    [[nodiscard]] bool operator==(const TextRange& other) const = default;
};

// What a text input edits: the text, its selection and its composing range.
struct TextEditingValue
{
    QString text;
    TextSelection selection {};
    TextRange composing {};
    [[nodiscard]] bool operator==(const TextEditingValue& other) const = default;
};
