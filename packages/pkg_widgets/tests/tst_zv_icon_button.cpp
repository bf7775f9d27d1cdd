/*
 * Checks ZVIconButton and ZVRotatingIconButton from the outside: what they show under different
 * themes, when mouse and keys press them, how they look when disabled, and what their tooltips
 * say. Looks are judged by grabbing widgets into images and comparing pixels, behaviour by sent
 * events and simulated pointer moves. The active theme is shared by the whole process, so it is
 * set anew before each test. Helpers that grab a window return a null image or -1 when it does not
 * appear, and the tests check for that first.
 */
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/buttons/zv_rotating_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/themes/edition_themes.h>
#include <pkg_themes/themes/theme_default.h>

#include <QApplication>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QTest>

#include <algorithm>

class TstZVIconButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init() before every test function and every data row. Without it, the theme
    // that themeDecidesIconAndGap() sets last would carry over into the tests after it.
    void init() { ZVActiveTheme::instance().setTheme(ThemeMorvelt::instance().light()); }

    void tooltipOnlyWhenItDiffers()
    {
        const auto label = [] { return QStringLiteral("Opslaan"); };
        // A tooltip that repeats the label adds nothing, so none is attached. The comparison is
        // exact: "opslaan" differs from "Opslaan" in its first letter and does get one.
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

        // The existing buttons follow the new theme without being rebuilt. This theme drops the
        // icon where there is a label; a button without a label keeps it, as it would otherwise
        // show nothing.
        ZVActiveTheme::instance().setTheme(ThemeKT::instance().light());
        QVERIFY(!labelled.showsIcon());
        QVERIFY(bare.showsIcon());

        ZVActiveTheme::instance().setTheme(ThemeDefault::instance().light());
        QVERIFY(labelled.showsIcon());
        // The gap between icon and label also comes from the theme: 5 under the one from init(),
        // 15 here.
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

        // Shares the counter with the disabled button, so the final 1 comes from this button
        // alone.
        ZVIconButton enabled(ZVIcons::save, [&presses] { ++presses; });
        enabled.resize(40, 40);
        enabled.show();
        QTest::mouseClick(&enabled, Qt::LeftButton);
        QCOMPARE(presses, 1);
        QCOMPARE(enabled.cursor().shape(), Qt::PointingHandCursor);
    }

    // Enter and Return press a focused button as Space does; with a modifier, held down or disabled they do not.
    void keysPressAFocusedButton_data()
    {
        // held adds auto-repeated presses between key down and key up; presses is the total
        // expected after the release.
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("held");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<int>("presses");
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << false << 1;
        // Qt marks keypad keys with KeypadModifier, so this modifier must not block the press as
        // Ctrl does.
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << false << 1;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << false << 1;
        QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false << false << 0;
        // One press and three repeats still count as one.
        QTest::newRow("Return held") << int(Qt::Key_Return) << int(Qt::NoModifier) << true << false << 1;
        QTest::newRow("Return, disabled") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << true << 0;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false << false << 0;
    }

    void keysPressAFocusedButton()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, held);
        QFETCH(bool, disabled);
        QFETCH(int, presses);
        QWidget window;
        int pressed = 0;
        auto* button = new ZVIconButton(ZVIcons::save, [&pressed] { ++pressed; }, { .disabled = disabled }, &window);
        button->setFocusPolicy(Qt::StrongFocus);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        button->setFocus();
        const auto keyModifiers = Qt::KeyboardModifiers(modifiers);
        QTest::keyPress(button, Qt::Key(key), keyModifiers);
        // Runs three times for a held key and not at all otherwise. The events are made by hand to
        // carry the auto-repeat mark.
        for (int i = 0; held && i < 3; ++i) {
            QKeyEvent repeat(QEvent::KeyPress, key, keyModifiers, QString(), true);
            QApplication::sendEvent(button, &repeat);
        }
        QTest::keyRelease(button, Qt::Key(key), keyModifiers);
        // Compared after the release, so it does not matter whether a key fires on its way down or
        // up.
        QCOMPARE(pressed, presses);
    }

    // At rest the icon stands at half a turn. Entering with the pointer starts one run from 0.5 to
    // 1.0, which finishes even if the pointer leaves; a new entry after the end starts over.
    void rotatingButtonTurnsOnceFromHalfToFull()
    {
        int presses = 0;
        ZVRotatingIconButton button(
            ZVIcons::settings, [&presses] { ++presses; }, QColor::fromRgbF(0, 0, 0, 0.87f));
        button.resize(48, 48);
        button.show();
        QCOMPARE(button.turns(), 0.5);
        QVERIFY(!button.isTurning());

        // Sent directly to the button, so the test does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
        QCoreApplication::sendEvent(&button, &enter);
        QVERIFY(button.isTurning());
        // Some time must have passed first: a restart would set the count back towards 0, and that
        // can be noticed only from a value above 0.
        QTRY_VERIFY(button.turnElapsed() > 0);
        const int elapsed = button.turnElapsed();

        // Leaving and coming back during the turn neither stops nor restarts it.
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &leave);
        QCoreApplication::sendEvent(&button, &enter);
        QVERIFY(button.isTurning());
        QVERIFY(button.turnElapsed() >= elapsed);

        QTRY_VERIFY(!button.isTurning());
        QCOMPARE(button.turns(), 1.0);

        // A later hover turns it again from half a turn.
        QCoreApplication::sendEvent(&button, &leave);
        QCoreApplication::sendEvent(&button, &enter);
        QVERIFY(button.isTurning());
        // The last turn ended at 1.0, so a lower value right after entering shows that it went
        // back to its start.
        QVERIFY(button.turns() < 1.0);

        // The click comes while the icon is turning and must still count.
        QTest::mouseClick(&button, Qt::LeftButton);
        QCOMPARE(presses, 1);
        QCOMPARE(button.cursor().shape(), Qt::PointingHandCursor);
    }

    // The pointer comes to a button inside the window from beside it, as it does on a form's footer.
    void tooltipOfAButtonInTheWindow_data()
    {
        // A disabled button must show its tooltip too, since that can explain why it is off.
        QTest::addColumn<bool>("disabled");
        QTest::newRow("enabled") << false;
        QTest::newRow("disabled") << true;
    }

    void tooltipOfAButtonInTheWindow()
    {
        QFETCH(bool, disabled);
        QWidget window;
        window.resize(200, 100);
        auto* button = new ZVIconButton(
            ZVIcons::save, [] {},
            { .tooltip = [] { return QStringLiteral("De gebruiker heeft geen wachtwoord"); }, .disabled = disabled },
            &window);
        // Covers x 100 to 139 and y 10 to 49, so (120, 30) lies inside the button and (10, 80)
        // outside it.
        button->setGeometry(100, 10, 40, 40);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Puts the pointer beside the button first, so that the next move really enters it.
        QTest::mouseMove(&window, QPoint(10, 80));
        QTest::mouseMove(&window, QPoint(120, 30));
        QTRY_VERIFY(ZVTooltip::shownLabel());
        QCOMPARE(
            ZVTooltip::shownLabel()->property("text").toString(), QStringLiteral("De gebruiker heeft geen wachtwoord"));
        // It goes as the pointer leaves the button.
        QTest::mouseMove(&window, QPoint(10, 80));
        QTRY_VERIFY(!ZVTooltip::shownLabel());
    }

    // A button its owner turned off looks as off as one off by its own state: dimmed, with no hover circle under the
    // pointer. Where the owner says why, the pointer shows that reason and not the button's own tooltip.
    void buttonTurnedOffByItsOwner_data()
    {
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with a reason") << QStringLiteral("Niet verbonden met de server")
                                       << QStringLiteral("Niet verbonden met de server");
        // An empty reason must not blank the tooltip: the button's own text is shown instead.
        QTest::newRow("without a reason") << QString() << QStringLiteral("Account");
    }

    void buttonTurnedOffByItsOwner()
    {
        QFETCH(QString, reason);
        QFETCH(QString, shown);
        // How the button looks with the pointer resting on it.
        const auto look = [&reason](int how, QString* tooltip) {
            // how picks the state: 0 is enabled, 1 is disabled through the button's own option, 2
            // is turned off from outside with setEnabled(false) and the reason as Qt tooltip. With
            // a tooltip pointer, the shown text is stored there as well.
            QWidget window;
            window.setStyleSheet(QStringLiteral("background: white;"));
            window.resize(200, 100);
            auto* button = new ZVIconButton(
                ZVIcons::save, [] {}, { .tooltip = [] { return QStringLiteral("Account"); }, .disabled = how == 1 },
                &window);
            button->setGeometry(100, 10, 40, 40);
            if (how == 2) {
                button->setEnabled(false);
                button->setToolTip(reason);
            }
            window.show();
            // QVERIFY returns without a value and cannot be used in a lambda that returns an
            // image, so failure is passed on as a null image.
            if (!QTest::qWaitForWindowExposed(&window))
                return QImage();
            QTest::mouseMove(&window, QPoint(10, 80));
            QTest::mouseMove(&window, QPoint(120, 30));
            if (tooltip) {
                if (!QTest::qWaitFor([] { return ZVTooltip::shownLabel() != nullptr; }))
                    return QImage();
                *tooltip = ZVTooltip::shownLabel()->property("text").toString();
                // The pointer leaves, the tooltip goes and the pointer comes back, so this picture
                // too is taken right after an entry, like those of the calls that read no tooltip.
                QTest::mouseMove(&window, QPoint(10, 80));
                if (!QTest::qWaitFor([] { return ZVTooltip::shownLabel() == nullptr; }))
                    return QImage();
                QTest::mouseMove(&window, QPoint(120, 30));
            }
            return window.grab().toImage();
        };
        QString tooltip;
        const QImage enabled = look(0, nullptr);
        const QImage ownState = look(1, nullptr);
        const QImage turnedOff = look(2, &tooltip);
        // Two null images are equal, so without this check two failed grabs would pass the
        // comparison below.
        QVERIFY(!enabled.isNull() && !ownState.isNull() && !turnedOff.isNull());
        QCOMPARE(tooltip, shown);
        // Shows that the disabled look can be told apart at all; otherwise the next comparison
        // would prove nothing.
        QVERIFY(enabled != ownState);
        QVERIFY2(turnedOff == ownState, "a button turned off by its owner looks enabled");
    }

    // A disabled button is dimmed once, its label as much as its icon: half way to the white below, still readable.
    void disabledLabelIsDimmedOnce()
    {
        // Gives the lightness of the darkest pixel in the label's half, from 0 for black to 255
        // for white, or -1 if the window does not appear. On the white background the darkest
        // pixel belongs to the text.
        const auto darkestOf = [](bool disabled) {
            QWidget window;
            window.setStyleSheet(QStringLiteral("background: white;"));
            window.resize(200, 60);
            auto* button = new ZVIconButton(
                ZVIcons::save, [] {}, { .label = [] { return QStringLiteral("Opslaan"); }, .disabled = disabled },
                &window);
            button->setGeometry(0, 0, 200, 60);
            window.show();
            if (!QTest::qWaitForWindowExposed(&window))
                return -1;
            const QImage shown = window.grab().toImage();
            // The label's half of the button: right of its middle.
            int darkest = 255;
            for (int y = 0; y < shown.height(); ++y) {
                for (int x = shown.width() / 2; x < shown.width(); ++x)
                    darkest = std::min(darkest, QColor(shown.pixel(x, y)).lightness());
            }
            return darkest;
        };
        const int enabled = darkestOf(false);
        const int disabled = darkestOf(true);
        QVERIFY(enabled >= 0 && disabled >= 0);
        QVERIFY2(disabled > enabled, qPrintable(QStringLiteral("%1 / %2").arg(enabled).arg(disabled)));
        // Dimming once at half opacity brings the text half way to white, with 16 to spare. From
        // 40 that is (40 + 255) / 2 = 147, within the limit of 163; dimming twice would give about
        // 201 and fail.
        QVERIFY2(
            disabled <= (enabled + 255) / 2 + 16, qPrintable(QStringLiteral("%1 / %2").arg(enabled).arg(disabled)));
    }

    void shownTooltipTakesItsOwnLook()
    {
        ZVIconButton button(ZVIcons::save, [] {}, { .tooltip = [] { return QStringLiteral("Opslaan"); } });
        button.resize(40, 40);
        button.show();
        QVERIFY(QTest::qWaitForWindowExposed(&button));
        QTest::mouseMove(&button, QPoint(20, 20));
        QTRY_VERIFY(ZVTooltip::shownLabel());
        QWidget* label = ZVTooltip::shownLabel();
        // The label carries its own style sheet, which has to win over the general tooltip rule of
        // the theme.
        QCOMPARE(label->styleSheet(), ZVTooltip::styleSheet());

        // The teal of the theme's general tooltip rule gives way to the on-surface-variant background.
        const QColor expected = ZVActiveTheme::theme().colorScheme.onSurfaceVariant;
        // If the theme used the same colour for both, the pixel check below could not tell which
        // rule had won.
        QVERIFY(expected != ZVActiveTheme::theme().tooltipBackground);
        // The pixel is taken in the middle near the top edge, in the padding above the text, so it
        // shows the background.
        const QImage image = label->grab().toImage();
        QCOMPARE(QColor(image.pixel(image.width() / 2, 2)), expected);
        // The label holds its text with the padding of its own look.
        QCOMPARE(label->size(), label->sizeHint());
        // One pixel in the full text colour is enough, as the smoothed edges of letters have mixed
        // colours. QColor(ink.rgb()) drops the alpha value, since pixels read from the image are
        // opaque too. Both loops stop at the first match.
        const QColor ink = ZVActiveTheme::theme().tooltipText;
        bool inked = false;
        for (int y = 0; y < image.height() && !inked; ++y) {
            for (int x = 0; x < image.width() && !inked; ++x)
                inked = QColor(image.pixel(x, y)) == QColor(ink.rgb());
        }
        QVERIFY2(inked, "the tooltip's text is not drawn");
    }
};

QTEST_MAIN(TstZVIconButton)
#include "tst_zv_icon_button.moc"
