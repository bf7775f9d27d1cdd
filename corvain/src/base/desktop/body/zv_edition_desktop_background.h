#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// An edition's desktop background: one image from the application's assets, centred, not repeated, in a box with
// the drop-shadow decoration. Fills the desktop area; draws nothing when the asset cannot be read.
class ZVEditionDesktopBackground : public QWidget
{
    Q_OBJECT

public:
    explicit ZVEditionDesktopBackground(const QString& assetPath, QWidget* parent = nullptr);

    [[nodiscard]] bool isLoaded() const { return !m_image.isNull(); }
    [[nodiscard]] QString assetPath() const { return m_assetPath; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_assetPath;
    QImage m_image;
};
