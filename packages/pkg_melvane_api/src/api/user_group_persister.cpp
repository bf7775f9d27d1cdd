/*
 * Binds the user group calls to their addresses on the _UserGroupPersister singleton. An address
 * is not simply the method name with dots: SaveWithUpdatedMetadataDefinitions ends in
 * "metadatadefinitions", written as one word. The literals therefore have to be given by hand for
 * each method and kept letter for letter, as they decide where a request arrives.
 */
#include "pkg_melvane_api/api/user_group_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_UserGroupPersister)

MELVANE_CALL_AT(_UserGroupPersister, UserGroupPersister, Create, "zv.user.group.persister.create")
MELVANE_CALL_AT(
    _UserGroupPersister, UserGroupPersister, GetUserGroupById, "zv.user.group.persister.get.user.group.by.id")
MELVANE_CALL_AT(
    _UserGroupPersister, UserGroupPersister, GetUserGroupByName, "zv.user.group.persister.get.user.group.by.name")
MELVANE_CALL_AT(_UserGroupPersister, UserGroupPersister, GetUserGroupIds, "zv.user.group.persister.get.user.group.ids")
MELVANE_CALL_AT(_UserGroupPersister, UserGroupPersister, GetUserGroups, "zv.user.group.persister.get.user.groups")
MELVANE_CALL_AT(
    _UserGroupPersister, UserGroupPersister, GetUserGroupsByIds, "zv.user.group.persister.get.user.groups.by.ids")
MELVANE_CALL_AT(_UserGroupPersister, UserGroupPersister, Save, "zv.user.group.persister.save")
MELVANE_CALL_AT(_UserGroupPersister, UserGroupPersister, SaveWithUpdatedMetadataDefinitions,
    "zv.user.group.persister.save.with.updated.metadatadefinitions")
MELVANE_CALL_AT(_UserGroupPersister, UserGroupPersister, Validate, "zv.user.group.persister.validate")
