#include "pkg_melvane_api/io/stomp_frame.h"

namespace {

bool isRawCommand(const QByteArray& command)
{
    return command == "CONNECT" || command == "CONNECTED" || command == "STOMP";
}

QByteArray escapeHeader(const QByteArray& in)
{
    if (!in.contains('\\') && !in.contains(':') && !in.contains('\n') && !in.contains('\r'))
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

bool unescapeHeader(const QByteArray& in, QByteArray* out)
{
    if (!in.contains('\\')) {
        *out = in;
        return true;
    }
    out->clear();
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in.at(i) != '\\') {
            *out += in.at(i);
            continue;
        }
        if (++i == in.size())
            return false;
        switch (in.at(i)) {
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
    }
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
    m_buffer += bytes;
    QList<Item> items;
    for (;;) {
        if (m_skipping) {
            const qsizetype nul = m_buffer.indexOf('\0', m_offset);
            if (nul < 0) {
                m_buffer.clear();
                m_offset = 0;
                break;
            }
            m_offset = nul + 1;
            m_skipping = false;
        }
        Item item;
        const Step step = decodeOne(&item);
        if (step == Step::NeedMore)
            break;
        if (step == Step::Malformed) {
            item.kind = Item::Kind::Malformed;
            m_skipping = true;
        }
        items.append(std::move(item));
    }
    if (m_offset > 0) {
        m_buffer.remove(0, m_offset);
        m_offset = 0;
    }
    if (!m_skipping && m_buffer.size() > maxFrameBytes) {
        Item item;
        item.kind = Item::Kind::Malformed;
        item.error = QStringLiteral("frame larger than %1 bytes").arg(maxFrameBytes);
        items.append(item);
        m_buffer.clear();
        m_skipping = true;
    }
    return items;
}

void StompFrameDecoder::reset()
{
    m_buffer.clear();
    m_offset = 0;
    m_skipping = false;
    m_escaping = true;
}

StompFrameDecoder::Step StompFrameDecoder::decodeOne(Item* item)
{
    const qsizetype size = m_buffer.size();
    if (m_offset >= size)
        return Step::NeedMore;
    const char first = m_buffer.at(m_offset);
    if (first == '\n' || first == '\r') {
        if (first == '\r') {
            if (m_offset + 1 >= size)
                return Step::NeedMore;
            if (m_buffer.at(m_offset + 1) != '\n') {
                item->error = QStringLiteral("carriage return without line feed");
                m_offset += 1;
                return Step::Malformed;
            }
            m_offset += 1;
        }
        m_offset += 1;
        item->kind = Item::Kind::HeartBeat;
        return Step::Done;
    }

    qsizetype pos = m_offset;
    const auto readLine = [&](QByteArray* line) {
        const qsizetype end = m_buffer.indexOf('\n', pos);
        if (end < 0)
            return false;
        const qsizetype lineEnd = (end > pos && m_buffer.at(end - 1) == '\r') ? end - 1 : end;
        *line = m_buffer.mid(pos, lineEnd - pos);
        pos = end + 1;
        return true;
    };
    // A malformed frame is consumed up to where the error was found; the caller skips on to its NUL.
    const auto malformed = [&](const QString& error) {
        item->error = error;
        m_offset = pos;
        return Step::Malformed;
    };

    StompFrame frame;
    if (!readLine(&frame.command))
        return Step::NeedMore;
    if (frame.command.contains('\0'))
        return malformed(QStringLiteral("NUL in command line"));
    const bool escaped = m_escaping && !isRawCommand(frame.command);
    for (;;) {
        QByteArray line;
        if (!readLine(&line))
            return Step::NeedMore;
        if (line.isEmpty())
            break;
        if (line.contains('\0'))
            return malformed(QStringLiteral("NUL in header"));
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return malformed(QStringLiteral("header without name"));
        QByteArray key = line.left(colon);
        QByteArray value = line.mid(colon + 1);
        if (escaped) {
            QByteArray k;
            QByteArray v;
            if (!unescapeHeader(key, &k) || !unescapeHeader(value, &v))
                return malformed(QStringLiteral("undefined escape sequence in header"));
            key = std::move(k);
            value = std::move(v);
        }
        frame.headers.append({ std::move(key), std::move(value) });
    }

    qsizetype end = -1;
    if (frame.hasHeader("content-length")) {
        bool ok = false;
        const qlonglong length = frame.header("content-length").trimmed().toLongLong(&ok);
        if (!ok || length < 0 || length > maxFrameBytes)
            return malformed(QStringLiteral("bad content-length"));
        if (size < pos + length + 1)
            return Step::NeedMore;
        end = pos + qsizetype(length);
        if (m_buffer.at(end) != '\0') {
            pos = end;
            return malformed(QStringLiteral("content-length does not end at a NUL"));
        }
    } else {
        end = m_buffer.indexOf('\0', pos);
        if (end < 0)
            return Step::NeedMore;
    }
    frame.body = m_buffer.mid(pos, end - pos);
    m_offset = end + 1;
    item->kind = Item::Kind::Frame;
    item->frame = std::move(frame);
    return Step::Done;
}
