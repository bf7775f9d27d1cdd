/*
 * Defines the brand themes as tables of colours. A theme hands four colours, and for some editions
 * a set of options, to the shared base class; the options carry app bar colours, button shapes and
 * extension objects made by the small builders at the top. Two themes also override the step that
 * turns a toolkit theme into a branded one, letting the base do its work first and then changing a
 * few fields. Each theme has a shared instance, created on first request.
 */
#include "pkg_themes/themes/edition_themes.h"

#include "theme/theme_colors.h"

using ThemeColors::darken;

namespace {

// Forces the alpha byte to FF, so table values can be written with six digits.
QColor rgb(QRgb value)
{
    return QColor::fromRgb(value | 0xFF000000);
}

// Keeps the top byte as alpha: 0xDD000000 is black at 221 of 255, about 87 % opaque.
QColor argb(QRgb value)
{
    return QColor::fromRgba(value);
}

// Set at run time, so instance() must not first be called while another file's globals are being
// initialised: the tables read this value.
const QColor kWhite = rgb(0xFFFFFF);

ZVThemeExtensionPtr button()
{
    return std::make_shared<ZVButtonThemeExtension>(50, 37.5, 10, 5, false, false, false);
}

ZVThemeExtensionPtr storage(QRgb a, QRgb b, QRgb c)
{
    auto e = std::make_shared<ZVCustomerStorageUsedIndicatorThemeExtension>();
    e->colors = { rgb(a), rgb(b), rgb(c) };
    return e;
}

// Slots are filled by position. A list with fewer than nine colours still compiles and leaves the
// remaining ones invalid, so count the entries when editing a table.
ZVThemeExtensionPtr campaign(std::array<QColor, 9> colors)
{
    auto e = std::make_shared<ZVCampaignThemeExtension>();
    for (size_t i = 0; i < colors.size(); ++i)
        e->colors[i] = colors[i];
    return e;
}

ZVThemeExtensionPtr desktop(const QColor& background)
{
    auto e = std::make_shared<ZVDesktopThemeExtension>();
    e->size = 50;
    e->background = background;
    e->foreground = argb(0xDD000000);
    return e;
}

ZVThemeExtensionPtr formField(QRgb fill)
{
    auto e = std::make_shared<ZVFormFieldThemeExtension>();
    e->padding = QMarginsF(0, 5, 0, 5);
    e->decoration = ZVFillDecoration { rgb(fill) };
    return e;
}

ZVThemeExtensionPtr scaffold(const QColor& background, const QColor& appBar)
{
    auto e = std::make_shared<ZVApplicationScaffoldThemeExtension>();
    e->background = background;
    e->appBarBackground = appBar;
    return e;
}

ZVThemeExtensionPtr drawerMenu(const QColor& background, OptColor border)
{
    auto e = std::make_shared<ZVDrawerMenuThemeExtension>();
    e->background = background;
    e->entryBorderColor = border;
    return e;
}

ZVThemeExtensionPtr drawerEntry(const QColor& bg, const QColor& fg, const QColor& selectedBg, const QColor& selectedFg)
{
    auto e = std::make_shared<ZVDrawerMenuItemThemeExtension>();
    e->background = bg;
    e->foreground = fg;
    e->selectedBackground = selectedBg;
    e->selectedForeground = selectedFg;
    return e;
}

BaseThemeOptions ktOptions()
{
    BaseThemeOptions o;
    o.appBar = kWhite;
    o.onAppBar = rgb(0xE4007A);
    o.withDefaultButtonShapes = true;
    // Entries here serve both variants; the two lists below add to one variant each.
    o.extensions = { button(), storage(0xFADCEC, 0xE4007A, 0x000000),
        campaign({ rgb(0xF7F7F7), kWhite, rgb(0xE4007A), kWhite, rgb(0x707070), kWhite, rgb(0x000000), kWhite,
            rgb(0xC0C0C0) }),
        desktop(rgb(0xF7F7F7)), formField(0xF6F5F5) };
    o.extensionsLight = { scaffold(rgb(0xF7F7F7), rgb(0xF0F0F0)), drawerMenu(kWhite, kWhite),
        drawerEntry(kWhite, rgb(0x000000), kWhite, rgb(0xE4007A)) };
    // 200 becomes round(78.4) = 78 steps of 255, so F7 (247) falls to A9 (169); 100 becomes 39 and
    // takes F0 to C9.
    o.extensionsDark = { scaffold(darken(rgb(0xF7F7F7), 200), darken(rgb(0xF0F0F0), 100)),
        drawerMenu(darken(kWhite, 200), darken(kWhite, 100)),
        drawerEntry(darken(kWhite, 200), rgb(0x000000), kWhite, rgb(0xE4007A)) };
    return o;
}

BaseThemeOptions pellmarkOptions()
{
    BaseThemeOptions o;
    o.appBar = rgb(0x005CB2);
    o.onAppBar = kWhite;
    o.withDefaultButtonShapes = true;
    o.extensions = { button(), storage(0xBEDCF9, 0x005CB2, 0x005CB2),
        campaign({ rgb(0xF0EFF0), kWhite, rgb(0x005CB2), kWhite, rgb(0x00ADF0), kWhite, rgb(0x005CB2), kWhite,
            rgb(0xBEDCF9) }),
        desktop(rgb(0xCCF1FF)), formField(0xCCF1FF) };
    o.extensionsLight = { scaffold(rgb(0xF0EFF0), darken(rgb(0xBEDCF9), 80)), drawerMenu(kWhite, rgb(0xCCF1FF)),
        drawerEntry(kWhite, rgb(0x005CB2), kWhite, rgb(0x00ADF0)) };
    o.extensionsDark = { scaffold(darken(rgb(0xCCF1FF), 200), darken(rgb(0xBEDCF9), 100)),
        drawerMenu(darken(kWhite, 200), darken(kWhite, 100)),
        drawerEntry(darken(kWhite, 200), kWhite, kWhite, rgb(0x00ADF0)) };
    return o;
}

BaseThemeOptions grennelOptions()
{
    BaseThemeOptions o;
    o.appBar = kWhite;
    o.onAppBar = rgb(0x1A255E);
    o.withDefaultButtonShapes = true;
    // Needs argb: rgb would turn the same zero into opaque black.
    const QColor clear = argb(0x00000000);
    // The drawer looks the same in light and dark here, so its two extensions sit in the shared
    // list.
    o.extensions = { button(), storage(0xCCC9FF, 0x7171B4, 0x1A255E),
        campaign({ clear, clear, rgb(0x1A255E), rgb(0xCCC9FF), rgb(0x7171B4), rgb(0xCCC9FF), rgb(0x1A255E),
            rgb(0xCCC9FF), rgb(0x9E9CE3) }),
        drawerMenu(rgb(0x1A255E), std::nullopt), drawerEntry(rgb(0x1A255E), rgb(0xE9EAEE), rgb(0x9E9CE3), kWhite),
        desktop(clear) };
    o.extensionsLight = { scaffold(rgb(0xF7F7F7), rgb(0xF0F0F0)) };
    o.extensionsDark = { scaffold(darken(rgb(0xF7F7F7), 200), darken(rgb(0xF0F0F0), 100)) };
    return o;
}

} // namespace

