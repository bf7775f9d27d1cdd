/*
 * Checks small buttons, an icon, a user line and a progress bar by what they draw, say and do.
 * Drawing is judged by exact pixel colours in an image the widget is rendered into, clicks by a
 * counter that the callback raises, and texts through getters and tooltips. The default locale and
 * the service registry are shared by the whole process, so init() sets the one and cleanup()
 * empties the other around each test and data row.
 */
#include "screen_checks.h"

#include "core/models/zv_user_model.h"
#include "core/vo/database_object.h"
#include "widgets/buttons/zv_item_info_icon.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/fabs/zv_add_fab.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/fabs/zv_folder_fab.h"
#include "widgets/fabs/zv_inline_fab.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_user_info.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

namespace {

// Whether some pixel of the widget's rendering has exactly this colour.
bool drawsColour(QWidget* widget, QRgb colour)
{
    // The comparison includes alpha, so a blended edge pixel does not count, but a single pure one
    // is enough.
    QImage image(widget->size(), QImage::Format_ARGB32);
    // A QImage made from a size starts with undefined memory, which could hold the wanted colour
    // by chance.
    image.fill(Qt::transparent);
    // render() works on a widget that was never shown, which is why callers can test the colour
    // before show().
    widget->render(&image);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

// The two texts differ on purpose: userInfo() assigns groups by the lower-case value and expects
// the name on screen.
DatabaseObject group(const QString& rid, const QString& name, const QString& value)
{
    DatabaseObject record;
    record.put(QStringLiteral("@rid"), rid);
    record.put(QStringLiteral("name"), name);
    record.put(QStringLiteral("value"), value);
    return record;
}

} // namespace

class TstSmallControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // editFab() changes the default locale for its Dutch row; without this the next row or test
    // would inherit it.
    void init() { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    // userInfo() registers its user model anew for each row, so the previous one has to go first.
    void cleanup() { ServiceRegistry::reset(); }

    // A label is expected only with multiple selection on and something selected. One record in
    // single mode gives a button without text, and no selection gives no button in either mode.
    void editFab_data()
    {
        QTest::addColumn<int>("selected");
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("button");
        QTest::addColumn<QString>("label");
        QTest::newRow("none, multiple") << 0 << true << "en_US" << false << "";
        QTest::newRow("none, single") << 0 << false << "en_US" << false << "";
        QTest::newRow("one, single") << 1 << false << "en_US" << true << "";
        QTest::newRow("three, multiple") << 3 << true << "en_US" << true << "3 Selected";
        QTest::newRow("three, multiple, Dutch") << 3 << true << "nl_NL" << true << "3 Geselecteerd";
    }

    void editFab()
    {
        QFETCH(int, selected);
        QFETCH(bool, multiple);
        QFETCH(QString, locale);
        QFETCH(bool, button);
        QFETCH(QString, label);
        // Set before the fab is built, so that its label can be made in this language.
        QLocale::setDefault(QLocale(locale));
        int taps = 0;
        ZVEditFab fab(selected, multiple, [&taps] { ++taps; });
        QCOMPARE(fab.button() != nullptr, button);
        QCOMPARE(fab.labelText(), label);
        QCOMPARE(fab.objectName(), QStringLiteral("editFab"));
        QCOMPARE(fab.elevation(), 6);
        // The rows without a selection end here, since there is nothing to draw or click.
        if (!button)
            return;
        QVERIFY(drawsColour(fab.button(), 0xFFDC3545));
        fab.show();
        QTest::mouseClick(fab.button(), Qt::LeftButton, {}, fab.button()->rect().center());
        QCOMPARE(taps, 1);
        // Clearing the selection takes the button away from the existing fab. Ask button() again
        // after setSelection() instead of keeping the earlier pointer.
        fab.setSelection(0, multiple);
        QVERIFY(!fab.button());
    }

    void floatingButtonsShowTheKeyboard_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << QStringLiteral("folder");
        QTest::newRow("edit") << QStringLiteral("edit");
        QTest::newRow("add") << QStringLiteral("add");
    }

