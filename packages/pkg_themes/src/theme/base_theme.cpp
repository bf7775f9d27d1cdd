/*
 * Derives a complete light and a complete dark toolkit theme from four brand colours and a set of
 * options. Each variant is built on first request by from(), which starts from the matching
 * toolkit base and overwrites colours, text sizes, buttons and extensions, then is kept for later
 * calls. Text colours mostly come from contrast() of the surface they sit on, so they follow when
 * that surface changes.
 */
#include "pkg_themes/theme/base_theme.h"

#include "theme_colors.h"

#include <algorithm>

using namespace ThemeColors;

namespace {

template <typename T> bool holds(const std::vector<ZVThemeExtensionPtr>& list)
{
    // Compares the exact dynamic type, so an extension of a derived class does not count as T. The
    // entries are dereferenced and must not be null.
    return std::any_of(list.begin(), list.end(), [](const auto& e) { return typeid(*e) == typeid(T); });
}

} // namespace

BaseTheme::BaseTheme(QColor accent, QColor primary, QColor secondary, QColor tertiary, BaseThemeOptions options)
    : m_accent(accent)
    , m_primary(primary)
    , m_secondary(secondary)
    , m_tertiary(tertiary)
    , m_options(std::move(options))
{ }

const ZVToolkitTheme& BaseTheme::light() const
{
    // The result is stored on the first call, and the returned reference points into this object,
    // so it must not outlive the theme.
    if (!m_light)
        m_light = from(ZVToolkitTheme::base(false));
    return *m_light;
}

const ZVToolkitTheme& BaseTheme::dark() const
{
    // The light theme is always made first.
    light();
    if (!m_dark)
        m_dark = from(ZVToolkitTheme::base(true));
    return *m_dark;
}

