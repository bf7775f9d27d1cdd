/*
 * Tests ZVDropdown from closed face to open menu: when it opens, what an entry shows in each mode,
 * how choosing, switching and the keys work, and how it is drawn. The helpers make options whose
 * callback appends the chosen value to a list owned by the test, so what was chosen and how often
 * can be read from that list. Some checks read pixels from a grabbed image, because wrong ink or a
 * misplaced focus ring cannot be seen in any property. Closing is waited for, while opening is
 * checked at once or by the exposure of the menu's window.
 */
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"
#include "pkg_widgets/dropdown/zv_dropdown_painted_list.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/misc/zv_text_color.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Makes one option that reports to the given list. The label is copied into its callback, but the
// list is kept as a pointer, so it has to outlive clicks on the option.
ZVDropdownOption<QString> option(const QString& label, const QString& value, QStringList* chosen, bool disabled = false,
    std::optional<ZVIcons> icon = {})
{
    return { [label] { return label; }, value, [chosen](const QString& v) { *chosen << v; }, icon, disabled };
}

// Options with the values "0" up to count - 1. The index in selected marks the current choice; the
// default -1 matches no index, so nothing is selected.
QList<ZVDropdownOption<QString>> numbered(int count, QStringList* chosen, int selected = -1)
{
    QList<ZVDropdownOption<QString>> list;
    for (int i = 0; i < count; ++i) {
        auto entry = option(QStringLiteral("Invoertype %1").arg(i), QString::number(i), chosen);
        entry.selected = i == selected;
        list << entry;
    }
    return list;
}

// Pixels of the image darker than mid grey: text drawn in dark ink.
int darkPixels(const QImage& image)
{
    // Counted in the pixels of the image, so a screen with a scale factor gives a higher number
    // for the same text, never a lower one by that cause.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    }
    return dark;
}

} // namespace

