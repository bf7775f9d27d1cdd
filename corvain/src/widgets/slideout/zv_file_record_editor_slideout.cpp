#include "widgets/slideout/zv_file_record_editor_slideout.h"

#include "core/flux/metadata_definitions_store.h"
#include "widgets/plumetta/plumetta_json.h"

#include "pkg_core_vantle/utils/service_registry.h"

QStringList ZVFileRecordEditorSlideout::systemDefinitionIds()
{
    QStringList ids;
    const auto* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!store)
        return ids;
    for (const char* name : { "active", "name", "sortKey" }) {
        if (const auto definition = store->fetchByName(QString::fromLatin1(name)))
            ids << definition->recordId();
    }
    return ids;
}

DatabaseObject ZVFileRecordEditorSlideout::doUnTransformRecord(DatabaseObject record)
{
    DatabaseObject copy = record.clone();
    QStringList ids = copy.metadataDefinitions();
    for (const QString& id : systemDefinitionIds())
        ids.removeAll(id);
    copy.put(QStringLiteral("metadataDefinitions"), textListValue(ids));
    return copy;
}

DatabaseObject ZVFileRecordEditorSlideout::doTransformRecord(DatabaseObject record)
{
    DatabaseObject copy = record.clone();
    QStringList ids = copy.metadataDefinitions();
    for (const QString& id : systemDefinitionIds()) {
        if (!ids.contains(id))
            ids << id;
    }
    copy.put(QStringLiteral("metadataDefinitions"), textListValue(ids));
    return copy;
}
