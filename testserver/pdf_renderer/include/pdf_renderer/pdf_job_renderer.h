#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Turns the JSON text of a PDF job (the Pdflib token tree the client writes) into a PDF file: CMYK and spot
// colours with their tints and alphas, the overprint state, the document's layers as optional content, fonts
// embedded from the files the job names, raster images and imported PDF pages each embedded once, and page boxes.
// Tokens it does not know are logged and skipped.
class PdfJobRenderer
{
public:
    // The bytes of a file the job names (a font file, an image source); none when there is no such file.
    using FileSource = std::function<std::optional<QByteArray>(const QString& name)>;

    struct Result
    {
        // Empty on success; else why the job could not be rendered (nothing else is set then).
        QString error;
        QByteArray pdf;
        int pageCount = 0;
        // Per page, in points.
        QList<QRectF> mediaboxes;
        QList<QRectF> trimboxes;
        // The files each embedded, once.
        QStringList embeddedImages;
        QStringList embeddedFonts;
        // Tokens and options that were skipped.
        QStringList log;

        [[nodiscard]] bool ok() const { return error.isEmpty(); }
    };

    PdfJobRenderer(FileSource fonts, FileSource images);

    [[nodiscard]] Result render(const QString& jobJson) const;

private:
    FileSource m_fonts;
    FileSource m_images;
};
