/*
 * Each toast is a child frame of the overlay, kept in m_toasts in the order of showing, which also
 * decides who stands first at a position. What place() needs to know about a toast travels with it
 * as dynamic properties, so its geometry can be worked out again on an animation frame, a resize
 * or a dismissal. showWidget() starts the entry animation and a timer; the timer starts the
 * leaving animation, and the end of that calls dismiss(). Toasts and layers are held by QPointer,
 * so one deleted elsewhere drops out by itself.
 */
#include "widgets/toast/toast_overlay.h"

#include "pkg_rate_limit/zv_timer_source.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QVariantAnimation>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

namespace {

const char* const kOptionsPosition = "toastPosition";
const char* const kOptionsOffset = "toastOffset";
// Pixels the toast stands below its place at this moment; animate() rewrites it on each frame and
// place() adds it to y.
const char* const kRise = "toastRise";
// Measured once in showWidget(), since place() runs on every frame and would otherwise have to
// unwrap the labels each time.
const char* const kNaturalWidth = "toastNaturalWidth";

// Room between two toasts that stand at one position.
constexpr int kStackGap = 8;

// A word-wrapped label's own size hint folds a short text into a narrow column; a toast is as wide as its content
// on unwrapped lines and wraps only where the window has no room for that.
int unwrappedWidth(QWidget* toast)
{
    // The toast has not been shown yet, so its style and fonts must be applied before its size
    // hint means anything.
    toast->ensurePolished();
    QList<QLabel*> wrapped;
    for (QLabel* label : toast->findChildren<QLabel*>()) {
        if (label->wordWrap()) {
            label->setWordWrap(false);
            wrapped << label;
        }
    }
    const int width = toast->sizeHint().width();
    for (QLabel* label : std::as_const(wrapped))
        label->setWordWrap(true);
    return width;
}

// Keeps a toast's time running for as long as the toast lives.
class ToastTimer : public QObject
{
public:
    // The toast is the parent, so the timer handle is destroyed along with the toast that the
    // callback points to.
    ToastTimer(QObject* toast, int milliseconds, std::function<void()> expired)
        : QObject(toast)
        , m_timer(ZVTimerSource::defaultSource()->startOneShot(milliseconds, std::move(expired)))
    { }

private:
    std::unique_ptr<ZVOneShotTimer> m_timer;
};

} // namespace

ToastOverlay::ToastOverlay(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("toastOverlay"));
}

void ToastOverlay::setChild(QWidget* child)
{
    if (m_child == child)
        return;
    // The overlay owns its root view: the old one is deleted here, also when child is null.
    delete m_child;
    m_child = child;
    if (!child)
        return;
    child->setParent(this);
    child->setGeometry(rect());
    // Keeps the new root view below toasts and layers that already exist; show() is needed because
    // setParent() hides a widget.
    child->lower();
    child->show();
}

QWidget* ToastOverlay::showText(const QString& text, const Options& options)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("toastText"));
    // A label's default format guesses, and would render a message that looks like HTML as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, options.foreground);
    label->setPalette(palette);
    return showWidget(label, options);
}

QWidget* ToastOverlay::showWidget(QWidget* content, const Options& options)
{
    auto* toast = new QFrame(this);
    toast->setObjectName(QStringLiteral("toast"));
    // The selector names the frame, so the background and the radius do not spread to the widgets
    // in the content.
    toast->setStyleSheet(QStringLiteral("QFrame#toast { background-color: rgba(%1, %2, %3, %4); border-radius: %5px; }")
                             .arg(options.background.red())
                             .arg(options.background.green())
                             .arg(options.background.blue())
                             .arg(options.background.alpha())
                             .arg(options.cornerRadius));
    toast->setAttribute(Qt::WA_TransparentForMouseEvents, !options.acceptsInput);
    toast->setProperty(kOptionsPosition, static_cast<int>(options.position));
    toast->setProperty(kOptionsOffset, options.offset);
    auto* layout = new QVBoxLayout(toast);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addWidget(content);
    auto* effect = new QGraphicsOpacityEffect(toast);
    toast->setGraphicsEffect(effect);
    // The first frame (opacity 0.2, 20 pixels low) is applied before show(), so the toast does not
    // flash in its final place.
    const AnimationFrame start = _Miui10AnimBuilder(0);
    effect->setOpacity(start.opacity);
    toast->setProperty(kRise, start.offset);
    // Has to come after the content is in the layout and before place(), which reads the width.
    toast->setProperty(kNaturalWidth, unwrappedWidth(toast));
    m_toasts.append(toast);
    place(toast);
    toast->show();
    toast->raise();
    animate(toast, true);
    // The time counts from here and includes the entry: with the default 2300 ms a toast stands
    // still for about 2050 ms, then takes 250 ms to leave. A negative duration counts as 0.
    new ToastTimer(toast, std::max(0, options.durationMs), [this, toast] { animate(toast, false); });
    return toast;
}

