#include "core/flux/data_stores.h"

#include "core/flux/cards_store.h"
#include "core/flux/color_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

void DataStores::clear(bool clearCurrentUser)
{
    clearStore<ColorStore>();
    if (clearCurrentUser) {
        if (ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>())
            user->clear();
    }
    clearStore<CardsStore>();
    clearStore<FilesStore>();
    clearStore<FoldersStore>();
    clearStore<MetadataDefinitionsStore>();
    clearStore<RecordStore>();
}

void DataStores::dumpStatistics()
{
    dumpStore<RecordStore>();
    dumpStore<ColorStore>();
}
