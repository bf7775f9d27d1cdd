/*
 * Answers the screens method with one map per screen, holding its position, size, pixel ratio and
 * whether it is the primary one, and refuses other methods as unknown.
 */
#include "pkg_platform_qt/qt_screen_channel.h"

#include "pkg_core_vantle/channels/message_channel_names.h"

#include <QGuiApplication>
#include <QScreen>

QtScreenChannel::QtScreenChannel(QObject* parent)
    : MessageChannel(MessageChannelNames::screen, parent)
{ }

QFuture<QVariant> QtScreenChannel::invoke(const QString& method, const QVariantMap&)
{
    if (method != u"screens")
        return unknownMethod(method);
    return replyLater([] {
        QVariantList screens;
        const QScreen* primary = QGuiApplication::primaryScreen();
        const auto all = QGuiApplication::screens();
        for (const QScreen* screen : all) {
            // The geometry is in device-independent pixels: a screen 3840 pixels wide with a
            // devicePixelRatio of 2 reports a width of 1920.
            const QRect geometry = screen->geometry();
            screens.append(QVariantMap { { QStringLiteral("x"), geometry.x() }, { QStringLiteral("y"), geometry.y() },
                { QStringLiteral("width"), geometry.width() }, { QStringLiteral("height"), geometry.height() },
                { QStringLiteral("devicePixelRatio"), screen->devicePixelRatio() },
                { QStringLiteral("primary"), screen == primary } });
        }
        return QVariant(screens);
    });
}
