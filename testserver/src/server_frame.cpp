/*
 * Reads STOMP frames out of a growing byte buffer and writes frames back to bytes. Received bytes
 * go in through append, and next is then called until it reports NeedMore; each call gives one
 * frame or one heart-beat. The reading position moves past a frame only when it is complete, so an
 * unfinished one is parsed again from its start once more bytes are there. Malformed input drops
 * the whole buffer. Header escapes are undone on reading and added on writing, except in the
 * connecting frames.
 */
#include "testserver/server_frame.h"

#include "pkg_core/extensions/byte_scan.h"

#include <array>
#include <charconv>
#include <cstring>

namespace {

// The commands a client may send and the header names the bridge uses, as shared texts: a frame read takes them
// without a copy of its own.
const std::array<QByteArray, 11>& clientCommands()
{
    static const std::array<QByteArray, 11> commands { QByteArrayLiteral("CONNECT"), QByteArrayLiteral("STOMP"),
        QByteArrayLiteral("SEND"), QByteArrayLiteral("SUBSCRIBE"), QByteArrayLiteral("UNSUBSCRIBE"),
        QByteArrayLiteral("ACK"), QByteArrayLiteral("NACK"), QByteArrayLiteral("BEGIN"), QByteArrayLiteral("COMMIT"),
        QByteArrayLiteral("ABORT"), QByteArrayLiteral("DISCONNECT") };
    return commands;
}

const std::array<QByteArray, 12>& commonHeaderNames()
{
    static const std::array<QByteArray, 12> names { QByteArrayLiteral("destination"), QByteArrayLiteral("id"),
        QByteArrayLiteral("reply-address"), QByteArrayLiteral("sessionId"), QByteArrayLiteral("proto"),
        QByteArrayLiteral("content-length"), QByteArrayLiteral("content-type"), QByteArrayLiteral("receipt"),
        QByteArrayLiteral("accept-version"), QByteArrayLiteral("heart-beat"), QByteArrayLiteral("host"),
        QByteArrayLiteral("ack") };
    return names;
}

void assign(QByteArray* out, QByteArrayView in)
{
    assignInRoom(out, in, ServerFrameReader::keptBodyRoom);
}

// Header texts mostly hold nothing to escape: they are then taken as they are.
bool unescape(QByteArrayView in, QByteArray* out)
{
    // Each round copies the plain bytes up to the backslash, then the byte meant by the pair, and
    // goes on two bytes later. For a\cb that is a, then a colon, then the rest b, giving a:b.
    qsizetype escape = indexOfByte(in, '\\');
    if (escape < 0) {
        assign(out, in);
        return true;
    }
    out->clear();
    out->reserve(in.size());
    qsizetype from = 0;
    for (; escape >= 0; escape = indexOfByte(in, '\\', from)) {
        out->append(in.sliced(from, escape - from));
        // A backslash as the last byte has no partner and fails like an unknown escape. The output
        // may then be half filled and must not be used.
        if (escape + 1 >= in.size())
            return false;
        switch (in.at(escape + 1)) {
        case 'n':
            out->append('\n');
            break;
        case 'r':
            out->append('\r');
            break;
        case 'c':
            out->append(':');
            break;
        case '\\':
            out->append('\\');
            break;
        default:
            return false;
        }
        from = escape + 2;
    }
    out->append(in.sliced(from));
    return true;
}

bool unescapeName(QByteArrayView in, QByteArray* out)
{
    // The common names hold no backslash, so a match needs no unescaping and can share the static
    // text.
    if (const QByteArray* shared = findSharedText(commonHeaderNames(), in)) {
        *out = *shared;
        return true;
    }
    return unescape(in, out);
}

// Has to count exactly what copyEscaped writes, because the room is set from this number: a:b has
// 3 bytes and one to escape, so 4. A result equal to the input's size means nothing needs
// escaping.
qsizetype escapedLength(QByteArrayView in)
{
    qsizetype length = in.size();
    for (qsizetype i = indexOfAnyOf4(in, '\n', '\r', ':', '\\'); i < in.size(); ++i)
        length += (in[i] == '\n' || in[i] == '\r' || in[i] == ':' || in[i] == '\\') ? 1 : 0;
    return length;
}

// Writes without a bounds check, so the caller must have made room for escapedLength bytes. The
// returned pointer is just past the last byte written.
char* copyEscaped(char* to, QByteArrayView in)
{
    for (const char c : in) {
        switch (c) {
        case '\n':
            *to++ = '\\';
            *to++ = 'n';
            break;
        case '\r':
            *to++ = '\\';
            *to++ = 'r';
            break;
        case ':':
            *to++ = '\\';
            *to++ = 'c';
            break;
        case '\\':
            *to++ = '\\';
            *to++ = '\\';
            break;
        default:
            *to++ = c;
        }
    }
    return to;
}

} // namespace

