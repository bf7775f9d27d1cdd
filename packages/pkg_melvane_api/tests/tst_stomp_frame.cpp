/*
 * Checks the STOMP frame encoder and the incremental decoder on byte arrays alone, without a
 * socket. Table rows are written as readable text that wire() turns into bytes, and describe()
 * turns decoded items back into one line of text to compare. Each decoding row is read through
 * feed(), which returns a list, and through append() and next(), which refill a single item, with
 * the stream cut in different places. Separate tests cover long heart-beat runs, large bodies in
 * small pieces and a full round trip.
 */
#include "pkg_melvane_api/io/stomp_frame.h"

#include <QTest>

Q_DECLARE_METATYPE(StompFrameDecoder::Item::Kind)

namespace {

// "|" stands for the NUL that ends a frame.
QByteArray wire(QByteArray text)
{
    // Every bar is replaced, so a row cannot have a literal bar in its body. Writing the NUL
    // directly would end the string literal early.
    return text.replace('|', '\0');
}

// Gives "beat", "malformed" or COMMAND[key=value,...]body for each item, joined by spaces, such as
// "MESSAGE[x=1]A beat". Headers appear in the order they came, repeated ones included, and no
// items give an empty string.
QString describe(const QList<StompFrameDecoder::Item>& items)
{
    QStringList parts;
    for (const auto& item : items) {
        switch (item.kind) {
        case StompFrameDecoder::Item::Kind::HeartBeat:
            parts << QStringLiteral("beat");
            break;
        case StompFrameDecoder::Item::Kind::Malformed:
            parts << QStringLiteral("malformed");
            break;
        case StompFrameDecoder::Item::Kind::Frame: {
            QStringList headers;
            for (const auto& [key, value] : item.frame.headers)
                headers << QString::fromUtf8(key) + QLatin1Char('=') + QString::fromUtf8(value);
            parts << QString::fromLatin1(item.frame.command) + QLatin1Char('[') + headers.join(QLatin1Char(','))
                    + QStringLiteral("]") + QString::fromUtf8(item.frame.body);
            break;
        }
        }
    }
    return parts.join(QLatin1Char(' '));
}

// Reads bytes with one item, as the client does, each frame into the room of the one before. Gives the items as
// they came; kept, when given, gets copies of them, which reading on must leave as they were.
QString readIntoOneItem(StompFrameDecoder& decoder, const QByteArray& bytes, StompFrameDecoder::Item& item,
    QList<StompFrameDecoder::Item>* kept)
{
    // Bytes that do not complete an item stay in the decoder for the next call. The item belongs
    // to the caller, so its buffers are carried over between chunks too.
    decoder.append(bytes);
    QStringList seen;
    while (decoder.next(&item)) {
        // Described at once, since the next round overwrites the item.
        seen << describe({ item });
        // The copy shares its byte arrays with the item through Qt's implicit sharing. A decoder
        // that wrote into them in place without detaching would change the kept copies, which the
        // caller compares at the end.
        if (kept)
            kept->append(item);
    }
    return seen.join(QLatin1Char(' '));
}

} // namespace

class TestStompFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data()
    {
        QTest::addColumn<QByteArray>("command");
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        // The colon becomes \c, the backslash \\, the line feed \n and the carriage return \r,
        // each as two characters.
        QTest::newRow("send escapes colon, backslash, line breaks")
            << QByteArray("SEND") << QByteArray("a:b\\c\nd\re") << QByteArray("{}")
            << wire("SEND\nk:a\\cb\\\\c\\nd\\re\ncontent-length:2\n\n{}|");
        QTest::newRow("connect keeps its headers raw")
            << QByteArray("CONNECT") << QByteArray("a:b") << QByteArray() << wire("CONNECT\nk:a:b\n\n|");
        // The accented letter takes two bytes, so with its quotes the body counts 4, not 3.
        QTest::newRow("content-length counts UTF-8 bytes")
            << QByteArray("SEND") << QByteArray("v") << QByteArray("\"\xC3\xA9\"")
            << wire("SEND\nk:v\ncontent-length:4\n\n\"\xC3\xA9\"|");
    }

    void encode()
    {
        QFETCH(QByteArray, command);
        QFETCH(QByteArray, value);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        const StompFrame frame { command, { { "k", value } }, body };
        QCOMPARE(frame.encode(), expected);
    }

    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        QTest::newRow("one frame") << wire("MESSAGE\ndestination:a\n\n{}|")
                                   << QStringLiteral("MESSAGE[destination=a]{}");
        // The first line end is one beat, the CRLF after the first NUL is one beat and not two,
        // and the line end after the last NUL is the third.
        QTest::newRow("several frames in one chunk, heart-beats between")
            << wire("\nMESSAGE\nx:1\n\nA|\r\nRECEIPT\nreceipt-id:7\n\n|\n")
            << QStringLiteral("beat MESSAGE[x=1]A beat RECEIPT[receipt-id=7] beat");
        QTest::newRow("CRLF line ends") << wire("MESSAGE\r\nx:1\r\n\r\nB|") << QStringLiteral("MESSAGE[x=1]B");
        QTest::newRow("escaped header values")
            << wire("MESSAGE\nd:a\\cb\\\\c\\nd\n\n|") << QStringLiteral("MESSAGE[d=a:b\\c\nd]");
        QTest::newRow("CONNECTED is not unescaped")
            << wire("CONNECTED\nserver:x\\cy\n\n|") << QStringLiteral("CONNECTED[server=x\\cy]");
        // After the three counted bytes a, NUL and b, the decoder expects the NUL that ends the
        // frame.
        QTest::newRow("content-length lets the body hold NUL")
            << wire("MESSAGE\ncontent-length:3\n\na|b|")
            << QStringLiteral("MESSAGE[content-length=3]a") + QChar(0) + QStringLiteral("b");
        QTest::newRow("repeated header: both kept, first wins on lookup")
            << wire("MESSAGE\nx:1\nx:2\n\n|") << QStringLiteral("MESSAGE[x=1,x=2]");
        QTest::newRow("value may hold a colon in 1.0 style")
            << wire("ERROR\nmessage:bad\n\ntext|") << QStringLiteral("ERROR[message=bad]text");
        // The rest of the bad frame, its body "xx" included, is skipped up to the NUL, and reading
        // goes on behind it.
        QTest::newRow("malformed header line, next frame still read")
            << wire("MESSAGE\nno colon here\n\nxx|MESSAGE\nx:1\n\nok|") << QStringLiteral("malformed MESSAGE[x=1]ok");
        QTest::newRow("undefined escape is malformed")
            << wire("MESSAGE\nx:\\t\n\n|RECEIPT\n\n|") << QStringLiteral("malformed RECEIPT[]");
        // After the one counted byte "a" comes "b" instead of NUL. The frame is dropped up to the
        // NUL it does have, so the next one is read from its start.
        QTest::newRow("content-length not ending at NUL")
            << wire("MESSAGE\ncontent-length:1\n\nabc|MESSAGE\n\nz|") << QStringLiteral("malformed MESSAGE[]z");
        QTest::newRow("bad content-length")
            << wire("MESSAGE\ncontent-length:x\n\nabc|MESSAGE\n\nz|") << QStringLiteral("malformed MESSAGE[]z");
        QTest::newRow("empty header name") << wire("MESSAGE\n:v\n\n|") << QStringLiteral("malformed");
        // The frame ends at the NUL after "x:1". Looking for the blank line first would run into
        // the second frame and lose it.
        QTest::newRow("NUL inside the headers ends that frame only")
            << wire("MESSAGE\nx:1|MESSAGE\nx:2\n\nok|") << QStringLiteral("malformed MESSAGE[x=2]ok");
        QTest::newRow("NUL after the command line ends that frame only")
            << wire("MESSAGE|RECEIPT\nreceipt-id:1\n\n|") << QStringLiteral("malformed RECEIPT[receipt-id=1]");
        QTest::newRow("carriage return alone is malformed")
            << wire("\rX\n\n|MESSAGE\n\nz|") << QStringLiteral("malformed MESSAGE[]z");
        // Aimed at the reading with one item: 3, 1 and then 2 headers, with a value of 5, 1 and
        // then 10 characters. Anything left over from the frame before would show up in the text.
        QTest::newRow("fewer, shorter and longer headers after more")
            << wire("MESSAGE\na:11111\nb:2\nc:3\n\nlong body|RECEIPT\na:1\n\n|MESSAGE\na:1234567890\nd:\\c\n\nxy|")
            << QStringLiteral("MESSAGE[a=11111,b=2,c=3]long body RECEIPT[a=1] MESSAGE[a=1234567890,d=:]xy");
    }

    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        StompFrameDecoder whole;
        QCOMPARE(describe(whole.feed(bytes)), expected);

        // The same stream cut at every position, in two chunks and byte by byte, gives the same result.
        for (qsizetype cut = 1; cut < bytes.size(); ++cut) {
            // The cuts fall inside CRLF pairs, escapes and the digits of content-length, so the
            // decoder has to keep its state at any byte.
            StompFrameDecoder decoder;
            auto items = decoder.feed(bytes.left(cut));
            items += decoder.feed(bytes.mid(cut));
            QVERIFY2(describe(items) == expected, qPrintable(QStringLiteral("cut at %1").arg(cut)));
        }
        StompFrameDecoder bytewise;
        QList<StompFrameDecoder::Item> items;
        for (const char c : bytes)
            items += bytewise.feed(QByteArray(1, c));
        QCOMPARE(describe(items), expected);

        // Read with one item, whole and in two chunks, with and without copies of the frames kept: each frame is
        // whole, and the copies are left as they came.
        for (const bool keep : { false, true }) {
            // Starts with 0, the whole stream, and goes on in about seven steps: 30 bytes give
            // cuts at 0, 4, 8 and so on up to 28. qMax keeps the step from being 0 for rows under
            // 7 bytes, which would loop for ever.
            for (qsizetype cut = 0; cut < bytes.size(); cut += qMax<qsizetype>(1, bytes.size() / 7)) {
                StompFrameDecoder decoder;
                StompFrameDecoder::Item item;
                // Without copies the item's buffers are unshared and can be refilled in place;
                // with copies they are shared and must be left alone. The two rounds cover both.
                QList<StompFrameDecoder::Item> kept;
                QStringList seen;
                if (cut > 0)
                    seen << readIntoOneItem(decoder, bytes.left(cut), item, keep ? &kept : nullptr);
                seen << readIntoOneItem(decoder, bytes.mid(cut), item, keep ? &kept : nullptr);
                // A chunk that completes no item adds an empty string, which would put a stray
                // space into the joined text.
                seen.removeAll(QString());
                const QString where = QStringLiteral("one item, cut at %1, kept: %2").arg(cut).arg(keep);
                QVERIFY2(seen.join(QLatin1Char(' ')) == expected, qPrintable(where));
                if (keep)
                    QVERIFY2(describe(kept) == expected, qPrintable(where));
            }
        }
    }

    void heartBeatRunIsOneItem()
    {
        // A flood of heart-beats costs nothing per line end.
        StompFrameDecoder decoder;
        // 32 MiB of line ends in a single feed must come back as one item, not as one for each
        // line end.
        const QByteArray flood(32 * 1024 * 1024, '\n');
        const auto items = decoder.feed(flood);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().kind, StompFrameDecoder::Item::Kind::HeartBeat);
        QCOMPARE(describe(decoder.feed(wire("\r\n\nMESSAGE\n\nA|"))), QStringLiteral("beat MESSAGE[]A"));
    }

    void frameInSmallPieces_data()
    {
        QTest::addColumn<bool>("withLength");
        QTest::newRow("body ends at its NUL") << false;
        QTest::newRow("body of content-length") << true;
    }

    void frameInSmallPieces()
    {
        QFETCH(bool, withLength);
        // More than 3000 pieces of 1024 bytes. A decoder that searched the whole body again for
        // each piece would take quadratic time.
        QByteArray body(3 * 1024 * 1024 + 5, 'x');
        // A changing letter every 997 bytes makes a lost, doubled or misplaced piece of 1024 bytes
        // visible in the comparison.
        for (qsizetype i = 0; i < body.size(); i += 997)
            body[i] = char('a' + i % 26);
        QByteArray bytes = "MESSAGE\ndestination:a\n";
        if (withLength)
            bytes += "content-length:" + QByteArray::number(body.size()) + '\n';
        // The second frame shows that the decoder stands exactly behind the first one's NUL,
        // whichever way it found the end.
        bytes += '\n' + body + '\0' + wire("MESSAGE\n\nnext|");
        StompFrameDecoder decoder;
        QList<StompFrameDecoder::Item> items;
        for (qsizetype at = 0; at < bytes.size(); at += 1024)
            items += decoder.feed(bytes.mid(at, 1024));
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).kind, StompFrameDecoder::Item::Kind::Frame);
        QCOMPARE(items.at(0).frame.body, body);
        QCOMPARE(items.at(1).frame.body, QByteArray("next"));
    }

    void roundTrip()
    {
        // A header name with a line feed checks that names are escaped and unescaped as well as
        // values.
        const StompFrame frame { "MESSAGE", { { "destination", "/toStomp/a:b" }, { "x\ny", "z\\" } },
            QByteArray("{\"k\":\"v\"}") };
        StompFrameDecoder decoder;
        const auto items = decoder.feed(frame.encode());
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().frame.header("destination"), QByteArray("/toStomp/a:b"));
        QCOMPARE(items.first().frame.header("x\ny"), QByteArray("z\\"));
        QCOMPARE(items.first().frame.body, frame.body);
    }
};

QTEST_GUILESS_MAIN(TestStompFrame)
#include "tst_stomp_frame.moc"
