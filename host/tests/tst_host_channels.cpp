#include "main/start_up.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_platform_qt/qt_platform_channels.h"

#include <QMainWindow>
#include <QTest>

class TstHostChannels : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageChannels::reset(); }

    // The host registers its channels; App reaches them by name and sets the window up through them.
    void appReachesTheHostChannels()
    {
        QMainWindow window;
        QObject owner;
        QtPlatformChannels::registerAll(&window, &owner);

        const QList<QLatin1StringView> registered { MessageChannelNames::clipboard, MessageChannelNames::fileDrop,
            MessageChannelNames::fileDialog, MessageChannelNames::openFile, MessageChannelNames::screen,
            MessageChannelNames::preferences, MessageChannelNames::urlLauncher, MessageChannelNames::window };
        for (const QLatin1StringView name : registered)
            QVERIFY2(MessageChannels::channel(name), name.data());
        // The video channel comes with the video viewer.
        QVERIFY(!MessageChannels::channel(MessageChannelNames::video));

        StartUp::initWindow();
        QVERIFY(!window.isVisible());
        QTRY_VERIFY(window.isVisible());
        QCOMPARE(window.windowTitle(), QStringLiteral("Carvelle 4.0"));
        QCOMPARE(window.minimumSize(), QSize(1260, 768));
    }
};

QTEST_MAIN(TstHostChannels)
#include "tst_host_channels.moc"
