#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// One STOMP frame: command, headers in the order they came, body bytes.
struct StompFrame
{
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    QByteArray command;
    Headers headers;
    QByteArray body;

    // The first header of a name wins when a frame repeats it.
    [[nodiscard]] QByteArray header(QByteArrayView name) const;
    [[nodiscard]] bool hasHeader(QByteArrayView name) const;
    // Header values are escaped unless `escapeHeaders` is off (STOMP 1.0) or the frame is CONNECT/CONNECTED; a
    // body gets its content-length.
    [[nodiscard]] QByteArray encode(bool escapeHeaders = true) const;
    // Command, headers and body as text, for traces.
    [[nodiscard]] QString toString() const;
};

// Writes one frame at the end of a buffer, header by header, without a frame object in between. Header values are
// escaped as StompFrame::encode() escapes them; finish() adds the body's content-length, the blank line, the body
// and the NUL.
class StompFrameWriter
{
public:
    StompFrameWriter(QByteArray& out, QByteArrayView command, bool escapeHeaders);
    ~StompFrameWriter();
    StompFrameWriter(const StompFrameWriter&) = delete;
    StompFrameWriter& operator=(const StompFrameWriter&) = delete;
    void header(QByteArrayView name, QByteArrayView value);
    // Every header of the list but a content-length, which finish() writes.
    void headers(const StompFrame::Headers& headers);
    void finish(QByteArrayView body = {});

private:
    // Room for count more bytes; the buffer's size is set to what was written when the frame is done.
    char* room(qsizetype count);

    QByteArray& m_out;
    char* m_data = nullptr;
    qsizetype m_used = 0;
    bool m_escape;
};

// Turns a byte stream from the server into frames and heart-beats. A malformed frame is reported and skipped up to
// its NUL, so that the stream goes on with the next frame; a NUL before the end of the headers ends the frame there.
// Work is linear in the bytes fed: a frame that arrives in pieces is scanned once, not again from its start.
class StompFrameDecoder
{
public:
    struct Item
    {
        enum class Kind
        {
            Frame,
            HeartBeat,
            Malformed
        };
        Kind kind = Kind::Frame;
        StompFrame frame;
        QString error;
    };

    static constexpr qsizetype maxFrameBytes = 64 * 1024 * 1024;
    // The most room of a body a frame read keeps for the next one's.
    static constexpr qsizetype keptBodyRoom = 4096;

    // Appends bytes; next() then hands out what is complete.
    void append(const QByteArray& bytes);
    // The next complete item, in order; false when more bytes are needed. A run of heart-beat line ends gives one
    // item. A frame is read into the room of the item's frame before it, whose texts are used again where no one
    // else holds them.
    bool next(Item* item);
    // Appends bytes and returns everything complete so far.
    QList<Item> feed(const QByteArray& bytes);
    void reset();
    void setEscaping(bool on) { m_escaping = on; }

private:
    enum class Step
    {
        Done,
        NeedMore,
        Malformed
    };
    Step decodeOne(Item* item);
    Step readHeartBeats(Item* item);
    Step readHeaders(Item* item);
    Step parseHeaders(qsizetype end, Item* item);
    void startNextFrame(qsizetype offset);

    QByteArray m_buffer;
    qsizetype m_offset = 0; // start of the frame being read
    // Positions below are relative to m_offset, so they survive the removal of consumed bytes.
    qsizetype m_scanned = 0; // bytes of the frame looked at for the end of its headers or its NUL
    qsizetype m_lineStart = 0; // start of the header line being scanned
    qsizetype m_bodyStart = -1; // set once the headers are read
    qsizetype m_bodyEnd = -1; // the NUL's position, when content-length gave it
    StompFrame m_pending; // the frame whose headers are read
    bool m_skipping = false;
    bool m_escaping = true;
};
