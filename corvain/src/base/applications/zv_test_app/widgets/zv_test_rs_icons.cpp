/*
 * Fills a page with one tile per icon of the set, wrapped by a flow layout inside a 320-wide block
 * at the top left. The constructor does all the work in a single pass, and the list it fills keeps
 * the tiles in the order of the enum values.
 */
#include "base/applications/zv_test_app/widgets/zv_test_rs_icons.h"

#include "pkg_icons/enums/zv_icons.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/third_party/simple_tags/zv_flow_layout.h"

#include <QVBoxLayout>

ZVTestRsIcons::ZVTestRsIcons(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ZVTestRsIcons"));
    setFixedWidth(600);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* block = new QWidget(this);
    block->setObjectName(QStringLiteral("iconBlock"));
    block->setFixedWidth(320);
    auto* flow = new ZVFlowLayout(5, 5, block);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const ZVIcons icon : ZVIconsHelper::values()) {
        auto* entry = new ZVIcon(icon, std::nullopt, 24.0, block);
        entry->setObjectName(ZVIconsHelper::name(icon));
        entry->setCursor(Qt::WhatsThisCursor);
        // The lambda holds the enum value itself, so the text can be made at any later time.
        ZVTooltip::install(entry, [icon] { return ZVIconsHelper::toString(icon); });
        flow->addWidget(entry);
        m_entries << entry;
    }
    column->addWidget(block, 0, Qt::AlignLeft | Qt::AlignTop);
}
