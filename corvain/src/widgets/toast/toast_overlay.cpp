#include "widgets/toast/toast_overlay.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

const char* const kOptionsPosition = "toastPosition";
const char* const kOptionsOffset = "toastOffset";

void animateOpacity(QWidget* toast, qreal from, qreal to, const std::function<void()>& then = {})
{
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(toast->graphicsEffect());
    if (!effect)
        return;
    auto* animation = new QPropertyAnimation(effect, "opacity", toast);
    animation->setDuration(ToastOverlay::animationMs);
    animation->setStartValue(from);
    animation->setEndValue(to);
    if (then)
        QObject::connect(animation, &QPropertyAnimation::finished, toast, then);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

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
    delete m_child;
    m_child = child;
    if (!child)
        return;
    child->setParent(this);
    child->setGeometry(rect());
    child->lower();
    child->show();
}

QWidget* ToastOverlay::showText(const QString& text, const Options& options)
{
    auto* label = new QLabel;
    label->setObjectName(QStringLiteral("toastText"));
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
    toast->setStyleSheet(QStringLiteral("QFrame#toast { background-color: rgba(%1, %2, %3, %4); border-radius: %5px; }")
                             .arg(options.background.red())
                             .arg(options.background.green())
                             .arg(options.background.blue())
                             .arg(options.background.alpha())
                             .arg(cornerRadius));
    toast->setAttribute(Qt::WA_TransparentForMouseEvents, !options.acceptsInput);
    toast->setProperty(kOptionsPosition, static_cast<int>(options.position));
    toast->setProperty(kOptionsOffset, options.offset);
    auto* layout = new QVBoxLayout(toast);
    layout->setContentsMargins(16, 10, 16, 10);
    layout->addWidget(content);
    toast->setGraphicsEffect(new QGraphicsOpacityEffect(toast));
    m_toasts.append(toast);
    place(toast);
    toast->show();
    toast->raise();
    animateOpacity(toast, 0.0, 1.0);

    auto* timer = new QTimer(toast);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, toast, [this, toast] { fadeOut(toast); });
    timer->start(std::max(0, options.durationMs));
    return toast;
}

void ToastOverlay::fadeOut(QWidget* toast)
{
    animateOpacity(toast, 1.0, 0.0, [this, toast] { dismiss(toast); });
}

void ToastOverlay::dismiss(QWidget* toast)
{
    const qsizetype index = m_toasts.indexOf(toast);
    if (!toast || index < 0)
        return;
    m_toasts.removeAt(index);
    toast->hide();
    emit toastDismissed(toast);
    toast->deleteLater();
}

void ToastOverlay::dismissAll()
{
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
    for (QWidget* toast : toasts())
        place(toast);
}

void ToastOverlay::place(QWidget* toast)
{
    const int position = toast->property(kOptionsPosition).toInt();
    if (position == static_cast<int>(Position::Bottom)) {
        toast->setMaximumWidth(std::max(1, width()));
        const int height = std::min(toast->sizeHint().height(), this->height());
        toast->setGeometry(
            QRect(0, this->height() - height - toast->property(kOptionsOffset).toInt(), width(), height));
        return;
    }
    const int maxWidth = std::max(1, width() * 4 / 5);
    toast->setMaximumWidth(maxWidth);
    toast->adjustSize();
    const QSize size = toast->size().boundedTo(QSize(maxWidth, height()));
    const int x = (width() - size.width()) / 2;
    const bool top = position == static_cast<int>(Position::Top);
    const int y = top ? toast->property(kOptionsOffset).toInt() : (height() - size.height()) / 2;
    toast->setGeometry(QRect(QPoint(x, y), size));
}
