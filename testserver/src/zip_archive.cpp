/*
 * Writes and reads ZIP archives whose entries are stored without compression. bytes() fills two
 * buffers in one pass, the local headers with their contents and the central directory, then joins
 * them and closes with the end record. read() goes the other way, from the end record through the
 * directory to each local header, and returns nothing as soon as one check fails. Sizes and
 * offsets have 32-bit fields, name lengths and the entry count 16-bit ones.
 */
#include "testserver/zip_archive.h"

#include <QtEndian>

#include <array>

namespace {

constexpr quint32 localSignature = 0x04034b50;
constexpr quint32 centralSignature = 0x02014b50;
constexpr quint32 endSignature = 0x06054b50;
// 1 January 2026, 00:00, in the format's DOS time and date: archives of the same files are the same bytes.
constexpr quint16 dosTime = 0;
// Years since 1980 start at bit 9, the month at bit 5 and the day at bit 0: 46 * 512 + 32 + 1 =
// 0x5C21.
constexpr quint16 dosDate = ((2026 - 1980) << 9) | (1 << 5) | 1;
// Bit 11: the names are UTF-8.
constexpr quint16 utf8Flag = 0x0800;

void put16(QByteArray& out, quint16 value)
{
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void put32(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

// Neither reader checks the range; read() compares the position with the end before it calls them.
quint16 get16(const QByteArray& in, qsizetype at)
{
    return qFromLittleEndian<quint16>(in.constData() + at);
}

quint32 get32(const QByteArray& in, qsizetype at)
{
    return qFromLittleEndian<quint32>(in.constData() + at);
}

} // namespace

quint32 ZipArchive::crc32(const QByteArray& data)
{
    // Built on the first call and kept; each entry is its index after eight shift steps with the
    // reflected polynomial.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> entries {};
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            entries[i] = c;
        }
        return entries;
    }();
    // Inverted at the start and at the end, so empty data has the checksum 0.
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ quint8(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray ZipArchive::bytes() const
{
    QByteArray out;
    QByteArray central;
    for (const Entry& entry : m_entries) {
        const QByteArray name = entry.name.toUtf8();
        const quint32 crc = crc32(entry.content);
        // Taken before the header is written, because the directory entry must point at the header
        // and not at the content.
        const auto offset = quint32(out.size());
        const auto size = quint32(entry.content.size());
        put32(out, localSignature);
        put16(out, 10); // version needed
        put16(out, utf8Flag);
        put16(out, 0); // stored
        put16(out, dosTime);
        put16(out, dosDate);
        put32(out, crc);
        // Compressed and uncompressed size, equal for a stored entry.
        put32(out, size);
        put32(out, size);
        put16(out, quint16(name.size()));
        put16(out, 0);
        out += name;
        out += entry.content;

        put32(central, centralSignature);
        put16(central, 20); // made by
        put16(central, 10);
        put16(central, utf8Flag);
        put16(central, 0);
        put16(central, dosTime);
        put16(central, dosDate);
        put32(central, crc);
        put32(central, size);
        put32(central, size);
        put16(central, quint16(name.size()));
        put16(central, 0); // extra
        put16(central, 0); // comment
        put16(central, 0); // disk
        put16(central, 0); // internal attributes
        put32(central, 0); // external attributes
        put32(central, offset);
        central += name;
    }
    // Must be read before the directory is appended, while the size of out is still the
    // directory's start.
    const auto centralOffset = quint32(out.size());
    out += central;
    put32(out, endSignature);
    put16(out, 0);
    put16(out, 0);
    // The entries on this disk and the entries in total, the same for a single-part archive.
    put16(out, quint16(m_entries.size()));
    put16(out, quint16(m_entries.size()));
    put32(out, quint32(central.size()));
    put32(out, centralOffset);
    put16(out, 0);
    return out;
}

std::optional<QList<ZipArchive::Entry>> ZipArchive::read(const QByteArray& archive)
{
    // The size of an end record without a comment; an archive with a trailing comment is not
    // recognised.
    constexpr qsizetype endSize = 22;
    if (archive.size() < endSize || get32(archive, archive.size() - endSize) != endSignature)
        return std::nullopt;
    const qsizetype end = archive.size() - endSize;
    const quint16 count = get16(archive, end + 10);
    qsizetype at = get32(archive, end + 16);
    QList<Entry> entries;
    for (quint16 i = 0; i < count; ++i) {
        // The fixed part of a directory entry is 46 bytes, and the method at offset 10 must be 0,
        // stored.
        if (at + 46 > end || get32(archive, at) != centralSignature || get16(archive, at + 10) != 0)
            return std::nullopt;
        const quint32 crc = get32(archive, at + 16);
        const quint32 size = get32(archive, at + 20);
        const quint16 nameLength = get16(archive, at + 28);
        // The name, extra field and comment follow the fixed part, and the next entry starts after
        // them.
        const qsizetype skip = 46 + nameLength + get16(archive, at + 30) + get16(archive, at + 32);
        const qsizetype local = get32(archive, at + 42);
        if (local + 30 > end || get32(archive, local) != localSignature)
            return std::nullopt;
        // Uses the lengths in the local header, since its extra field may differ from the
        // directory's.
        const qsizetype data = local + 30 + get16(archive, local + 26) + get16(archive, local + 28);
        if (data + qsizetype(size) > end)
            return std::nullopt;
        Entry entry { QString::fromUtf8(archive.mid(at + 46, nameLength)), archive.mid(data, size) };
        if (crc32(entry.content) != crc)
            return std::nullopt;
        entries.append(entry);
        at += skip;
    }
    return entries;
}
