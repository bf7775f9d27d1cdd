#pragma once

#include "pkg_melvane_api/api/call_classes.h"

// A user record may carry "password" (the editors' encoded form); it is sent unchanged and never logged.
class UserPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(UserPersisterCreateParameters)
    MELVANE_FROM_JSON(UserPersisterCreateParameters)
};

class UserPersisterCreateResult : public Result
{
    MELVANE_RESULT(UserPersisterCreateResult)
    MELVANE_RESULT_TEXT(user)
};

class UserPersisterGetUserByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(UserPersisterGetUserByIdParameters)
    MELVANE_PARAMETER(user)
};

// The user record itself.
class UserPersisterGetUserByIdResult : public Result
{
    MELVANE_RESULT(UserPersisterGetUserByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_INTEGER_KEY(recordVersion, "@version")
    MELVANE_RESULT_TEXT(name)
    MELVANE_RESULT_TEXT(customer)
    MELVANE_RESULT_TEXTS(userGroups)
};

class UserPersisterGetUserIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(UserPersisterGetUserIdsParameters)
    MELVANE_PARAMETER(customer)
};

class UserPersisterGetUserIdsResult : public Result
{
    MELVANE_RESULT(UserPersisterGetUserIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class UserPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(UserPersisterSaveParameters)
    MELVANE_FROM_JSON(UserPersisterSaveParameters)
};

class UserPersisterSaveResult : public Result
{
    MELVANE_RESULT(UserPersisterSaveResult)
};

class UserPersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(UserPersisterValidateParameters, ValidationParameters)
};

class UserPersisterValidateResult : public Result
{
    MELVANE_RESULT(UserPersisterValidateResult)
};

// The server's user records.
class _UserPersister
{
    MELVANE_SUB_API(_UserPersister)
    MELVANE_CALL(UserPersister, Create)
    MELVANE_CALL(UserPersister, GetUserById)
    MELVANE_CALL(UserPersister, GetUserIds)
    MELVANE_CALL(UserPersister, Save)
    MELVANE_CALL(UserPersister, Validate)
};
