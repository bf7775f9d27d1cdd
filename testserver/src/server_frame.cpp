#include "testserver/server_frame.h"

#include <QSet>

#include <algorithm>

namespace {

const QSet<QByteArray>& clientCommands()
{
    static const QSet<QByteArray> commands { "CONNECT", "STOMP", "SEND", "SUBSCRIBE", "UNSUBSCRIBE", "ACK", "NACK",
        "BEGIN", "COMMIT", "ABORT", "DISCONNECT" };
    return commands;
}

// Header texts mostly hold nothing to escape: they are then taken as they are.
bool unescape(QByteArrayView in, QByteArray* out)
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

bool needsEscape(char c)
{
    return c == '\n' || c == '\r' || c == ':' || c == '\\';
}

QByteArray escape(const QByteArray& in)
{
    if (std::none_of(in.cbegin(), in.cend(), needsEscape))
        return in;
    QByteArray out;
    out.reserve(in.size() + 8);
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
    // A line without its end (and a carriage return before it), as a view of the buffer.
    const auto readLine = [&](QByteArrayView* line) {
        const qsizetype end = m_buffer.indexOf('\n', lineStart);
        if (end < 0)
            return false;
        const qsizetype textEnd = end > lineStart && m_buffer.at(end - 1) == '\r' ? end - 1 : end;
        *line = QByteArrayView(m_buffer).sliced(lineStart, textEnd - lineStart);
        lineStart = end + 1;
        return true;
    };

    ServerFrame parsed;
    QByteArrayView commandLine;
    if (!readLine(&commandLine))
        return Result::NeedMore;
    parsed.command = commandLine.toByteArray();
    if (!clientCommands().contains(parsed.command))
        return fail(QStringLiteral("unknown command '%1'").arg(QString::fromLatin1(parsed.command.left(40))));
    const bool raw = parsed.command == "CONNECT" || parsed.command == "STOMP";

    for (;;) {
        QByteArrayView line;
        if (!readLine(&line))
            return Result::NeedMore;
        if (line.isEmpty())
            break;
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return fail(QStringLiteral("header line without name"));
        QByteArray key;
        QByteArray value;
        if (raw) {
            key = line.first(colon).toByteArray();
            value = line.sliced(colon + 1).toByteArray();
        } else if (!unescape(line.first(colon), &key) || !unescape(line.sliced(colon + 1), &value)) {
            return fail(QStringLiteral("undefined escape in header"));
        }
        parsed.headers.append({ std::move(key), std::move(value) });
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
    qsizetype size = frame.command.size() + frame.body.size() + 3;
    for (const auto& [key, value] : frame.headers)
        size += key.size() + value.size() + 2;
    QByteArray out;
    out.reserve(size);
    out += frame.command;
    out += '\n';
    for (const auto& [key, value] : frame.headers) {
        out += raw ? key : escape(key);
        out += ':';
        out += raw ? value : escape(value);
        out += '\n';
    }
    out += '\n';
    out += frame.body;
    out += '\0';
    return out;
}