ToastOverlay::AnimationFrame ToastOverlay::_Miui10AnimBuilder(double progress)
{
    // Progress 0.5 gives opacity 0.7 and 10 pixels; full opacity comes at 0.8, while the toast is
    // still 4 pixels below its place.
    const double p = std::clamp(progress, 0.0, 1.0);
    return { std::min(1.0, 0.2 + p), (1.0 - p) * riseDistance };
}

void ToastOverlay::animate(QWidget* toast, bool entering)
{
    // A toast that leaves before it is in place goes back from where it stands.
    double from = entering ? 0.0 : 1.0;
    if (auto* running = toast->findChild<QVariantAnimation*>(QStringLiteral("toastAnimation"))) {
        from = running->currentValue().toDouble();
        // A stopped animation is deleted later, not at once, so it gives up its name here or the
        // next search could find it instead of its successor. Stopping it before its end does not
        // emit finished.
        running->setObjectName(QString());
        running->stop();
    }
    const double to = entering ? 1.0 : 0.0;
    auto* animation = new QVariantAnimation(toast);
    animation->setObjectName(QStringLiteral("toastAnimation"));
    // The time shrinks with the distance left: a toast that turns back at 0.5 needs 125 ms. One
    // that leaves at progress 0 has no distance, and gets 1 ms.
    animation->setDuration(std::max(1, int(animationMs * std::abs(to - from))));
    animation->setStartValue(from);
    animation->setEndValue(to);
    connect(animation, &QVariantAnimation::valueChanged, toast, [this, toast](const QVariant& value) {
        const AnimationFrame frame = _Miui10AnimBuilder(value.toDouble());
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(toast->graphicsEffect()))
            effect->setOpacity(frame.opacity);
        toast->setProperty(kRise, frame.offset);
        place(toast);
    });
    if (!entering)
        connect(animation, &QVariantAnimation::finished, toast, [this, toast] { dismiss(toast); });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void ToastOverlay::addLayer(QWidget* layer)
{
    if (!layer)
        return;
    // Setting the parent again would hide the layer and reset its window flags, so a layer that is
    // already a child is left alone.
    if (layer->parentWidget() != this)
        layer->setParent(this);
    // Drops the pointers of deleted layers; a layer added twice stays in the list once and is
    // merely raised again.
    m_layers.removeAll(nullptr);
    if (!m_layers.contains(layer))
        m_layers.append(layer);
    layer->setGeometry(rect());
    layer->show();
    layer->raise();
    // raise() has just put the layer above the toasts too, so they are lifted back over it, oldest
    // first, which keeps the newest on top.
    raiseToasts();
}

void ToastOverlay::raiseToasts()
{
    for (QWidget* toast : toasts())
        toast->raise();
}

void ToastOverlay::dismiss(QWidget* toast)
{
    // The null check matters: the pointer of a toast deleted elsewhere compares equal to nullptr,
    // so indexOf(nullptr) can find an entry.
    const qsizetype index = m_toasts.indexOf(toast);
    if (!toast || index < 0)
        return;
    m_toasts.removeAt(index);
    toast->hide();
    emit toastDismissed(toast);
    // Deferred because this can run inside the finished signal of the toast's own animation, and
    // receivers of toastDismissed still hold the pointer.
    toast->deleteLater();
    // The ones after it move up into its room.
    for (QWidget* shown : toasts())
        place(shown);
}

