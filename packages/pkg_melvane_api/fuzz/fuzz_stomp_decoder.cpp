// Fuzz entry point of the STOMP frame decoder: a stream decoded whole and decoded in pieces (their sizes taken from
// the stream's first byte) gives the same frames and errors; runs of heart-beats may be cut differently.
#include "pkg_melvane_api/io/stomp_frame.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// Turns the items into text, so that two runs can be compared as plain bytes. Neighbouring
// heart-beats fold into one line: beat, beat, frame, beat gives "beat", the frame, "beat".
QByteArray described(const QList<StompFrameDecoder::Item>& items)
{
    QByteArray out;
    bool lastWasBeat = false;
    for (const StompFrameDecoder::Item& item : items) {
        switch (item.kind) {
        case StompFrameDecoder::Item::Kind::HeartBeat:
            if (!lastWasBeat)
                out += "beat\n";
            lastWasBeat = true;
            // Goes straight to the next item; a break would reach the reset below the switch and
            // each heart-beat would get its own line.
            continue;
        case StompFrameDecoder::Item::Kind::Malformed:
            out += "malformed " + item.error.toUtf8() + '\n';
            break;
        case StompFrameDecoder::Item::Kind::Frame:
            // Hex keeps line feeds and zero bytes of the body from blurring the line structure or
            // cutting the printed text short.
            out += item.frame.command + ' ' + QByteArray::number(item.frame.headers.size()) + ' '
                + item.frame.body.toHex() + '\n';
            for (const auto& [key, value] : item.frame.headers)
                out += "  " + key.toHex() + ':' + value.toHex() + '\n';
            break;
        }
        lastWasBeat = false;
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    // Ranges from 1 to 64 (a first byte of 130 gives 3), never 0, which would keep the loop below
    // from advancing.
    const qsizetype piece = 1 + data[0] % 64;
    const QByteArray stream(reinterpret_cast<const char*>(data) + 1, qsizetype(size) - 1);
    for (const bool escaping : { true, false }) {
        StompFrameDecoder whole;
        whole.setEscaping(escaping);
        const QByteArray expected = described(whole.feed(stream));
        StompFrameDecoder pieces;
        pieces.setEscaping(escaping);
        QList<StompFrameDecoder::Item> items;
        // The last piece may be shorter: 10 bytes in pieces of 4 go in as 4, 4 and 2.
        for (qsizetype at = 0; at < stream.size(); at += piece)
            items += pieces.feed(stream.mid(at, piece));
        const QByteArray actual = described(items);
        if (actual != expected) {
            std::fprintf(stderr, "whole:\n%s\nin pieces of %lld:\n%s\n", expected.constData(), qlonglong(piece),
                actual.constData());
            std::abort();
        }
    }
    return 0;
}
