/*
 * Binds the user setting calls to their addresses; UserSettingStorage builds its write from four
 * of them. The spelling differs within the list: the delete address has "user.setting" after the
 * verb, the three that read have "usersetting". Making them uniform here would change where the
 * requests go.
 */
#include "pkg_melvane_api/api/user_setting_persister.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_UserSettingPersister)

MELVANE_CALL_AT(_UserSettingPersister, UserSettingPersister, Create, "zv.user.setting.persister.create")
MELVANE_CALL_AT(_UserSettingPersister, UserSettingPersister, DeleteUserSettingById,
    "zv.user.setting.persister.delete.user.setting.by.id")
MELVANE_CALL_AT(
    _UserSettingPersister, UserSettingPersister, GetUserSettingById, "zv.user.setting.persister.get.usersetting.by.id")
MELVANE_CALL_AT(_UserSettingPersister, UserSettingPersister, GetUserSettingByName,
    "zv.user.setting.persister.get.usersetting.by.name")
MELVANE_CALL_AT(
    _UserSettingPersister, UserSettingPersister, GetUserSettingIds, "zv.user.setting.persister.get.usersetting.ids")
MELVANE_CALL_AT(_UserSettingPersister, UserSettingPersister, Save, "zv.user.setting.persister.save")
MELVANE_CALL_AT(_UserSettingPersister, UserSettingPersister, Validate, "zv.user.setting.persister.validate")
