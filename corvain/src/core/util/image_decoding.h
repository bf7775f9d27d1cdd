#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

// Pictures from the server read as large as the machine can hold them. Qt's image readers refuse by default any
// picture that takes more than 128 MB once read, a photo of 7000 by 7000 pixels among them; here the limit follows
// the picture's own declared size and the memory the machine has to spare.
namespace ImageDecoding {

// The most of a preview picture that is taken from the server.
inline constexpr qint64 maxPreviewBytes = 32 * 1024 * 1024;

struct Decoded
{
    QImage image;
    // The picture declares a size that does not fit in the memory to spare; it was not read.
    bool tooLarge = false;
    // The size the picture declares; invalid when it declares none.
    QSize size;
};

// What one picture may take once read: a third of the memory the machine has available (a shown picture is held
// twice, as image and as pixmap).
[[nodiscard]] qint64 memoryToSpare();
// Whether a picture of that size, bytesPerPixel bytes a pixel once read, fits in spare bytes.
[[nodiscard]] bool fits(QSize size, int bytesPerPixel, qint64 spare);
// The picture of the bytes; a null image for bytes that are no picture.
[[nodiscard]] Decoded decode(const QByteArray& bytes, qint64 spare = memoryToSpare());

} // namespace ImageDecoding
