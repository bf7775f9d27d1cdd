/*
 * Stands in for the image provider while a canvas is under test and answers from the image id
 * alone. Questions about an image or a choice of image get futures that are already finished. A
 * picture request instead leaves a closure in a queue, so the test decides with finish() when
 * pictures arrive and can look at the canvas before that. The log keeps the asynchronous calls in
 * the order they came, which lets a test compare whole sequences.
 */
#pragma once

#include "pkg_plumetta/providers/plumetta_image_provider.h"

#include <QPromise>
#include <QStringList>

#include <stdexcept>

// Images for tests: every id is a 1200 x 800 picture; ids ending in ".pdf" are three-page PDFs with a media box of
// 0 0 210 297 and a trim box of 3 3 207 294; the id "broken" fails. Every call is logged; results arrive when the
// test calls finish().
class FakePlumettaImageProvider : public PlumettaImageProvider
{
public:
    QFuture<std::optional<QString>> browseImage(QObject*, const QString& imageId) override
    {
        log << QStringLiteral("browseImage ") + imageId;
        return ready<std::optional<QString>>(chosen);
    }
    QFuture<std::optional<QImage>> getImage(const QString& imageId, int pageIndex, int pageCount) override
    {
        log << QStringLiteral("getImage %1 %2 %3").arg(imageId).arg(pageIndex).arg(pageCount);
        // QPromise can only be moved, while std::function needs a closure it can copy, so the
        // promise is shared. The queued closure also keeps it alive until finish() runs; a promise
        // destroyed unfinished would cancel its future.
        auto promise = std::make_shared<QPromise<std::optional<QImage>>>();
        promise->start();
        m_pending.append([promise, imageId] {
            if (imageId == QStringLiteral("broken")) {
                promise->setException(std::make_exception_ptr(std::runtime_error("no such image")));
            } else {
                QImage image(1200, 800, QImage::Format_RGB32);
                image.fill(Qt::white);
                promise->addResult(std::optional<QImage>(image));
            }
            promise->finish();
        });
        return promise->future();
    }
    QFuture<std::optional<bool>> getImageIsPdf(const QString& imageId) override
    {
        log << QStringLiteral("getImageIsPdf ") + imageId;
        return ready<std::optional<bool>>(isPdf(imageId));
    }
    QFuture<std::optional<int>> getPageCount(const QString& imageId) override
    {
        log << QStringLiteral("getPageCount ") + imageId;
        return ready<std::optional<int>>(isPdf(imageId) ? 3 : 1);
    }
    QFuture<std::optional<PdfRect>> getMediabox(const QString& imageId, int pageIndex) override
    {
        log << QStringLiteral("getMediabox %1 %2").arg(imageId).arg(pageIndex);
        return ready<std::optional<PdfRect>>(
            isPdf(imageId) ? std::optional(PdfRect(0, 0, 210, 297)) : std::nullopt);
    }
    QFuture<std::optional<PdfRect>> getTrimbox(const QString& imageId, int pageIndex) override
    {
        log << QStringLiteral("getTrimbox %1 %2").arg(imageId).arg(pageIndex);
        return ready<std::optional<PdfRect>>(isPdf(imageId) ? std::optional(PdfRect(3, 3, 207, 294)) : std::nullopt);
    }
    QString getImagePath(const QString& imageId) override { return imageId; }

    void finish()
    {
        // The queue is emptied before the closures run: a request made in answer to one of them
        // lands in the new list and waits for the next finish(), and the list being walked does
        // not change.
        const auto pending = std::exchange(m_pending, {});
        for (const auto& complete : pending)
            complete();
    }

    // Left empty, this makes browseImage answer as a cancelled choice does.
    std::optional<QString> chosen;
    QStringList log;

private:
    static bool isPdf(const QString& imageId) { return imageId.endsWith(QStringLiteral(".pdf")); }
    template <typename T> static QFuture<T> ready(const T& value)
    {
        // The result lives on in the future after this local promise is gone, but only because
        // finish() comes first.
        QPromise<T> promise;
        promise.start();
        promise.addResult(value);
        promise.finish();
        return promise.future();
    }

    QList<std::function<void()>> m_pending;
};