    // Tab reaches the floating buttons, and Enter presses them there: the focus ring shows which has the keys.
    void floatingButtonsShowTheKeyboard()
    {
        QFETCH(QString, kind);
        QWidget host;
        auto* row = new QHBoxLayout(&host);
        auto* before = new QLineEdit;
        row->addWidget(before);
        // The folder and edit fabs are widgets that hold a button, while the add fab is the button
        // itself; this pointer lets the rest of the test treat them alike.
        QAbstractButton* button = nullptr;
        if (kind == QLatin1String("folder")) {
            auto* fab = new ZVFolderFab(2, [] {});
            row->addWidget(fab);
            button = fab->button();
        } else if (kind == QLatin1String("edit")) {
            auto* fab = new ZVEditFab(1, false, [] {});
            row->addWidget(fab);
            button = fab->button();
        } else {
            button = new ZVAddFab([] {});
            row->addWidget(button);
        }
        QVERIFY(button);
        host.show();
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        before->setFocus();
        QTRY_VERIFY(before->hasFocus());
        // The baseline is taken without focus, because the button's normal drawing may already
        // contain pixels that count as ring. With a baseline of 4, at least 15 are needed below to
        // prove the ring, and exactly 4 must be left once the focus has moved on.
        const int unfocused = ScreenChecks::ringPixels(button);
        // The line edit stands before the button in the row and in the tab order, so one Tab has
        // to reach the button.
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(button->hasFocus());
        QTRY_VERIFY2(ScreenChecks::ringPixels(button) > unfocused + 10,
            qPrintable(QString::number(ScreenChecks::ringPixels(button))));
        QTest::keyClick(button, Qt::Key_Tab);
        QTRY_VERIFY(!button->hasFocus());
        QTRY_COMPARE(ScreenChecks::ringPixels(button), unfocused);
    }

    void fabsAreGreenAndTapped()
    {
        int taps = 0;
        ZVAddFab add([&taps] { ++taps; });
        // Adds 10 where the other adds 1, so the total tells who was clicked: 11 means once each,
        // while 2 or 20 would mean that one callback ran twice and the other not at all.
        ZVInlineFab inline_([&taps] { taps += 10; });
        // The casts give the list one element type; pointers to two different classes would not
        // deduce.
        for (QAbstractButton* fab : { static_cast<QAbstractButton*>(&add), static_cast<QAbstractButton*>(&inline_) }) {
            QVERIFY(drawsColour(fab, 0xFF198754));
            fab->show();
            QTest::mouseClick(fab, Qt::LeftButton, {}, QPoint(28, 28));
        }
        QCOMPARE(taps, 11);
        QCOMPARE(add.objectName(), QStringLiteral("addFab"));
        QVERIFY(inline_.objectName().isEmpty());
    }

