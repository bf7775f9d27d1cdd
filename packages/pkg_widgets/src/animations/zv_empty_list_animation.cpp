/*
 * Builds the placeholder for an empty list: a pale icon picked by view type, optionally with a
 * search mark over its corner, and a line of text beneath. This column sits in the middle of the
 * turning dotted rings, and the rings go into a wrapper that plays their entry. The second class
 * is the same build with the search mark turned on.
 */
#include "pkg_widgets/animations/zv_empty_list_animation.h"

#include "pkg_widgets/animations/zv_animation_wrapper.h"
#include "pkg_widgets/animations/zv_circular_animator.h"
#include "pkg_widgets/display/zv_label.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QVBoxLayout>

namespace {

constexpr double kViewIconSize = 96;
constexpr double kSearchIconSize = 72;
// How far the search mark reaches past the view icon, to the right and below.
constexpr int kOverhang = 10;

} // namespace

ZVIcons ZVEmptyListAnimation::iconFor(ViewType viewType)
{
    switch (viewType) {
    case ViewType::list:
        return ZVIcons::viewList;
    case ViewType::orderLine:
        return ZVIcons::shoppingCart;
    case ViewType::table:
        return ZVIcons::viewTable;
    case ViewType::tile:
        return ZVIcons::viewTile;
    // Named instead of left to a default, so that a compiler that checks switches can point out a
    // view type added later.
    case ViewType::form:
    case ViewType::shop:
    case ViewType::grid:
        break;
    }
    return ZVIcons::viewUnhandled;
}

ZVEmptyListAnimation::ZVEmptyListAnimation(ViewType viewType, TextFn text, QWidget* parent)
    : ZVEmptyListAnimation(viewType, std::move(text), false, parent)
{ }

ZVEmptyListAnimation::ZVEmptyListAnimation(ViewType viewType, TextFn text, bool searchMark, QWidget* parent)
    : QWidget(parent)
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(10);

    auto* iconArea = new QWidget;
    const int side = int(kViewIconSize) + (searchMark ? kOverhang : 0);
    iconArea->setFixedSize(side, side);
    auto* viewIcon = new ZVIcon(iconFor(viewType), QColor(0xFFCFD8DC), kViewIconSize, iconArea);
    viewIcon->setGeometry(0, 0, int(kViewIconSize), int(kViewIconSize));
    if (searchMark) {
        m_searchMark = new ZVIcon(ZVIcons::search, QColor::fromRgba(0x55DC3545), kSearchIconSize, iconArea);
        // 96 + 10 - 72 puts the mark at 34, so it ends at 106, the far edge of the enlarged area.
        // Created after the view icon, it is stacked above it.
        const int at = int(kViewIconSize + kOverhang - kSearchIconSize);
        m_searchMark->setGeometry(at, at, int(kSearchIconSize), int(kSearchIconSize));
    }
    column->addWidget(iconArea, 0, Qt::AlignHCenter);

    // The text is read once, here, and the label keeps returning this copy; without a text
    // function the line is empty.
    const QString line = text ? text(this, 0) : QString();
    m_label = new ZVLabel([line] { return line; }, ViewType::form,
        { .style = { .fontSize = 10, .color = QColor(0xFF7F7F7F) }, .textAlign = Qt::AlignHCenter });
    column->addWidget(m_label, 0, Qt::AlignHCenter);

    // The wrapper picks its entry by the type of its direct child, so the rings must be passed to
    // it themselves: they grow from scale 0 at full opacity.
    m_wrapper = new ZVAnimationWrapper(new ZVCircularAnimator(content), true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_wrapper, 0, Qt::AlignCenter);
}

ZVEmptySearchResultAnimation::ZVEmptySearchResultAnimation(ViewType viewType, TextFn text, QWidget* parent)
    : ZVEmptyListAnimation(viewType, std::move(text), true, parent)
{ }
