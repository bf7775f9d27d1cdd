/*
 * Builds one swatch per colour in a flow layout and passes taps on to a single callback.
 */
#include "widgets/color/zv_color_swatches.h"

#include "widgets/color/zv_color.h"

#include <pkg_colors/models/color_conversions.h>
#include <pkg_widgets/third_party/simple_tags/zv_flow_layout.h>

ZVColorSwatches::ZVColorSwatches(const QStringList& colors, double width, std::optional<QString> selected,
    bool framed, std::function<void(const QString&)> onChanged, QWidget* parent)
    : QWidget(parent)
{
    setFixedWidth(int(width));
    auto* flow = new ZVFlowLayout(0, framed ? 10 : 0, this);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const QString& hex : colors) {
        // Only the list's hex is normalised, so the selected one must already be in the form
        // shortHex returns. Without a selected hex no swatch is marked.
        const bool isSelected = selected && shortHex(hex) == *selected;
        // Hex and callback are captured by copy, since the closure outlives the constructor's
        // arguments.
        auto* swatch = new ZVColor(hex, swatchWidth, swatchHeight, framed, isSelected, [onChanged, hex] {
            if (onChanged)
                onChanged(hex);
        });
        swatch->setObjectName(hex);
        flow->addWidget(swatch);
    }
}

QList<ZVColor*> ZVColorSwatches::swatches() const
{
    return findChildren<ZVColor*>(Qt::FindDirectChildrenOnly);
}
