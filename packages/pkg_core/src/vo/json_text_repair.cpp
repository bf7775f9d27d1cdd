/*
 * Finds the pieces of a JSON text that need mending in one walk over its bytes and rewrites just
 * those. Once the byte order mark and malformed UTF-8 are dealt with, repaired tells strings from
 * numbers: inside a string it looks for surrogate escapes without a partner, outside it hands each
 * number-like run to numberReplacement, which judges the run by shapeOf. Stretches between two
 * replacements are copied in bulk. A text that needed no change gives no result, so the caller can
 * go on with the bytes it already has.
 */
#include "vo/json_text_repair.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QString>

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The code unit of a "\uXXXX" escape starting at p (the backslash), or -1.
int escapedUnit(const char* p, const char* end)
{
    // The length test comes first so that no byte past end is read; p may equal end, which gives
    // -1.
    if (end - p < 6 || p[0] != '\\' || p[1] != 'u')
        return -1;
    int unit = 0;
    for (int i = 2; i < 6; ++i) {
        const int digit = hexValue(p[i]);
        if (digit < 0)
            return -1;
        unit = unit * 16 + digit;
    }
    return unit;
}

// A token of the JSON number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
struct NumberShape
{
    bool valid = false;
    bool integral = true;
    bool negative = false;
    // The power of ten of the first significant digit; meaningful when the number is not zero.
    qint64 leadingExponent = 0;
    bool zero = true;
};

// Walks the token once and leaves valid false at the first break of the grammar, as in "01", where
// a digit follows the leading zero. On the way it notes the power of ten of the first nonzero
// digit: "120" gives 2, "0.005" gives -3 and "0.005e10" gives 7.
NumberShape shapeOf(std::string_view token)
{
    NumberShape shape;
    size_t i = 0;
    const size_t n = token.size();
    if (i < n && token[i] == '-') {
        shape.negative = true;
        ++i;
    }
    if (i >= n || !isDigit(token[i]))
        return shape;
    qint64 position = -1; // power of ten of the digit at hand
    qint64 firstSignificant = 0;
    const auto digit = [&](char c) {
        if (c != '0' && shape.zero) {
            shape.zero = false;
            firstSignificant = position;
        }
    };
    if (token[i] == '0') {
        ++i;
    } else {
        qint64 count = 0;
        const size_t start = i;
        while (i < n && isDigit(token[i])) {
            ++i;
            ++count;
        }
        position = count - 1;
        for (size_t k = start; k < i; ++k, --position)
            digit(token[k]);
    }
    // Fraction digits count down from 10^-1, whatever the integer part left in position.
    position = -1;
    if (i < n && token[i] == '.') {
        shape.integral = false;
        ++i;
        if (i >= n || !isDigit(token[i]))
            return shape;
        for (; i < n && isDigit(token[i]); ++i, --position)
            digit(token[i]);
    }
    qint64 exponent = 0;
    if (i < n && (token[i] == 'e' || token[i] == 'E')) {
        shape.integral = false;
        ++i;
        bool negativeExponent = false;
        if (i < n && (token[i] == '+' || token[i] == '-'))
            negativeExponent = token[i++] == '-';
        if (i >= n || !isDigit(token[i]))
            return shape;
        // The cap keeps a long row of exponent digits from overflowing.
        for (; i < n && isDigit(token[i]); ++i)
            exponent = qMin<qint64>(exponent * 10 + (token[i] - '0'), 1'000'000'000);
        if (negativeExponent)
            exponent = -exponent;
    }
    if (i != n)
        return shape;
    shape.valid = true;
    shape.leadingExponent = firstSignificant + exponent;
    return shape;
}

QString shortened(std::string_view token)
{
    constexpr size_t shown = 40;
    const QString text = QString::fromLatin1(token.data(), qsizetype(qMin(token.size(), shown)));
    return token.size() > shown ? text + QStringLiteral("...") : text;
}

} // namespace

