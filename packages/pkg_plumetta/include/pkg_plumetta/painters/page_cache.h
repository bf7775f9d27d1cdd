#pragma once

#include <QGraphicsEffect>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QTransform>

class PageCacheEffect;

// The pictures the canvas view shows its pages from while it zooms and pans. Each page (with its children) keeps a
// picture rendered at the device scale of the frame that needed it; a pan moves it by whole pixels, and while the
// zoom changes it is stretched. Once the view has stood still for a moment, pictures of another scale are rendered
// anew; so that no frame waits on all of them, a frame renders for at most its budget and asks for another frame
// to do the rest. A page whose content changed while the view stands still is painted directly, as an edit needs
// only its own part of the page.
class PageCache : public QObject
{
    Q_OBJECT

public:
    // How long the view must stand still before pictures of another scale are renewed (ms), and how far a picture
    // is stretched or shrunk while zooming.
    static constexpr int SettleDelay = 150;
    static constexpr double MaxStretch = 1.5;
    static constexpr double MaxShrink = 3;
    // A page larger than this on the device is painted directly: at such zooms few elements are in view.
    static constexpr qint64 MaxPicturePixels = 2048 * 2048;

    explicit PageCache(QWidget* viewport, QObject* parent = nullptr);

    // Told of every scale and offset the view takes.
    void viewChanged(double scale, QPointF offset);
    // Called as each paint of the viewport starts.
    void frameStarted();

    // Whether a zoom or pan happened within the settle delay, and whether the scale changed among it.
    [[nodiscard]] bool isMoving() const { return m_settle.isActive(); }
    [[nodiscard]] bool isZooming() const { return m_zooming && isMoving(); }
    // Pages the last frame showed from a picture stretched or moved by a fraction of a pixel; none once the view
    // has settled and painted.
    [[nodiscard]] int approximatePictures() const;
    // Bytes held in pictures: after each frame at most byteLimit(), or what that frame showed where it is more.
    [[nodiscard]] qint64 bytes() const;
    [[nodiscard]] qint64 byteLimit() const { return m_byteLimit; }
    void setByteLimit(qint64 bytes) { m_byteLimit = bytes; }
    // Render time a frame may spend on pictures it could do without (ns); each frame renders one at least.
    [[nodiscard]] qint64 frameBudget() const { return m_frameBudget; }
    void setFrameBudget(qint64 ns) { m_frameBudget = ns; }

private:
    friend class PageCacheEffect;

    [[nodiscard]] bool serves(const QPainter* painter) const;
    // What the painter can reach of the viewport, in device pixels.
    [[nodiscard]] QRectF visibleRect(const QPainter* painter) const;
    [[nodiscard]] bool mayRender() const { return m_rendered == 0 || m_spent < m_frameBudget; }
    void spend(qint64 ns)
    {
        m_spent += ns;
        ++m_rendered;
    }
    [[nodiscard]] quint64 frame() const { return m_frame; }
    void requestFrame();
    void add(PageCacheEffect* effect);
    void remove(PageCacheEffect* effect);
    void trim();

    QPointer<QWidget> m_viewport;
    QList<PageCacheEffect*> m_effects;
    QTimer m_settle;
    double m_scale = 0;
    QPointF m_offset;
    bool m_zooming = false;
    bool m_framePending = false;
    quint64 m_frame = 0;
    qint64 m_spent = 0;
    int m_rendered = 0;
    qint64 m_frameBudget = 6'000'000;
    qint64 m_byteLimit = 64LL * 1024 * 1024;
};

// The effect on one page item through which the page is drawn from its picture in the view's PageCache. Anything
// that is not the view's own viewport (printing, rendering into an image) gets the page painted directly.
class PageCacheEffect : public QGraphicsEffect
{
    Q_OBJECT

public:
    explicit PageCacheEffect(PageCache* cache, QObject* parent = nullptr);
    ~PageCacheEffect() override;

    [[nodiscard]] bool hasPicture() const { return !m_picture.isNull(); }
    [[nodiscard]] double pictureScale() const;
    [[nodiscard]] qint64 pictureBytes() const;
    [[nodiscard]] quint64 lastFrame() const { return m_lastFrame; }
    // The picture was last shown stretched or moved by a fraction of a pixel, not as rendered.
    [[nodiscard]] bool isApproximate() const;
    void dropPicture();

protected:
    void draw(QPainter* painter) override;
    void sourceChanged(ChangeFlags flags) override;

private:
    void render(QPainter* painter);
    void show(QPainter* painter, const QTransform& device) const;

    QPointer<PageCache> m_cache;
    QPixmap m_picture;
    QPoint m_origin;
    QTransform m_transform;
    QTransform m_lastDevice;
    bool m_current = false;
    quint64 m_lastFrame = 0;
};