QByteArray firstHeader(const QList<std::pair<QByteArray, QByteArray>>& headers, QByteArrayView name)
{
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    // An absent header and one with an empty value both come back empty; hasHeader tells them
    // apart.
    return {};
}

QByteArray ServerFrame::header(QByteArrayView name) const
{
    return firstHeader(headers, name);
}

bool ServerFrame::hasHeader(QByteArrayView name) const
{
    for (const auto& header : headers) {
        if (header.first == name)
            return true;
    }
    return false;
}

void ServerFrameReader::append(const QByteArray& bytes)
{
    // What was read stays in the buffer until the next frame is looked for: the bytes of a message are then shared
    // with it, not copied, when nothing was left over from the one before.
    if (m_offset > 0 && m_offset == m_buffer.size()) {
        m_buffer = QByteArray();
        m_offset = 0;
    }
    m_buffer.append(bytes);
}

void ServerFrameReader::keepUnread()
{
    // Drops the bytes already read so that the buffer does not grow with each frame. It moves the
    // data, so pointers and views into the buffer are no longer valid afterwards.
    if (m_offset == 0)
        return;
    if (m_offset == m_buffer.size())
        m_buffer = QByteArray();
    else
        m_buffer.remove(0, m_offset);
    m_offset = 0;
}

// The frame's content counts only when the result is Frame: it is filled while parsing, so after
// NeedMore or Malformed it can hold parts of an unfinished one.
ServerFrameReader::Result ServerFrameReader::next(ServerFrame* frame, QString* error)
{
    const char* data = m_buffer.constData();
    const qsizetype size = m_buffer.size();
    if (m_offset >= size) {
        keepUnread();
        return Result::NeedMore;
    }
    if (data[m_offset] == '\n') {
        ++m_offset;
        return Result::HeartBeat;
    }
    if (data[m_offset] == '\r') {
        // A carriage return at the very end may be the first half of a heart-beat, so it waits for
        // the next byte. Followed by anything but a line feed, it falls through and fails as an
        // unknown command.
        if (m_offset + 1 == size) {
            keepUnread();
            return Result::NeedMore;
        }
        if (data[m_offset + 1] == '\n') {
            m_offset += 2;
            return Result::HeartBeat;
        }
    }

    const auto fail = [&](const QString& why) {
        *error = why;
        m_buffer.clear();
        m_offset = 0;
        return Result::Malformed;
    };
    const auto needMore = [&] {
        keepUnread();
        return Result::NeedMore;
    };

    qsizetype lineStart = m_offset;
    // A line without its end (and a carriage return before it), as a view of the buffer.
    const auto readLine = [&](QByteArrayView* line) {
        const auto* found = static_cast<const char*>(std::memchr(data + lineStart, '\n', size_t(size - lineStart)));
        if (!found)
            return false;
        const qsizetype end = found - data;
        // The carriage return is looked for only inside this line, so an empty line does not look
        // at the byte before it.
        const qsizetype textEnd = end > lineStart && data[end - 1] == '\r' ? end - 1 : end;
        *line = QByteArrayView(data + lineStart, textEnd - lineStart);
        lineStart = end + 1;
        return true;
    };

    // The frame is filled in where it is: the room of the list and of its texts from the frame read before is used
    // again.
    ServerFrame& parsed = *frame;
    QByteArrayView commandLine;
    if (!readLine(&commandLine))
        return needMore();
    const QByteArray* command = findSharedText(clientCommands(), commandLine);
    if (!command) {
        // At most 40 bytes of the line go into the message, as it may be of any length.
        return fail(QStringLiteral("unknown command '%1'")
                        .arg(QString::fromLatin1(commandLine.first(qMin<qsizetype>(commandLine.size(), 40)))));
    }
    parsed.command = *command;
    // The connecting frames carry their headers without escapes, so a backslash in them is plain
    // text.
    const bool raw = parsed.command == "CONNECT" || parsed.command == "STOMP";

    qsizetype contentLength = -1;
    qsizetype count = 0;
    if (parsed.headers.capacity() < 8)
        parsed.headers.reserve(8);
    for (;;) {
        QByteArrayView line;
        if (!readLine(&line))
            return needMore();
        if (line.isEmpty())
            break;
        const qsizetype colon = indexOfByte(line, ':');
        // Covers both a line without a colon (-1) and one that starts with it (0). An empty value
        // is fine, and later colons belong to the value.
        if (colon <= 0)
            return fail(QStringLiteral("header line without name"));
        // Entries left from the frame before are written over first, and the list grows only when
        // they run out.
        if (count == parsed.headers.size())
            parsed.headers.emplace_back();
        auto& [key, value] = parsed.headers[count++];
        if (raw) {
            assign(&key, line.first(colon));
            assign(&value, line.sliced(colon + 1));
        } else if (!unescapeName(line.first(colon), &key) || !unescape(line.sliced(colon + 1), &value)) {
            return fail(QStringLiteral("undefined escape in header"));
        }
        // The first of a repeated header counts.
        if (contentLength == -1 && key == "content-length") {
            const std::optional<qint64> length = parseDecimal(value);
            if (!length || *length < 0)
                return fail(QStringLiteral("bad content-length"));
            contentLength = *length;
        }
    }
    // Cuts off what is left of a longer frame before: after five headers then and two now, the
    // last three would otherwise still be seen.
    parsed.headers.resize(count);

    const qsizetype bodyStart = lineStart;
    qsizetype end = -1;
    // With a content-length the body may itself hold NUL bytes; without one it ends at the first.
    // A body of 5 bytes starting at 20 must have its NUL at 25, and the next frame starts at 26.
    if (contentLength >= 0) {
        if (size - bodyStart < contentLength + 1)
            return needMore();
        end = bodyStart + contentLength;
        if (data[end] != '\0')
            return fail(QStringLiteral("content-length does not end at NUL"));
    } else {
        const auto* nul = static_cast<const char*>(std::memchr(data + bodyStart, '\0', size_t(size - bodyStart)));
        if (!nul)
            return needMore();
        end = nul - data;
    }
    assign(&parsed.body, QByteArrayView(data + bodyStart, end - bodyStart));
    m_offset = end + 1;
    return Result::Frame;
}

