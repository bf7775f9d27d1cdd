/*
 * Gives an icon button the metadata icon, a Dutch or English tooltip, and a colour read from the
 * record once, at construction.
 */
#include "widgets/buttons/zv_item_info_icon.h"

#include "l10n/melvane_text.h"

const QColor ZVItemInfoIcon::inactiveColor = QColor::fromRgba(0xFFDCDCDC);

ZVItemInfoIcon::ZVItemInfoIcon(const DatabaseObject& record, std::function<void()> onPressed, QWidget* parent)
    : ZVIconButton(ZVIcons::metadata, std::move(onPressed),
        { .tooltip =
                [this] {
                    // Runs when the tooltip is asked for, not while the base is still being built.
                    return MelvaneText::of(this).isDutch() ? QStringLiteral("Informatie")
                                                           : QStringLiteral("Information");
                },
            .color = record.isActive() ? std::nullopt : std::optional<QColor>(inactiveColor),
            .width = 24 },
        parent)
{
    setObjectName(QStringLiteral("itemInfoIcon"));
}
