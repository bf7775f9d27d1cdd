/*
 * Ties the title query to its event bus address through the shared macros.
 */
#include "pkg_melvane_api/api/application_information.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ApplicationInformation)

MELVANE_CALL_AT(_ApplicationInformation, ApplicationInformation, GetTitle, "zv.application.information.get.title")
