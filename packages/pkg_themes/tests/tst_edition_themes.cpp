/*
 * Checks the finished themes against fixed colour strings and sizes. A test takes a theme, reads
 * its light or dark variant and compares fields, colours as hex text so that a failure shows both
 * values. Together the tests cover the darkening arithmetic, the styling the base derives from
 * brand colours, the extensions it adds when an edition brings none, the order of the extension
 * list, the overrides of single editions and the blending of two extensions. A small theme defined
 * here plays an edition with its own button and dialog.
 */
#include "pkg_themes/model/zv_theme.h"
#include "pkg_themes/theme/base_theme.h"
#include "pkg_themes/themes/edition_themes.h"
#include "pkg_themes/themes/theme_default.h"

#include <QTest>

namespace {

// Upper case matters because name() gives lower-case digits and the expected strings are upper
// case; an unset colour reads as "none", which cannot match a hex string.
QString hex(const std::optional<QColor>& color)
{
    return color ? color->name(QColor::HexArgb).toUpper() : QStringLiteral("none");
}

QString hex(const QColor& color)
{
    // The explicit optional picks the overload above; passing the plain colour would call this one
    // again without end.
    return hex(std::optional<QColor>(color));
}

const ITheme* edition(const QString& name)
{
    return &ZVThemeHelper::themeOf(ZVThemeHelper::forCustomer(name));
}

// A theme that brings its own button and dialog extensions.
class OwnExtensionsTheme : public BaseTheme
{
public:
    OwnExtensionsTheme()
        : BaseTheme(Qt::red, Qt::blue, Qt::green, Qt::yellow, options())
    { }

    // Static because it runs as an argument to the base constructor, before the base part of the
    // object exists.
    static BaseThemeOptions options()
    {
        BaseThemeOptions o;
        auto dialog = std::make_shared<ZVDialogThemeExtension>();
        dialog->headerBackground = QColor(0x12, 0x34, 0x56);
        // The fourth argument is the icon gap; 4 differs from the 5 in the button extension the
        // base adds, so the test can tell them apart.
        o.extensions = { std::make_shared<ZVButtonThemeExtension>(1, 2, 3, 4), dialog };
        return o;
    }
};

} // namespace

