#include "pkg_melvane_api/api/batch_info.h"
#include "pkg_melvane_api/api/batch_processor.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/drumm_finders.h"
#include "pkg_melvane_api/api/drumm_validators.h"
#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/logging_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/api/stock_item_viewer_data_fetcher.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/api/user_setting_persister.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/api/workflow_job_persister.h"

// The facade's getters of the sub-APIs declared in their own headers.
#define MELVANE_GETTER(Name)                                                                                           \
    _##Name& Melvane::Name()                                                                                           \
    {                                                                                                                  \
        return _##Name::_singleton();                                                                                  \
    }

MELVANE_GETTER(BatchInfo)
MELVANE_GETTER(BatchProcessor)
MELVANE_GETTER(ChatRoom)
MELVANE_GETTER(CustomerPersister)
MELVANE_GETTER(DrummFinders)
MELVANE_GETTER(DrummValidators)
MELVANE_GETTER(ImportDefinitionPersister)
MELVANE_GETTER(LoggingPersister)
MELVANE_GETTER(MetadataDefinitionPersister)
MELVANE_GETTER(ShopCartItemPersister)
MELVANE_GETTER(ShopCartPersister)
MELVANE_GETTER(StockItemViewerDataFetcher)
MELVANE_GETTER(UserGroupPersister)
MELVANE_GETTER(UserPersister)
MELVANE_GETTER(UserSettingPersister)
MELVANE_GETTER(Vissel)
MELVANE_GETTER(WorkflowJobPersister)
