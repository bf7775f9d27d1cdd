#pragma once

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QPointer>

class ZVThemeModel;
struct ZVToolkitTheme;

// How a shown tooltip looks: the theme's own look, or a variation of it for a particular tooltip.
struct ZVTooltipLook
{
    QColor background, text, border;
    double borderWidth = 0;
    double cornerRadius = 0;
    double textSize = 14;
    int paddingVertical = 0;
    int paddingHorizontal = 0;
};

// Gives the application the palette and style sheet of the theme model's current theme, and again whenever the
// model changes. The light or dark variant follows the system's appearance, read from the window colour of the
// palette the application had before the first theme was applied.
class ZVThemeApplier : public QObject
{
    Q_OBJECT

public:
    explicit ZVThemeApplier(ZVThemeModel* model, QObject* parent = nullptr);

    [[nodiscard]] bool systemIsDark() const { return m_systemDark; }
    // For tests and the gallery: pretend the system's appearance.
    void setSystemDark(bool dark);

    // The style-sheet form of a colour, alpha included.
    [[nodiscard]] static QString css(const QColor& color);
    [[nodiscard]] static QPalette palette(const ZVToolkitTheme& theme);
    [[nodiscard]] static QString styleSheet(const ZVToolkitTheme& theme);
    [[nodiscard]] static ZVTooltipLook tooltipLook(const ZVToolkitTheme& theme);
    // The QToolTip rule that draws look.
    [[nodiscard]] static QString tooltipRule(const ZVTooltipLook& look);

private:
    void apply();

    QPointer<ZVThemeModel> m_model;
    bool m_systemDark = false;
};
