/*
 * Binds the _Vissel calls to their addresses: the briefing mapper, the simple order processor and
 * two lookups of that processor's imposition template names and slots.
 */
#include "pkg_melvane_api/api/vissel.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_Vissel)

MELVANE_CALL_AT(_Vissel, Vissel, BriefingMapper, "zv.vissel.briefing.mapper")
MELVANE_CALL_AT(_Vissel, Vissel, SimpleOrderProcessor, "zv.vissel.simple.order.processor")
MELVANE_CALL_AT(_Vissel, Vissel, GetSimpleOrderProcessorImpositionTemplateNames,
    "zv.vissel.get.simple.order.processor.imposition.template.names")
MELVANE_CALL_AT(_Vissel, Vissel, GetSimpleOrderProcessorImpositionTemplateSlots,
    "zv.vissel.get.simple.order.processor.imposition.template.slots")
