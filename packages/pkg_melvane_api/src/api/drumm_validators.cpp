/*
 * Ties the validation of bean rules to its address under zv.drumm.validators.
 */
#include "pkg_melvane_api/api/drumm_validators.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_DrummValidators)

MELVANE_CALL_AT(_DrummValidators, DrummValidators, ValidateBeanRules, "zv.drumm.validators.validate.bean.rules")
