#pragma once

#include <QColor>
#include <QTest>

#include <algorithm>
#include <cmath>

// The contrast ratio of two opaque colours as WCAG 2 defines it; body text needs 4.5 at least.
inline double contrastRatio(const QColor& a, const QColor& b)
{
    const auto luminance = [](const QColor& color) {
        const auto channel = [](double value) {
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) + 0.0722 * channel(color.blueF());
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Test rows for every customer edition's theme, light and dark: the columns "customer" (QString) and "dark" (bool).
inline void addEditionThemeRows()
{
    QTest::addColumn<QString>("customer");
    QTest::addColumn<bool>("dark");
    for (const char* customer : { "Default", "Morvelt", "Torvin", "Vissel", "Drumm", "Pellmark" }) {
        QTest::addRow("%s light", customer) << QString::fromLatin1(customer) << false;
        QTest::addRow("%s dark", customer) << QString::fromLatin1(customer) << true;
    }
}
