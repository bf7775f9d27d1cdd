/*
 * Ties creating, saving, renaming, validating and looking up metadata definitions to addresses
 * under zv.metadata.definition.persister. The prefix has metadata and definition as two words,
 * while the lookups write metadatadefinition as one: GetMetadataDefinitionIds goes to
 * get.metadatadefinition.ids. The plural GetMetadataDefinitions is a request of its own, and
 * renaming has an address apart from saving.
 */
#include "pkg_melvane_api/api/metadata_definition_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_MetadataDefinitionPersister)

MELVANE_CALL_AT(
    _MetadataDefinitionPersister, MetadataDefinitionPersister, Create, "zv.metadata.definition.persister.create")
MELVANE_CALL_AT(_MetadataDefinitionPersister, MetadataDefinitionPersister, GetMetadataDefinitionByName,
    "zv.metadata.definition.persister.get.metadatadefinition.by.name")
MELVANE_CALL_AT(_MetadataDefinitionPersister, MetadataDefinitionPersister, GetMetadataDefinitionIds,
    "zv.metadata.definition.persister.get.metadatadefinition.ids")
MELVANE_CALL_AT(_MetadataDefinitionPersister, MetadataDefinitionPersister, GetMetadataDefinitions,
    "zv.metadata.definition.persister.get.metadatadefinitions")
MELVANE_CALL_AT(
    _MetadataDefinitionPersister, MetadataDefinitionPersister, Rename, "zv.metadata.definition.persister.rename")
MELVANE_CALL_AT(
    _MetadataDefinitionPersister, MetadataDefinitionPersister, Save, "zv.metadata.definition.persister.save")
MELVANE_CALL_AT(
    _MetadataDefinitionPersister, MetadataDefinitionPersister, Validate, "zv.metadata.definition.persister.validate")
