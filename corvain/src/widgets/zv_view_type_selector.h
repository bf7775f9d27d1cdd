#pragma once

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_icons/enums/zv_icons.h>

#include <QList>
#include <QWidget>

#include <functional>

template <typename T> class ZVDropdown;

// The toolbar dropdown that switches a record list between view types: its button shows the current view type's
// icon, its options the offered view types with their labels, the current one greyed. The labels are the view
// types' own unless labelOf is given; it must name every offered type.
class ZVViewTypeSelector : public QWidget
{
    Q_OBJECT

public:
    ZVViewTypeSelector(ViewType viewType, QList<ViewType> viewTypes, std::function<void(ViewType)> onChanged,
        QWidget* parent = nullptr, std::function<QString(ViewType)> labelOf = {});

    [[nodiscard]] static ZVIcons iconOf(ViewType viewType);
    [[nodiscard]] ZVDropdown<ViewType>* dropdown() const { return m_dropdown; }
    // The owner rebuilt the selector with another current view type: a new dropdown is made.
    void setViewType(ViewType viewType);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();

    ViewType m_viewType;
    QList<ViewType> m_viewTypes;
    std::function<void(ViewType)> m_onChanged;
    std::function<QString(ViewType)> m_labelOf;
    ZVDropdown<ViewType>* m_dropdown = nullptr;
};
