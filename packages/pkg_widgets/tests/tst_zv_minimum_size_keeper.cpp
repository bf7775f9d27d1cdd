#include "pkg_widgets/misc/zv_minimum_size_keeper.h"
#include "pkg_widgets/misc/zv_window_manager.h"

#include <QScopeGuard>
#include <QTest>
#include <QWidget>
#include <QWindow>

class TstZVMinimumSizeKeeper : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Without a window manager the display shrinks the window as it is asked to: the window grows back to its
    // minimum in the dimension that went below it and keeps any size above it. The size a window manager gives, as on
    // a small screen, stays.
    void theWindowKeepsItsMinimumSize_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("kept");
        QTest::newRow("narrower") << false << QSize(700, 900) << QSize(1260, 900);
        QTest::newRow("lower") << false << QSize(1400, 450) << QSize(1400, 768);
        QTest::newRow("both") << false << QSize(300, 200) << QSize(1260, 768);
        QTest::newRow("larger") << false << QSize(1500, 900) << QSize(1500, 900);
        QTest::newRow("a window manager's size") << true << QSize(1024, 700) << QSize(1024, 700);
    }
    void theWindowKeepsItsMinimumSize()
    {
        QFETCH(bool, windowManager);
        QFETCH(QSize, asked);
        QFETCH(QSize, kept);
        ZVWindowManager::setForced(windowManager);
        const auto reset = qScopeGuard([] { ZVWindowManager::setForced(std::nullopt); });
        QWidget window;
        new ZVMinimumSizeKeeper(&window);
        window.setMinimumSize(1260, 768);
        window.resize(1400, 900);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The display's own resize, past the widget's minimum.
        window.windowHandle()->resize(asked);
        QTRY_COMPARE(window.size(), kept);
        // Whatever the resize asked for has been handled.
        QCoreApplication::sendPostedEvents();
        QCOMPARE(window.windowHandle()->size(), kept);
    }
};

QTEST_MAIN(TstZVMinimumSizeKeeper)
#include "tst_zv_minimum_size_keeper.moc"
