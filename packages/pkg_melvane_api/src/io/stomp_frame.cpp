/*
 * Writes STOMP frames into a byte buffer and reads them back from a stream that may arrive in
 * pieces of any size. StompFrameWriter fills a caller's QByteArray through a raw pointer and trims
 * the spare room at the end. StompFrameDecoder collects bytes with append() and hands out
 * heart-beats, frames and malformed items through next(), which is to be called until it returns
 * false. Its scan positions count from m_offset, the start of the current frame, so an unfinished
 * frame is resumed without searching its bytes again. After a malformed frame, m_skipping drops
 * input up to the next NUL.
 */
#include "pkg_melvane_api/io/stomp_frame.h"

#include "pkg_core/extensions/byte_scan.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

namespace {

// Once the receive buffer is empty, a capacity above this (1 MiB) is given back by next().
constexpr qsizetype keptCapacity = 1024 * 1024;

// Header texts of these commands are neither escaped when written nor unescaped when read.
bool isRawCommand(const QByteArray& command)
{
    return command == "CONNECT" || command == "CONNECTED" || command == "STOMP";
}

bool isSpecial(char c)
{
    return c == '\\' || c == ':' || c == '\n' || c == '\r';
}

// StompFrameWriter::header() takes a result equal to the text's size as "nothing to escape".
qsizetype firstSpecial(QByteArrayView in)
{
    return indexOfAnyOf4(in, '\\', ':', '\n', '\r');
}

// The escaped text's size; from is where the first byte to escape stands.
qsizetype escapedSize(QByteArrayView in, qsizetype from)
{
    // Each special byte becomes two, so it adds one: "a:b" takes 3 + 1 = 4 bytes.
    qsizetype size = in.size();
    for (qsizetype i = from; i < in.size(); ++i)
        size += isSpecial(in[i]) ? 1 : 0;
    return size;
}

// Copies the first from bytes unchanged, escapes the rest and returns the position after the last
// byte written. There is no bounds check: the caller must have made room for escapedSize() bytes.
// "a:b" with from 1 becomes the four bytes a, backslash, c, b.
char* writeEscaped(char* to, QByteArrayView in, qsizetype from)
{
    to = copyBytes(to, in.first(from));
    for (qsizetype i = from; i < in.size(); ++i) {
        const char c = in[i];
        if (!isSpecial(c)) {
            *to++ = c;
            continue;
        }
        *to++ = '\\';
        *to++ = c == '\\' ? '\\' : c == ':' ? 'c' : c == '\n' ? 'n' : 'r';
    }
    return to;
}

// The commands and header names a server sends most, as shared texts: a frame read takes them without a copy of
// its own.
QByteArray serverCommand(QByteArrayView text)
{
    static const std::array<QByteArray, 4> commands { QByteArrayLiteral("MESSAGE"), QByteArrayLiteral("RECEIPT"),
        QByteArrayLiteral("ERROR"), QByteArrayLiteral("CONNECTED") };
    const QByteArray* shared = findSharedText(commands, text);
    return shared ? *shared : text.toByteArray();
}

// Returns null for a name outside the table; parseHeaders() then takes the name from the buffer.
const QByteArray* sharedHeaderName(QByteArrayView text)
{
    static const std::array<QByteArray, 10> names { QByteArrayLiteral("destination"),
        QByteArrayLiteral("message-id"), QByteArrayLiteral("subscription"), QByteArrayLiteral("content-type"),
        QByteArrayLiteral("content-length"), QByteArrayLiteral("receipt-id"), QByteArrayLiteral("version"),
        QByteArrayLiteral("heart-beat"), QByteArrayLiteral("session"), QByteArrayLiteral("server") };
    return findSharedText(names, text);
}

constexpr qsizetype keptBodyRoom = StompFrameDecoder::keptBodyRoom;

void assignBytes(QByteArray* out, QByteArrayView in)
{
    assignInRoom(out, in, keptBodyRoom);
}

// Header texts mostly hold no escapes: they are then taken as they are.
bool unescapeHeader(QByteArrayView in, QByteArray* out)
{
    qsizetype escape = indexOfByte(in, '\\');
    if (escape < 0) {
        assignBytes(out, in);
        return true;
    }
    // The old buffer is emptied but kept if it suits the new text; otherwise a fresh one replaces
    // it.
    if (roomFits(*out, in.size(), keptBodyRoom))
        out->resize(0);
    else
        *out = QByteArray();
    // Unescaping never lengthens a text, so this one reservation is enough for all appends below.
    out->reserve(in.size());
    qsizetype from = 0;
    // Each turn copies the plain run before a backslash, then turns the two-byte escape into one
    // byte. For a, backslash, c, b: escape is 1, "a" is copied, ":" is added, from becomes 3, and
    // the "b" left over is appended after the loop.
    for (; escape >= 0; escape = indexOfByte(in, '\\', from)) {
        out->append(in.sliced(from, escape - from));
        // A backslash as the last byte has nothing to escape. On this and the other failure, out
        // is left holding the part decoded so far.
        if (escape + 1 == in.size())
            return false;
        switch (in.at(escape + 1)) {
        case '\\':
            *out += '\\';
            break;
        case 'c':
            *out += ':';
            break;
        case 'n':
            *out += '\n';
            break;
        case 'r':
            *out += '\r';
            break;
        default:
            return false;
        }
        from = escape + 2;
    }
    out->append(in.sliced(from));
    return true;
}

} // namespace

