#pragma once

#include "core/vo/database_object.h"

#include "pkg_state_management/zv_change_notifier.h"

// One record shared with a subtree; it holds its own copy, so later changes to the given record do not show.
class ZVDatabaseObjectModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVDatabaseObjectModel(QObject* parent = nullptr)
        : ZVChangeNotifier(parent)
    { }
    [[nodiscard]] static ZVDatabaseObjectModel* fromDatabaseObject(DatabaseObject record, QObject* parent = nullptr);

    [[nodiscard]] DatabaseObject record() const { return m_record; }
    void setRecord(DatabaseObject record);

private:
    DatabaseObject m_record;
};
