#pragma once

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_icons/enums/zv_icons.h>

#include <QWidget>

#include <functional>

class ZVAnimationWrapper;
class ZVLabel;

// What a record list without records shows: the view type's icon and a line of text inside two turning rings.
class ZVEmptyListAnimation : public QWidget
{
    Q_OBJECT

public:
    // Gives the line under the icon; always called with the count 0.
    using TextFn = std::function<QString(QWidget* context, int count)>;

    ZVEmptyListAnimation(ViewType viewType, TextFn text, QWidget* parent = nullptr);

    [[nodiscard]] static ZVIcons iconFor(ViewType viewType);
    [[nodiscard]] ZVAnimationWrapper* wrapper() const { return m_wrapper; }
    [[nodiscard]] ZVLabel* label() const { return m_label; }
    [[nodiscard]] QWidget* searchMark() const { return m_searchMark; }

protected:
    // With searchMark a red search icon overhangs the view icon's bottom-right corner.
    ZVEmptyListAnimation(ViewType viewType, TextFn text, bool searchMark, QWidget* parent);

private:
    ZVAnimationWrapper* m_wrapper = nullptr;
    ZVLabel* m_label = nullptr;
    QWidget* m_searchMark = nullptr;
};

// The same for a record list whose filter found nothing, with a red search mark over the view icon.
class ZVEmptySearchResultAnimation : public ZVEmptyListAnimation
{
    Q_OBJECT

public:
    ZVEmptySearchResultAnimation(ViewType viewType, TextFn text, QWidget* parent = nullptr);
};
