#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <array>
#include <charconv>
#include <cstring>
#include <limits>
#include <optional>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the first of four bytes stands in a text; the text's size when none of them is in it. Sixteen bytes are
// looked at in one step: the headers of a message are scanned for the few bytes they must escape, and mostly hold
// none.
[[nodiscard]] inline qsizetype indexOfAnyOf4(QByteArrayView text, char a, char b, char c, char d)
{
    const char* data = text.data();
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i va = _mm_set1_epi8(a);
    const __m128i vb = _mm_set1_epi8(b);
    const __m128i vc = _mm_set1_epi8(c);
    const __m128i vd = _mm_set1_epi8(d);
    for (; i + 16 <= size; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, va), _mm_cmpeq_epi8(chunk, vb)),
            _mm_or_si128(_mm_cmpeq_epi8(chunk, vc), _mm_cmpeq_epi8(chunk, vd)));
        if (const int mask = _mm_movemask_epi8(hits))
            return i + __builtin_ctz(unsigned(mask));
    }
#endif
    for (; i < size; ++i) {
        const char x = data[i];
        if (x == a || x == b || x == c || x == d)
            return i;
    }
    return size;
}

// Where byte first stands in text at or after from (a negative from counts from the end); -1 when it is not there.
// As QByteArrayView::indexOf() of one byte, without the general search it goes through: the readers look for line
// ends, colons and escapes in every header.
[[nodiscard]] inline qsizetype indexOfByte(QByteArrayView text, char byte, qsizetype from = 0)
{
    if (from < 0)
        from = qMax<qsizetype>(from + text.size(), 0);
    if (from >= text.size())
        return -1;
    const void* found = std::memchr(text.data() + from, byte, size_t(text.size() - from));
    return found ? static_cast<const char*>(found) - text.data() : -1;
}

// A decimal whole number as QByteArray::toLongLong() reads one, without the conversion's own copies: blanks around it
// and a sign before it are taken; nothing else.
[[nodiscard]] inline std::optional<qint64> parseDecimal(QByteArrayView text)
{
    text = text.trimmed();
    const bool negative = text.startsWith('-');
    if (negative || text.startsWith('+'))
        text = text.sliced(1);
    if (text.isEmpty() || text.front() < '0' || text.front() > '9')
        return std::nullopt;
    quint64 magnitude = 0;
    const auto read = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (read.ec != std::errc() || read.ptr != text.data() + text.size())
        return std::nullopt;
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1 : quint64(std::numeric_limits<qint64>::max());
    if (magnitude > limit)
        return std::nullopt;
    return negative ? qint64(0 - magnitude) : qint64(magnitude);
}

// The one of texts that equals text, or null: a frame read takes its command and its common header names as these
// shared texts, without copies of its own.
template <std::size_t N>
[[nodiscard]] const QByteArray* findSharedText(const std::array<QByteArray, N>& texts, QByteArrayView text)
{
    for (const QByteArray& known : texts) {
        if (known.size() == text.size() && std::memcmp(known.constData(), text.data(), size_t(text.size())) == 0)
            return &known;
    }
    return nullptr;
}

// Whether out's room takes a text of size bytes in place: out's own, large enough, and not the room of a text much
// larger (more than keptRoom and four times size), which is let go instead of being kept for small texts.
[[nodiscard]] inline bool roomFits(const QByteArray& out, qsizetype size, qsizetype keptRoom)
{
    return out.isDetached() && out.capacity() >= size && out.capacity() <= qMax(keptRoom, 4 * size);
}

// A text copied into out: in the room of the text out held when that fits, else made anew, without first copying
// what out held (as resizing a shared or small text would). A reader that reads each frame into the one before it
// makes no texts of its own for most of them.
inline void assignInRoom(QByteArray* out, QByteArrayView in, qsizetype keptRoom)
{
    if (!roomFits(*out, in.size(), keptRoom)) {
        *out = in.toByteArray();
        return;
    }
    // Mostly a text of the same size as the one before (the same header of the next frame).
    if (out->size() != in.size())
        out->resize(in.size());
    if (!in.isEmpty())
        std::memcpy(out->data(), in.data(), size_t(in.size()));
}

// Copies text to to and returns where the copy ends. An empty view may hold no data at all, and memcpy from a null
// pointer is undefined even for no bytes.
inline char* copyBytes(char* to, QByteArrayView text)
{
    if (!text.isEmpty())
        std::memcpy(to, text.data(), size_t(text.size()));
    return to + text.size();
}
