#pragma once

#include "base/dialogs/zv_picklist_dialog.h"
#include "widgets/filters/zv_list_filter_simple.h"

#include <functional>

// Chooses the metadata definitions a record lists: the cached active definitions it lacks on the left, every
// cached one it lists on the right. Each add or remove writes the chosen ids, once each, into the record's
// "metadataDefinitions"; ids that name no cached definition stay after them. The header's search narrows both
// lists without changing the choice.
class ZVMetadataDefinitionsPickerDialog : public ZVPicklistDialog
{
    Q_OBJECT

public:
    using LabelProvider = std::function<QString(const DatabaseObject&)>;

    // The record is shared with the caller and changed in place.
    ZVMetadataDefinitionsPickerDialog(DatabaseObject record, LabelProvider labelProvider, QWidget* parent = nullptr);

    // A definition's "name", "--" without one.
    static QString _labelProvider(const DatabaseObject& record);
    void _ON_ListFilterSimple(const ZVListFilterSimple::RecordFilter& filter);
    [[nodiscard]] ZVListFilterSimple* listFilter() const { return m_filter; }

protected:
    void applyChoice(const QList<DatabaseObject>& chosen) override;

private:
    DatabaseObject m_record;
    LabelProvider m_labelProvider;
    QStringList m_unknown;
    ZVListFilterSimple* m_filter = nullptr;
};