void appendServerHeader(QByteArray& out, QByteArrayView name, QByteArrayView value, bool escapeHeaders)
{
    // Written in place: QByteArray::append() of each short piece would cost more than its copy.
    const qsizetype nameLength = escapeHeaders ? escapedLength(name) : name.size();
    const qsizetype valueLength = escapeHeaders ? escapedLength(value) : value.size();
    const qsizetype at = out.size();
    // At least doubling the room keeps many small headers from moving the buffer each time.
    if (out.capacity() < at + nameLength + valueLength + 2)
        out.reserve(qMax(2 * out.capacity(), at + nameLength + valueLength + 130));
    out.resize(at + nameLength + valueLength + 2);
    char* to = out.data() + at;
    // The lengths differ from the sizes only if something has to be escaped, so most headers take
    // the plain copy.
    if (nameLength != name.size() || valueLength != value.size()) {
        to = copyEscaped(to, name);
        *to++ = ':';
        to = copyEscaped(to, value);
    } else {
        to = copyBytes(to, name);
        *to++ = ':';
        to = copyBytes(to, value);
    }
    *to = '\n';
}

void appendServerFrame(QByteArray& out, const ServerFrame& frame, bool escapeHeaders)
{
    const bool escape = escapeHeaders && frame.command != "CONNECTED";
    // The 3 are the line feed after the command, the empty line and the closing NUL; each header
    // adds 2. MESSAGE with id:7 and body hi gives 12 + 5 = 17 bytes. Escapes are not counted, as
    // appendServerHeader grows the buffer if the spare room is not enough.
    qsizetype size = frame.command.size() + frame.body.size() + 3;
    for (const auto& [key, value] : frame.headers)
        size += key.size() + value.size() + 2;
    out.reserve(out.size() + size + 16);
    out += frame.command;
    out += '\n';
    for (const auto& [key, value] : frame.headers)
        appendServerHeader(out, key, value, escape);
    out += '\n';
    // No content-length is added here, so a body that holds a NUL needs that header in the frame.
    out += frame.body;
    out += '\0';
}

QByteArray writeServerFrame(const ServerFrame& frame, bool escapeHeaders)
{
    QByteArray out;
    appendServerFrame(out, frame, escapeHeaders);
    return out;
}