    void circularButtons_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QRgb>("fill");
        QTest::newRow("add") << 0 << QRgb(0xFF4CAF50);
        QTest::newRow("remove") << 1 << QRgb(0xFFF44336);
        QTest::newRow("transform") << 2 << QRgb(0xFF2196F3);
    }

    void circularButtons()
    {
        QFETCH(int, kind);
        QFETCH(QRgb, fill);
        int taps = 0;
        const auto tap = [&taps] { ++taps; };
        const auto tip = [] { return QStringLiteral("Optie"); };
        std::unique_ptr<ZVCircularButton> button;
        if (kind == 0)
            button = std::make_unique<ZVCircularAddButton>(tap, tip);
        else if (kind == 1)
            button = std::make_unique<ZVCircularRemoveButton>(tap, tip);
        else
            button = std::make_unique<ZVCircularTransformButton>(tap, tip);
        // A circle of 22 centred in a box of 32 leaves a margin of 5 on each side and spans 5 to
        // 27. The points used below follow from that.
        QCOMPARE(button->size(), QSize(32, 32));
        QCOMPARE(button->diameter(), 22.0);
        QCOMPARE(ZVTooltip::of(button.get())->message(), QStringLiteral("Optie"));
        QImage image(button->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        button->render(&image);
        // One pixel below the circle's top edge at 5, high enough to miss the icon.
        QCOMPARE(image.pixel(16, 6), fill);
        // The white icon sits over the middle.
        const QColor middle = image.pixelColor(16, 16);
        // A lower bound instead of pure white, as smoothing may blend the icon with the fill.
        QVERIFY(middle.red() > 200 && middle.green() > 200 && middle.blue() > 200);
        // The corner lies outside the circle and must not have the fill colour.
        QVERIFY(image.pixel(2, 2) != fill);
        button->show();
        // The tap target reaches beyond the circle, up to the box's edge.
        QTest::mouseClick(button.get(), Qt::LeftButton, {}, QPoint(2, 16));
        QCOMPARE(taps, 1);
    }

    void inactiveRecordsInfoIconIsGreyAndTapped()
    {
        int taps = 0;
        DatabaseObject inactive;
        // Only this explicit 0 makes the icon grey; the default-built record in the second icon
        // must not.
        inactive.put(QStringLiteral("active"), 0);
        ZVItemInfoIcon grey(inactive, [&taps] { ++taps; });
        ZVItemInfoIcon normal(DatabaseObject(), [] {});
        // No layout sizes these icons, and drawsColour() renders at the current size, so it is
        // given here.
        grey.resize(24, 36);
        normal.resize(24, 36);
        QVERIFY(drawsColour(&grey, 0xFFDCDCDC));
        QVERIFY(!drawsColour(&normal, 0xFFDCDCDC));
        grey.show();
        QTest::mouseClick(&grey, Qt::LeftButton, {}, grey.rect().center());
        QCOMPARE(taps, 1);
        QCOMPARE(grey.width(), 24);
        QCOMPARE(ZVTooltip::of(&grey)->message(), QStringLiteral("Information"));
    }

    void infoIconSpeaksTheLanguageAroundIt_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("Dutch") << "nl_NL" << "Informatie";
        QTest::newRow("English") << "en_GB" << "Information";
        // A language without texts of its own reads English.
        QTest::newRow("German") << "de_DE" << "Information";
        QTest::newRow("C") << "C" << "Information";
    }

    void infoIconSpeaksTheLanguageAroundIt()
    {
        QFETCH(QString, locale);
        QFETCH(QString, tooltip);
        QWidget holder;
        // The default locale is en_US at this point, so a Dutch tooltip can only come from the
        // parent widget. The locale is set before the icon is built, so the icon finds it in
        // place.
        holder.setLocale(QLocale(locale));
        // Declared after its parent, so it is destroyed first and leaves the parent's child list.
        // The other way round, the holder would delete an object on the stack.
        const ZVItemInfoIcon icon(DatabaseObject(), [] {}, &holder);
        QCOMPARE(ZVTooltip::of(&icon)->message(), tooltip);
    }

    // One group is shown by name without a tooltip. From two on, the line shows the first name and
    // ", ...", and the tooltip lists them all.
    void userInfo_data()
    {
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("none") << QStringList() << "" << "";
        QTest::newRow("one") << QStringList { "shop" } << "Shop" << "";
        QTest::newRow("two") << QStringList { "shop", "admin" } << "Admin, ..." << "Admin, Shop";
    }

    void userInfo()
    {
        QFETCH(QStringList, groups);
        QFETCH(QString, line);
        QFETCH(QString, tooltip);
        // The registry takes over the model; the returned pointer may be used until cleanup()
        // resets it.
        ZVUserModel* user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(
            std::make_unique<ZVUserModel>());
        const QList<DatabaseObject> records { group(QStringLiteral("#6:1"), QStringLiteral("Admin"),
                                                  QStringLiteral("admin")),
            group(QStringLiteral("#6:2"), QStringLiteral("Shop"), QStringLiteral("shop")) };
        // The list is captured by value, so the callback stays usable after this function's local
        // variables are gone.
        user->setUserGroupRecords({ .fetch = {}, .fetchAll = [records] { return records; } });
        // Built before the user has a name or groups, so the texts checked below must reflect
        // later changes to the model.
        ZVUserInfo info;
        user->setUserName(QStringLiteral("ann"));
        // A set has no order, so "Admin" before "Shop" cannot come from the order in the data row.
        user->setEffectiveUserGroups(QSet<QString>(groups.begin(), groups.end()));
        QCOMPARE(info.userNameText(), QStringLiteral("ann"));
        QCOMPARE(info.groupsText(), line);
        QCOMPARE(info.groupsTooltip(), tooltip);
    }

    // The bar is filled from the left up to the mapped share of its width; the rest shows the track.
    void linearProgress_data()
    {
        // The bar is 100 wide, so the expected pixels equal the percentage: 5 of 10 fills 50.
        // Shares outside 0 to 1 are clamped, so 15 of 10 gives 100 and -3 of 10 gives 0.
        QTest::addColumn<double>("value");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("filled");
        QTest::newRow("half") << 5.0 << 10.0 << 50;
        QTest::newRow("none") << 0.0 << 10.0 << 0;
        QTest::newRow("above the maximum") << 15.0 << 10.0 << 100;
        QTest::newRow("below zero") << -3.0 << 10.0 << 0;
        // In floating point 5 / 0 is infinity, which clamping alone would turn into a full bar; an
        // empty one is expected.
        QTest::newRow("maximum 0") << 5.0 << 0.0 << 0;
        // NaN fails every ordered comparison, so a clamp built on those can let it through.
        QTest::newRow("not a number") << qQNaN() << 10.0 << 0;
        QTest::newRow("infinite maximum") << 5.0 << qInf() << 0;
    }

    void linearProgress()
    {
        QFETCH(double, value);
        QFETCH(double, max);
        QFETCH(int, filled);
        const QRgb highlight = 0xFF1976D2;
        ZVToolkitTheme theme = ZVActiveTheme::theme();
        // Starts from a copy of the current theme so that only the highlight differs, and is set
        // before the bar is drawn.
        theme.highlightColor = QColor::fromRgba(highlight);
        ZVActiveTheme::instance().setTheme(theme);

        // Built empty and set afterwards, as a dialog does while it works through its items.
        ZVLinearProgressIndicator bar(0, 1, 100);
        bar.setProgress(value, max);
        QCOMPARE(bar.size(), QSize(100, 10));
        QImage image(bar.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        bar.render(&image);
        // The top and bottom rows of a bar 10 high, which shows that the fill covers the full
        // height.
        for (const int y : { 0, 9 }) {
            // Looks at both sides of the boundary: with 50 filled, pixel 49 has the highlight and
            // pixel 50 the track. The two conditions keep x within 0 to 99, as 0 would ask for
            // pixel -1 and 100 for pixel 100.
            if (filled > 0)
                QCOMPARE(image.pixel(filled - 1, y), highlight);
            if (filled < 100)
                QCOMPARE(image.pixel(filled, y), ZVLinearProgressIndicator::trackColor);
            QCOMPARE(image.pixel(0, y), filled > 0 ? highlight : ZVLinearProgressIndicator::trackColor);
        }
    }

    void linearProgressWithNegativeWidthIsEmpty()
    {
        // A negative width counts as 0, while the height keeps its 10.
        ZVLinearProgressIndicator bar(1, 2, -40);
        QCOMPARE(bar.size(), QSize(0, 10));
    }
};

QTEST_MAIN(TstSmallControls)
#include "tst_small_controls.moc"
