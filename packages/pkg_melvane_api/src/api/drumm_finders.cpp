/*
 * Ties the file search to its address under zv.drumm.finders.
 */
#include "pkg_melvane_api/api/drumm_finders.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_DrummFinders)

MELVANE_CALL_AT(_DrummFinders, DrummFinders, FindFile, "zv.drumm.finders.find.file")