class TstZVDropdown : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // An empty list and the disabled flag both keep the menu shut, yet they look different: only
    // the flag dims the dropdown and changes its cursor.
    void opensOnlyWithEnabledOptions_data()
    {
        QTest::addColumn<int>("options");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("opens");

        QTest::newRow("options") << 2 << false << true;
        QTest::newRow("no options") << 0 << false << false;
        QTest::newRow("disabled") << 2 << true << false;
    }

    void opensOnlyWithEnabledOptions()
    {
        QFETCH(int, options);
        QFETCH(bool, disabled);
        QFETCH(bool, opens);

        QStringList chosen;
        QList<ZVDropdownOption<QString>> list;
        // With 0 options the loop does not run and the dropdown gets an empty list.
        for (int i = 0; i < options; ++i)
            list << option(QStringLiteral("Optie %1").arg(i), QString::number(i), &chosen);
        ZVDropdown<QString> dropdown(list, ZVIcons::check, ZVDropdownMode::label, { .disabled = disabled });
        dropdown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dropdown));
        QTest::mouseClick(&dropdown, Qt::LeftButton);
        QCOMPARE(dropdown.isMenuOpen(), opens);
        // Without a child of its own the dropdown shows the icon it was given as its face; the
        // cast gives null if the face were something else.
        auto* icon = qobject_cast<ZVIcon*>(dropdown.face());
        QVERIFY(icon);
        // An icon that cannot open shows light grey.
        QCOMPARE(icon->color() == ZVDropdownBase::inactiveIconColor, !opens);
        // The row without options keeps full opacity and the hand cursor, although it does not
        // open.
        QCOMPARE(ZVDisabled::appliedOpacity(&dropdown), disabled ? 0.5 : 1.0);
        QCOMPARE(dropdown.cursor().shape(), disabled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    }

    void choosingClosesAndReportsTheValue()
    {
        // Declared before the dropdown, whose options hold a pointer to it.
        QStringList chosen;
        // The second option is made disabled by the last argument of option().
        ZVDropdown<QString> dropdown({ option(QStringLiteral("Lijst"), QStringLiteral("list"), &chosen),
                                         option(QStringLiteral("Tegels"), QStringLiteral("tile"), &chosen, true) },
            ZVIcons::check, ZVDropdownMode::label);
        dropdown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dropdown));
        dropdown.open();
        QVERIFY(dropdown.isMenuOpen());
        const auto entries = dropdown.menu()->entries();
        QCOMPARE(entries.size(), 2);
        QCOMPARE(entries[0]->height(), 48);

        // A disabled option is dimmed, shows the basic cursor and cannot be chosen.
        QCOMPARE(ZVDisabled::appliedOpacity(entries[1]->label()->textWidget()), 0.5);
        QCOMPARE(entries[1]->label()->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(entries[0]->label()->cursor().shape(), Qt::PointingHandCursor);
        // The click on the disabled entry must neither close the menu nor report "tile"; the list
        // compared at the end would hold it.
        QTest::mouseClick(entries[1], Qt::LeftButton);
        QVERIFY(dropdown.isMenuOpen());

        QTest::mouseClick(entries[0], Qt::LeftButton);
        // Closing may need the event loop, so it is waited for; after that the list holds exactly
        // the one value.
        QTRY_VERIFY(!dropdown.isMenuOpen());
        QCOMPARE(chosen, QStringList { QStringLiteral("list") });
    }

    // In checkbox mode a click on the box or its label switches the value and leaves the menu
    // open, so that several can be set in a row. The callback gets the new value each time.
    void checkBoxesSwitchWhileTheMenuStaysOpen()
    {
        // Collects the values of both options in one list, so a report from the locked one would
        // show in its size.
        QList<bool> switched;
        // The second field is the value the box starts with. The locked option has no icon, hence
        // the empty braces, and is disabled by the last field.
        QList<ZVDropdownOption<bool>> options {
            { [] { return QStringLiteral("Inactieve tonen"); }, false, [&switched](bool v) { switched << v; } },
            { [] { return QStringLiteral("Vergrendeld"); }, true, [&switched](bool v) { switched << v; }, {}, true },
        };
        ZVDropdown<bool> dropdown(options, ZVIcons::check, ZVDropdownMode::checkbox);
        dropdown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dropdown));
        dropdown.open();
        ZVDropdownMenuEntry* entry = dropdown.menu()->entries().at(0);

        // Starting from false, the first click reports true and the second false, which leaves the
        // box where it began.
        QTest::mouseClick(entry->label(), Qt::LeftButton);
        QTest::mouseClick(entry->label(), Qt::LeftButton);
        QCOMPARE(switched, (QList<bool> { true, false }));
        QVERIFY(dropdown.isMenuOpen());

        // The third switch goes through the box's own button and gives true, which the changed
        // icon has to show as well.
        QTest::mouseClick(entry->checkBox()->button(), Qt::LeftButton);
        QCOMPARE(switched.last(), true);
        QVERIFY(entry->checkBox()->button()->icon() == ZVIcons::checkboxChecked);
        QVERIFY(dropdown.isMenuOpen());

        // A disabled option does not switch.
        ZVDropdownMenuEntry* locked = dropdown.menu()->entries().at(1);
        QTest::mouseClick(locked->label(), Qt::LeftButton);
        // Two clicks on the label and one on the box make three; the locked option has added
        // nothing, and its value is still true.
        QCOMPARE(switched.size(), 3);
        QVERIFY(locked->checkValue());

        // A click on the entry beside its box and label chooses it and closes the menu.
        QTest::mouseClick(entry, Qt::LeftButton, {}, QPoint(entry->width() - 2, entry->height() / 2));
        QTRY_VERIFY(!dropdown.isMenuOpen());
        // The box stood at true after the third switch, so choosing the entry switches it once
        // more and reports false.
        QCOMPARE(switched.last(), false);
    }

    void entriesPerMode_data()
    {
        // The mode travels as a number in the table and is cast back in the test.
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("hasLabel");
        QTest::addColumn<bool>("hasIcon");

        QTest::newRow("label") << int(ZVDropdownMode::label) << true << false;
        QTest::newRow("icon") << int(ZVDropdownMode::icon) << true << true;
        QTest::newRow("color") << int(ZVDropdownMode::color) << true << true;
        // A custom entry builds neither a label nor an icon, but it can still be clicked and
        // chosen.
        QTest::newRow("custom") << int(ZVDropdownMode::custom) << false << false;
    }

    void entriesPerMode()
    {
        QFETCH(int, mode);
        QFETCH(bool, hasLabel);
        QFETCH(bool, hasIcon);

        QStringList chosen;
        const auto m = ZVDropdownMode(mode);
        // The first option has no icon, and its value reads as a colour for the color mode. The
        // second has a folder icon, so that both cases of the icon mode are covered.
        ZVDropdown<QString> dropdown(
            { option(QStringLiteral("Rood"), QStringLiteral("FF0000"), &chosen),
                option(QStringLiteral("Map"), QStringLiteral("x"), &chosen, false, ZVIcons::folder) },
            ZVIcons::menu, m);
        dropdown.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dropdown));
        dropdown.open();
        ZVDropdownMenuEntry* first = dropdown.menu()->entries().at(0);
        QCOMPARE(first->label() != nullptr, hasLabel);
        QCOMPARE(first->iconWidget() != nullptr, hasIcon);
        if (m == ZVDropdownMode::icon) {
            // Without an icon of its own an option shows the close icon.
            QVERIFY(qobject_cast<ZVIcon*>(first->iconWidget())->icon() == ZVIcons::close);
            QVERIFY(qobject_cast<ZVIcon*>(dropdown.menu()->entries().at(1)->iconWidget())->icon() == ZVIcons::folder);
        }
        if (m == ZVDropdownMode::color) {
            // In color mode the place of the icon is taken by a label with a swatch in it.
            auto* swatch = qobject_cast<ZVLabel*>(first->iconWidget());
            QVERIFY(swatch && swatch->swatchWidget());
        }
        // Two pixels from the right edge and four from the top, so the click is on the entry
        // itself and not on its label or icon. It has to work in all four modes.
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(first->width() - 2, 4));
        QTRY_VERIFY(!dropdown.isMenuOpen());
        QCOMPARE(chosen, QStringList { QStringLiteral("FF0000") });
        // Takes the part before the first dot, so only the type name is compared and the test
        // holds for each mode.
        QCOMPARE(toString(m).section(u'.', 0, 0), QStringLiteral("ZVDropdownMode"));
    }

    // A bar gives everything on it white ink; the white menu opened from it still shows its labels in dark ink.
    void aMenuOpenedFromALightInkBarShowsItsLabels()
    {
        QWidget bar;
        // A palette is a value: the copy is changed and has to be set on the bar to count.
        QPalette dark = bar.palette();
        dark.setColor(QPalette::Window, QColor(0xFF0277BD));
        bar.setPalette(dark);
        // Without this a plain child widget does not paint its Window colour; for the bar it makes
        // the dark background real.
        bar.setAutoFillBackground(true);
        ZVTextColor::apply(&bar, Qt::white);
        auto* row = new QVBoxLayout(&bar);
        QStringList chosen;
        auto* dropdown
            = new ZVDropdown<QString>({ option(QStringLiteral("Geen workflow"), QString(), &chosen),
                                          option(QStringLiteral("Drukproef"), QStringLiteral("Drukproef"), &chosen),
                                          option(QStringLiteral("Publiceren"), QStringLiteral("Publiceren"), &chosen) },
                ZVIcons::dropDown, ZVDropdownMode::label);
        row->addWidget(dropdown);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        dropdown->open();
        // The menu is waited for as a window of its own, since the one of the bar was exposed
        // earlier and says nothing about it.
        QVERIFY(QTest::qWaitForWindowExposed(dropdown->menu()));
        // White ink on a white menu would leave next to no dark pixels. The limit of 20 is low
        // enough for a short label, and the message names the entry that fails.
        for (ZVDropdownMenuEntry* entry : dropdown->menu()->entries())
            QVERIFY2(darkPixels(entry->grab().toImage()) > 20, qPrintable(entry->data().label()));
    }

    // A menu taller than the screen allows scrolls, opens within the screen and is worked with the keys.
    void aLongMenuScrollsWithinTheScreenAndTakesKeys_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("painted");
        // Labels alone are drawn by one painted list, while entries with icons are widgets in a
        // scroll area. The table covers both ways of building a long menu.
        QTest::newRow("labels") << int(ZVDropdownMode::label) << true;
        QTest::newRow("icons") << int(ZVDropdownMode::icon) << false;
    }

    void aLongMenuScrollsWithinTheScreenAndTakesKeys()
    {
        QFETCH(int, mode);
        QFETCH(bool, painted);

        QStringList chosen;
        QWidget window;
        auto* row = new QVBoxLayout(&window);
        // The values run from "0" to "38" and number 36 is the current choice, two above the last.
        auto* dropdown = new ZVDropdown<QString>(numbered(39, &chosen, 36), ZVIcons::dropDown, ZVDropdownMode(mode));
        row->addWidget(dropdown);
        const QRect room = window.screen()->availableGeometry();
        // The window stands near the bottom of the screen with too little room under it for a long
        // menu, so the menu has to find another place to stay on the screen.
        window.setGeometry(room.left() + 20, room.bottom() - 80, 300, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        dropdown->open();
        ZVDropdownMenu* menu = dropdown->menu();
        QVERIFY(QTest::qWaitForWindowExposed(menu));
        QVERIFY2(menu->height() <= ZVDropdownMenu::maximumHeight, qPrintable(QString::number(menu->height())));
        // Uses the geometry with the frame, so a border may not stick out of the screen either.
        QVERIFY(room.contains(menu->frameGeometry()));
        QCOMPARE(menu->paintedList() != nullptr, painted);
        // Exactly one of the two forms is present: a menu with a painted list has no QScrollArea,
        // and the other way round.
        QCOMPARE(menu->findChild<QScrollArea*>() != nullptr, !painted);
        // The keys are tried on the painted list only, so the row with icons ends here.
        if (!painted)
            return;
        // The keys start at the current choice.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        // The first Down goes from 36 to 37 and this one to 38, the last option. Had the keys
        // started at the top, Return would have chosen another value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(!dropdown->isMenuOpen());
        QCOMPARE(chosen, QStringList { QStringLiteral("38") });
        dropdown->open();
        QVERIFY(QTest::qWaitForWindowExposed(dropdown->menu()));
        // Escape closes the reopened menu without a choice, so the list keeps its single value.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!dropdown->isMenuOpen());
        QCOMPARE(chosen.size(), 1);
    }

    void tooltipOnlyWhenGiven_data()
    {
        QTest::addColumn<QString>("tooltip");
        // Tells a tooltip that was never set from one that gives an empty text. Both rows have the
        // same string, and neither may show a tooltip.
        QTest::addColumn<bool>("given");
        QTest::addColumn<bool>("shown");

        QTest::newRow("absent") << "" << false << false;
        QTest::newRow("empty") << "" << true << false;
        QTest::newRow("text") << "Weergave" << true << true;
    }

    void tooltipOnlyWhenGiven()
    {
        QFETCH(QString, tooltip);
        QFETCH(bool, given);
        QFETCH(bool, shown);

        QStringList chosen;
        ZVDropdownOptions extra;
        // Only then is the callback set; otherwise the options stay as they are by default.
        if (given)
            extra.tooltip = [tooltip] { return tooltip; };
        ZVDropdown<QString> dropdown({ option(QStringLiteral("A"), QStringLiteral("a"), &chosen) }, ZVIcons::check,
            ZVDropdownMode::label, extra);
        QCOMPARE(dropdown.hasTooltip(), shown);
        // Looks for the tooltip object too: for an absent or empty text none is attached to the
        // dropdown.
        QCOMPARE(ZVTooltip::of(&dropdown) != nullptr, shown);
    }

    // Reached by the keyboard, the ring marks the dropdown around its face, not across the face's text: a page size
    // of three digits or a region's name ran under it up to the edge.
    void theFocusRingLeavesTheFaceFree_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("page size") << QStringLiteral("250");
        QTest::newRow("region") << QStringLiteral("North");
    }

    void theFocusRingLeavesTheFaceFree()
    {
        QFETCH(QString, text);
        QStringList chosen;
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* face = new QLabel(text);
        // The child takes the place of the icon as the face, so its geometry tells where the text
        // stands.
        auto* dropdown = new ZVDropdown<QString>(
            { option(text, text, &chosen) }, ZVIcons::dropDown, ZVDropdownMode::icon, { .child = face });
        layout->addWidget(dropdown);
        window.show();
        // A widget has the keyboard focus only while its window is active, so the window is
        // activated and waited for before setFocus().
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The reason says that the focus came by the Tab key, the case in which the ring is to be
        // shown.
        dropdown->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(dropdown->hasFocus());

        const QImage image = dropdown->grab().toImage();
        const QColor ring = dropdown->palette().color(QPalette::Highlight);
        // One row of pixels through the middle of the face is enough: a side of the ring that
        // crossed the text would cut this row.
        const int middle = face->geometry().center().y();
        for (int x = face->geometry().left(); x <= face->geometry().right(); ++x) {
            const QColor pixel = image.pixelColor(x, middle);
            // Each channel may differ by up to 23, since smoothed edges are not exactly the
            // highlight colour. All three must be near for a pixel to count as ring.
            const bool onRing = qAbs(pixel.red() - ring.red()) < 24 && qAbs(pixel.green() - ring.green()) < 24
                && qAbs(pixel.blue() - ring.blue()) < 24;
            QVERIFY2(!onRing,
                qPrintable(QStringLiteral("the ring crosses the face at x %1 of %2").arg(x).arg(image.width())));
        }
    }

    void selectedItemFace()
    {
        // The text is longer than the 60 it is given, and the label has to keep to that width.
        ZVDropdownSelectedItem faded([] { return QStringLiteral("Een lange keuze"); }, 60.0);
        QCOMPARE(faded.label()->width(), 60);
        // Here the width is 0.0 and the last argument turns the face off, which gives the plain
        // arrow cursor and text at half opacity.
        ZVDropdownSelectedItem natural([] { return QStringLiteral("Kort"); }, 0.0, true);
        QCOMPARE(natural.cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(ZVDisabled::appliedOpacity(natural.label()->textWidget()), 0.5);
        // The arrow belongs to the face even when it is turned off.
        QVERIFY(natural.findChild<ZVDropdownArrow*>());
    }
};

QTEST_MAIN(TstZVDropdown)
#include "tst_zv_dropdown.moc"
