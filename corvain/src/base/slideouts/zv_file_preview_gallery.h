#pragma once

#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class ZVCircularProgressIndicator;

// The server's page previews of one file, one page at a time: dragged or stepped with the arrow keys from page to
// page, zoomed with Ctrl and the wheel. Each page starts at 0.8 of the size that fits the area. Every build of a
// page asks for a new image address, so a page is never shown from a cache.
class ZVFilePreviewGallery : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = 500;
    static constexpr double initialScale = 0.8;

    ZVFilePreviewGallery(QString recordId, QString name, qint64 count, qint64 initialPage,
        std::function<void(qint64)> onPageChanged, QWidget* parent = nullptr);

    [[nodiscard]] qint64 count() const { return m_count; }
    [[nodiscard]] qint64 currentPage() const { return m_page; }
    // The hero tag of a page: the file's name, " [", page + 1, "/", count, "]".
    [[nodiscard]] QString heroTag(qint64 index) const;
    [[nodiscard]] bool isLoaded(qint64 index) const { return m_images.contains(index); }
    [[nodiscard]] bool hasFailed(qint64 index) const { return m_failed.contains(index); }
    [[nodiscard]] QVariantAnimation* pageAnimation() { return &m_animation; }
    // Moves to the page in 500 ms; the page-changed callback is not called.
    void animateToPage(qint64 index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void load(qint64 index);
    void userMovedTo(qint64 index);
    void placeIndicator();

    QString m_recordId;
    QString m_name;
    qint64 m_count;
    qint64 m_page;
    double m_position;
    double m_zoom = 1.0;
    std::function<void(qint64)> m_onPageChanged;
    QHash<qint64, QImage> m_images;
    QSet<qint64> m_loading;
    QSet<qint64> m_failed;
    QVariantAnimation m_animation;
    std::optional<QPoint> m_dragStart;
    double m_dragPosition = 0;
    ZVCircularProgressIndicator* m_indicator = nullptr;
};
