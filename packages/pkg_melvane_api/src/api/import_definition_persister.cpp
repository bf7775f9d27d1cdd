/*
 * Ties creating, saving, validating and looking up import definitions to addresses under
 * zv.import.definition.persister. The prefix has import and definition as two words, while the
 * lookups write importdefinition as one: GetImportDefinitionIds goes to get.importdefinition.ids.
 * Both spellings belong to the wire names.
 */
#include "pkg_melvane_api/api/import_definition_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ImportDefinitionPersister)

MELVANE_CALL_AT(_ImportDefinitionPersister, ImportDefinitionPersister, Create, "zv.import.definition.persister.create")
MELVANE_CALL_AT(_ImportDefinitionPersister, ImportDefinitionPersister, GetImportDefinitionById,
    "zv.import.definition.persister.get.importdefinition.by.id")
MELVANE_CALL_AT(_ImportDefinitionPersister, ImportDefinitionPersister, GetImportDefinitionByName,
    "zv.import.definition.persister.get.importdefinition.by.name")
MELVANE_CALL_AT(_ImportDefinitionPersister, ImportDefinitionPersister, GetImportDefinitionIds,
    "zv.import.definition.persister.get.importdefinition.ids")
MELVANE_CALL_AT(_ImportDefinitionPersister, ImportDefinitionPersister, Save, "zv.import.definition.persister.save")
MELVANE_CALL_AT(
    _ImportDefinitionPersister, ImportDefinitionPersister, Validate, "zv.import.definition.persister.validate")
