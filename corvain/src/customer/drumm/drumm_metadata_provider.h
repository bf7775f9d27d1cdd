#pragma once

#include "core/providers/customer_rule_bases.h"

// Completes Drumm records with the definitions of their root folder: under "DNA" the branch-profile definitions and
// the file group "dna", under "Media" the print-item definitions. Files in system folders keep their list.
class DrummMetadataProvider : public MetadataProvider
{
public:
    [[nodiscard]] std::optional<DatabaseObject> appendMetadataDefinitions(
        DatabaseObject record, const QString& rootFolder) override;
};
