#pragma once

#include <pkg_icons/enums/zv_icons.h>

#include <QStringList>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>

class ZVIcon;
class ZVText;

// One tag: a small raised card with a text and an icon at its end. It fades in over 450 ms when first shown and
// tells taps, double taps, long presses and taps on its icon apart.
class ZVSimpleTagsContainer : public QWidget
{
    Q_OBJECT

public:
    using Callback = std::function<void()>;

    struct Callbacks
    {
        Callback onTap {};
        Callback onDoubleTap {};
        Callback onLongPress {};
        Callback onIconTap {};
    };

    ZVSimpleTagsContainer(const QString& text, ZVIcons icon, Callbacks callbacks, QWidget* parent = nullptr);

    static constexpr int fadeMs = 450;
    static constexpr int longPressMs = 500;

    void setText(const QString& text);
    [[nodiscard]] QString text() const;
    void setCallbacks(Callbacks callbacks) { m_callbacks = std::move(callbacks); }
    [[nodiscard]] ZVIcon* iconWidget() const { return m_icon; }
    [[nodiscard]] bool hasFaded() const { return m_faded; }
    [[nodiscard]] bool isFading() const { return m_fade.state() == QAbstractAnimation::Running; }
    [[nodiscard]] double opacity() const { return m_opacity; }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ZVText* m_text;
    ZVIcon* m_icon;
    Callbacks m_callbacks;
    QVariantAnimation m_fade;
    double m_opacity = 0;
    bool m_faded = false;
    bool m_pressed = false;
    bool m_longPressed = false;
    bool m_doubleTap = false;
    QTimer m_longPress;
    // A tap waits out the double-tap time so that a double tap is not also two taps.
    QTimer m_tap;
};

struct ZVSimpleTagsCallbacks
{
    std::function<void(const QString&)> onTagPress {};
    std::function<void(const QString&)> onTagDoubleTap {};
    std::function<void(const QString&)> onTagLongPress {};
    std::function<void(const QString&)> onTagIconPress {};
};

// A list of short texts shown as tags that flow over several lines, 4 apart. Each tag reports what was done to it
// with its text; the owner decides what that means.
class ZVSimpleTags : public QWidget
{
    Q_OBJECT

public:
    using Callbacks = ZVSimpleTagsCallbacks;

    ZVSimpleTags(
        const QStringList& content, Callbacks callbacks, ZVIcons tagIcon = ZVIcons::remove, QWidget* parent = nullptr);

    // The owner rebuilt the list: tags keep their place, so only tags added at the end fade in.
    void setContent(const QStringList& content);
    [[nodiscard]] const QStringList& content() const { return m_content; }
    [[nodiscard]] QList<ZVSimpleTagsContainer*> tags() const;

private:
    void bind(ZVSimpleTagsContainer* tag, qsizetype index);

    QStringList m_content;
    Callbacks m_callbacks;
    ZVIcons m_icon;
};
