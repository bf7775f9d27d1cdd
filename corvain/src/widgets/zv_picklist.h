#pragma once

#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"

#include <pkg_icons/enums/zv_icons.h>

#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>

Q_DECLARE_LOGGING_CATEGORY(lcZVPicklist)

class QLabel;
class ZVIconButton;
class ZVListbox;

struct ZVPicklistOptions
{
    using Records = QList<DatabaseObject>;
    using LabelProvider = std::function<QString(const DatabaseObject&)>;

    // 0: as high as the room its layout gives it.
    double height = 300;
    bool sortable = false;
    // 0: no limit.
    int maximum = 0;
    Records availableItems {};
    Records chosenItems {};
    // Empty: ZVPicklist::defaultLabelProvider.
    LabelProvider labelProviderLeft {};
    LabelProvider labelProviderRight {};
    // The order the available list is shown in; the list's own order without one.
    std::function<Records(const Records&)> sortProviderLeft {};
    std::function<void()> onChanged {};
    std::function<void()> onOrderChanged {};
};

// The dual-list chooser: available records on the left, chosen ones on the right, buttons between them to add and
// remove and, when sortable, beside the chosen list to move them. It only rearranges its own copies of the two
// lists; the owner reads itemsRight() when told of a change.
class ZVPicklist : public QWidget, public ZVListFilteringMixin
{
    Q_OBJECT

public:
    using Options = ZVPicklistOptions;
    using Records = ZVPicklistOptions::Records;

    explicit ZVPicklist(Options options, QWidget* parent = nullptr);

    // The "name" of a record, "--" without one.
    static QString defaultLabelProvider(const DatabaseObject& record);
    static Records _sortProvider(const Records& records) { return records; }
    static const QColor overLimitColor;

    [[nodiscard]] const Records& itemsRight() const { return m_itemsRight; }
    [[nodiscard]] const Records& itemsLeft() const { return m_itemsLeft; }
    // Rebuilds the lists after the owner changed the record filter.
    void doRedraw();

    void _ON_Add();
    void _ON_AddAll();
    void _ON_Remove();
    void _ON_RemoveAll();
    void _ON_MoveToTop();
    void _ON_MoveUp();
    void _ON_MoveDown();
    void _ON_MoveToEnd();
    void _ON_ToggleSystemFields();

    [[nodiscard]] bool canAdd() const;
    [[nodiscard]] bool canAddAll() const;
    [[nodiscard]] bool canRemove() const;
    [[nodiscard]] bool canRemoveAll() const;
    [[nodiscard]] bool canMoveUp() const;
    [[nodiscard]] bool canMoveDown() const;
    [[nodiscard]] bool isLimitExceeded() const;
    [[nodiscard]] bool showsSystemFields() const { return m_systemFields; }

    [[nodiscard]] ZVListbox* leftList() const { return m_left; }
    [[nodiscard]] ZVListbox* rightList() const { return m_right; }
    // "n/maximum", or null without a limit.
    [[nodiscard]] QLabel* counter() const { return m_counter; }
    // By object name: "toggle", "add", "addAll", "remove", "removeAll", "moveToTop", "moveUp", "moveDown",
    // "moveToEnd".
    [[nodiscard]] ZVIconButton* button(const QString& name) const;

private:
    void redraw();
    void changed();
    void ordered();
    [[nodiscard]] bool hasOwnLeftLabels() const;
    [[nodiscard]] QList<qsizetype> selectedPositions() const;
    void move(const std::function<qsizetype(const Records& rest, qsizetype first, qsizetype last)>& insertAt);
    QWidget* makeButton(const QString& name, ZVIcons icon, const char* english, const char* dutch,
        void (ZVPicklist::*handler)(), double turn = 0, bool mirrored = false);

    Options m_options;
    Records m_itemsLeft;
    Records m_itemsRight;
    qsizetype m_leftSelected = 0;
    qsizetype m_rightSelected = 0;
    bool m_systemFields = false;
    ZVListbox* m_left = nullptr;
    ZVListbox* m_right = nullptr;
    QLabel* m_counter = nullptr;
    QList<ZVIconButton*> m_buttons;
};
