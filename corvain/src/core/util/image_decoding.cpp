#include "core/util/image_decoding.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <unistd.h>

#include <algorithm>
#include <limits>

namespace ImageDecoding {

namespace {

constexpr qint64 megabyte = 1024 * 1024;

// What the kernel says is available to programs, without swapping; the free pages where it says nothing.
qint64 availableMemory()
{
    QFile meminfo(QStringLiteral("/proc/meminfo"));
    if (meminfo.open(QIODevice::ReadOnly)) {
        for (QByteArray line = meminfo.readLine(); !line.isEmpty(); line = meminfo.readLine()) {
            if (!line.startsWith("MemAvailable:"))
                continue;
            bool ok = false;
            const qint64 kilobytes = line.mid(13).trimmed().split(' ').value(0).toLongLong(&ok);
            if (ok && kilobytes > 0)
                return kilobytes * 1024;
        }
    }
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    if (pages > 0 && pageSize > 0)
        return qint64(pages) * pageSize;
    return 1024 * megabyte;
}

} // namespace

qint64 memoryToSpare()
{
    return availableMemory() / 3;
}

bool fits(QSize size, int bytesPerPixel, qint64 spare)
{
    if (size.isEmpty() || bytesPerPixel <= 0)
        return false;
    // Both sides are below 2^31: their product fits, and so does a few bytes a pixel of it.
    const qint64 pixels = qint64(size.width()) * qint64(size.height());
    return pixels <= spare / bytesPerPixel;
}

Decoded decode(const QByteArray& bytes, qint64 spare)
{
    Decoded decoded;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    decoded.size = reader.size();
    const QImage::Format format = reader.imageFormat();
    const int bytesPerPixel
        = format == QImage::Format_Invalid ? 4 : std::max(1, QImage::toPixelFormat(format).bitsPerPixel() / 8);
    if (decoded.size.isValid()) {
        if (!fits(decoded.size, bytesPerPixel, spare)) {
            decoded.tooLarge = true;
            return decoded;
        }
        const qint64 needed = qint64(decoded.size.width()) * decoded.size.height() * bytesPerPixel;
        reader.setAllocationLimit(int(std::min<qint64>(needed / megabyte + 2, std::numeric_limits<int>::max())));
    } else {
        // A picture that names no size is read within what may be spared.
        // A limit of 0 would be none at all.
        reader.setAllocationLimit(int(std::clamp<qint64>(spare / megabyte, 1, std::numeric_limits<int>::max())));
    }
    decoded.image = reader.read();
    return decoded;
}

} // namespace ImageDecoding
