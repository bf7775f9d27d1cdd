#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class PlumettaToPdfParameters : public Parameters
{
    MELVANE_PARAMETERS(PlumettaToPdfParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(payload)
};

class PlumettaToPdfResult : public Result
{
    MELVANE_RESULT(PlumettaToPdfResult)
};

// A PDF job handed to the server for a template file.
class _Plumetta
{
    MELVANE_SUB_API(_Plumetta)
    MELVANE_CALL(Plumetta, ToPdf)
};
