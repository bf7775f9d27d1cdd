/*
 * Supplies the shared mailer object that Melvane::Mailer() returns.
 */
#include "pkg_melvane_api/api/mailer.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_Mailer)