namespace JsonTextRepair {

qsizetype byteOrderMarkLength(QByteArrayView text)
{
    return text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
}

std::optional<QByteArray> numberReplacement(std::string_view token)
{
    const NumberShape shape = shapeOf(token);
    // Zero in any spelling, such as -0 or 0e999, stays as it is; leaving here also means
    // leadingExponent has a meaning below.
    if (!shape.valid || shape.zero)
        return std::nullopt;
    const char* begin = token.data();
    const char* end = begin + token.size();
    // Signed is tried before unsigned, so 9223372036854775808 still reads as it is, while
    // 18446744073709551616 fits neither and goes on to become 1.8446744073709552e+19.
    if (shape.integral) {
        std::int64_t signedValue = 0;
        if (std::from_chars(begin, end, signedValue).ec == std::errc())
            return std::nullopt;
        std::uint64_t unsignedValue = 0;
        if (!shape.negative && std::from_chars(begin, end, unsignedValue).ec == std::errc())
            return std::nullopt;
    }
    double real = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, real);
    if (ec == std::errc() && std::isfinite(real)) {
        if (!shape.integral)
            return std::nullopt;
        // An integer past 64 bits: the nearest real, in exponent form so that it reads back as a real.
        char buffer[32];
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, real, std::chars_format::scientific);
        qCWarning(lcJsonObjectV2).noquote() << "Integer past 64 bits read as a real:" << shortened(token);
        return QByteArray(buffer, written.ptr - buffer);
    }
    // The conversion reports the same error at both ends of the range, and the leading exponent
    // tells them apart: 1e-400 gives -400 and stays, 0.001e400 gives 397 and becomes null.
    if (ec == std::errc::result_out_of_range && shape.leadingExponent < 0)
        return std::nullopt; // too small for a double: the parser reads it as zero
    qCWarning(lcJsonObjectV2).noquote() << "Number past the range of a real read as null:" << shortened(token);
    return QByteArray("null");
}

std::optional<QByteArray> repaired(QByteArrayView text)
{
    QByteArray valid;
    const qsizetype bom = byteOrderMarkLength(text);
    bool changed = bom > 0;
    text = text.sliced(bom);
    if (!simdjson::validate_utf8(text.data(), size_t(text.size()))) {
        // The view is pointed at valid, which must therefore outlive it; the pointers below are
        // taken only after this step.
        valid = QString::fromUtf8(text).toUtf8();
        text = valid;
        changed = true;
        qCWarning(lcJsonObjectV2).noquote() << "Malformed UTF-8 replaced by U+FFFD";
    }

    QByteArray out;
    out.reserve(text.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    const char* copied = p;
    bool loneSurrogate = false;
    // Here copied marks the first source byte not yet written to out, so replacements must be made
    // in rising order and must not overlap.
    const auto replace = [&](const char* from, const char* to, QByteArrayView with) {
        out.append(copied, from - copied);
        out.append(with);
        copied = to;
        changed = true;
    };
    while (p < end) {
        const char c = *p;
        if (c == '"') {
            for (++p; p < end && *p != '"'; ++p) {
                if (*p != '\\')
                    continue;
                const int unit = escapedUnit(p, end);
                if (unit < 0xD800 || unit > 0xDFFF) {
                    ++p; // the escaped character is skipped with the backslash
                    continue;
                }
                const int next = escapedUnit(p + 6, end);
                if (unit <= 0xDBFF && next >= 0xDC00 && next <= 0xDFFF) {
                    p += 11;
                    continue;
                }
                replace(p, p + 6, "\\ufffd");
                loneSurrogate = true;
                p += 5;
            }
            ++p;
        } else if (c == '-' || isDigit(c)) {
            const char* start = p;
            // The run is taken greedily, so "1-2" is one token; shapeOf finds it invalid and it
            // stays for the parser to report.
            while (p < end && (isDigit(*p) || *p == '-' || *p == '+' || *p == '.' || *p == 'e' || *p == 'E'))
                ++p;
            if (const auto number = numberReplacement(std::string_view(start, size_t(p - start))))
                replace(start, p, *number);
        } else {
            ++p;
        }
    }
    if (loneSurrogate)
        qCWarning(lcJsonObjectV2).noquote() << "Escaped surrogate without its partner replaced by U+FFFD";
    if (!changed)
        return std::nullopt;
    // The tail after the last replacement; with only a byte order mark to drop, this is the whole
    // remaining text.
    out.append(copied, end - copied);
    return out;
}

} // namespace JsonTextRepair
