#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class DrummValidatorsValidateBeanRulesParameters : public Parameters
{
    MELVANE_PARAMETERS(DrummValidatorsValidateBeanRulesParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(locale)
    MELVANE_PARAMETER_CONSTANT(verbose, "_verbose", false)
    MELVANE_PARAMETER(object)
};

// The validated record: "validationReport", "fileMatched", "fileValidated", "validated".
class DrummValidatorsValidateBeanRulesResult : public Result
{
    MELVANE_RESULT(DrummValidatorsValidateBeanRulesResult)
    MELVANE_RESULT_OBJECT(object)
};

// Checks a record against the server's rules for one customer edition.
class _DrummValidators
{
    MELVANE_SUB_API(_DrummValidators)
    MELVANE_CALL(DrummValidators, ValidateBeanRules)
};
