#include "pkg_melvane_api/io/stomp_frame.h"

#include <algorithm>

namespace {

constexpr qsizetype keptCapacity = 1024 * 1024;

bool isRawCommand(const QByteArray& command)
{
    return command == "CONNECT" || command == "CONNECTED" || command == "STOMP";
}

bool needsEscape(char c)
{
    return c == '\\' || c == ':' || c == '\n' || c == '\r';
}

QByteArray escapeHeader(const QByteArray& in)
{
    if (std::none_of(in.cbegin(), in.cend(), needsEscape))
        return in;
    QByteArray out;
    out.reserve(in.size() + 8);
    for (const char c : in) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case ':':
            out += "\\c";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Header texts mostly hold no escapes: they are then taken as they are.
bool unescapeHeader(QByteArrayView in, QByteArray* out)
{
    qsizetype escape = in.indexOf('\\');
    if (escape < 0) {
        *out = in.toByteArray();
        return true;
    }
    out->clear();
    out->reserve(in.size());
    qsizetype from = 0;
    for (; escape >= 0; escape = in.indexOf('\\', from)) {
        out->append(in.sliced(from, escape - from));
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

QByteArray StompFrame::header(const QByteArray& name) const
{
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

bool StompFrame::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first == name)
            return true;
    }
    return false;
}

QByteArray StompFrame::encode(bool escapeHeaders) const
{
    const bool escape = escapeHeaders && !isRawCommand(command);
    QByteArray out;
    out.reserve(command.size() + body.size() + 64 * (headers.size() + 1));
    out += command;
    out += '\n';
    for (const auto& [key, value] : headers) {
        if (key == "content-length")
            continue;
        out += escape ? escapeHeader(key) : key;
        out += ':';
        out += escape ? escapeHeader(value) : value;
        out += '\n';
    }
    if (!body.isEmpty()) {
        out += "content-length:";
        out += QByteArray::number(body.size());
        out += '\n';
    }
    out += '\n';
    out += body;
    out += '\0';
    return out;
}

QString StompFrame::toString() const
{
    QString text = QString::fromLatin1(command);
    for (const auto& [key, value] : headers)
        text += QLatin1Char('\n') + QString::fromUtf8(key) + QLatin1Char(':') + QString::fromUtf8(value);
    return text + QStringLiteral("\n\n") + QString::fromUtf8(body);
}

QList<StompFrameDecoder::Item> StompFrameDecoder::feed(const QByteArray& bytes)
{
    // A frame arriving in many pieces doubles its room instead of growing by each piece.
    if (m_buffer.capacity() - m_buffer.size() < bytes.size())
        m_buffer.reserve(qMax(2 * m_buffer.size(), m_buffer.size() + bytes.size()));
    m_buffer += bytes;
    QList<Item> items;
    for (;;) {
        if (m_skipping) {
            const qsizetype nul = m_buffer.indexOf('\0', m_offset);
            if (nul < 0) {
                m_buffer.clear();
                startNextFrame(0);
                break;
            }
            startNextFrame(nul + 1);
            m_skipping = false;
        }
        Item item;
        const Step step = decodeOne(&item);
        if (step == Step::NeedMore)
            break;
        if (step == Step::Malformed)
            item.kind = Item::Kind::Malformed;
        items.append(std::move(item));
    }
    if (m_offset > 0) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    // The room of a large frame is not kept once it is gone.
    if (m_buffer.isEmpty() && m_buffer.capacity() > keptCapacity)
        m_buffer = QByteArray();
    if (!m_skipping && m_buffer.size() > maxFrameBytes) {
        Item item;
        item.kind = Item::Kind::Malformed;
        item.error = QStringLiteral("frame larger than %1 bytes").arg(maxFrameBytes);
        items.append(item);
        m_buffer.clear();
        startNextFrame(0);
        m_skipping = true;
    }
    return items;
}

void StompFrameDecoder::reset()
{
    m_buffer.clear();
    startNextFrame(0);
    m_skipping = false;
    m_escaping = true;
}

void StompFrameDecoder::startNextFrame(qsizetype offset)
{
    m_offset = offset;
    m_scanned = 0;
    m_lineStart = 0;
    m_bodyStart = -1;
    m_bodyEnd = -1;
    m_pending = {};
}

StompFrameDecoder::Step StompFrameDecoder::decodeOne(Item* item)
{
    if (m_bodyStart < 0) {
        if (m_offset >= m_buffer.size())
            return Step::NeedMore;
        const char first = m_buffer.at(m_offset);
        if (first == '\n' || first == '\r')
            return readHeartBeats(item);
        if (const Step step = readHeaders(item); step != Step::Done)
            return step;
    }

    const qsizetype size = m_buffer.size() - m_offset;
    if (m_bodyEnd >= 0) {
        if (size <= m_bodyEnd)
            return Step::NeedMore;
        if (m_buffer.at(m_offset + m_bodyEnd) != '\0') {
            item->error = QStringLiteral("content-length does not end at a NUL");
            startNextFrame(m_offset + m_bodyEnd);
            m_skipping = true;
            return Step::Malformed;
        }
    } else {
        const qsizetype nul = m_buffer.indexOf('\0', m_offset + qMax(m_scanned, m_bodyStart));
        if (nul < 0) {
            m_scanned = size;
            return Step::NeedMore;
        }
        m_bodyEnd = nul - m_offset;
    }
    item->kind = Item::Kind::Frame;
    item->frame = std::move(m_pending);
    item->frame.body = m_buffer.mid(m_offset + m_bodyStart, m_bodyEnd - m_bodyStart);
    startNextFrame(m_offset + m_bodyEnd + 1);
    return Step::Done;
}

StompFrameDecoder::Step StompFrameDecoder::readHeartBeats(Item* item)
{
    const qsizetype size = m_buffer.size();
    qsizetype pos = m_offset;
    while (pos < size) {
        const char c = m_buffer.at(pos);
        if (c == '\n') {
            ++pos;
        } else if (c == '\r') {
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
    if (pos == m_offset)
        return Step::NeedMore;
    startNextFrame(pos);
    item->kind = Item::Kind::HeartBeat;
    return Step::Done;
}

StompFrameDecoder::Step StompFrameDecoder::readHeaders(Item* item)
{
    // Looks for the blank line that ends the headers, from where the last piece left off.
    const char* data = m_buffer.constData() + m_offset;
    const qsizetype size = m_buffer.size() - m_offset;
    for (qsizetype i = m_scanned; i < size; ++i) {
        const char c = data[i];
        if (c == '\0') {
            // The NUL ends the frame; what follows it is the next frame.
            item->error = QStringLiteral("frame ends inside its headers");
            startNextFrame(m_offset + i + 1);
            return Step::Malformed;
        }
        if (c != '\n')
            continue;
        const qsizetype length = i - m_lineStart;
        const bool blank = length == 0 || (length == 1 && data[m_lineStart] == '\r');
        m_lineStart = i + 1;
        if (blank && i > 0) {
            m_scanned = i + 1;
            return parseHeaders(i + 1, item);
        }
    }
    m_scanned = size;
    return Step::NeedMore;
}

StompFrameDecoder::Step StompFrameDecoder::parseHeaders(qsizetype end, Item* item)
{
    qsizetype pos = m_offset;
    const qsizetype stop = m_offset + end;
    // The next line without its end (and a carriage return before it), as a view of the buffer.
    const auto readLine = [&] {
        const qsizetype lineEnd = m_buffer.indexOf('\n', pos);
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

    StompFrame frame;
    frame.command = readLine().toByteArray();
    const bool escaped = m_escaping && !isRawCommand(frame.command);
    while (pos < stop) {
        const QByteArrayView line = readLine();
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return malformed(QStringLiteral("header without name"));
        QByteArray key;
        QByteArray value;
        if (!escaped) {
            key = line.first(colon).toByteArray();
            value = line.sliced(colon + 1).toByteArray();
        } else if (!unescapeHeader(line.first(colon), &key) || !unescapeHeader(line.sliced(colon + 1), &value)) {
            return malformed(QStringLiteral("undefined escape sequence in header"));
        }
        frame.headers.append({ std::move(key), std::move(value) });
    }

    if (frame.hasHeader("content-length")) {
        bool ok = false;
        const qlonglong length = frame.header("content-length").trimmed().toLongLong(&ok);
        if (!ok || length < 0 || length > maxFrameBytes)
            return malformed(QStringLiteral("bad content-length"));
        m_bodyEnd = end + qsizetype(length);
    }
    m_bodyStart = end;
    m_pending = std::move(frame);
    return Step::Done;
}
