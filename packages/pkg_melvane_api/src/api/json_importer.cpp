/*
 * Ties the JSON import call to its address under zv.json.importer.
 */
#include "pkg_melvane_api/api/json_importer.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_JsonImporter)

MELVANE_CALL_AT(_JsonImporter, JsonImporter, Import, "zv.json.importer.import")
