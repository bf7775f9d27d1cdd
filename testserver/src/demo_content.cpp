/*
 * Makes a file's bytes, page pictures, thumbnail and spreadsheet rows, either from a short
 * description or from bytes that came from outside. make() chooses the kind by extension and draws
 * the previews with the same helpers as the content, so the two agree. Qt writes the images and
 * PDFs, while the MPEG-4 container is put together here, box by box, from small byte helpers.
 * fromBytes() takes the MIME type and the rows by the file name but looks for pictures in the
 * bytes themselves.
 */
#include "demo_content.h"

#include "sheet_files.h"

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QtEndian>

#include <algorithm>
#include <functional>

namespace {

constexpr int thumbnailSize = 160;

// Asks for the kind of the running application object, not just for its presence; with a plain
// QCoreApplication, or none at all, the answer is false and the callers draw shapes only.
bool canDrawText()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QString extensionOf(const QString& fileName)
{
    return QFileInfo(fileName).suffix().toLower();
}

// A colour of its own for every title, so that the demo pictures tell apart.
QColor tint(const QString& seed, int lightness)
{
    // The remainder keeps the hue within 0 to 359. Callers add a suffix to the seed to get a
    // second colour for the same title.
    return QColor::fromHsl(int(qHash(seed) % 360), 140, lightness);
}

// The buffer writes straight into the returned array. A quality of -1 leaves the choice to the
// image format.
QByteArray encoded(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

QByteArray thumbnailOf(const QImage& image)
{
    // The longer side becomes 160 and the other follows: 800 x 600 gives 160 x 120, a 595 x 842
    // page about 113 x 160. Smaller pictures are scaled up.
    return encoded(image.scaled(thumbnailSize, thumbnailSize, Qt::KeepAspectRatio, Qt::SmoothTransformation), "PNG");
}

// A PDF's pages as the server shows them, one picture a page at 96 dpi; none for bytes that are no PDF.
QList<QByteArray> pdfPages(const QByteArray& bytes)
{
    // Declared before the document, which reads from it, so that it is destroyed after it.
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    QList<QByteArray> pages;
    for (int page = 0; page < document.pageCount(); ++page) {
        // Page sizes come in points, 72 to the inch. An A4 page of 595 x 842 points is rendered at
        // 793 x 1123 pixels.
        const QSizeF points = document.pagePointSize(page);
        pages.append(encoded(document.render(page, (points * (96.0 / 72.0)).toSize()), "PNG"));
    }
    return pages;
}

void drawText(QPainter& painter, const QRectF& box, const QString& text, qreal pixelSize, int flags)
{
    // Callers need not ask about fonts themselves: without a QGuiApplication the text is simply
    // left out.
    if (!canDrawText() || text.isEmpty())
        return;
    QFont font = painter.font();
    // A font's pixel size must be above zero, and the size is cut to a whole number: a picture 10
    // high would ask for 10 / 12, which becomes 0 and is raised to 1.
    font.setPixelSize(std::max(1, int(pixelSize)));
    painter.setFont(font);
    painter.drawText(box, flags, text);
}

// The picture of an image file, and the first frame of a video shifted by the frame's progress.
void paintPicture(QPainter& painter, const QSize& size, const QString& title, qreal progress)
{
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, tint(title, 200));
    sky.setColorAt(1, tint(title, 90));
    painter.fillRect(QRect(QPoint(0, 0), size), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 230, 120));
    const qreal radius = size.height() / 6.0;
    // Progress 0 puts the disc at 20 % of the width and 1 would put it at 80 %; in a 320 wide
    // frame halfway through, it stands at x = 160. This is the only thing that moves between
    // frames.
    painter.drawEllipse(QPointF(size.width() * (0.2 + 0.6 * progress), size.height() * 0.3), radius, radius);
    painter.setBrush(tint(title + u'*', 60));
    QPolygonF hills;
    // The outline starts and ends in the two bottom corners, so that the hills are filled down to
    // the edge.
    hills << QPointF(0, size.height()) << QPointF(0, size.height() * 0.7)
          << QPointF(size.width() * 0.35, size.height() * 0.5) << QPointF(size.width() * 0.7, size.height() * 0.75)
          << QPointF(size.width(), size.height() * 0.6) << QPointF(size.width(), size.height());
    painter.drawPolygon(hills);
    painter.setPen(Qt::white);
    drawText(painter, QRectF(0, size.height() * 0.8, size.width(), size.height() * 0.2), title,
        size.height() / 12.0, Qt::AlignCenter);
}

