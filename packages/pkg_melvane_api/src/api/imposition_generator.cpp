/*
 * Ties creating an imposition as SVG and as PDF to separate addresses under
 * zv.imposition.generator.
 */
#include "pkg_melvane_api/api/imposition_generator.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ImpositionGenerator)

MELVANE_CALL_AT(_ImpositionGenerator, ImpositionGenerator, CreateSvg, "zv.imposition.generator.create.svg")
MELVANE_CALL_AT(_ImpositionGenerator, ImpositionGenerator, CreatePdf, "zv.imposition.generator.create.pdf")
