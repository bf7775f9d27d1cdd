#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// The value of the first header of that name in a header list; empty when absent.
[[nodiscard]] QByteArray firstHeader(const QList<std::pair<QByteArray, QByteArray>>& headers, QByteArrayView name);

// One STOMP frame as the test server reads and writes it. The server keeps a codec of its own, independent of the
// client's, so that a fault in the client's framing shows up as a protocol error here.
struct ServerFrame
{
    QByteArray command;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    // The first header of that name wins, as STOMP 1.2 says; empty when absent.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
};

// Strict incremental reader: every malformed input is an error, nothing is guessed.
class ServerFrameReader
{
public:
    enum class Result
    {
        Frame,
        HeartBeat,
        NeedMore,
        Malformed
    };

    // The most room of a body a frame keeps for the frame read into it next.
    static constexpr qsizetype keptBodyRoom = 4096;

    void append(const QByteArray& bytes);
    // Fills frame, in place, when the result is a frame; leaves it undefined otherwise. The texts of the frame it
    // held are used again where no one else holds them.
    Result next(ServerFrame* frame, QString* error);
    [[nodiscard]] qsizetype buffered() const { return m_buffer.size() - m_offset; }

private:
    // Drops what was read, so that an unfinished frame starts the buffer.
    void keepUnread();

    QByteArray m_buffer;
    // Where the next frame starts in the buffer.
    qsizetype m_offset = 0;
};

// Writes a frame; header values are escaped unless the frame is CONNECTED (or the peer speaks 1.0).
[[nodiscard]] QByteArray writeServerFrame(const ServerFrame& frame, bool escapeHeaders = true);
// The same, appended to out.
void appendServerFrame(QByteArray& out, const ServerFrame& frame, bool escapeHeaders = true);
// One header line of a frame being written, escaped unless escapeHeaders is off.
void appendServerHeader(QByteArray& out, QByteArrayView name, QByteArrayView value, bool escapeHeaders);