const ThemeTorvin& ThemeTorvin::instance()
{
    // Function-local static: built once on the first call, even with several threads, and kept
    // until the program ends.
    static const ThemeTorvin theme;
    return theme;
}

// The base takes accent, primary, secondary and tertiary in that order.
ThemeTorvin::ThemeTorvin()
    : BaseTheme(rgb(0xED2E1C), rgb(0x1E358C), rgb(0x001489), rgb(0xBEDCF9))
{ }

ZVToolkitTheme ThemeTorvin::from(const ZVToolkitTheme& base) const
{
    ZVToolkitTheme t = BaseTheme::from(base);
    // Clears whatever the base put into the app bar, so fields not set below go back to their
    // defaults.
    t.appBar = {};
    if (t.isLight()) {
        t.appBar.background = kWhite;
        t.appBar.foreground = t.appBar.iconColor = primary();
    } else {
        t.appBar.background = darken(kWhite, 100);
        t.appBar.foreground = t.appBar.iconColor = rgb(0x000000);
    }
    t.appBar.centerTitle = false;
    return t;
}

const ThemeKT& ThemeKT::instance()
{
    static const ThemeKT theme;
    return theme;
}

ThemeKT::ThemeKT()
    : BaseTheme(rgb(0xED2E1C), rgb(0xE4007A), rgb(0xF7F7F7), rgb(0xFADCEC), ktOptions())
{ }

const ThemeVissel& ThemeVissel::instance()
{
    static const ThemeVissel theme;
    return theme;
}

ThemeVissel::ThemeVissel()
    : BaseTheme(rgb(0xB01842), rgb(0xB01842), rgb(0x00ADF0), rgb(0xBEDCF9))
{ }

const ThemeMorvelt& ThemeMorvelt::instance()
{
    static const ThemeMorvelt theme;
    return theme;
}

ThemeMorvelt::ThemeMorvelt()
    : BaseTheme(rgb(0xED2E1C), rgb(0x005CB2), rgb(0x00ADF0), rgb(0xCCF1FF))
{ }

const ThemePellmark& ThemePellmark::instance()
{
    static const ThemePellmark theme;
    return theme;
}

// Same four colours as ThemeMorvelt; the options are what sets the two apart.
ThemePellmark::ThemePellmark()
    : BaseTheme(rgb(0xED2E1C), rgb(0x005CB2), rgb(0x00ADF0), rgb(0xCCF1FF), pellmarkOptions())
{ }

const ThemeGrennel& ThemeGrennel::instance()
{
    static const ThemeGrennel theme;
    return theme;
}

ThemeGrennel::ThemeGrennel()
    : BaseTheme(rgb(0xD82331), rgb(0x1A255E), rgb(0xE9E9ED), rgb(0x7171B4), grennelOptions())
{ }

ZVToolkitTheme ThemeGrennel::from(const ZVToolkitTheme& base) const
{
    ZVToolkitTheme t = BaseTheme::from(base);
    // The light variant leaves the app bar foreground as the base made it from onAppBar; the dark
    // one replaces it with black.
    if (t.isLight()) {
        t.iconColor = rgb(0x000000);
        t.appBar.background = rgb(0xF7F7F7);
    } else {
        t.iconColor = rgb(0xC0C0C0);
        t.appBar.background = rgb(0xD8D8D8);
        t.appBar.foreground = t.appBar.iconColor = rgb(0x000000);
    }
    return t;
}

const ThemeDrumm& ThemeDrumm::instance()
{
    static const ThemeDrumm theme;
    return theme;
}

ThemeDrumm::ThemeDrumm()
    : BaseTheme(rgb(0xED2E1C), rgb(0x3949AB), rgb(0x00ADF0), rgb(0xBEDCF9))
{ }