// Slots ending in _data fill the table for the slot of the same name, which then runs once per
// row. The tests read const themes and change nothing shared, so they do not depend on their
// order.
class TstEditionThemes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Darkened values of the edition tables, each computed through the theme's darken.
    void darkenedExtensionValues_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        const auto& kt = ThemeKT::instance();
        const auto& pellmark = ThemePellmark::instance();
        const auto& grennel = ThemeGrennel::instance();
        // The extension pointers are dereferenced as the rows are built, so an edition listed here
        // must carry the extension asked for.
        const auto ktMenu = kt.dark().extension<ZVDrawerMenuThemeExtension>();
        const auto ktScaffold = kt.dark().extension<ZVApplicationScaffoldThemeExtension>();
        const auto pmScaffoldLight = pellmark.light().extension<ZVApplicationScaffoldThemeExtension>();
        const auto pmScaffoldDark = pellmark.dark().extension<ZVApplicationScaffoldThemeExtension>();
        const auto gnScaffoldDark = grennel.dark().extension<ZVApplicationScaffoldThemeExtension>();
        // An amount of 200 is round(78.4) = 78 of 255, so FF (255) becomes B1 (177); 100 is 39 and
        // gives D8 (216).
        QTest::newRow("darken(FFFFFF, 200)") << hex(ktMenu->background) << "#FFB1B1B1";
        QTest::newRow("darken(FFFFFF, 100)") << hex(ktMenu->entryBorderColor) << "#FFD8D8D8";
        QTest::newRow("darken(F7F7F7, 200)") << hex(ktScaffold->background) << "#FFA9A9A9";
        QTest::newRow("darken(F0F0F0, 100)") << hex(ktScaffold->appBarBackground) << "#FFC9C9C9";
        // 80 is 31 of 255. Lightness goes from 219.5 to 188.5 with hue and saturation kept, which
        // puts the highest channel at F4 and the lowest at 85.
        QTest::newRow("darken(BEDCF9, 80)") << hex(pmScaffoldLight->appBarBackground) << "#FF85BDF4";
        // Saturation is already full, so blue stays at FF and the drop of 78 in lightness falls on
        // red twice over: CC (204) minus 156 is 30 (48).
        QTest::newRow("darken(CCF1FF, 200)") << hex(pmScaffoldDark->background) << "#FF30C6FF";
        QTest::newRow("darken(BEDCF9, 100)") << hex(pmScaffoldDark->appBarBackground) << "#FF77B6F2";
        QTest::newRow("grennel dark scaffold") << hex(gnScaffoldDark->background) << "#FFA9A9A9";
        QTest::newRow("dialog footer, dark")
            << hex(ThemeMorvelt::instance().dark().extension<ZVDialogThemeExtension>()->footerBackground)
            << "#FF818181";
        QTest::newRow("torvin dark app bar = darken(FFFFFF, 100)")
            << hex(ThemeTorvin::instance().dark().appBar.background) << "#FFD8D8D8";
        // 75 is 29 of 255. The primary 005CB2 has lightness 89, so darkening gives 60 and a
        // highest channel of 78 (120), lightening 118 and EC (236).
        QTest::newRow("primary dark colour = darken(P, 75)")
            << hex(ThemeMorvelt::instance().light().primaryColorDark) << "#FF003E78";
        QTest::newRow("primary light colour = lighten(P, 75)")
            << hex(ThemeMorvelt::instance().light().primaryColorLight) << "#FF007AEC";
        QTest::newRow("drawer divider, light") << hex(ThemeVissel::instance().light().dividerColor) << "#FFB1B1B1";
        QTest::newRow("drawer divider, dark") << hex(ThemeVissel::instance().dark().dividerColor) << "#FF000000";
    }

    void darkenedExtensionValues()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    // Vissel has no options of its own, so these values show the base's treatment of the four
    // brand colours.
    void styledFromBrandColours()
    {
        const ZVToolkitTheme& light = ThemeVissel::instance().light();
        QCOMPARE(hex(light.colorScheme.primary), "#FFB01842");
        QCOMPARE(hex(light.colorScheme.onPrimary), "#FFFFFFFF");
        QCOMPARE(hex(light.colorScheme.secondary), "#FF00ADF0");
        QCOMPARE(hex(light.colorScheme.onSecondary), "#FFFFFFFF");
        QCOMPARE(hex(light.colorScheme.tertiary), "#FFBEDCF9");
        QCOMPARE(hex(light.colorScheme.onTertiary), "#FF000000");
        QCOMPARE(hex(light.colorScheme.tertiaryContainer), "#FFCFCFCF");
        QCOMPARE(hex(light.colorScheme.surface), "#FFFFFFFF");
        QCOMPARE(hex(light.appBar.background), "#FFB01842");
        QCOMPARE(hex(light.appBar.foreground), "#FFFFFFFF");
        // The extra parentheses stop the comma inside the braces from splitting the macro
        // argument.
        QCOMPARE(light.textTheme.titleLarge, (ZVTextStyle { 18, 500 }));
        QCOMPARE(light.primaryTextTheme.titleSmall, (ZVTextStyle { 12, 500 }));
        QCOMPARE(hex(light.tooltipBackground), "#FF009688");
        QCOMPARE(hex(light.tooltipText), "#FFFFFFFF");
        QCOMPARE(hex(light.floatingButtonBackground), "#FFB01842");
        // Text buttons: the base's surface colours, with a light grey of their own when disabled.
        QCOMPARE(hex(light.textButton.foreground), hex(ZVToolkitTheme::base(false).colorScheme.onSurface));
        for (const ZVToolkitTheme* t : { &light, &ThemeVissel::instance().dark() })
            QCOMPARE(hex(t->textButton.disabledForeground), "#FFDCDCDC");
        QCOMPARE(hex(light.tabLabel), "#FF000000");
        QCOMPARE(light.elevatedButton.cornerRadius, 5.0);
        QCOMPARE(light.elevatedButton.borderWidth, 2.0);
        QVERIFY(!light.elevatedButton.defaultShape);
        QVERIFY(!light.datePickerTodayForeground);
        QCOMPARE(hex(ThemeVissel::instance().dark().datePickerTodayForeground), "#FFFFFFFF");
    }

    void darkVariantDimsBrandColours()
    {
        const ZVToolkitTheme& dark = ThemeKT::instance().dark();
        // The grey of E4007A: 0.299 * 228 + 0.114 * 122 is about 82, hex 52.
        QCOMPARE(hex(dark.colorScheme.primary), "#FF525252");
        QCOMPARE(hex(dark.colorScheme.surface), "#FF000000");
        QCOMPARE(hex(dark.appBar.background), "#FFFFFFFF");
        QCOMPARE(hex(dark.dialogBackground), "#FF525252");
        // The accent, its own grey (luma 101 of ED2E1C), not the primary's: floating buttons and the tab indicator.
        QCOMPARE(hex(dark.floatingButtonBackground), "#FF656565");
        QCOMPARE(hex(dark.floatingButtonForeground), "#FFFFFFFF");
        QCOMPARE(hex(dark.tabIndicator), "#FF656565");
        QCOMPARE(hex(ThemeKT::instance().light().floatingButtonBackground), "#FFED2E1C");
        // onAppBar white on a dark base gives a black foreground.
        QCOMPARE(hex(ThemePellmark::instance().dark().appBar.foreground), "#FF000000");
        QCOMPARE(hex(ThemePellmark::instance().light().appBar.foreground), "#FFFFFFFF");
        QCOMPARE(hex(ThemePellmark::instance().dark().appBar.background), "#FF005CB2");
    }

    void buttonShapes()
    {
        // KT asks for default shapes in its options and Drumm does not, which leaves Drumm a
        // corner radius of 5 and a border in its primary colour.
        QVERIFY(ThemeKT::instance().light().elevatedButton.defaultShape);
        QVERIFY(ThemeKT::instance().light().outlinedButton.defaultShape);
        QVERIFY(!ThemeDrumm::instance().light().outlinedButton.defaultShape);
        QCOMPARE(ThemeDrumm::instance().light().outlinedButton.cornerRadius, 5.0);
        QCOMPARE(hex(ThemeDrumm::instance().light().outlinedButton.borderColor), "#FF3949AB");
    }

    void addedButtonAndDialogExtensions_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("gap");
        QTest::addColumn<bool>("showIcons");
        // This group gets its button extension from the base, the next one brings its own with
        // icons off; the gap is 5 in both.
        for (const char* name : { "Torvin", "Vissel", "Morvelt", "Drumm" })
            QTest::newRow(name) << name << 5.0 << true;
        for (const char* name : { "KT", "Pellmark", "Grennel" })
            QTest::newRow(name) << name << 5.0 << false;
    }

    void addedButtonAndDialogExtensions()
    {
        QFETCH(QString, name);
        QFETCH(double, gap);
        QFETCH(bool, showIcons);
        for (const ZVToolkitTheme* t : { &edition(name)->light(), &edition(name)->dark() }) {
            const auto button = t->extension<ZVButtonThemeExtension>();
            // A failed QVERIFY returns from the test, so the dereferences below are not reached
            // with a null pointer.
            QVERIFY(button);
            QCOMPARE(button->iconLabelGap.value_or(-1), gap);
            QCOMPARE(button->showIcons.value_or(true), showIcons);
            QVERIFY(t->extension<ZVDialogThemeExtension>());
        }
    }

    void ownExtensionsAreKept()
    {
        const OwnExtensionsTheme theme;
        // Two entries mean that the base added no button or dialog of its own beside these.
        QCOMPARE(theme.light().extensions.size(), size_t(2));
        QCOMPARE(theme.light().extension<ZVButtonThemeExtension>()->iconLabelGap.value_or(0), 4.0);
        QCOMPARE(hex(theme.dark().extension<ZVDialogThemeExtension>()->headerBackground), "#FF123456");
    }

    void extensionOrder()
    {
        const auto& ext = ThemeGrennel::instance().light().extensions;
        // Six shared entries, one for the light variant, and the dialog the base appends last.
        QCOMPARE(ext.size(), size_t(8));
        QVERIFY(typeid(*ext[0]) == typeid(ZVButtonThemeExtension));
        QVERIFY(typeid(*ext[3]) == typeid(ZVDrawerMenuThemeExtension));
        QVERIFY(typeid(*ext[5]) == typeid(ZVDesktopThemeExtension));
        QVERIFY(typeid(*ext[6]) == typeid(ZVApplicationScaffoldThemeExtension));
        QVERIFY(typeid(*ext[7]) == typeid(ZVDialogThemeExtension));
        QVERIFY(!ThemeGrennel::instance().light().extension<ZVDrawerMenuThemeExtension>()->entryBorderColor);
        QVERIFY(!ThemeVissel::instance().light().extension<ZVApplicationScaffoldThemeExtension>());
    }

    void editionAdjustments()
    {
        QCOMPARE(hex(ThemeTorvin::instance().light().appBar.background), "#FFFFFFFF");
        QCOMPARE(hex(ThemeTorvin::instance().light().appBar.foreground), "#FF1E358C");
        QCOMPARE(hex(ThemeTorvin::instance().dark().appBar.iconColor), "#FF000000");
        QCOMPARE(hex(ThemeGrennel::instance().light().iconColor), "#FF000000");
        QCOMPARE(hex(ThemeGrennel::instance().dark().iconColor), "#FFC0C0C0");
        QCOMPARE(hex(ThemeGrennel::instance().light().appBar.background), "#FFF7F7F7");
        QCOMPARE(hex(ThemeGrennel::instance().light().appBar.foreground), "#FF1A255E");
        QCOMPARE(hex(ThemeGrennel::instance().dark().appBar.background), "#FFD8D8D8");
        QCOMPARE(hex(ThemeGrennel::instance().dark().appBar.foreground), "#FF000000");
    }

    void defaultThemeIsSeeded()
    {
        const auto& theme = ThemeDefault::instance();
        QVERIFY(theme.light().extensions.empty());
        QCOMPARE(hex(theme.light().colorScheme.primary), "#FF0061A4");
        // Both variants are built from the light scheme; only the flag passed to the mapping
        // differs.
        QCOMPARE(theme.dark().colorScheme, theme.light().colorScheme);
        // The dark variant's surfaces are the scheme's, so its ink reads on them.
        QCOMPARE(hex(theme.dark().canvasColor), hex(theme.dark().colorScheme.surface));
        QCOMPARE(hex(theme.dark().scaffoldBackground), hex(theme.dark().colorScheme.background));
        // Compares addresses: the lookup must return the shared instance itself, not an equal
        // theme. The cast gives both sides the same pointer type.
        QCOMPARE(&ZVThemeHelper::themeOf(ZVThemeHelper::forCustomer(QStringLiteral("Default"))),
            static_cast<const ITheme*>(&theme));
    }

    void interpolation()
    {
        const auto light = ThemePellmark::instance().light().extension<ZVDrawerMenuThemeExtension>();
        const auto dark = ThemePellmark::instance().dark().extension<ZVDrawerMenuThemeExtension>();
        // lerp returns the general extension type, so the cast is needed to reach the fields; it
        // gives null if the type is wrong.
        const auto half = std::dynamic_pointer_cast<const ZVDrawerMenuThemeExtension>(light->lerp(*dark, 0.5));
        QVERIFY(half);
        // Halfway between FF (255) and B1 (177) is 216, hex D8.
        QCOMPARE(hex(half->background), "#FFD8D8D8");

        const auto kt = ThemeKT::instance().light().extension<ZVButtonThemeExtension>();
        const auto morvelt = ThemeMorvelt::instance().light().extension<ZVButtonThemeExtension>();
        const auto mixed = std::dynamic_pointer_cast<const ZVButtonThemeExtension>(morvelt->lerp(*kt, 0.5));
        QCOMPARE(mixed->compactHeight.value_or(0), 43.75);
        // A flag cannot be blended; at 0.5 it has already switched to the target's value.
        QCOMPARE(mixed->showIcons, std::optional<bool>(false));
        // Towards another type: itself.
        QCOMPARE(morvelt->lerp(*light, 0.5).get(), static_cast<const ZVThemeExtension*>(morvelt.get()));

        const auto form = ThemeKT::instance().light().extension<ZVFormFieldThemeExtension>();
        const auto towardsPellmark = std::dynamic_pointer_cast<const ZVFormFieldThemeExtension>(
            form->lerp(*ThemePellmark::instance().light().extension<ZVFormFieldThemeExtension>(), 1.0));
        // At 1.0 the result is the target's fill, with nothing left of KT's F6F5F5.
        QCOMPARE(hex(towardsPellmark->decoration->color), "#FFCCF1FF");
    }
};

QTEST_GUILESS_MAIN(TstEditionThemes)
#include "tst_edition_themes.moc"
