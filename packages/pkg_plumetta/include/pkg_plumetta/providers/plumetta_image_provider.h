#pragma once

#include "pkg_core/vo/pdf_rect.h"

#include <QFuture>
#include <QImage>
#include <QString>

#include <optional>

class QObject;

// Where a canvas gets its images: everything about an image id, which the canvas only stores and passes on. A
// result of none stands for the default the canvas then uses (see the or* helpers); a failed future is an error.
class PlumettaImageProvider
{
public:
    virtual ~PlumettaImageProvider() = default;

    // Lets the user choose an image, starting from the current one; none when cancelled.
    [[nodiscard]] virtual QFuture<std::optional<QString>> browseImage(QObject* context, const QString& imageId) = 0;
    // The picture of one page (a raster of a PDF page when the source is a PDF).
    [[nodiscard]] virtual QFuture<std::optional<QImage>> getImage(const QString& imageId, int pageIndex, int pageCount)
        = 0;
    [[nodiscard]] virtual QFuture<std::optional<bool>> getImageIsPdf(const QString& imageId) = 0;
    [[nodiscard]] virtual QFuture<std::optional<int>> getPageCount(const QString& imageId) = 0;
    // Both boxes in one unit of the provider's choosing.
    [[nodiscard]] virtual QFuture<std::optional<PdfRect>> getMediabox(const QString& imageId, int pageIndex) = 0;
    [[nodiscard]] virtual QFuture<std::optional<PdfRect>> getTrimbox(const QString& imageId, int pageIndex) = 0;
    // The source path that the PDF job names for this image.
    [[nodiscard]] virtual QString getImagePath(const QString& imageId) = 0;

    [[nodiscard]] static bool orFalse(const std::optional<bool>& value) { return value.value_or(false); }
    [[nodiscard]] static int orOnePage(const std::optional<int>& value) { return value.value_or(1); }
    [[nodiscard]] static PdfRect orNoBox(const std::optional<PdfRect>& value)
    {
        return value.value_or(PdfRect(0, 0, 0, 0));
    }
};