QImage picture(const QSize& size, const QString& title, qreal progress = 0)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintPicture(painter, size, title, progress);
    return image;
}

// One A4 page of a PDF, drawn in a box of the page's proportions.
void paintPage(QPainter& painter, const QRectF& page, const QString& title, int number, int count)
{
    painter.fillRect(page, Qt::white);
    // All measures below are multiples of this unit, so the PDF page and its preview get the same
    // layout whatever the box's width; 595 pixels give about 2.83 a millimetre.
    const qreal unit = page.width() / 210.0; // one millimetre
    painter.fillRect(QRectF(page.left(), page.top(), page.width(), 40 * unit), tint(title, 120));
    painter.setPen(Qt::white);
    drawText(painter, QRectF(page.left() + 15 * unit, page.top(), page.width() - 30 * unit, 40 * unit), title,
        12 * unit, Qt::AlignVCenter | Qt::AlignLeft);
    painter.setPen(Qt::NoPen);
    painter.setBrush(tint(title + QString::number(number), 170));
    painter.drawRect(QRectF(page.left() + 15 * unit, page.top() + 55 * unit, page.width() - 30 * unit, 120 * unit));
    painter.setBrush(QColor(220, 220, 220));
    // Eight bars stand for lines of text, with the third and sixth shorter, like the end of a
    // paragraph. The last one ends at 190 + 70 + 4 = 264 mm, above the page number, which starts
    // at 277 mm.
    for (int line = 0; line < 8; ++line)
        painter.drawRect(QRectF(page.left() + 15 * unit, page.top() + (190 + 10 * line) * unit,
            (line % 3 == 2 ? 110 : 180) * unit, 4 * unit));
    painter.setPen(Qt::black);
    drawText(painter, QRectF(page.left(), page.bottom() - 20 * unit, page.width(), 10 * unit),
        QStringLiteral("%1 / %2").arg(number).arg(count), 5 * unit, Qt::AlignCenter);
}

QImage pageImage(const QString& title, int number, int count)
{
    // A4 at 72 dpi, the resolution that pdfBytes() writes with, so the preview and the PDF page
    // have matching proportions.
    QImage image(595, 842, QImage::Format_RGB32);
    QPainter painter(&image);
    paintPage(painter, QRectF(0, 0, 595, 842), title, number, count);
    return image;
}

// A picture of lines of text or of a table: what a text, XML or spreadsheet file shows.
QImage textImage(const QStringList& lines, bool grid)
{
    QImage image(595, 842, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setPen(QColor(60, 60, 60));
    const qreal lineHeight = 22;
    // At most 36 lines are shown; they end at 24 + 36 * 22 = 816, inside the page height of 842.
    // Further lines are left out of the picture but stay in the file.
    for (qsizetype i = 0; i < lines.size() && i < 36; ++i) {
        const QRectF box(24, 24 + i * lineHeight, 547, lineHeight);
        if (grid)
            painter.drawRect(box);
        // Without fonts each line becomes a grey bar of 7 pixels a character: 20 characters give
        // 140, and from 72 on the bar stays at 500.
        if (canDrawText())
            drawText(painter, box.adjusted(6, 0, -6, 0), lines.at(i), 13, Qt::AlignVCenter | Qt::AlignLeft);
        else
            painter.fillRect(QRectF(box.left() + 6, box.top() + 8, std::min<qreal>(500, 7.0 * lines.at(i).size()), 6),
                QColor(150, 150, 150));
    }
    return image;
}

// Writes the PDF into memory with the page drawing that the previews use, so title, number and
// colours agree.
QByteArray pdfBytes(const QString& title, int pages)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    // The page size, margins and resolution have to be set before the painter starts on the first
    // page. Without margins the paint area is the whole page, and at 72 dpi one unit is one point,
    // as paintRectPixels(72) below expects.
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(72);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("testserver"));
    QPainter painter(&writer);
    for (int page = 1; page <= pages; ++page) {
        // The painter begins on a page that is already there; a call for the first one too would
        // leave a blank page in front.
        if (page > 1)
            writer.newPage();
        paintPage(painter, QRectF(QPointF(0, 0), writer.pageLayout().paintRectPixels(72).size()), title, page, pages);
    }
    // Ending the painter finishes the document. Until then the bytes are incomplete, so the stamp
    // is looked for only afterwards.
    painter.end();
    // The writer stamps the second it wrote in; one description is to give the same file, and so the same content
    // hash, whenever it is made. The stamp keeps its length, so the offsets of the file's objects hold.
    static const QByteArray stamp = "/CreationDate (D:";
    const qsizetype at = bytes.indexOf(stamp);
    // Fourteen digits, year to second, are exchanged for fourteen others; if the stamp is missing
    // or cut short, the bytes stay as they are.
    if (at >= 0 && at + stamp.size() + 14 <= bytes.size())
        bytes.replace(at + stamp.size(), 14, "20260101000000");
    return bytes;
}

