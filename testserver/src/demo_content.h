#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The content of a file record as the server keeps it: its bytes and the images the server makes from them.
struct RecordContent
{
    QByteArray bytes;
    QByteArray mimeType;
    QList<QByteArray> pages; // PNG images of the pages, the first one page 0; one for a file of one page
    QByteArray thumbnail; // PNG
    QList<QStringList> rows; // spreadsheets: the cells, the first row naming the columns
};

// Demo content made when it is first asked for, from a short description in the fixtures, so that no large binary
// lives in the repository. The kind follows the file name's extension:
// - images (png, jpg): {"width", "height", "title"} painted;
// - pdf: {"pages", "title"}, that many A4 pages, each with its number;
// - spreadsheets (xlsx): {"rows": [[cell, ...], ...]}, an Office Open XML workbook of one sheet;
// - xml and txt: {"text"};
// - video (mp4): {"seconds", "title"}, an MPEG-4 file of Motion-JPEG frames;
// - fonts (ttf, otf): {"fontFiles": [path, ...]}, the first readable file of an installed font package.
// Thumbnails and page images are painted from the same drawing as the content. Texts are drawn only where a
// QGuiApplication runs (fonts need one); without one the pictures hold their shapes only.
namespace DemoContent {

[[nodiscard]] std::optional<RecordContent> make(const QString& fileName, const JsonObjectV2& description);

// Content that arrived from outside (an upload): its bytes, with pictures for the images and PDFs among them.
[[nodiscard]] RecordContent fromBytes(const QString& fileName, const QByteArray& bytes);

// The rows of spreadsheet bytes: CSV or TSV text, or the first sheet of a workbook made by make().
[[nodiscard]] std::optional<QList<QStringList>> spreadsheetRows(const QString& fileName, const QByteArray& bytes);

} // namespace DemoContent
