#include "testserver/server_frame.h"

#include <QSet>

namespace {

const QSet<QByteArray>& clientCommands()
{
    static const QSet<QByteArray> commands { "CONNECT", "STOMP", "SEND", "SUBSCRIBE", "UNSUBSCRIBE", "ACK", "NACK",
        "BEGIN", "COMMIT", "ABORT", "DISCONNECT" };
    return commands;
}

bool unescape(const QByteArray& in, QByteArray* out)
{
    out->clear();
    out->reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        const char c = in.at(i);
        if (c != '\\') {
            out->append(c);
            continue;
        }
        if (++i >= in.size())
            return false;
        switch (in.at(i)) {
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
    }
    return true;
}

QByteArray escape(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (const char c : in) {
        switch (c) {
        case '\n':
            out.append("\\n");
            break;
        case '\r':
            out.append("\\r");
            break;
        case ':':
            out.append("\\c");
            break;
        case '\\':
            out.append("\\\\");
            break;
        default:
            out.append(c);
        }
    }
    return out;
}

QByteArray chompCr(QByteArray line)
{
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

} // namespace

QByteArray firstHeader(const QList<std::pair<QByteArray, QByteArray>>& headers, const QByteArray& name)
{
    for (const auto& [key, value] : headers) {
        if (key == name)
            return value;
    }
    return {};
}

QByteArray ServerFrame::header(const QByteArray& name) const
{
    return firstHeader(headers, name);
}

bool ServerFrame::hasHeader(const QByteArray& name) const
{
    for (const auto& header : headers) {
        if (header.first == name)
            return true;
    }
    return false;
}

ServerFrameReader::Result ServerFrameReader::next(ServerFrame* frame, QString* error)
{
    if (m_buffer.isEmpty())
        return Result::NeedMore;
    if (m_buffer.startsWith('\n')) {
        m_buffer.remove(0, 1);
        return Result::HeartBeat;
    }
    if (m_buffer.startsWith("\r\n")) {
        m_buffer.remove(0, 2);
        return Result::HeartBeat;
    }
    if (m_buffer == "\r")
        return Result::NeedMore;

    const auto fail = [&](const QString& why) {
        *error = why;
        m_buffer.clear();
        return Result::Malformed;
    };

    qsizetype lineStart = 0;
    const auto readLine = [&](QByteArray* line) {
        const qsizetype end = m_buffer.indexOf('\n', lineStart);
        if (end < 0)
            return false;
        *line = chompCr(m_buffer.mid(lineStart, end - lineStart));
        lineStart = end + 1;
        return true;
    };

    ServerFrame parsed;
    if (!readLine(&parsed.command))
        return Result::NeedMore;
    if (!clientCommands().contains(parsed.command))
        return fail(QStringLiteral("unknown command '%1'").arg(QString::fromLatin1(parsed.command.left(40))));
    const bool raw = parsed.command == "CONNECT" || parsed.command == "STOMP";

    for (;;) {
        QByteArray line;
        if (!readLine(&line))
            return Result::NeedMore;
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return fail(QStringLiteral("header line without name"));
        QByteArray key = line.left(colon);
        QByteArray value = line.mid(colon + 1);
        if (!raw) {
            QByteArray k;
            QByteArray v;
            if (!unescape(key, &k) || !unescape(value, &v))
                return fail(QStringLiteral("undefined escape in header"));
            key = k;
            value = v;
        }
        parsed.headers.append({ key, value });
    }

    const qsizetype bodyStart = lineStart;
    qsizetype end = -1;
    if (parsed.hasHeader("content-length")) {
        bool ok = false;
        const qlonglong length = parsed.header("content-length").toLongLong(&ok);
        if (!ok || length < 0)
            return fail(QStringLiteral("bad content-length"));
        if (m_buffer.size() < bodyStart + length + 1)
            return Result::NeedMore;
        end = bodyStart + length;
        if (m_buffer.at(end) != '\0')
            return fail(QStringLiteral("content-length does not end at NUL"));
    } else {
        end = m_buffer.indexOf('\0', bodyStart);
        if (end < 0)
            return Result::NeedMore;
    }
    parsed.body = m_buffer.mid(bodyStart, end - bodyStart);
    m_buffer.remove(0, end + 1);
    *frame = std::move(parsed);
    return Result::Frame;
}

QByteArray writeServerFrame(const ServerFrame& frame, bool escapeHeaders)
{
    const bool raw = !escapeHeaders || frame.command == "CONNECTED";
    QByteArray out = frame.command + '\n';
    for (const auto& [key, value] : frame.headers)
        out += (raw ? key : escape(key)) + ':' + (raw ? value : escape(value)) + '\n';
    out += '\n';
    out += frame.body;
    out += '\0';
    return out;
}
