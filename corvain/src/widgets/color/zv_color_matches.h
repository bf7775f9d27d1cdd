#pragma once

#include <pkg_colors/enums/colorspace.h>

#include <QWidget>

#include <functional>

class ZVColorSwatches;

// The unframed swatches of the table colours nearest to a colour: count of them around the nearest one, in table
// order; the single colour "000000" when the colour space has no table.
class ZVColorMatches : public QWidget
{
    Q_OBJECT

public:
    ZVColorMatches(const QString& hex, Colorspace colorspace, int count, double width,
        std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    [[nodiscard]] static QStringList matches(const QString& hex, Colorspace colorspace, int count);
    [[nodiscard]] ZVColorSwatches* swatches() const { return m_swatches; }

private:
    ZVColorSwatches* m_swatches;
};
