#include "pkg_melvane_api/api/stock_item_viewer_data_fetcher.h"

StockItemViewerDataFetcherFetchParameters::StockItemViewerDataFetcherFetchParameters()
{
    CallClasses::stampUser(json());
}
