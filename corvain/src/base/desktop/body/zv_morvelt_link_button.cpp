/*
 * Paints an image on a soft white shadow and, when the left button is released on it, asks the URL
 * launcher channel to open the link. The contents margins set in the constructor are the shared
 * geometry: sizeHint adds them around the scaled image and paintEvent draws into what they leave.
 * The launch is asynchronous, and a false answer and an exception both end in the same log line
 * and launchFailed signal.
 */
#include "base/desktop/body/zv_morvelt_link_button.h"

#include "base/desktop/zv_desktop.h"
#include "pkg_core/extensions/guarded_future.h"

#include <pkg_core_vantle/channels/message_channel.h>
#include <pkg_core_vantle/channels/message_channel_names.h>

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

Q_LOGGING_CATEGORY(lcZVMorveltLinkButton, "ZVMorveltLinkButton", QtWarningMsg)

namespace {

constexpr int kImageHeight = 42;
constexpr int kBottomOffset = 22;
constexpr int kShadowRoom = 8;

} // namespace

ZVMorveltLinkButton::ZVMorveltLinkButton(
    const QString& assetPath, const QString& link, int rightOffset, QWidget* parent)
    : QWidget(parent)
    , m_image(assetPath)
    , m_link(link)
{
    setCursor(Qt::PointingHandCursor);
    setProperty(ZVDesktop::alignmentProperty, int(Qt::AlignRight | Qt::AlignBottom));
    // The margins place the image; the room around it carries the shadow, which the offsets also leave room for.
    setContentsMargins(kShadowRoom, kShadowRoom, rightOffset, kBottomOffset);
    setToolTip(link);
}

QSize ZVMorveltLinkButton::sizeHint() const
{
    // Integer scaling to the fixed height: a 200 by 100 image gives 200 * 42 / 100 = 84. An image
    // that did not load has height 0 and becomes a 42 square, which also avoids a division by
    // zero.
    const int width = m_image.height() > 0 ? m_image.width() * kImageHeight / m_image.height() : kImageHeight;
    const QMargins margins = contentsMargins();
    return { width + margins.left() + margins.right(), kImageHeight + margins.top() + margins.bottom() };
}

void ZVMorveltLinkButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect box = contentsRect();
    // White at 80 %, spread 2.5, blur 6, 3 down.
    for (int i = 6; i > 0; --i) {
        // The rectangles go from the largest to the smallest, so their alphas add up towards the
        // image: i = 6 grows 8.5 with alpha 9, i = 1 grows 3.5 with alpha 58.
        QColor shadow(255, 255, 255, int(204.0 * (7 - i) / 7.0 / 3.0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(shadow);
        const double grow = 2.5 + i;
        painter.drawRoundedRect(QRectF(box).translated(0, 3).adjusted(-grow, -grow, grow, grow), grow, grow);
    }
    if (!m_image.isNull()) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(box, m_image);
    }
}

void ZVMorveltLinkButton::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the button and released there does nothing. The test uses the
    // whole widget, so the margins with the shadow can be clicked too.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        _ON_Click();
    QWidget::mouseReleaseEvent(event);
}

void ZVMorveltLinkButton::_ON_Click()
{
    const QString message = QStringLiteral("Could not launch ") + m_link;
    // The answer can come after the button is gone: the message is held by value for the log, and
    // the guarded pointer only decides whether the signal is sent.
    QPointer<ZVMorveltLinkButton> self(this);
    guarded(qApp,
        MessageChannels::invoke(
            MessageChannelNames::urlLauncher, QStringLiteral("launch"), { { QStringLiteral("url"), m_link } }))
        .then([self, message](const QVariant& opened) {
            if (opened.toBool())
                return;
            qCCritical(lcZVMorveltLinkButton).noquote() << message;
            if (self)
                emit self->launchFailed(message);
        })
        .onFailed([self, message](const std::exception&) {
            qCCritical(lcZVMorveltLinkButton).noquote() << message;
            if (self)
                emit self->launchFailed(message);
        });
}
