/*
 * Turns the model's current theme into a widget palette and an application style sheet, and hands
 * the same theme to ZVActiveTheme. A change of the model or of the system's dark setting leads to
 * apply(), which picks the light or dark variant and sets everything anew. The palette and sheet
 * builders depend on nothing but the theme they are given. Button rules share one generator, which
 * flattens the hover and pressed overlays into plain background colours.
 */
#include "pkg_themes/qt/zv_theme_applier.h"

#include "pkg_themes/model/zv_theme_model.h"
#include "pkg_themes/qt/zv_active_theme.h"
#include "pkg_themes/theme/zv_toolkit_theme.h"

#include <QApplication>
#include <QStyleFactory>

namespace {

QString css(const QColor& color)
{
    return ZVThemeApplier::css(color);
}

// The overlay drawn over the background, as one opaque colour.
QColor over(const QColor& background, const QColor& overlay, int alpha)
{
    // A fully transparent background has no colour to blend with, and the blend below would keep
    // its alpha of 0 and hide the effect. The overlay itself is returned at the given strength
    // instead.
    if (background.alpha() == 0) {
        QColor result = overlay;
        result.setAlpha(alpha);
        return result;
    }
    // An alpha of 25 is about 0.098, so a red of 200 under a black overlay becomes 180. The
    // conversion to int drops the fraction.
    const double a = alpha / 255.0;
    return QColor(int(background.red() * (1 - a) + overlay.red() * a),
        int(background.green() * (1 - a) + overlay.green() * a), int(background.blue() * (1 - a) + overlay.blue() * a),
        background.alpha());
}

QString buttonRules(const QString& selector, const ZVButtonStyle& b)
{
    const double radius = b.defaultShape ? 20 : b.cornerRadius;
    const double border = b.borderWidth;
    QString rules;
    // Each arg call fills the lowest-numbered markers still left, so the calls must stay in marker
    // order.
    rules += selector
        + QStringLiteral(" { background-color: %1; color: %2; border: %3px solid %4; border-radius: %5px;")
              .arg(css(b.background), css(b.foreground))
              .arg(border)
              .arg(css(b.borderColor))
              .arg(radius);
    rules += b.noPadding ? QStringLiteral(" padding: 0px; min-height: 36px; min-width: 64px; }\n")
                         : QStringLiteral(" padding: 6px 16px; }\n");
    rules += selector
        + QStringLiteral(":hover { background-color: %1; }\n")
              .arg(css(over(b.background, b.overlay, b.overlayAlphaOther)));
    // A pressed button is normally hovered too. Both rules are equally specific, so the later one
    // wins, and this one has to follow the hover rule.
    rules += selector
        + QStringLiteral(":pressed { background-color: %1; }\n")
              .arg(css(over(b.background, b.overlay, b.overlayAlphaPressed)));
    rules += selector + QStringLiteral(":disabled { color: %1; }\n").arg(css(b.disabledForeground));
    return rules;
}

} // namespace

ZVThemeApplier::ZVThemeApplier(ZVThemeModel* model, QObject* parent)
    : QObject(parent)
    , m_model(model)
{
    // This must be read before apply() installs the theme's own palette, or it would report the
    // theme instead of the system. Lightness runs from 0 to 255, so 128 is the middle.
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    m_systemDark = window.lightness() < 128;
    // Styles need a QApplication; with a plain QGuiApplication or QCoreApplication this step is
    // skipped, as is the widget part of apply().
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Under the application's style sheet Qt stops handing a parent's palette and font to its children; the
    // components colour their subtrees through the palette (app bars, dialog headers), so keep it handed down.
    QCoreApplication::setAttribute(Qt::AA_UseStyleSheetPropagationInWidgetStyles, true);
    connect(model, &ZVThemeModel::changed, this, &ZVThemeApplier::apply);
    // The connection covers later changes, so the theme already selected is applied by hand.
    apply();
}

QString ZVThemeApplier::css(const QColor& color)
{
    // Alpha is written as 0 to 255, which Qt style sheets accept, not as the 0 to 1 fraction of
    // web CSS. Opaque teal gives "rgba(0, 150, 136, 255)".
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(color.alpha());
}

void ZVThemeApplier::setSystemDark(bool dark)
{
    // Setting a style sheet restyles every widget, so an unchanged value stops here.
    if (dark == m_systemDark)
        return;
    m_systemDark = dark;
    apply();
}

void ZVThemeApplier::apply()
{
    if (!m_model)
        return;
    const ZVToolkitTheme& theme = m_systemDark ? m_model->dark() : m_model->light();
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) {
        QApplication::setPalette(palette(theme));
        app->setStyleSheet(styleSheet(theme));
    }
    // Comes last, so whoever reacts to the changed signal finds the palette and sheet already in
    // place. It also runs when there are no widgets.
    ZVActiveTheme::instance().setTheme(theme);
}

