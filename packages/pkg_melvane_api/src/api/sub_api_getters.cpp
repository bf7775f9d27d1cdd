/*
 * Defines the getters through which callers of the Melvane facade reach the sub-APIs. A macro
 * writes one function per name, which returns by reference whatever the sub-API class's own
 * _singleton() gives, so a getter keeps no state and makes no check of its own. The class headers
 * are needed in full, because a static function is called on each class and a forward declaration
 * would not do. The functions don't depend on each other; their alphabetical order only helps in
 * finding a name.
 */
#include "pkg_melvane_api/api/application_information.h"
#include "pkg_melvane_api/api/authentication.h"
#include "pkg_melvane_api/api/batch_info.h"
#include "pkg_melvane_api/api/batch_processor.h"
#include "pkg_melvane_api/api/card_persister.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/dna_utilities.h"
#include "pkg_melvane_api/api/drumm_finders.h"
#include "pkg_melvane_api/api/drumm_validators.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/history_persister.h"
#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/imposition_generator.h"
#include "pkg_melvane_api/api/json_importer.h"
#include "pkg_melvane_api/api/logging_persister.h"
#include "pkg_melvane_api/api/machine_metrics.h"
#include "pkg_melvane_api/api/mailer.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/pdf_info.h"
#include "pkg_melvane_api/api/plumetta.h"
#include "pkg_melvane_api/api/server_diskspace.h"
#include "pkg_melvane_api/api/server_time.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/api/spread_sheet_processor.h"
#include "pkg_melvane_api/api/stock_item_viewer_data_fetcher.h"
#include "pkg_melvane_api/api/system_routines.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/api/test.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/api/user_setting_persister.h"
#include "pkg_melvane_api/api/vertx_metrics.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/api/workflow_job_persister.h"

// The facade's getters of the sub-APIs declared in their own headers.
#define MELVANE_GETTER(Name)                                                                                           \
    _##Name& Melvane::Name()                                                                                           \
    {                                                                                                                  \
        return _##Name::_singleton();                                                                                  \
    }

// MELVANE_GETTER(ServerTime) becomes _ServerTime& Melvane::ServerTime(), which returns
// _ServerTime::_singleton(). The one name serves twice, plain for the getter and with a leading
// underscore for the class, so the two must differ in nothing else. A new sub-API needs its header
// included above, its getter declared in the Melvane class and a line here. A getter that is
// declared but has no line fails only when linking, once something calls it; a name listed twice
// does not compile. The lines need no semicolon, since each expands to a whole function.
MELVANE_GETTER(ApplicationInformation)
MELVANE_GETTER(Authentication)
MELVANE_GETTER(BatchInfo)
MELVANE_GETTER(BatchProcessor)
MELVANE_GETTER(CardPersister)
MELVANE_GETTER(ChatRoom)
MELVANE_GETTER(CustomerPersister)
MELVANE_GETTER(DnaUtilities)
MELVANE_GETTER(DrummFinders)
MELVANE_GETTER(DrummValidators)
MELVANE_GETTER(Entity)
MELVANE_GETTER(EntityLocks)
MELVANE_GETTER(FilePersister)
MELVANE_GETTER(FolderPersister)
MELVANE_GETTER(GenericPersister)
MELVANE_GETTER(HistoryPersister)
MELVANE_GETTER(ImportDefinitionPersister)
MELVANE_GETTER(ImpositionGenerator)
MELVANE_GETTER(JsonImporter)
MELVANE_GETTER(LoggingPersister)
MELVANE_GETTER(MachineMetrics)
MELVANE_GETTER(Mailer)
MELVANE_GETTER(MetadataDefinitionPersister)
MELVANE_GETTER(PdfInfo)
MELVANE_GETTER(Plumetta)
MELVANE_GETTER(ServerDiskspace)
MELVANE_GETTER(ServerTime)
MELVANE_GETTER(ShopCartItemPersister)
MELVANE_GETTER(ShopCartPersister)
MELVANE_GETTER(SpreadSheetProcessor)
MELVANE_GETTER(StockItemViewerDataFetcher)
MELVANE_GETTER(SystemRoutines)
MELVANE_GETTER(TempFile)
MELVANE_GETTER(Test)
MELVANE_GETTER(UserGroupPersister)
MELVANE_GETTER(UserPersister)
MELVANE_GETTER(UserSettingPersister)
MELVANE_GETTER(VertxMetrics)
MELVANE_GETTER(Vissel)
MELVANE_GETTER(WorkflowJobPersister)
