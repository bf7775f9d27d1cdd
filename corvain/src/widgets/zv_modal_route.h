#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

// A modal layer over the whole window: a barrier that takes every pointer event and, when dismissible, closes the
// route on a click beside the content; the content centred on it, played in by the entry animation. The keyboard
// focus stays inside the route while it is open; Escape closes a dismissible route. Routes opened later lie above
// earlier ones; each is closed through its own handle, never by position.
class ZVModalRoute : public QWidget
{
    Q_OBJECT

public:
    struct Options
    {
        QColor barrierColor = QColor::fromRgba(0x80000000);
        bool barrierDismissible = true;
        // Plays the content in with the dialog entry animation.
        bool animate = true;
    };

    static constexpr int insetPadding = 40;

    // Shows content (the route takes it) over the window of context: on the window's toast overlay, below the
    // toasts, when it has one, else on the window itself.
    static ZVModalRoute* open(QWidget* context, QWidget* content, const Options& options);
    static ZVModalRoute* open(QWidget* context, QWidget* content) { return open(context, content, Options {}); }

    [[nodiscard]] QWidget* content() const { return m_content; }
    [[nodiscard]] bool barrierDismissible() const { return m_options.barrierDismissible; }
    [[nodiscard]] const QColor& barrierColor() const { return m_options.barrierColor; }
    [[nodiscard]] bool isOpen() const { return !m_closed; }

    ~ZVModalRoute() override;

    // Closes the route once: it leaves the screen now, closed() follows, and the route is deleted later.
    void dismiss();

    // The widget the keys go back to when the route closes: the one that had them when it opened, unless the owner
    // of that one hands it on, as a panel that closes under its own message does.
    [[nodiscard]] QWidget* keysReturnTo() const { return m_previousFocus; }
    void returnKeysTo(QWidget* widget) { m_previousFocus = widget; }

    // The open routes over window, lowest first.
    [[nodiscard]] static QList<ZVModalRoute*> openRoutes(const QWidget* window);

signals:
    void closed();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZVModalRoute(QWidget* content, const Options& options);
    void place();
    void takeFocus();

    QWidget* m_frame;
    QWidget* m_content;
    Options m_options;
    bool m_closed = false;
    bool m_pressedOnBarrier = false;
    QPointer<QWidget> m_previousFocus;
    QMetaObject::Connection m_focusWatch;
};
