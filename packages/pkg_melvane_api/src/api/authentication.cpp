/*
 * Ties logout, keep-alive and password generation to their addresses, which are wire names:
 * renaming a method must leave its address as it is.
 */
#include "pkg_melvane_api/api/authentication.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_Authentication)

MELVANE_CALL_AT(_Authentication, Authentication, Logout, "zv.authentication.logout")
MELVANE_CALL_AT(_Authentication, Authentication, KeepAlive, "zv.authentication.keep.alive")
MELVANE_CALL_AT(_Authentication, Authentication, GeneratePassword, "zv.authentication.generate.password")
