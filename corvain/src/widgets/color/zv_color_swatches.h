#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ZVColor;

// Swatches of 42 x 31.5 for a list of colours, in list order, wrapped into lines of the given width (10 apart when
// framed, touching otherwise). A swatch is selected when its normalised hex equals the selected hex; a tap reports
// the swatch's hex as the list has it.
class ZVColorSwatches : public QWidget
{
    Q_OBJECT

public:
    ZVColorSwatches(const QStringList& colors, double width, std::optional<QString> selected, bool framed,
        std::function<void(const QString&)> onChanged, QWidget* parent = nullptr);

    static constexpr double swatchWidth = 42;
    static constexpr double swatchHeight = 31.5;

    [[nodiscard]] QList<ZVColor*> swatches() const;
};
