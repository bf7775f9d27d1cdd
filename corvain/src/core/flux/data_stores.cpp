/*
 * Resets or logs the singleton stores by running through fixed lists of types, each looked up in
 * the service registry. clear() discards what the clear actions return, so a caller cannot learn
 * from it when the stores are done. A new store has to be added to these lists by hand, and in
 * clear() above RecordStore.
 */
#include "core/flux/data_stores.h"

#include "core/flux/applications_store.h"
#include "core/flux/cards_store.h"
#include "core/flux/color_store.h"
#include "core/flux/customers_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/metrics_diskspace_store.h"
#include "core/flux/metrics_machine_store.h"
#include "core/flux/metrics_vertx_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "core/flux/shop_carts_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/user_settings_store.h"
#include "core/flux/users_store.h"
#include "core/fonts/zv_font_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

void DataStores::clear(bool clearCurrentUser)
{
    clearStore<ApplicationsStore>();
    clearStore<ColorStore>();
    if (clearCurrentUser) {
        // Cleared directly, as the model is no store with actions.
        // EntityStore::sessionCustomerId() reads this same model, so the handlers that run later
        // see it already cleared.
        if (ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>())
            user->clear();
    }
    clearStore<CardsStore>();
    clearStore<CustomersStore>();
    clearStore<FilesStore>();
    clearStore<FoldersStore>();
    clearStore<ImportDefinitionsStore>();
    clearStore<MetadataDefinitionsStore>();
    clearStore<MetricsMachineStore>();
    clearStore<MetricsVertxStore>();
    clearStore<MetricsDiskspaceStore>();
    clearStore<ShopCartStore>();
    clearStore<ShopCartItemsStore>();
    clearStore<ShopCartsStore>();
    clearStore<UserGroupsStore>();
    clearStore<UserSettingsStore>();
    clearStore<UsersStore>();
    // Last: the other stores' clear handlers still look their records up in it.
    clearStore<RecordStore>();
    // The fonts are the customer's: the next one's PDF jobs must not name them.
    ZVFontRegistry::forgetSession();
}

void DataStores::dumpStatistics()
{
    // Only stores with a const dumpStatistics() can be listed, because dumpStore() calls it on a
    // const pointer. Unlike in clear(), the order affects just the log.
    dumpStore<RecordStore>();
    dumpStore<ApplicationsStore>();
    dumpStore<ColorStore>();
    dumpStore<MetricsMachineStore>();
    dumpStore<MetricsVertxStore>();
    dumpStore<MetricsDiskspaceStore>();
    dumpStore<ShopCartStore>();
}
