#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

// An edition's desktop background: one image from the application's assets, centred, not repeated, in a box with
// the drop-shadow decoration. Fills the desktop area; draws nothing when the asset cannot be read.
// Only the part of the image that the area shows is held decoded; a larger area reads more of it.
class ZVEditionDesktopBackground : public QWidget
{
    Q_OBJECT

public:
    explicit ZVEditionDesktopBackground(const QString& assetPath, QWidget* parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return m_imageSize.isValid(); }
    [[nodiscard]] QString assetPath() const { return m_assetPath; }
    // The part of the image held decoded, in the image's own coordinates.
    [[nodiscard]] QRect heldPart() const { return m_partRect; }
    [[nodiscard]] qsizetype heldBytes() const { return m_part.sizeInBytes(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    [[nodiscard]] QRectF imageBox() const;
    // The image's pixels that the area shows, with a margin for the smoothing at its edges.
    [[nodiscard]] QRect neededPart() const;

    QString m_assetPath;
    QSize m_imageSize;
    QImage m_part;
    QRect m_partRect;
};
