#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/themes/edition_themes.h>
#include <pkg_themes/themes/theme_default.h>

#include <QTest>

class TstZVIconButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { ZVActiveTheme::instance().setTheme(ThemeMorvelt::instance().light()); }

    void tooltipOnlyWhenItDiffers()
    {
        const auto label = [] { return QStringLiteral("Opslaan"); };
        ZVIconButton same(ZVIcons::save, [] {}, { .label = label, .tooltip = label });
        QVERIFY(!ZVTooltip::of(&same));
        ZVIconButton other(
            ZVIcons::save, [] {}, { .label = label, .tooltip = [] { return QStringLiteral("opslaan"); } });
        QVERIFY(ZVTooltip::of(&other));
    }

    void themeDecidesIconAndGap()
    {
        const auto label = [] { return QStringLiteral("Opslaan"); };
        ZVIconButton labelled(ZVIcons::save, [] {}, { .label = label });
        ZVIconButton bare(ZVIcons::save, [] {});
        QVERIFY(labelled.showsIcon());
        QCOMPARE(labelled.gap(), 5.0);

        ZVActiveTheme::instance().setTheme(ThemeKT::instance().light());
        QVERIFY(!labelled.showsIcon());
        QVERIFY(bare.showsIcon());

        ZVActiveTheme::instance().setTheme(ThemeDefault::instance().light());
        QVERIFY(labelled.showsIcon());
        QCOMPARE(labelled.gap(), 15.0);
    }

    void disabledIgnoresPresses()
    {
        int presses = 0;
        ZVIconButton button(ZVIcons::save, [&presses] { ++presses; }, { .disabled = true });
        button.resize(40, 40);
        button.show();
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 0);
        QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(ZVDisabled::appliedOpacity(&button), 0.5);

        ZVIconButton enabled(ZVIcons::save, [&presses] { ++presses; });
        enabled.resize(40, 40);
        enabled.show();
        QTest::mouseClick(&enabled, Qt::LeftButton);
        QCOMPARE(presses, 1);
        QCOMPARE(enabled.cursor().shape(), Qt::PointingHandCursor);
    }
};

QTEST_MAIN(TstZVIconButton)
#include "tst_zv_icon_button.moc"