// Appends one MPEG-4 box: a big-endian 32-bit size, a type of exactly four characters, then the
// payload. The size counts its own eight header bytes, so a payload of 4 bytes gives 12 and an
// empty one 8.
void putBox(QByteArray& out, const char* type, const QByteArray& payload)
{
    char size[4];
    qToBigEndian(quint32(8 + payload.size()), size);
    out.append(size, 4);
    out.append(type, 4);
    out += payload;
}

// The same box as a value of its own, so that boxes can be nested by passing one as the payload of
// another.
QByteArray box(const char* type, const QByteArray& payload)
{
    QByteArray out;
    putBox(out, type, payload);
    return out;
}

// MPEG-4 numbers are big-endian whatever the machine; this and u16() give fields of fixed width,
// on which the layout of the boxes depends.
QByteArray u32(quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 4);
}

QByteArray u16(quint16 value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    return QByteArray(bytes, 2);
}

QByteArray unityMatrix()
{
    // The identity matrix of the movie and track headers: its ones are in 16.16 fixed point,
    // except the last, which is in 2.30.
    return u32(0x00010000) + u32(0) + u32(0) + u32(0) + u32(0x00010000) + u32(0) + u32(0) + u32(0) + u32(0x40000000);
}

// An MPEG-4 file with one video track of JPEG frames ("jpeg" samples, which the common demuxers read).
QByteArray motionJpeg(const QList<QByteArray>& frames, const QSize& size, int framesPerSecond)
{
    const auto count = quint32(frames.size());
    // The movie and track headers count in milliseconds: 36 frames at 12 a second last 3000.
    // framesPerSecond must not be zero.
    const quint32 durationMs = count * 1000 / quint32(framesPerSecond);
    const QByteArray ftyp = box("ftyp", QByteArray("isom") + u32(0x200) + "isomiso2mp41");
    const QByteArray mvhd = box("mvhd",
        u32(0) + u32(0) + u32(0) + u32(1000) + u32(durationMs) + u32(0x00010000) + u16(0x0100) + QByteArray(10, '\0')
            + unityMatrix() + QByteArray(24, '\0') + u32(2));
    // Width and height are 16.16 fixed point here, hence the shift; the sample entry below holds
    // them as plain 16-bit numbers.
    const QByteArray tkhd = box("tkhd",
        u32(3) + u32(0) + u32(0) + u32(1) + u32(0) + u32(durationMs) + QByteArray(8, '\0') + u16(0) + u16(0) + u16(0)
            + u16(0) + unityMatrix() + u32(quint32(size.width()) << 16) + u32(quint32(size.height()) << 16));
    // The media has a clock of its own, ticking once a frame. Each sample then lasts exactly one
    // tick, with no rounding at frame rates that do not divide 1000.
    const QByteArray mdhd
        = box("mdhd", u32(0) + u32(0) + u32(0) + u32(quint32(framesPerSecond)) + u32(count) + u16(0x55C4) + u16(0));
    const QByteArray hdlr = box("hdlr", u32(0) + u32(0) + "vide" + QByteArray(12, '\0') + "VideoHandler" + '\0');
    const QByteArray vmhd = box("vmhd", u32(1) + QByteArray(8, '\0'));
    // The flag 1 in the "url " box says that the frames lie in this same file, so no address
    // follows.
    const QByteArray dinf = box("dinf", box("dref", u32(0) + u32(1) + box("url ", u32(1))));
    QByteArray compressor(32, '\0');
    // The compressor name is a field of exactly 32 bytes: a length byte, the 12 characters it
    // counts, and zeros. The replacement puts 12 bytes in place of 12, so the field keeps its
    // length.
    compressor[0] = 12;
    compressor.replace(1, 12, "Photo - JPEG");
    const QByteArray entry = box("jpeg",
        QByteArray(6, '\0') + u16(1) + QByteArray(16, '\0') + u16(quint16(size.width())) + u16(quint16(size.height()))
            + u32(0x00480000) + u32(0x00480000) + u32(0) + u16(1) + compressor + u16(0x18) + u16(0xFFFF));
    // JPEG frames differ in size, so each one's length is listed; a player adds them up to find
    // where a frame starts.
    QByteArray sizes;
    for (const QByteArray& frame : frames)
        sizes += u32(quint32(frame.size()));
    // Builds the index for frames that start at the given place in the file. All frames form a
    // single chunk, so one offset is enough.
    const auto moovWith = [&](quint32 dataOffset) {
        const QByteArray stbl = box("stbl",
            box("stsd", u32(0) + u32(1) + entry) + box("stts", u32(0) + u32(1) + u32(count) + u32(1))
                + box("stsc", u32(0) + u32(1) + u32(1) + u32(count) + u32(1))
                + box("stsz", u32(0) + u32(0) + u32(count) + sizes) + box("stco", u32(0) + u32(1) + u32(dataOffset)));
        const QByteArray minf = box("minf", vmhd + dinf + stbl);
        return box("moov", mvhd + box("trak", tkhd + box("mdia", mdhd + hdlr + minf)));
    };
    // The index stands before the frames and yet has to name their place. It is built once with 0
    // just to measure it, which works because the offset takes four bytes whatever its value. With
    // a 28 byte ftyp and an index of, say, 1000 bytes, the frames start at 28 + 1000 + 8 = 1036,
    // the 8 being the header of "mdat".
    const quint32 offset = quint32(ftyp.size() + moovWith(0).size() + 8);
    QByteArray data;
    for (const QByteArray& frame : frames)
        data += frame;
    // The order must match the sum above: anything put before "mdat" would shift the frames away
    // from the offset written in the index.
    return ftyp + moovWith(offset) + box("mdat", data);
}