QPalette ZVThemeApplier::palette(const ZVToolkitTheme& theme)
{
    const ZVColorScheme& s = theme.colorScheme;
    const QColor text = s.onSurface.isValid() ? s.onSurface : QColor(Qt::black);
    QPalette p;
    p.setColor(QPalette::Window, theme.scaffoldBackground);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Base, theme.canvasColor);
    p.setColor(QPalette::AlternateBase, theme.highlightColor);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::Button, theme.cardColor);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::BrightText, s.error);
    p.setColor(QPalette::Highlight, s.primary);
    p.setColor(QPalette::HighlightedText, s.onPrimary);
    p.setColor(QPalette::Link, s.primary);
    p.setColor(QPalette::ToolTipBase, theme.tooltipBackground);
    p.setColor(QPalette::ToolTipText, theme.tooltipText);
    p.setColor(QPalette::PlaceholderText, s.outline);
    p.setColor(QPalette::Light, theme.primaryColorLight);
    p.setColor(QPalette::Dark, theme.primaryColorDark);
    p.setColor(QPalette::Mid, theme.dividerColor);
    // setColor without a group writes all groups, so the disabled colours have to be set after the
    // general ones.
    for (const auto role : { QPalette::WindowText, QPalette::Text, QPalette::ButtonText })
        p.setColor(QPalette::Disabled, role, theme.disabledColor);
    return p;
}

QString ZVThemeApplier::styleSheet(const ZVToolkitTheme& theme)
{
    const ZVColorScheme& s = theme.colorScheme;
    QString sheet;
    // The attribute selectors below are more specific than this plain rule and override it for the
    // buttons they match.
    sheet += buttonRules(QStringLiteral("QPushButton"), theme.elevatedButton);
    sheet += buttonRules(QStringLiteral("QPushButton[zvRole=\"filled\"]"), theme.filledButton);
    sheet += buttonRules(QStringLiteral("QPushButton[flat=\"true\"]"), theme.textButton);
    // Works on a copy because the theme is const. The transparent background sends the hover and
    // pressed colours through the first branch of over().
    ZVButtonStyle outlined = theme.outlinedButton;
    outlined.background = Qt::transparent;
    sheet += buttonRules(QStringLiteral("QPushButton[zvRole=\"outlined\"]"), outlined);
    const QColor appBarBackground = theme.appBar.background.value_or(s.surface);
    const QColor appBarForeground = theme.appBar.foreground.value_or(s.onSurface);
    sheet += QStringLiteral("[zvRole=\"appBar\"] { background-color: %1; color: %2; min-height: %3px; }\n")
                 .arg(css(appBarBackground), css(appBarForeground))
                 .arg(theme.appBar.toolbarHeight);
    sheet += QStringLiteral("[zvRole=\"appBar\"] QLabel { color: %1; font-size: %2px; }\n")
                 .arg(css(appBarForeground))
                 .arg(theme.textTheme.titleLarge.size);
    sheet += QStringLiteral("[zvRole=\"drawer\"] { background-color: %1; }\n").arg(css(theme.drawerBackground));
    // 4 and 5 are QFrame::HLine and QFrame::VLine, so divider lines get the colour and other frame
    // shapes do not.
    sheet += QStringLiteral("QFrame[frameShape=\"4\"], QFrame[frameShape=\"5\"] { color: %1; }\n")
                 .arg(css(theme.dividerColor));
    sheet += QStringLiteral("QDialog { background-color: %1; }\n").arg(css(theme.dialogBackground));
    sheet += QStringLiteral("[zvRole=\"snackBar\"] { background-color: %1; color: %2; font-size: %3px; }\n")
                 .arg(css(theme.snackBarBackground), css(theme.snackBarText))
                 .arg(theme.snackBarTextSize);
    // The radius is half the minimum size of 56, which makes the button a circle at that size.
    sheet += QStringLiteral("[zvRole=\"floatingButton\"] { background-color: %1; color: %2; border: none; "
                            "border-radius: 28px; min-width: 56px; min-height: 56px; }\n")
                 .arg(css(theme.floatingButtonBackground), css(theme.floatingButtonForeground));
    // The transparent bottom border reserves the 2 pixels that the selected tab colours, so the
    // label does not move on selection.
    sheet += QStringLiteral("QTabBar::tab { color: %1; padding: 8px 16px; background: transparent; "
                            "border: none; border-bottom: 2px solid transparent; }\n")
                 .arg(css(theme.tabLabel));
    sheet += QStringLiteral("QTabBar::tab:selected { border-bottom: 2px solid %1; }\n").arg(css(theme.tabIndicator));
    sheet += tooltipRule(tooltipLook(theme));
    sheet += QStringLiteral("QMenu { background-color: %1; }\n").arg(css(theme.popupMenuBackground));
    sheet += QStringLiteral("QCalendarWidget QWidget { background-color: %1; }\n").arg(css(theme.datePickerBackground));
    return sheet;
}

ZVTooltipLook ZVThemeApplier::tooltipLook(const ZVToolkitTheme& theme)
{
    // Fields not named here, such as the corner radius and paddings that tooltipRule reads, take
    // the struct's defaults.
    return { .background = theme.tooltipBackground,
        .text = theme.tooltipText,
        .border = theme.tooltipBorder,
        .borderWidth = 1,
        .textSize = theme.tooltipTextSize };
}

QString ZVThemeApplier::tooltipRule(const ZVTooltipLook& look)
{
    return QStringLiteral("QToolTip { background-color: %1; color: %2; border: %3px solid %4; border-radius: %5px; "
                          "padding: %6px %7px; font-size: %8px; }\n")
        .arg(css(look.background), css(look.text))
        .arg(look.borderWidth)
        .arg(css(look.border))
        .arg(look.cornerRadius)
        .arg(look.paddingVertical)
        .arg(look.paddingHorizontal)
        .arg(look.textSize);
}
