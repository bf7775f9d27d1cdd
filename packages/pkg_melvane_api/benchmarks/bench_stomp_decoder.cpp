// Feeds the STOMP frame decoder one large frame without content-length in small pieces, as a WebSocket delivers
// it, and a flood of heart-beats, and prints the time each takes. Sizes in MB on the command line (default 32).
#include "pkg_melvane_api/io/stomp_frame.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    const qsizetype megabytes = argc > 1 ? std::atoi(argv[1]) : 32;
    const qsizetype size = megabytes * 1024 * 1024;
    constexpr qsizetype piece = 1024;

    QByteArray stream = "MESSAGE\ndestination:/toStomp/bench\n\n";
    stream += QByteArray(size, 'x');
    stream += '\0';
    StompFrameDecoder decoder;
    QElapsedTimer timer;
    timer.start();
    qsizetype frames = 0;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        frames += decoder.feed(stream.mid(at, piece)).size();
    const double frameSeconds = double(timer.nsecsElapsed()) / 1e9;
    std::printf("frame of %lld MB in %lld-byte pieces: %lld frame(s) in %.3f s (%.0f MB/s)\n", qlonglong(megabytes),
        qlonglong(piece), qlonglong(frames), frameSeconds, double(megabytes) / frameSeconds);

    const QByteArray beats(size, '\n');
    timer.restart();
    const qsizetype items = decoder.feed(beats).size();
    std::printf("%lld MB of heart-beats in one message: %lld item(s) in %.3f s\n", qlonglong(megabytes),
        qlonglong(items), double(timer.nsecsElapsed()) / 1e9);
    return frames == 1 ? 0 : 1;
}
