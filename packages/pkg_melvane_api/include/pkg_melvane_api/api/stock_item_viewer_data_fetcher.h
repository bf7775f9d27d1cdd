#pragma once

#include "pkg_melvane_api/api/call_classes.h"
#include "pkg_melvane_api/api/user_stamp.h"

// Begins with the acting user's stamp "@payload", read from the session when the object is made.
class StockItemViewerDataFetcherFetchParameters : public Parameters
{
    MELVANE_STAMPED_PARAMETERS(StockItemViewerDataFetcherFetchParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(file)
};

class StockItemViewerDataFetcherFetchResult : public Result
{
    MELVANE_RESULT(StockItemViewerDataFetcherFetchResult)
    MELVANE_RESULT_INTEGER_KEY(objectValue, "value")
    MELVANE_RESULT_TEXT(label)
};

// The label and value the stock-item viewer shows for a record.
class _StockItemViewerDataFetcher
{
    MELVANE_SUB_API(_StockItemViewerDataFetcher)
    MELVANE_CALL(StockItemViewerDataFetcher, Fetch)
};
