/*
 * Shows a flow of text tags, each with an icon, and turns raw mouse events into tap, double tap,
 * long press and icon tap. ZVSimpleTags keeps the strings and fits one container to each, reusing
 * those it has, while bind() hands each container the list's callbacks with its text filled in. A
 * container tells its gestures apart with two single-shot timers, m_longPress and m_tap, and flags
 * shared by the press, double-click and release handlers, so those handlers have to be changed
 * together.
 */
#include "pkg_widgets/third_party/simple_tags/zv_simple_tags.h"

#include "pkg_widgets/animations/zv_curves.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/third_party/simple_tags/zv_flow_layout.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr double kThird = 20.0 / 3;
constexpr int kMarginTop = 10;
// Both round 6.67 to 7.
const int kMarginBottom = qRound(kThird);
const int kTagPadding = qRound(kThird);

} // namespace

ZVSimpleTagsContainer::ZVSimpleTagsContainer(const QString& text, ZVIcons icon, Callbacks callbacks, QWidget* parent)
    : QWidget(parent)
    , m_text(new ZVText(text))
    , m_icon(new ZVIcon(icon, {}, 18.0))
    , m_callbacks(std::move(callbacks))
{
    auto* row = new QHBoxLayout(this);
    // Card margin, padding and 1 px of border add up to 8 at the sides, 10 + 7 + 1 = 18 on top and
    // 7 + 7 + 1 = 15 below. paintEvent() insets the card by the same vertical margins, so change
    // the two together.
    row->setContentsMargins(
        kTagPadding + 1, kMarginTop + kTagPadding + 1, kTagPadding + 1, kMarginBottom + kTagPadding + 1);
    row->setSpacing(4);
    row->addWidget(m_text, 0, Qt::AlignVCenter);
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    m_text->setCursor(Qt::IBeamCursor);
    m_icon->setCursor(Qt::PointingHandCursor);
    m_icon->installEventFilter(this);

    m_fade.setStartValue(0.0);
    m_fade.setEndValue(1.0);
    m_fade.setDuration(fadeMs);
    m_fade.setEasingCurve(ZVCurves::easeIn());
    connect(&m_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        m_opacity = v.toDouble();
        if (auto* effect = qobject_cast<QGraphicsOpacityEffect*>(graphicsEffect()))
            effect->setOpacity(m_opacity);
    });
    // Passing nullptr makes QWidget delete the effect, which is why the handler above looks it up
    // afresh and checks the cast.
    connect(&m_fade, &QVariantAnimation::finished, this, [this] {
        m_opacity = 1;
        setGraphicsEffect(nullptr);
    });
    auto* effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(0);
    setGraphicsEffect(effect);

    m_longPress.setSingleShot(true);
    m_longPress.setInterval(longPressMs);
    // The flag is set even without a callback, so letting go after a long hold does not count as a
    // tap.
    connect(&m_longPress, &QTimer::timeout, this, [this] {
        m_longPressed = true;
        if (m_callbacks.onLongPress)
            m_callbacks.onLongPress();
    });
    m_tap.setSingleShot(true);
    connect(&m_tap, &QTimer::timeout, this, [this] {
        if (m_callbacks.onTap)
            m_callbacks.onTap();
    });
}

void ZVSimpleTagsContainer::setText(const QString& text)
{
    m_text->setText(text);
}

QString ZVSimpleTagsContainer::text() const
{
    return m_text->text();
}

void ZVSimpleTagsContainer::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A widget gets a show event each time it reappears; the flag limits the fade to the first
    // one.
    if (m_faded)
        return;
    m_faded = true;
    m_fade.start();
}

void ZVSimpleTagsContainer::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The half pixels centre the 1 px pen on whole pixels and keep the border sharp. A 100 x 60
    // widget gets a card from (0.5, 10.5) to (97.5, 52.5); the extra 2 px on the right make room
    // for the shifted shadow.
    const QRectF card = QRectF(rect()).adjusted(0.5, kMarginTop + 0.5, -2.5, -kMarginBottom - 0.5);
    // The shadow: rgb(139, 139, 142) at 16 %, offset (1.75, 3.5), spread 1, blur 1.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(139, 139, 142, 41));
    painter.drawRoundedRect(card.translated(1.75, 3.5).adjusted(-1, -1, 1, 1), 5, 5);
    painter.setBrush(Qt::white);
    painter.setPen(QPen(QColor(0xFF9E9E9E), 1));
    painter.drawRoundedRect(card, 5, 5);
}