void ToastOverlay::dismissAll()
{
    // Works on a copy, as dismiss() changes m_toasts.
    const QList<QWidget*> shown = toasts();
    for (QWidget* toast : shown)
        dismiss(toast);
}

QList<QWidget*> ToastOverlay::toasts() const
{
    QList<QWidget*> shown;
    for (const QPointer<QWidget>& toast : m_toasts) {
        if (toast)
            shown << toast;
    }
    return shown;
}

ToastOverlay* ToastOverlay::of(const QObject* context)
{
    for (const QObject* object = context; object; object = object->parent()) {
        if (auto* overlay = qobject_cast<ToastOverlay*>(const_cast<QObject*>(object)))
            return overlay;
    }
    return nullptr;
}

void ToastOverlay::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_child)
        m_child->setGeometry(rect());
    for (const QPointer<QWidget>& layer : std::as_const(m_layers)) {
        if (layer)
            layer->setGeometry(rect());
    }
    for (QWidget* toast : toasts())
        place(toast);
}

// Bottom toasts take the full width. Others take their unwrapped width up to four fifths of the
// overlay: in a width of 1000, a natural width of 300 stays 300, while 1200 becomes 800 and the
// text wraps to a greater height. The height never exceeds the overlay's.
QSize ToastOverlay::sizeOf(QWidget* toast) const
{
    const auto heightAt = [toast](int width) {
        return toast->hasHeightForWidth() ? toast->heightForWidth(width) : toast->sizeHint().height();
    };
    const int position = toast->property(kOptionsPosition).toInt();
    if (position == static_cast<int>(Position::Bottom)) {
        toast->setMaximumWidth(std::max(1, width()));
        return { width(), std::min(heightAt(width()), height()) };
    }
    const int maxWidth = std::max(1, width() * 4 / 5);
    toast->setMaximumWidth(maxWidth);
    const int natural = std::max(toast->property(kNaturalWidth).toInt(), toast->minimumSizeHint().width());
    const int fitted = std::min(natural, maxWidth);
    return { fitted, std::min(heightAt(fitted), height()) };
}

void ToastOverlay::place(QWidget* toast)
{
    const int rise = qRound(toast->property(kRise).toDouble());
    const int position = toast->property(kOptionsPosition).toInt();
    const QSize size = sizeOf(toast);
    // Toasts at one position stand one after the other from where the first of them stands, so a newer one never
    // hides an older one's text.
    int before = 0;
    int firstHeight = size.height();
    bool first = true;
    // Earlier toasts count with their computed size, not their current geometry, so one that is
    // still rising does not shift the others.
    for (QWidget* earlier : toasts()) {
        if (earlier == toast)
            break;
        if (earlier->property(kOptionsPosition).toInt() != position)
            continue;
        const int height = sizeOf(earlier).height();
        if (std::exchange(first, false))
            firstHeight = height;
        before += height + kStackGap;
    }
    if (position == static_cast<int>(Position::Bottom)) {
        // The stack grows upwards here, so the room of earlier toasts is subtracted, while rise
        // still pushes down.
        const int y = height() - size.height() - toast->property(kOptionsOffset).toInt() - before + rise;
        toast->setGeometry(QRect(0, y, width(), size.height()));
        return;
    }
    const int x = (width() - size.width()) / 2;
    const bool top = position == static_cast<int>(Position::Top);
    // In the centre the first toast's height sets the start for all: in an overlay 600 high, with
    // a first toast of 40, it stands at 280 and the second at 280 + 40 + 8 = 328, whatever the
    // second's own height.
    const int y = (top ? toast->property(kOptionsOffset).toInt() : (height() - firstHeight) / 2) + before + rise;
    toast->setGeometry(QRect(QPoint(x, y), size));
}
