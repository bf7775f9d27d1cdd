#pragma once

#include "core/providers/customer_rule_bases.h"

// Completes Torvin records under "DNA" with the branch-profile definitions and the file group "dna"; records under
// "Media" get nothing.
class TorvinMetadataProvider : public MetadataProvider
{
public:
    [[nodiscard]] std::optional<DatabaseObject> appendMetadataDefinitions(
        DatabaseObject record, const QString& rootFolder) override;
};