QByteArray mimeTypeOf(const QString& extension)
{
    static const QHash<QString, QByteArray> types { { QStringLiteral("png"), "image/png" },
        { QStringLiteral("jpg"), "image/jpeg" }, { QStringLiteral("jpeg"), "image/jpeg" },
        { QStringLiteral("pdf"), "application/pdf" },
        { QStringLiteral("xlsx"), "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet" },
        { QStringLiteral("csv"), "text/csv; charset=utf-8" }, { QStringLiteral("xml"), "application/xml" },
        { QStringLiteral("txt"), "text/plain; charset=utf-8" }, { QStringLiteral("mp4"), "video/mp4" },
        { QStringLiteral("ttf"), "font/ttf" }, { QStringLiteral("otf"), "font/otf" } };
    // An unknown extension gets the general binary type, never an empty one.
    return types.value(extension, "application/octet-stream");
}

} // namespace

namespace DemoContent {

// Gives nothing for an extension without a branch here and for a font of which no listed file
// yields bytes; the other kinds fall back on defaults where sizes or counts are out of range.
std::optional<RecordContent> make(const QString& fileName, const JsonObjectV2& description)
{
    const QString extension = extensionOf(fileName);
    // Without a title the file name stands in, less its last extension: "plan.v2.pdf" gives
    // "plan.v2". The title also sets the colours, so changing it changes the bytes of painted
    // files.
    const QString title = description.getString(QStringLiteral("title"), QFileInfo(fileName).completeBaseName());
    RecordContent content;
    content.mimeType = mimeTypeOf(extension);
    if (extension == QLatin1String("png") || extension == QLatin1String("jpg") || extension == QLatin1String("jpeg")) {
        const QSize size(int(description.getInteger(QStringLiteral("width"))),
            int(description.getInteger(QStringLiteral("height"))));
        // If either side is zero or negative, the picture is 800 x 600.
        const QImage image = picture(size.isValid() && !size.isEmpty() ? size : QSize(800, 600), title);
        content.bytes = encoded(image, extension == QLatin1String("png") ? "PNG" : "JPEG", 85);
        content.pages = { encoded(image, "PNG") };
        content.thumbnail = thumbnailOf(image);
    } else if (extension == QLatin1String("pdf")) {
        const int pages = std::max<int>(1, int(description.getInteger(QStringLiteral("pages"))));
        content.bytes = pdfBytes(title, pages);
        // The previews are painted directly, not read back from the PDF bytes; pages are numbered
        // from 1 here but stored from index 0.
        for (int page = 1; page <= pages; ++page)
            content.pages << encoded(pageImage(title, page, pages), "PNG");
        content.thumbnail = thumbnailOf(pageImage(title, 1, pages));
    } else if (extension == QLatin1String("xlsx")) {
        const JsonValue rows = description[QStringLiteral("rows")];
        if (rows.isList()) {
            for (const JsonValue& row : *rows.toList()) {
                QStringList cells;
                // A row that is no list still adds an empty row, so the rows after it keep their
                // positions.
                if (row.isList()) {
                    for (const JsonValue& cell : *row.toList())
                        cells << (cell.isString() ? cell.toText() : cell.textForm());
                }
                content.rows << cells;
            }
        }
        // The result is used unchecked, so SheetFiles::write must give one for xlsx.
        content.bytes = *SheetFiles::write(content.rows, extension);
        QStringList lines;
        for (const QStringList& row : std::as_const(content.rows))
            lines << row.join(QStringLiteral("  |  "));
        const QImage image = textImage(lines, true);
        content.pages = { encoded(image, "PNG") };
        content.thumbnail = thumbnailOf(image);
    } else if (extension == QLatin1String("xml") || extension == QLatin1String("txt")) {
        const QString text = description.getString(QStringLiteral("text"));
        // Always UTF-8, which agrees with the charset that mimeTypeOf() names for txt.
        content.bytes = text.toUtf8();
        const QImage image = textImage(text.split(u'\n'), false);
        content.pages = { encoded(image, "PNG") };
        content.thumbnail = thumbnailOf(image);
    } else if (extension == QLatin1String("ttf") || extension == QLatin1String("otf")) {
        // A font file of an installed font package: the first of the listed paths that can be read.
        for (const QString& path : description.getStrings(QStringLiteral("fontFiles"))) {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly)) {
                content.bytes = file.readAll();
                // The first path that opens ends the search, even if its file is empty; the check
                // below then turns that into no content.
                break;
            }
        }
        if (content.bytes.isEmpty())
            return std::nullopt;
    } else if (extension == QLatin1String("mp4")) {
        const int framesPerSecond = 12;
        // The length is held between 1 and 10 seconds, so 12 to 120 frames: 3 seconds give 36, and
        // 0 or 60 seconds give 12 or 120.
        const int frames = framesPerSecond * std::clamp<int>(int(description.getInteger(QStringLiteral("seconds"))), 1, 10);
        const QSize size(320, 240);
        QList<QByteArray> jpegs;
        for (int frame = 0; frame < frames; ++frame)
            jpegs << encoded(picture(size, title, qreal(frame) / frames), "JPEG", 80);
        content.bytes = motionJpeg(jpegs, size, framesPerSecond);
        // Painted with progress 0, so page picture and thumbnail show the video's first frame.
        const QImage first = picture(size, title);
        content.pages = { encoded(first, "PNG") };
        content.thumbnail = thumbnailOf(first);
    } else {
        return std::nullopt;
    }
    return content;
}

