#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class UserGroupPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterCreateParameters)
    MELVANE_FROM_JSON(UserGroupPersisterCreateParameters)
    MELVANE_PARAMETER(customer)
};

class UserGroupPersisterCreateResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterCreateResult)
    MELVANE_RESULT_TEXT(userGroup)
};

class UserGroupPersisterGetUserGroupByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterGetUserGroupByIdParameters)
    MELVANE_PARAMETER(userGroup)
};

// The group record itself.
class UserGroupPersisterGetUserGroupByIdResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterGetUserGroupByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(customer)
};

class UserGroupPersisterGetUserGroupByNameParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterGetUserGroupByNameParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(name)
};

// The group record itself.
class UserGroupPersisterGetUserGroupByNameResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterGetUserGroupByNameResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_LIST(metadataDefinitions)
};

class UserGroupPersisterGetUserGroupIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterGetUserGroupIdsParameters)
    MELVANE_PARAMETER(customer)
};

class UserGroupPersisterGetUserGroupIdsResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterGetUserGroupIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class UserGroupPersisterGetUserGroupsParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterGetUserGroupsParameters)
    MELVANE_PARAMETER(customer)
};

class UserGroupPersisterGetUserGroupsResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterGetUserGroupsResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class UserGroupPersisterGetUserGroupsByIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterGetUserGroupsByIdsParameters)
    MELVANE_PARAMETER(userGroups)
};

class UserGroupPersisterGetUserGroupsByIdsResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterGetUserGroupsByIdsResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class UserGroupPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterSaveParameters)
    MELVANE_FROM_JSON(UserGroupPersisterSaveParameters)
};

class UserGroupPersisterSaveResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterSaveResult)
};

class UserGroupPersisterSaveWithUpdatedMetadataDefinitionsParameters : public Parameters
{
    MELVANE_PARAMETERS(UserGroupPersisterSaveWithUpdatedMetadataDefinitionsParameters)
    MELVANE_FROM_JSON(UserGroupPersisterSaveWithUpdatedMetadataDefinitionsParameters)
};

class UserGroupPersisterSaveWithUpdatedMetadataDefinitionsResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterSaveWithUpdatedMetadataDefinitionsResult)
};

class UserGroupPersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(UserGroupPersisterValidateParameters, ValidationParameters)
};

class UserGroupPersisterValidateResult : public Result
{
    MELVANE_RESULT(UserGroupPersisterValidateResult)
};

// The server's user-group records.
class _UserGroupPersister
{
    MELVANE_SUB_API(_UserGroupPersister)
    MELVANE_CALL(UserGroupPersister, Create)
    MELVANE_CALL(UserGroupPersister, GetUserGroupById)
    // Fails with status "unavailable" when the customer has no group of that name.
    MELVANE_CALL(UserGroupPersister, GetUserGroupByName)
    MELVANE_CALL(UserGroupPersister, GetUserGroupIds)
    MELVANE_CALL(UserGroupPersister, GetUserGroups)
    MELVANE_CALL(UserGroupPersister, GetUserGroupsByIds)
    MELVANE_CALL(UserGroupPersister, Save)
    MELVANE_CALL(UserGroupPersister, SaveWithUpdatedMetadataDefinitions)
    // An invalid record fails with the validation report under "result".
    MELVANE_CALL(UserGroupPersister, Validate)
};
