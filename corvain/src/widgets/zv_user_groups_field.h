#pragma once

#include "widgets/zv_record_reference_field.h"

struct ZVUserGroupsFieldOptions
{
    bool disabled = false;
    bool editable = false;
    // Without it the field offers no picker.
    std::function<void(const DatabaseObject&)> onChanged {};
};

// The form row of the user groups a record belongs to ("userGroups"), with the user-groups picker for users who
// may change them.
class ZVUserGroupsField : public ZVRecordReferenceField
{
    Q_OBJECT

public:
    using Options = ZVUserGroupsFieldOptions;

    ZVUserGroupsField(DatabaseObject record, Options options = {}, QWidget* parent = nullptr);

    [[nodiscard]] QStringList _prettyUserGroups() const;
    void _ON_UserGroupsPickerClick() { openPicker(); }
};
