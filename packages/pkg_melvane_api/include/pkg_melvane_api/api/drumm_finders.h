#pragma once

#include "pkg_melvane_api/api/call_classes.h"

// `customer` is the customer of the record being computed, not the session's.
class DrummFindersFindFileParameters : public Parameters
{
    MELVANE_PARAMETERS(DrummFindersFindFileParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(year)
    MELVANE_PARAMETER(week)
};

// The record ids of the files of that name, year and week; the record itself may be among them.
class DrummFindersFindFileResult : public Result
{
    MELVANE_RESULT(DrummFindersFindFileResult)
    MELVANE_RESULT_TEXTS(ids)
};

// Finds files by name for one customer edition's formulas.
class _DrummFinders
{
    MELVANE_SUB_API(_DrummFinders)
    MELVANE_CALL(DrummFinders, FindFile)
};
