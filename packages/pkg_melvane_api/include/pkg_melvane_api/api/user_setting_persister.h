#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class UserSettingPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(UserSettingPersisterCreateParameters)
    MELVANE_FROM_JSON(UserSettingPersisterCreateParameters)
};

class UserSettingPersisterCreateResult : public Result
{
    MELVANE_RESULT(UserSettingPersisterCreateResult)
    MELVANE_RESULT_TEXT(userSetting)
    MELVANE_RESULT_TEXT(name)
};

class UserSettingPersisterDeleteUserSettingByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(UserSettingPersisterDeleteUserSettingByIdParameters)
    MELVANE_PARAMETER(userSetting)
};

class UserSettingPersisterDeleteUserSettingByIdResult : public Result
{
    MELVANE_RESULT(UserSettingPersisterDeleteUserSettingByIdResult)
};

class UserSettingPersisterGetUserSettingByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(UserSettingPersisterGetUserSettingByIdParameters)
    MELVANE_PARAMETER(userSetting)
};

// The setting record itself.
class UserSettingPersisterGetUserSettingByIdResult : public Result
{
    MELVANE_RESULT(UserSettingPersisterGetUserSettingByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(name)
    MELVANE_RESULT_TEXT(customer)
};

class UserSettingPersisterGetUserSettingByNameParameters : public Parameters
{
    MELVANE_PARAMETERS(UserSettingPersisterGetUserSettingByNameParameters)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(name)
};

// The setting record itself; its value as text whatever its kind.
class UserSettingPersisterGetUserSettingByNameResult : public Result
{
    MELVANE_RESULT(UserSettingPersisterGetUserSettingByNameResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(value)
};

class UserSettingPersisterGetUserSettingIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(UserSettingPersisterGetUserSettingIdsParameters)
    MELVANE_PARAMETER(user)
};

class UserSettingPersisterGetUserSettingIdsResult : public Result
{
    MELVANE_RESULT(UserSettingPersisterGetUserSettingIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class UserSettingPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(UserSettingPersisterSaveParameters)
    MELVANE_FROM_JSON(UserSettingPersisterSaveParameters)
};

class UserSettingPersisterSaveResult : public Result
{
    MELVANE_RESULT(UserSettingPersisterSaveResult)
    MELVANE_RESULT_TEXT(userSetting)
    MELVANE_RESULT_TEXT(name)
};

class UserSettingPersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(UserSettingPersisterValidateParameters, ValidationParameters)
};

class UserSettingPersisterValidateResult : public Result
{
    MELVANE_RESULT(UserSettingPersisterValidateResult)
};

// The server's per-user settings.
class _UserSettingPersister
{
    MELVANE_SUB_API(_UserSettingPersister)
    MELVANE_CALL(UserSettingPersister, Create)
    MELVANE_CALL(UserSettingPersister, DeleteUserSettingById)
    MELVANE_CALL(UserSettingPersister, GetUserSettingById)
    // Fails with status "unavailable" when the user has no setting of that name.
    MELVANE_CALL(UserSettingPersister, GetUserSettingByName)
    MELVANE_CALL(UserSettingPersister, GetUserSettingIds)
    MELVANE_CALL(UserSettingPersister, Save)
    MELVANE_CALL(UserSettingPersister, Validate)
};
