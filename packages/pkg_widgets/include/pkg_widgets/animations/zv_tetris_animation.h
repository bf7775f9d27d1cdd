#pragma once

#include <QMovie>
#include <QWidget>

// The looping loading image shown on a desktop while the event bus is not connected: a black silhouette at 12 %
// opacity, cut to the central 87 % of its width and 61 % of its height.
class ZVTetrisAnimation : public QWidget
{
    Q_OBJECT

public:
    explicit ZVTetrisAnimation(QWidget* parent = nullptr);

    static constexpr char assetPath[] = ":/packages/pkg_widgets/assets/animations/tetris-loading-636b2b0944.gif";
    [[nodiscard]] static QColor silhouetteColor() { return QColor::fromRgba(0x1F000000); }

    [[nodiscard]] bool isPlaying() const { return m_movie.state() == QMovie::Running; }
    // The part of a frame of that size that is shown.
    [[nodiscard]] static QRect visiblePart(const QSize& frame);

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QMovie m_movie;
};