// When a name is repeated, the first entry wins. A missing header gives an empty array, just as an
// empty value does; hasHeader() tells the two apart.
QByteArray StompFrame::header(QByteArrayView name) const
{
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

bool StompFrame::hasHeader(QByteArrayView name) const
{
    for (const auto& header : headers) {
        if (header.first == name)
            return true;
    }
    return false;
}

QByteArray StompFrame::encode(bool escapeHeaders) const
{
    QByteArray out;
    // An estimate of 64 bytes a header; a larger frame still works, as StompFrameWriter::room()
    // grows the buffer when needed.
    out.reserve(command.size() + body.size() + 64 * (headers.size() + 1));
    // The writer does not look at the command itself, so the exception for raw commands has to be
    // made here.
    StompFrameWriter writer(out, command, escapeHeaders && !isRawCommand(command));
    writer.headers(headers);
    writer.finish(body);
    return out;
}

// The frame is added after whatever out already holds, since m_used starts at its size. The writer
// keeps a reference, so out must outlive it and must not be changed by others meanwhile.
StompFrameWriter::StompFrameWriter(QByteArray& out, QByteArrayView command, bool escapeHeaders)
    : m_out(out)
    , m_used(out.size())
    , m_escape(escapeHeaders)
{
    // Written through a pointer into the buffer, which is made large enough once for most frames:
    // QByteArray::append() of each short piece costs more than its copy.
    char* to = room(command.size() + 256);
    *copyBytes(to, command) = '\n';
    m_used += command.size() + 1;
}

// room() makes the buffer larger than what is written; this cuts it back to the written bytes even
// if finish() was not called.
StompFrameWriter::~StompFrameWriter()
{
    m_out.resize(m_used);
}

// Gives the write position with at least count bytes behind it. It does not move m_used: the
// caller adds what it really wrote. A growth may move the buffer, so pointers from an earlier call
// must not be used after it. For "SEND" into an empty array the constructor asks for 260 bytes and
// the size becomes 260 + 256 = 516.
char* StompFrameWriter::room(qsizetype count)
{
    if (m_used + count > m_out.size()) {
        m_out.resize(qMax(2 * m_out.size(), m_used + count + 256));
        m_data = m_out.data();
    } else if (!m_data) {
        m_data = m_out.data();
    }
    return m_data + m_used;
}

void StompFrameWriter::header(QByteArrayView name, QByteArrayView value)
{
    // Without escaping, both positions are set to the end of the text, which leads to the plain
    // copy below.
    const qsizetype nameFrom = m_escape ? firstSpecial(name) : name.size();
    const qsizetype valueFrom = m_escape ? firstSpecial(value) : value.size();
    if (nameFrom == name.size() && valueFrom == value.size()) {
        char* to = room(name.size() + value.size() + 2);
        to = copyBytes(to, name);
        *to++ = ':';
        *copyBytes(to, value) = '\n';
        m_used += name.size() + value.size() + 2;
        return;
    }
    // The 2 stands for the colon and the line feed. With escaping on, name "a:b" and value "x"
    // need 4 + 1 + 2 = 7 bytes.
    char* const start = room(escapedSize(name, nameFrom) + escapedSize(value, valueFrom) + 2);
    char* to = writeEscaped(start, name, nameFrom);
    *to++ = ':';
    to = writeEscaped(to, value, valueFrom);
    *to++ = '\n';
    m_used += to - start;
}

void StompFrameWriter::headers(const StompFrame::Headers& headers)
{
    for (const auto& [name, value] : headers) {
        // finish() writes content-length from the real body size; a copy taken from the list could
        // contradict it.
        if (name != "content-length")
            header(name, value);
    }
}

// Ends the header part and writes body and NUL, so no header may follow. An empty body gets no
// content-length line.
void StompFrameWriter::finish(QByteArrayView body)
{
    char digits[24];
    // std::to_chars writes no terminating NUL, so the digit count comes from the returned pointer.
    // 24 bytes hold any 64-bit number.
    const qsizetype length = body.isEmpty() ? 0 : std::to_chars(digits, digits + sizeof(digits), body.size()).ptr - digits;
    constexpr QByteArrayView lengthName("content-length:");
    // The two single bytes are the blank line and the closing NUL. Body "hi" needs 15 + 1 + 1 for
    // its length line, then 1 + 2 + 1, together 21 bytes.
    char* const start = room((length > 0 ? lengthName.size() + length + 1 : 0) + 1 + body.size() + 1);
    char* to = start;
    if (length > 0) {
        to = copyBytes(to, lengthName);
        to = copyBytes(to, QByteArrayView(digits, length));
        *to++ = '\n';
    }
    *to++ = '\n';
    // The body goes in unescaped and may hold NUL bytes, since content-length tells where it ends.
    to = copyBytes(to, body);
    *to++ = '\0';
    m_used += to - start;
    m_out.resize(m_used);
}

// A readable form, not the one sent: header texts stand unescaped, and neither a content-length
// nor the closing NUL is added.
QString StompFrame::toString() const
{
    QString text = QString::fromLatin1(command);
    for (const auto& [key, value] : headers)
        text += QLatin1Char('\n') + QString::fromUtf8(key) + QLatin1Char(':') + QString::fromUtf8(value);
    return text + QStringLiteral("\n\n") + QString::fromUtf8(body);
}

// Only stores the bytes; next() does the decoding. While the buffer is empty, the given array is
// taken over by Qt's implicit sharing.
void StompFrameDecoder::append(const QByteArray& bytes)
{
    // A message that starts with a frame is read where it is, without a copy.
    if (m_buffer.isEmpty() && !m_skipping) {
        m_buffer = bytes;
        return;
    }
    // A frame arriving in many pieces doubles its room instead of growing by each piece.
    if (m_buffer.capacity() - m_buffer.size() < bytes.size())
        m_buffer.reserve(qMax(2 * m_buffer.size(), m_buffer.size() + bytes.size()));
    m_buffer += bytes;
}

// Returns true with one item, or false once more bytes are needed. Bytes already read are removed
// only on the way to false, so a caller that stops earlier leaves them in the buffer.
bool StompFrameDecoder::next(Item* item)
{
    for (;;) {
        if (m_skipping) {
            const qsizetype nul = indexOfByte(m_buffer, '\0', m_offset);
            // No NUL yet: all that is buffered belongs to the bad frame and can go. m_skipping
            // stays set for the next piece.
            if (nul < 0) {
                m_buffer.clear();
                startNextFrame(0);
                break;
            }
            startNextFrame(nul + 1);
            m_skipping = false;
        }
        // The item's frame keeps its room: the next frame is read into it (see decodeOne()).
        item->kind = Item::Kind::Frame;
        item->error.clear();
        const Step step = decodeOne(item);
        if (step == Step::NeedMore)
            break;
        if (step == Step::Malformed)
            item->kind = Item::Kind::Malformed;
        // The item may still hold the frame of an earlier call; it must not be seen beside a
        // heart-beat or an error.
        if (item->kind != Item::Kind::Frame)
            item->frame = StompFrame();
        return true;
    }
    // The unfinished frame moves to the front. Its scan positions count from m_offset and stay
    // right as that becomes 0.
    if (m_offset > 0) {
        // A buffer read to its end is let go, so that the next message is read where it is again.
        if (m_offset >= m_buffer.size())
            m_buffer = QByteArray();
        else
            m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    // The room of a large frame is not kept once it is gone.
    if (m_buffer.isEmpty() && m_buffer.capacity() > keptCapacity)
        m_buffer = QByteArray();
    // Tested after the trimming above, so the size is that of the unfinished rest and not of
    // frames already read. The rest of the oversized frame is then skipped as it arrives.
    if (!m_skipping && m_buffer.size() > maxFrameBytes) {
        *item = Item();
        item->kind = Item::Kind::Malformed;
        item->error = QStringLiteral("frame larger than %1 bytes").arg(maxFrameBytes);
        m_buffer.clear();
        startNextFrame(0);
        m_skipping = true;
        return true;
    }
    return false;
}

// Collects all items that are complete with these bytes; an unfinished frame waits in the buffer
// for the next call.
QList<StompFrameDecoder::Item> StompFrameDecoder::feed(const QByteArray& bytes)
{
    append(bytes);
    QList<Item> items;
    Item item;
    while (next(&item))
        items.append(std::move(item));
    return items;
}

// Besides dropping all input, this turns the unescaping of headers back on.
void StompFrameDecoder::reset()
{
    m_buffer.clear();
    startNextFrame(0);
    m_pending = StompFrame();
    m_skipping = false;
    m_escaping = true;
}

// Marks where the next frame begins without removing any bytes. The other positions count from
// there; -1 means that the body's start or end is not known yet.
void StompFrameDecoder::startNextFrame(qsizetype offset)
{
    m_offset = offset;
    m_scanned = 0;
    m_lineStart = 0;
    m_bodyStart = -1;
    m_bodyEnd = -1;
    // m_pending keeps its room; parseHeaders() fills it anew.
}

// Can be called again after NeedMore: m_bodyStart stays below 0 until the headers are parsed, so
// they are parsed once and later calls go straight to the body.
StompFrameDecoder::Step StompFrameDecoder::decodeOne(Item* item)
{
    if (m_bodyStart < 0) {
        if (m_offset >= m_buffer.size())
            return Step::NeedMore;
        const char first = m_buffer.at(m_offset);
        // Line ends where a frame would begin are heart-beats.
        if (first == '\n' || first == '\r')
            return readHeartBeats(item);
        if (const Step step = readHeaders(item); step != Step::Done)
            return step;
    }

    const qsizetype size = m_buffer.size() - m_offset;
    if (m_bodyEnd >= 0) {
        // The NUL behind the body must have arrived too, so a size equal to m_bodyEnd is still one
        // byte short.
        if (size <= m_bodyEnd)
            return Step::NeedMore;
        if (m_buffer.at(m_offset + m_bodyEnd) != '\0') {
            item->error = QStringLiteral("content-length does not end at a NUL");
            // The announced length cannot be relied on, so next() looks for the frame's end from
            // here at the next NUL.
            startNextFrame(m_offset + m_bodyEnd);
            m_skipping = true;
            return Step::Malformed;
        }
    } else {
        // Without content-length the first NUL ends the body. m_scanned keeps a body arriving in
        // many pieces from being searched from its start each time.
        const qsizetype nul = indexOfByte(m_buffer, '\0', m_offset + qMax(m_scanned, m_bodyStart));
        if (nul < 0) {
            m_scanned = size;
            return Step::NeedMore;
        }
        m_bodyEnd = nul - m_offset;
    }
    item->kind = Item::Kind::Frame;
    // The frame read goes to the item, and the item's frame before it becomes the room of the next one.
    std::swap(item->frame, m_pending);
    if (m_pending.body.capacity() > keptBodyRoom)
        m_pending.body = QByteArray();
    // After the swap the item has the new headers but an old body, which is replaced here.
    assignBytes(&item->frame.body, QByteArrayView(m_buffer).sliced(m_offset + m_bodyStart, m_bodyEnd - m_bodyStart));
    // The 1 steps over the closing NUL.
    startNextFrame(m_offset + m_bodyEnd + 1);
    return Step::Done;
}

// Reports a run of line ends as one heart-beat. For "\n\r\nMESSAGE" pos goes 0, 1, 3 and the next
// frame starts at 3.
StompFrameDecoder::Step StompFrameDecoder::readHeartBeats(Item* item)
{
    const qsizetype size = m_buffer.size();
    qsizetype pos = m_offset;
    while (pos < size) {
        const char c = m_buffer.at(pos);
        if (c == '\n') {
            ++pos;
        } else if (c == '\r') {
            // The line feed may come with the next piece, so a carriage return at the end is left
            // unread.
            if (pos + 1 >= size)
                break;
            if (m_buffer.at(pos + 1) != '\n') {
                if (pos > m_offset)
                    break; // the beats so far are reported first
                item->error = QStringLiteral("carriage return without line feed");
                startNextFrame(pos + 1);
                m_skipping = true;
                return Step::Malformed;
            }
            pos += 2;
        } else {
            break;
        }
    }
    // Only a lone carriage return at the end of the buffer leads here.
    if (pos == m_offset)
        return Step::NeedMore;
    startNextFrame(pos);
    item->kind = Item::Kind::HeartBeat;
    return Step::Done;
}

StompFrameDecoder::Step StompFrameDecoder::readHeaders(Item* item)
{
    // Looks for the blank line that ends the headers, from where the last piece left off, a line at a time.
    const char* data = m_buffer.constData() + m_offset;
    const qsizetype size = m_buffer.size() - m_offset;
    // With "MESS" and then "AGE\n\n", the first call leaves m_scanned at 4 and m_lineStart at 0.
    // The second finds a line of 7 bytes, then an empty one at 8, and parses the headers with end
    // 9.
    qsizetype i = m_scanned;
    while (i < size) {
        const auto* found = static_cast<const char*>(std::memchr(data + i, '\n', size_t(size - i)));
        const qsizetype end = found ? found - data : size;
        if (const auto* nul = static_cast<const char*>(std::memchr(data + i, '\0', size_t(end - i)))) {
            // The NUL ends the frame; what follows it is the next frame.
            item->error = QStringLiteral("frame ends inside its headers");
            // The NUL is already found, so m_skipping stays off and reading goes on right after
            // it.
            startNextFrame(m_offset + (nul - data) + 1);
            return Step::Malformed;
        }
        if (!found)
            break;
        // Measured from m_lineStart and not from i, as the line may have begun in an earlier
        // piece.
        const qsizetype length = end - m_lineStart;
        const bool blank = length == 0 || (length == 1 && data[m_lineStart] == '\r');
        m_lineStart = end + 1;
        i = end + 1;
        if (blank && end > 0) {
            m_scanned = i;
            return parseHeaders(i, item);
        }
    }
    m_scanned = size;
    return Step::NeedMore;
}

// Parses the lines from m_offset up to end, which counts from m_offset and lies just after the
// blank line. For "MESSAGE\ncontent-length:2\n\nhi" and a NUL, end is 26, so m_bodyStart is 26 and
// m_bodyEnd 28, where the NUL must be.
StompFrameDecoder::Step StompFrameDecoder::parseHeaders(qsizetype end, Item* item)
{
    qsizetype pos = m_offset;
    const qsizetype stop = m_offset + end;
    // The next line without its end (and a carriage return before it), as a view of the buffer.
    const auto readLine = [&] {
        const qsizetype lineEnd = indexOfByte(m_buffer, '\n', pos);
        // Holds because readHeaders() calls this only after finding the line feed of the blank
        // line.
        Q_ASSERT(lineEnd >= 0 && lineEnd < stop);
        const qsizetype textEnd = (lineEnd > pos && m_buffer.at(lineEnd - 1) == '\r') ? lineEnd - 1 : lineEnd;
        const QByteArrayView line = QByteArrayView(m_buffer).sliced(pos, textEnd - pos);
        pos = lineEnd + 1;
        return line;
    };
    // The rest of a malformed frame, up to its NUL, is skipped.
    const auto malformed = [&](const QString& error) {
        item->error = error;
        startNextFrame(stop);
        m_skipping = true;
        return Step::Malformed;
    };

    // Read into the room of a frame read before: its list and the texts no one else holds are used again.
    StompFrame& frame = m_pending;
    const QByteArrayView command = readLine();
    if (frame.command != command)
        frame.command = serverCommand(command);
    if (frame.headers.capacity() < 6)
        frame.headers.reserve(6);
    // Entries from count on are leftovers of an earlier frame until the resize after the loop.
    qsizetype count = 0;
    const bool escaped = m_escaping && !isRawCommand(frame.command);
    while (pos < stop) {
        const QByteArrayView line = readLine();
        if (line.isEmpty())
            break;
        // The first colon splits the line, so "destination:/a:b" has the value "/a:b". Both no
        // colon (-1) and an empty name (0) are refused.
        const qsizetype colon = indexOfByte(line, ':');
        if (colon <= 0)
            return malformed(QStringLiteral("header without name"));
        if (count == frame.headers.size())
            frame.headers.emplace_back();
        auto& [key, value] = frame.headers[count++];
        const QByteArrayView name = line.first(colon);
        bool named = false;
        // No name in the table holds a byte that needs escaping, so a match needs no unescaping.
        if (const QByteArray* shared = sharedHeaderName(name)) {
            key = *shared;
            named = true;
        }
        if (!escaped) {
            if (!named)
                assignBytes(&key, name);
            assignBytes(&value, line.sliced(colon + 1));
        } else if ((!named && !unescapeHeader(name, &key)) || !unescapeHeader(line.sliced(colon + 1), &value)) {
            return malformed(QStringLiteral("undefined escape sequence in header"));
        }
    }
    frame.headers.resize(count);

    for (const auto& [name, value] : std::as_const(frame.headers)) {
        if (name != "content-length")
            continue;
        const std::optional<qint64> length = parseDecimal(value);
        // The upper bound also keeps the sum below from overflowing.
        if (!length || *length < 0 || *length > maxFrameBytes)
            return malformed(QStringLiteral("bad content-length"));
        m_bodyEnd = end + qsizetype(*length);
        // The first content-length counts; later ones are not looked at. With none, m_bodyEnd
        // stays -1 and decodeOne() searches for the NUL.
        break;
    }
    // Set last, so that a failed parse never looks like finished headers.
    m_bodyStart = end;
    return Step::Done;
}
