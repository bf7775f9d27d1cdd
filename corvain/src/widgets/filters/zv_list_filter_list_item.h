#pragma once

#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/list_filter_object.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QComboBox;
class QHBoxLayout;
class ZVIconButton;
class ZVListFilterSimple;
#include "widgets/metadata/zv_metadata_container.h"

// The editor of one condition row: the field (a menu of the metadata definitions, narrowed by a search box), the
// condition and the value (the field's own editor in a metadata container), and a button that removes the row.
// It keeps editing its own copy of the row and reports it 750 ms after the last change, under a key of its own row.
class ZVListFilterListItem : public QWidget
{
    Q_OBJECT

public:
    struct Parameters
    {
        ListFilterObject filter;
        std::function<void(const ListFilterObject&)> onChanged {};
        std::function<void(const ListFilterObject&)> onRemove {};
        // The list's key; the row's id is added to it.
        QString debounceKey {};
        // The pending report goes with this object.
        const QObject* guard = nullptr;
    };

    static constexpr int reportDelayMs = 750;

    explicit ZVListFilterListItem(Parameters parameters, QWidget* parent = nullptr);

    [[nodiscard]] const ListFilterObject& filter() const { return m_filter; }
    // The menu's entries: the placeholder "--" and the active definitions that pass the search box.
    [[nodiscard]] QList<DatabaseObject> fieldEntries() const;

    void _ON_FieldSelectionChanged(const QString& name);
    void _ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter);
    void _ON_ConditionSelectionChanged(const QString& condition);
    void _ON_FieldValueChanged(const JsonValue& value);
    void _ON_Remove();
    // Drops the report still on its way; the row itself keeps the edit.
    void cancelReport();

    [[nodiscard]] ZVListFilterSimple* fieldSearch() const { return m_search; }
    [[nodiscard]] QComboBox* fieldMenu() const { return m_fieldMenu; }
    [[nodiscard]] QComboBox* conditionMenu() const { return m_conditionMenu; }
    // Null when the row's field names no known definition.
    [[nodiscard]] ZVMetadataContainer* valueContainer() const { return m_value; }
    [[nodiscard]] ZVIconButton* removeButton() const { return m_remove; }

private:
    void _updateFilter();
    [[nodiscard]] QString reportKey() const;
    void redraw();
    void rebuildFieldMenu();
    void rebuildValue();

    Parameters m_parameters;
    ListFilterObject m_filter;
    ZVListFilteringMixin m_fieldFilter;
    ZVListFilterSimple* m_search = nullptr;
    QComboBox* m_fieldMenu = nullptr;
    QComboBox* m_conditionMenu = nullptr;
    QHBoxLayout* m_valueColumn = nullptr;
    QPointer<ZVMetadataContainer> m_value;
    QString m_valueField;
    ZVIconButton* m_remove = nullptr;
};
