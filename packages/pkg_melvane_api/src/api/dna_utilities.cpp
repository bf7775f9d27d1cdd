/*
 * Ties the query for history changes to its address under zv.dna.utilities.
 */
#include "pkg_melvane_api/api/dna_utilities.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_DnaUtilities)

MELVANE_CALL_AT(_DnaUtilities, DnaUtilities, GetHistoryChanges, "zv.dna.utilities.get.history.changes")