bool ZVSimpleTagsContainer::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_icon)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    // Swallowed here, or a press on the icon could travel on to the tag and start its long-press
    // timer.
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        // The release goes to the widget that took the press, wherever the pointer is by then, so
        // dragging off the icon cancels.
        if (mouse->button() == Qt::LeftButton && m_icon->rect().contains(mouse->position().toPoint())
            && m_callbacks.onIconTap)
            m_callbacks.onIconTap();
        return true;
    }
    default:
        return QWidget::eventFilter(watched, event);
    }
}

void ZVSimpleTagsContainer::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_tap.isActive()) {
        // The second press of a double tap.
        m_tap.stop();
        m_pressed = false;
        m_longPressed = false;
        // m_longPress is not started for this press, so holding it does not become a long press.
        m_doubleTap = true;
        return;
    }
    m_pressed = true;
    m_longPressed = false;
    m_longPress.start();
}

void ZVSimpleTagsContainer::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Qt sends this event in place of a second press. Stopping m_tap drops the pending single tap;
    // onDoubleTap waits for the release.
    m_tap.stop();
    m_longPress.stop();
    m_pressed = false;
    m_doubleTap = true;
}

void ZVSimpleTagsContainer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_longPress.stop();
    if (m_doubleTap) {
        m_doubleTap = false;
        if (m_callbacks.onDoubleTap)
            m_callbacks.onDoubleTap();
        return;
    }
    const bool tap = m_pressed && !m_longPressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (!tap)
        return;
    // With a double-tap callback, this release may be the first half of a double tap, so onTap
    // waits out the interval.
    if (m_callbacks.onDoubleTap)
        m_tap.start(QApplication::doubleClickInterval());
    else if (m_callbacks.onTap)
        m_callbacks.onTap();
}

ZVSimpleTags::ZVSimpleTags(const QStringList& content, Callbacks callbacks, ZVIcons tagIcon, QWidget* parent)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_icon(tagIcon)
{
    // The layout has to exist before setContent(), which finds and adds tags through layout().
    new ZVFlowLayout(4, 4, this);
    setContent(content);
}

// The order matches m_content because setContent() appends and removes at the end only.
QList<ZVSimpleTagsContainer*> ZVSimpleTags::tags() const
{
    QList<ZVSimpleTagsContainer*> result;
    for (int i = 0; i < layout()->count(); ++i) {
        if (auto* tag = qobject_cast<ZVSimpleTagsContainer*>(layout()->itemAt(i)->widget()))
            result.append(tag);
    }
    return result;
}

void ZVSimpleTags::bind(ZVSimpleTagsContainer* tag, qsizetype index)
{
    const QString text = m_content.at(index);
    // The wrapper holds copies of the function and the text, and is non-empty even when fn is
    // empty, so the check sits inside it.
    const auto with = [text](const std::function<void(const QString&)>& fn) -> std::function<void()> {
        return [fn, text] {
            if (fn)
                fn(text);
        };
    };
    tag->setText(text);
    tag->setCallbacks({ with(m_callbacks.onTagPress), with(m_callbacks.onTagDoubleTap),
        with(m_callbacks.onTagLongPress), with(m_callbacks.onTagIconPress) });
}

void ZVSimpleTags::setCallbacks(Callbacks callbacks)
{
    m_callbacks = std::move(callbacks);
    // The tags hold copies of the previous functions, so each is bound again.
    setContent(m_content);
}

void ZVSimpleTags::setContent(const QStringList& content)
{
    m_content = content;
    QList<ZVSimpleTagsContainer*> existing = tags();
    while (existing.size() > m_content.size()) {
        ZVSimpleTagsContainer* surplus = existing.takeLast();
        // Out of the layout first, so that tags() no longer finds it. Deletion is deferred because
        // one of this tag's own callbacks may have led here.
        layout()->removeWidget(surplus);
        surplus->deleteLater();
        surplus->hide();
    }
    for (qsizetype i = 0; i < m_content.size(); ++i) {
        if (i < existing.size()) {
            bind(existing[i], i);
            continue;
        }
        auto* tag = new ZVSimpleTagsContainer(QString(), m_icon, {});
        bind(tag, i);
        layout()->addWidget(tag);
    }
    updateGeometry();
}
