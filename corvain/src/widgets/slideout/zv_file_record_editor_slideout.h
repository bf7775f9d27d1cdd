#pragma once

#include "core/vo/database_object.h"

// The file record editor's record transforms: the system definitions active, name and sortKey are not listed while
// a record is edited and are listed again before it is stored.
class ZVFileRecordEditorSlideout
{
public:
    // A copy without the ids of the definitions named active, name and sortKey in its "metadataDefinitions".
    [[nodiscard]] static DatabaseObject doUnTransformRecord(DatabaseObject record);
    // A copy with those ids (the ones the definitions store knows) added to "metadataDefinitions".
    [[nodiscard]] static DatabaseObject doTransformRecord(DatabaseObject record);
    // The ids of the three system definitions the store knows, in the order active, name, sortKey.
    [[nodiscard]] static QStringList systemDefinitionIds();
};
