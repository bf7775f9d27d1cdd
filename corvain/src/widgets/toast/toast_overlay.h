#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// The window-wide layer of toasts: short messages shown over the root view, which fills the overlay, for a while
// and then removed. Toasts rise 20 pixels into place while they fade in, in 250 ms, and leave the same way back;
// they let clicks through unless they accept input. Their time runs on the default timer source. Screens find
// the overlay up their parent chain; modal layers that the overlay hosts lie below every toast.
class ToastOverlay : public QWidget
{
    Q_OBJECT

public:
    enum class Position
    {
        Center,
        Top, // centred horizontally, offset pixels below the top edge
        Bottom, // across the width, offset pixels above the bottom edge
    };

    struct Options
    {
        Position position = Position::Center;
        int offset = 0;
        int durationMs = 2300;
        QColor background = QColor(0, 0, 0, 0xDD);
        QColor foreground = Qt::white;
        bool acceptsInput = false;
        int cornerRadius = 10;
    };

    // One frame of the entry animation at progress 0..1 (1 - progress while the toast leaves).
    struct AnimationFrame
    {
        double opacity;
        // Pixels below the toast's place.
        double offset;
    };

    static constexpr int animationMs = 250;
    static constexpr int riseDistance = 20;

    explicit ToastOverlay(QWidget* parent = nullptr);

    // The root view; it fills the overlay and lies below every toast.
    void setChild(QWidget* child);
    [[nodiscard]] QWidget* child() const { return m_child; }

    // Shows the text as plain text; returns the toast, which the overlay owns and deletes when it is dismissed.
    QWidget* showText(const QString& text, const Options& options);
    QWidget* showText(const QString& text) { return showText(text, Options {}); }
    // Shows content (the overlay takes it) on the toast background.
    QWidget* showWidget(QWidget* content, const Options& options);

    // Removes the toast at once (no fade); nothing for a toast already gone.
    void dismiss(QWidget* toast);
    void dismissAll();
    [[nodiscard]] QList<QWidget*> toasts() const;

    // Opacity 0.2 + progress (at most 1), moved down by (1 - progress) x 20.
    [[nodiscard]] static AnimationFrame _Miui10AnimBuilder(double progress);

    // Puts layer (a child of the overlay, such as a modal barrier) above the root view and the earlier layers but
    // below the toasts, filling the overlay as it changes size.
    void addLayer(QWidget* layer);

    // The nearest overlay up from context's parent chain, context included; nullptr when there is none.
    [[nodiscard]] static ToastOverlay* of(const QObject* context);

signals:
    // After the toast left the screen, before it is deleted.
    void toastDismissed(QWidget* toast);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QSize sizeOf(QWidget* toast) const;
    void place(QWidget* toast);
    void animate(QWidget* toast, bool entering);
    void raiseToasts();

    QPointer<QWidget> m_child;
    QList<QPointer<QWidget>> m_toasts;
    QList<QPointer<QWidget>> m_layers;
};
