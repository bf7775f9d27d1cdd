/*
 * Adds the DNA definitions that match the record's region to the ones it has and sets its file
 * group; outside the DNA root folder it returns nothing.
 */
#include "customer/torvin/torvin_metadata_provider.h"

#include "customer/customer_rules.h"

using namespace CustomerRules;

std::optional<DatabaseObject> TorvinMetadataProvider::appendMetadataDefinitions(
    DatabaseObject record, const QString& rootFolder)
{
    if (!isValidForRootFolder(rootFolder) || rootFolder.toLower() != QLatin1String("dna"))
        return std::nullopt;
    const QString region = getString(record, QStringLiteral("regio"));
    const QStringList ids
        = withDefinitions(definitionIds(record), [region](const QString& name) { return isDnaField(name, region); });
    bool fileGroupChanged = false;
    // Passed to completed beside the ids, since a new file group is a change that the ids do not
    // show.
    if (getString(record, QStringLiteral("fileGroup")) != QLatin1String("dna")) {
        record.put(QStringLiteral("fileGroup"), QStringLiteral("dna"));
        fileGroupChanged = true;
    }
    return completed(record, ids, fileGroupChanged);
}
