#pragma once

#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/painters/image_painter.h"

#include <QImage>

class QTimer;

// An image or a PDF page's preview in a frame. The picture comes from the image provider through the canvas
// model's caches, shared by every element of the same source page; on first show the element takes the picture's
// size (10 pixels to the millimetre). Until then a loading figure turns; a failed load shows the red figure.
class PlumettaImage : public PlumettaObject
{
    Q_OBJECT

public:
    enum class Status
    {
        loading,
        shown,
        failed
    };

    PlumettaImage(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem);

    [[nodiscard]] Status status() const;
    // "<imageId>:<pageIndex>"
    [[nodiscard]] QString imageKey() const;
    // The part of the decoded image shown, in its pixels.
    [[nodiscard]] QRectF cropRect() const { return cropRectOf(*m_properties); }
    [[nodiscard]] static QRectF cropRectOf(const ElementProperties& p);
    [[nodiscard]] double cropScale() const;
    // The area inside the frame that the picture fills.
    [[nodiscard]] QRectF imageArea() const;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The loading figure over a frame: blue-grey diagonals and a ring 24 / zoom wide with a line of 3 / zoom.
    static void paintLoadingPlaceholder(QPainter* painter, const QRectF& frame, double zoom, int spin);
    [[nodiscard]] static QRectF loadingIndicatorRect(const QRectF& frame, double zoom);

protected:
    void modelChanged() override;

private:
    void _loadFromImageCache();
    void _ON_ImageArrived(const std::optional<QImage>& image);
    void _doDetermineRealImageSize(const QImage& image);
    void _setImageSize(QObject* context, QSize pixels);
    void setLoading(bool loading);

    QString m_key;
    bool m_failed = false;
    ImagePainter::Scaled m_scaled;
    QTimer* m_spinner = nullptr;
    int m_spin = 0;
};
