/*
 * Binds SshUploadDownloadTest of the _Test singleton to its server address.
 */
#include "pkg_melvane_api/api/test.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_Test)

MELVANE_CALL_AT(_Test, Test, SshUploadDownloadTest, "zv.test.ssh.upload.download.test")
