/*
 * Binds the two calls that create a temp file, from a file id or a folder id, to their addresses.
 */
#include "pkg_melvane_api/api/temp_file.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_TempFile)

MELVANE_CALL_AT(_TempFile, TempFile, CreateFromFileId, "zv.temp.file.create.from.file.id")
MELVANE_CALL_AT(_TempFile, TempFile, CreateFromFolderId, "zv.temp.file.create.from.folder.id")