RecordContent fromBytes(const QString& fileName, const QByteArray& bytes)
{
    RecordContent content;
    const QString extension = extensionOf(fileName);
    content.bytes = bytes;
    content.mimeType = mimeTypeOf(extension);
    QImage image;
    // What the bytes hold decides, so an image under a wrong extension still gets its pictures.
    // The page is stored as PNG whatever format arrived.
    if (image.loadFromData(bytes)) {
        content.pages = { encoded(image, "PNG") };
        content.thumbnail = thumbnailOf(image);
    } else if (bytes.startsWith("%PDF-")) {
        // Bytes that begin like a PDF but cannot be loaded yield no pages, and then the thumbnail
        // stays empty too.
        content.pages = pdfPages(bytes);
        if (!content.pages.isEmpty())
            content.thumbnail = content.pages.first();
    }
    // Reading rows is tried apart from the pictures and goes by the extension; files that are no
    // spreadsheet keep an empty list.
    if (const auto rows = spreadsheetRows(fileName, bytes))
        content.rows = *rows;
    return content;
}

// The file name serves only for its extension, in lower case, so "A.CSV" is read like "a.csv".
std::optional<QList<QStringList>> spreadsheetRows(const QString& fileName, const QByteArray& bytes)
{
    return SheetFiles::read(extensionOf(fileName), bytes);
}

} // namespace DemoContent