ZVToolkitTheme BaseTheme::from(const ZVToolkitTheme& base) const
{
    const bool light = base.isLight();
    // In the dark variant the brand colours pass through mono() first, so everything derived from
    // them below follows.
    const auto work = [light](const QColor& c) { return light ? c : mono(c); };
    const QColor P = work(m_primary);
    const QColor S = work(m_secondary);
    const QColor T = work(m_tertiary);
    const QColor H = work(highlight());
    const QColor A = work(m_accent);
    const QColor U = light ? QColor(255, 255, 255) : QColor(0, 0, 0);
    const QColor footer(0xCF, 0xCF, 0xCF);

    ZVToolkitTheme t = base;

    // A copy, because both variants start from the same options. Shared extensions come first,
    // then those of the variant.
    std::vector<ZVThemeExtensionPtr> extensions = m_options.extensions;
    const auto& variant = light ? m_options.extensionsLight : m_options.extensionsDark;
    extensions.insert(extensions.end(), variant.begin(), variant.end());
    // The defaults fill in for extensions that the options do not supply; one already in the list
    // is left alone.
    if (!holds<ZVButtonThemeExtension>(extensions))
        extensions.push_back(std::make_shared<ZVButtonThemeExtension>(50, 50, 10, 5));
    if (!holds<ZVDialogThemeExtension>(extensions)) {
        auto dialog = std::make_shared<ZVDialogThemeExtension>();
        dialog->headerBackground = light ? S : mono(P);
        dialog->bodyBackground = U;
        dialog->footerBackground = light ? footer : darken(footer, 200);
        // Reads the header background back, so it must follow the assignment above.
        dialog->headerForeground = contrast(*dialog->headerBackground);
        dialog->bodyForeground = contrast(U);
        dialog->footerForeground = contrast(footer);
        extensions.push_back(dialog);
    }

    t.primaryColor = P;
    t.primaryColorDark = darken(P, 75);
    t.primaryColorLight = lighten(P, 75);
    t.highlightColor = H;
    t.disabledColor = QColor(0xDC, 0xDC, 0xDC);
    t.scaffoldBackground = t.canvasColor = t.cardColor = U;

    ZVColorScheme& s = t.colorScheme;
    s.primary = P, s.onPrimary = contrast(P);
    s.primaryContainer = U, s.onPrimaryContainer = contrast(U);
    s.inversePrimary = S;
    s.secondary = S, s.onSecondary = contrast(S);
    s.secondaryContainer = U, s.onSecondaryContainer = contrast(U);
    s.tertiary = T, s.onTertiary = contrast(T);
    s.tertiaryContainer = footer, s.onTertiaryContainer = contrast(footer);
    s.surface = s.surfaceTint = s.surfaceContainer = U;

    for (ZVTextTheme* text : { &t.textTheme, &t.primaryTextTheme }) {
        text->bodyLarge.size = 16;
        text->bodyMedium.size = 14;
        text->bodySmall.size = 12;
        // Assigning a whole style replaces all its fields, while the body styles above change in
        // size alone and keep the rest from the base.
        text->titleLarge = { 18, 500 };
        text->titleMedium = { 14, 500 };
        text->titleSmall = { 12, 500 };
    }

    QColor foreground;
    if (!m_options.onAppBar)
        foreground = contrast(P);
    else
        foreground = light ? *m_options.onAppBar : contrast(mono(*m_options.onAppBar));
    t.appBar.background = m_options.appBar.value_or(P);
    t.appBar.foreground = foreground;
    t.appBar.iconColor = foreground;
    t.appBar.centerTitle = false;
    t.appBar.toolbarHeight = 56;

    t.drawerBackground = U;
    t.dividerColor = darken(U, 200);
    t.dialogBackground = light ? U : P;

    // With default shapes the corner radius stays as the base set it, and the style sheet uses its
    // own fixed radius.
    const auto shaped = [this](ZVButtonStyle& b) {
        b.defaultShape = m_options.withDefaultButtonShapes;
        if (!b.defaultShape)
            b.cornerRadius = 5;
        b.clickCursor = true;
        b.noPadding = true;
    };
    for (ZVButtonStyle* b : { &t.elevatedButton, &t.filledButton }) {
        b->background = P;
        b->foreground = b->icon = contrast(P);
        b->overlay = U;
        b->overlayAlphaPressed = 25;
        b->overlayAlphaOther = 15;
        shaped(*b);
        if (!b->defaultShape) {
            // An invisible border as wide as the one on outlined buttons, so both kinds give the
            // same room to their edge.
            b->borderWidth = 2;
            b->borderColor = Qt::transparent;
        }
    }
    // Reads from base, because the surface in t has already been overwritten with U.
    t.textButton.background = base.colorScheme.surface;
    t.textButton.foreground = base.colorScheme.onSurface;
    t.textButton.disabledForeground = QColor(0xDC, 0xDC, 0xDC);
    t.textButton.icon = base.colorScheme.onSurface;
    t.textButton.overlay = U;
    t.textButton.overlayAlphaPressed = 25;
    t.textButton.overlayAlphaOther = 15;

    ZVButtonStyle& outlined = t.outlinedButton;
    outlined.overlay = P;
    outlined.overlayAlphaPressed = 25;
    outlined.overlayAlphaOther = 15;
    outlined.icon = P;
    outlined.foreground = P;
    shaped(outlined);
    outlined.borderColor = P;
    outlined.borderWidth = 2;

    t.iconColor = P;
    t.snackBarBackground = P;
    t.snackBarText = contrast(P);
    t.snackBarTextSize = 12;
    t.datePickerBackground = light ? U : P;
    // Left empty in the light variant, so no colour is forced there.
    t.datePickerTodayForeground = light ? std::nullopt : std::optional<QColor>(contrast(U));
    t.floatingButtonBackground = A;
    t.floatingButtonForeground = contrast(A);
    t.tabIndicator = A;
    t.tabLabel = contrast(U);
    t.tooltipBackground = QColor(0x00, 0x96, 0x88);
    t.tooltipBorder = QColor(0xCF, 0xD8, 0xDC);
    // The tooltip background is the same in both variants, and so is the text colour derived from
    // it.
    t.tooltipText = contrast(t.tooltipBackground);
    t.tooltipTextSize = 12;
    t.popupMenuBackground = t.popupMenuSurfaceTint = U;

    // The list is moved from here, so anything that adds an extension has to come before this
    // line.
    t.extensions = std::move(extensions);
    return t;
}
