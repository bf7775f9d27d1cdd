/*
 * Pairs a parameters class that declares no fields with a result that reads one text, and ties
 * both to a single call.
 */
#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class ApplicationInformationGetTitleParameters : public Parameters
{
    MELVANE_PARAMETERS(ApplicationInformationGetTitleParameters)
};

class ApplicationInformationGetTitleResult : public Result
{
    MELVANE_RESULT(ApplicationInformationGetTitleResult)
    MELVANE_RESULT_TEXT(title)
};

// The server's application title.
class _ApplicationInformation
{
    MELVANE_SUB_API(_ApplicationInformation)
    MELVANE_CALL(ApplicationInformation, GetTitle)
};
