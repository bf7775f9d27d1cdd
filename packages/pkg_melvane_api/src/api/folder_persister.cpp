/*
 * Ties the folder calls to their addresses under zv.folder.persister: creating, saving, deleting
 * and validating folders, and the queries for single folders, lists, stacks and trees. Each
 * address is its method name in lower case with a dot between the words, so GetFolderTreeIds goes
 * to get.folder.tree.ids. Several names differ by one word only, and that word selects another
 * request: DeleteFolderById and DeleteFolderRecursiveById have separate addresses, as do
 * GetFolderTree and GetFolderTreeIds.
 */
#include "pkg_melvane_api/api/folder_persister.h"

#include "pkg_melvane_api/api/melvane.h"

// GetPhysicalPathFragmentById also exists on _FilePersister; the prefix of the address keeps the
// folder request apart from the file one.
MELVANE_SUB_API_SINGLETON(_FolderPersister)

MELVANE_CALL_AT(_FolderPersister, FolderPersister, Create, "zv.folder.persister.create")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, CreateByPhysicalPath, "zv.folder.persister.create.by.physical.path")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, DeleteFolderById, "zv.folder.persister.delete.folder.by.id")
MELVANE_CALL_AT(
    _FolderPersister, FolderPersister, DeleteFolderRecursiveById, "zv.folder.persister.delete.folder.recursive.by.id")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolderById, "zv.folder.persister.get.folder.by.id")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolderByName, "zv.folder.persister.get.folder.by.name")
MELVANE_CALL_AT(
    _FolderPersister, FolderPersister, GetFolderByPhysicalPath, "zv.folder.persister.get.folder.by.physical.path")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolderCountById, "zv.folder.persister.get.folder.count.by.id")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolderIds, "zv.folder.persister.get.folder.ids")
MELVANE_CALL_AT(
    _FolderPersister, FolderPersister, GetFolderIdsFromFolderId, "zv.folder.persister.get.folder.ids.from.folder.id")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolderStack, "zv.folder.persister.get.folder.stack")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolderTree, "zv.folder.persister.get.folder.tree")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolderTreeIds, "zv.folder.persister.get.folder.tree.ids")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetFolders, "zv.folder.persister.get.folders")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, GetPhysicalPathFragmentById,
    "zv.folder.persister.get.physical.path.fragment.by.id")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, Save, "zv.folder.persister.save")
MELVANE_CALL_AT(_FolderPersister, FolderPersister, Validate, "zv.folder.persister.validate")
