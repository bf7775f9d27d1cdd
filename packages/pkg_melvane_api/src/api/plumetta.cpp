/*
 * Ties the conversion to PDF to its address under zv.plumetta.
 */
#include "pkg_melvane_api/api/plumetta.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_Plumetta)

MELVANE_CALL_AT(_Plumetta, Plumetta, ToPdf, "zv.plumetta.to.pdf")
