/*
 * Finds the table colours near a given colour and hands them to a swatch widget, which also takes
 * the callback. The search runs in the constructor's initialiser list, so it is static and touches
 * no member.
 */
#include "widgets/color/zv_color_matches.h"

#include "widgets/color/zv_color_swatches.h"

#include <pkg_colors/color/colors.h>

#include <QVBoxLayout>

ZVColorMatches::ZVColorMatches(const QString& hex, Colorspace colorspace, int count, double width,
    std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
    , m_swatches(new ZVColorSwatches(matches(hex, colorspace, count), width, std::nullopt, false, std::move(onChanged)))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_swatches);
}

QStringList ZVColorMatches::matches(const QString& hex, Colorspace colorspace, int count)
{
    const ColorTable* table = colorspace2table(ColorspaceHelper::name(colorspace));
    // Without a table the list still has one entry.
    if (!table)
        return { QStringLiteral("000000") };
    return findNearestV3(*table, RGB::fromString(hex), count);
}
