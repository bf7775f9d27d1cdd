/*
 * Offers a list of view types in an icon dropdown and passes the chosen one to the owner's
 * callback. The dropdown is never updated in place: a new current type or a change of locale makes
 * rebuild() replace it. A choice does not change m_viewType here; the owner answers it by calling
 * setViewType().
 */
#include "widgets/zv_view_type_selector.h"

#include "core/util/view_type_extension.h"
#include "l10n/melvane_text.h"

#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QEvent>
#include <QHBoxLayout>

ZVViewTypeSelector::ZVViewTypeSelector(ViewType viewType, QList<ViewType> viewTypes,
    std::function<void(ViewType)> onChanged, QWidget* parent, std::function<QString(ViewType)> labelOf)
    : QWidget(parent)
    , m_viewType(viewType)
    , m_viewTypes(std::move(viewTypes))
    , m_onChanged(std::move(onChanged))
    , m_labelOf(std::move(labelOf))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

ZVIcons ZVViewTypeSelector::iconOf(ViewType viewType)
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
    // The grid is a view the lists offer, not an unknown one.
    case ViewType::grid:
        return ZVIcons::shapeGrid;
    default:
        return ZVIcons::viewUnhandled;
    }
}

void ZVViewTypeSelector::setViewType(ViewType viewType)
{
    // The same type again keeps the existing dropdown. The callback is not called from here, so an
    // owner that sets the type gets no echo.
    if (viewType == m_viewType)
        return;
    m_viewType = viewType;
    rebuild();
}

void ZVViewTypeSelector::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LocaleChange)
        rebuild();
}

void ZVViewTypeSelector::rebuild()
{
    // Null on the first call, which delete allows. Deleting the widget also takes it out of the
    // layout, so the new one is the only item.
    delete m_dropdown;
    QList<ZVDropdownOption<ViewType>> options;
    for (ViewType type : std::as_const(m_viewTypes)) {
        // Captures the type by value, because the label is asked for after the loop variable is
        // gone.
        const auto label = [this, type] {
            return m_labelOf ? m_labelOf(type) : ViewTypeExtension::label(type, MelvaneText::of(this));
        };
        options.append({ .label = label,
            .value = type,
            .onSelected =
                [this](const ViewType& chosen) {
                    if (m_onChanged)
                        m_onChanged(chosen);
                },
            .icon = iconOf(type),
            .selected = type == m_viewType });
    }
    m_dropdown = new ZVDropdown<ViewType>(options, iconOf(m_viewType), ZVDropdownMode::icon,
        { .tooltip = [this] {
            return MelvaneText::of(this).isDutch() ? QStringLiteral("Weergave") : QStringLiteral("View mode");
        } });
    m_dropdown->setObjectName(QStringLiteral("viewTypes"));
    layout()->addWidget(m_dropdown);
}
