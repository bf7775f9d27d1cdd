/*
 * Adds the definitions that a root folder calls for to a record's list of definition ids and hands
 * the result to completed. The root folder is checked first, then one of three branches applies:
 * files in system folders keep their ids, DNA records get the fields for their region, and records
 * under other accepted roots get the media fields.
 */
#include "customer/drumm/drumm_metadata_provider.h"

#include "customer/customer_rules.h"

#include "core/flux/folders_store.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <algorithm>

using namespace CustomerRules;

namespace {

// A name starting with an underscore among the parent names marks a system folder. Without a
// folder store or a parent id the answer is false, so the record is completed as an ordinary one.
bool isInSystemFolder(const DatabaseObject& record)
{
    if (!record.isKlass(QStringLiteral("File")))
        return false;
    const FoldersStore* folders = ServiceRegistry::find<FoldersStore>();
    const std::optional<QString> parent = record.parent();
    if (!folders || !parent || parent->isEmpty())
        return false;
    const QStringList names = folders->fetchParentNames(*parent);
    return std::any_of(
        names.cbegin(), names.cend(), [](const QString& name) { return name.startsWith(QLatin1Char('_')); });
}

} // namespace

std::optional<DatabaseObject> DrummMetadataProvider::appendMetadataDefinitions(
    DatabaseObject record, const QString& rootFolder)
{
    if (!isValidForRootFolder(rootFolder))
        return std::nullopt;
    QStringList ids = definitionIds(record);
    bool fileGroupChanged = false;
    // Tested before the root folder, so a system file under DNA also keeps its fileGroup.
    if (isInSystemFolder(record)) {
        // The list stays as it is.
    } else if (rootFolder.compare(QLatin1String("DNA"), Qt::CaseInsensitive) == 0) {
        const QString region = getString(record, QStringLiteral("regio"));
        ids = withDefinitions(ids, [region](const QString& name) { return isDnaField(name, region); });
        // The comparison ignores case, so "DNA" counts as already set and is neither rewritten nor
        // flagged as a change.
        if (getString(record, QStringLiteral("fileGroup")).compare(QLatin1String("dna"), Qt::CaseInsensitive) != 0) {
            record.put(QStringLiteral("fileGroup"), QStringLiteral("dna"));
            fileGroupChanged = true;
        }
    } else {
        ids = withDefinitions(ids, isMediaField);
    }
    return completed(record, ids, fileGroupChanged);
}
