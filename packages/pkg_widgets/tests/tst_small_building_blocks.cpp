#include "pkg_widgets/misc/zv_delayed_builder.h"
#include "pkg_widgets/misc/zv_focus_group.h"
#include "pkg_widgets/misc/zv_hover_handle_builder.h"
#include "pkg_widgets/misc/zv_measure_size.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TstSmallBuildingBlocks : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void delayedBuilderBuildsOnce()
    {
        int builds = 0;
        auto* placeholder = new QLabel(QStringLiteral("..."));
        ZVDelayedBuilder delayed(
            [&builds] {
                ++builds;
                return new QLabel(QStringLiteral("klaar"));
            },
            100, placeholder);
        delayed.show();
        QVERIFY(!delayed.built());
        // Showing again in between does not restart the delay.
        delayed.hide();
        delayed.show();
        QTRY_VERIFY(delayed.built());
        QCOMPARE(builds, 1);
        QVERIFY(delayed.findChildren<QLabel*>().size() == 1);
    }

    void measureSizeReportsChanges()
    {
        QList<QSize> reported;
        auto* child = new QLabel(QStringLiteral("meten"));
        ZVMeasureSize measure(child, [&reported](QSize size) { reported << size; });
        measure.resize(100, 30);
        measure.show();
        QTRY_COMPARE(reported.size(), 1);
        measure.resize(100, 30);
        QCoreApplication::processEvents();
        QCOMPARE(reported.size(), 1);
        measure.resize(150, 30);
        QTRY_COMPARE(reported.size(), 2);
        QCOMPARE(reported.last(), QSize(150, 30));
    }

    void hoverBuilderStartsNotHovered()
    {
        ZVHoverHandleBuilder hover(
            [](bool hovered) { return new QLabel(hovered ? QStringLiteral("aan") : QStringLiteral("uit")); });
        QCOMPARE(qobject_cast<QLabel*>(hover.content())->text(), QStringLiteral("uit"));
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QCoreApplication::sendEvent(&hover, &enter);
        QCOMPARE(qobject_cast<QLabel*>(hover.content())->text(), QStringLiteral("aan"));
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&hover, &leave);
        QVERIFY(!hover.isHovered());
    }

    void focusGroupFollowsTreeOrder()
    {
        auto* content = new QWidget;
        auto* layout = new QVBoxLayout(content);
        auto* first = new QLineEdit;
        auto* second = new QLineEdit;
        layout->addWidget(first);
        layout->addWidget(second);
        ZVFocusGroup group(content);
        group.show();
        QCOMPARE(first->nextInFocusChain(), static_cast<QWidget*>(second));
    }
};

QTEST_MAIN(TstSmallBuildingBlocks)
#include "tst_small_building_blocks.moc"
