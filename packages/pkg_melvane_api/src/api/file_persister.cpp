/*
 * Ties the file calls to their addresses under zv.file.persister: creating, copying, saving,
 * updating, deleting, exporting and validating files, and the queries by id, name, folder or file
 * group. An address is its method name in lower case with a dot between the words, so
 * GetFileHashById goes to get.file.hash.by.id. The exception is
 * GetDuplicateFileNamesFromFileGroup, whose address is get.duplicate.names.from.file.group,
 * without the word file before names. An address can therefore not be worked out from the method
 * name alone.
 */
#include "pkg_melvane_api/api/file_persister.h"

#include "pkg_melvane_api/api/melvane.h"

// Supplies the _singleton that Melvane::FilePersister() returns; the entries below define the
// methods called on it.
MELVANE_SUB_API_SINGLETON(_FilePersister)

MELVANE_CALL_AT(_FilePersister, FilePersister, Copy, "zv.file.persister.copy")
MELVANE_CALL_AT(_FilePersister, FilePersister, Create, "zv.file.persister.create")
MELVANE_CALL_AT(_FilePersister, FilePersister, DeleteFileById, "zv.file.persister.delete.file.by.id")
MELVANE_CALL_AT(_FilePersister, FilePersister, Exists, "zv.file.persister.exists")
MELVANE_CALL_AT(_FilePersister, FilePersister, Export, "zv.file.persister.export")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetDuplicateFileNamesFromFileGroup,
    "zv.file.persister.get.duplicate.names.from.file.group")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetDuplicateIdsByFileNameFromFileGroup,
    "zv.file.persister.get.duplicate.ids.by.file.name.from.file.group")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetFileById, "zv.file.persister.get.file.by.id")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetFileByName, "zv.file.persister.get.file.by.name")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetFileHashById, "zv.file.persister.get.file.hash.by.id")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetFileIds, "zv.file.persister.get.file.ids")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetFileStack, "zv.file.persister.get.file.stack")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetFilesFromFolderId, "zv.file.persister.get.files.from.folder.id")
MELVANE_CALL_AT(
    _FilePersister, FilePersister, GetMaximumUploadContentLength, "zv.file.persister.get.maximum.upload.content.length")
MELVANE_CALL_AT(
    _FilePersister, FilePersister, GetPhysicalPathFragmentById, "zv.file.persister.get.physical.path.fragment.by.id")
MELVANE_CALL_AT(_FilePersister, FilePersister, GetPreviewCountById, "zv.file.persister.get.preview.count.by.id")
MELVANE_CALL_AT(_FilePersister, FilePersister, Save, "zv.file.persister.save")
MELVANE_CALL_AT(_FilePersister, FilePersister, Update, "zv.file.persister.update")
MELVANE_CALL_AT(_FilePersister, FilePersister, Validate, "zv.file.persister.validate")
