/*
 * Binds Fetch of the _StockItemViewerDataFetcher singleton to its server address.
 */
#include "pkg_melvane_api/api/stock_item_viewer_data_fetcher.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_StockItemViewerDataFetcher)

MELVANE_CALL_AT(
    _StockItemViewerDataFetcher, StockItemViewerDataFetcher, Fetch, "zv.stock.item.viewer.data.fetcher.fetch")
