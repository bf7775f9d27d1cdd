#pragma once

#include "pkg_melvane_api/api/call_classes.h"
#include "pkg_melvane_api/api/sub_api.h"
#include "pkg_melvane_api/api/user_stamp.h"

class FolderPersisterCreateParameters : public Parameters
{
    MELVANE_STAMPED_PARAMETERS(FolderPersisterCreateParameters)
    [[nodiscard]] static FolderPersisterCreateParameters fromJson(const JsonObjectV2& record)
    {
        return FolderPersisterCreateParameters(stampedRecord(record));
    }
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(active)
};

class FolderPersisterCreateResult : public Result
{
    MELVANE_RESULT(FolderPersisterCreateResult)
    MELVANE_RESULT_TEXT(folder)
};

class FolderPersisterCreateByPhysicalPathParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterCreateByPhysicalPathParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(path)
    MELVANE_PARAMETER_KEY(trigger, "_trigger")
    MELVANE_PARAMETER_KEY(signal, "_signal")
    [[nodiscard]] QString path() const { return json().getString(QStringLiteral("path")); }
};

class FolderPersisterCreateByPhysicalPathResult : public Result
{
    MELVANE_RESULT(FolderPersisterCreateByPhysicalPathResult)
    MELVANE_RESULT_TEXT(folder)
};

class FolderPersisterDeleteFolderByIdParameters : public Parameters
{
    MELVANE_STAMPED_PARAMETERS(FolderPersisterDeleteFolderByIdParameters)
    MELVANE_PARAMETER(folder)
};

class FolderPersisterDeleteFolderByIdResult : public Result
{
    MELVANE_RESULT(FolderPersisterDeleteFolderByIdResult)
};

class FolderPersisterDeleteFolderRecursiveByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterDeleteFolderRecursiveByIdParameters)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(talkBackAddress)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(locale)
};

class FolderPersisterDeleteFolderRecursiveByIdResult : public Result
{
    MELVANE_RESULT(FolderPersisterDeleteFolderRecursiveByIdResult)
};

class FolderPersisterGetFolderByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderByIdParameters)
    MELVANE_PARAMETER(folder)
};

class FolderPersisterGetFolderByIdResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(name)
    MELVANE_RESULT_TEXT(customer)
    MELVANE_RESULT_TEXT(folder)
};

class FolderPersisterGetFolderByNameParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderByNameParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(name)
};

class FolderPersisterGetFolderByNameResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderByNameResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
};

class FolderPersisterGetFolderByPhysicalPathParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderByPhysicalPathParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(path)
    [[nodiscard]] QString path() const { return json().getString(QStringLiteral("path")); }
};

class FolderPersisterGetFolderByPhysicalPathResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderByPhysicalPathResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
};

class FolderPersisterGetFolderCountByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderCountByIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(folder)
};

class FolderPersisterGetFolderCountByIdResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderCountByIdResult)
    MELVANE_RESULT_INTEGER(count)
};

class FolderPersisterGetFolderIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderIdsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(folder)
};

class FolderPersisterGetFolderIdsResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class FolderPersisterGetFolderIdsFromFolderIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderIdsFromFolderIdParameters)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(customer)
};

class FolderPersisterGetFolderIdsFromFolderIdResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderIdsFromFolderIdResult)
    MELVANE_RESULT_TEXTS(ids)
};

class FolderPersisterGetFolderStackParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderStackParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(folder)
};

class FolderPersisterGetFolderStackResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderStackResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class FolderPersisterGetFolderTreeParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderTreeParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(includeRoot)
};

class FolderPersisterGetFolderTreeResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderTreeResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class FolderPersisterGetFolderTreeIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFolderTreeIdsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(includeRoot)
};

class FolderPersisterGetFolderTreeIdsResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFolderTreeIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class FolderPersisterGetFoldersParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetFoldersParameters)
    MELVANE_PARAMETER(customer)
};

class FolderPersisterGetFoldersResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetFoldersResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class FolderPersisterGetPhysicalPathFragmentByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FolderPersisterGetPhysicalPathFragmentByIdParameters)
    MELVANE_PARAMETER(folder)
};

class FolderPersisterGetPhysicalPathFragmentByIdResult : public Result
{
    MELVANE_RESULT(FolderPersisterGetPhysicalPathFragmentByIdResult)
    MELVANE_RESULT_TEXT(pathFragment)
};

class FolderPersisterSaveParameters : public Parameters
{
    MELVANE_RECORD_PARAMETERS(FolderPersisterSaveParameters)
};

class FolderPersisterSaveResult : public Result
{
    MELVANE_RESULT(FolderPersisterSaveResult)
};

class FolderPersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(FolderPersisterValidateParameters, ValidationParameters)
};

class FolderPersisterValidateResult : public Result
{
    MELVANE_RESULT(FolderPersisterValidateResult)
};

// Folder records: children, reads by id, name and path, chains and trees, changes and deletes.
class _FolderPersister
{
    MELVANE_SUB_API(_FolderPersister)
    MELVANE_CALL(FolderPersister, Create)
    MELVANE_CALL(FolderPersister, CreateByPhysicalPath)
    MELVANE_CALL(FolderPersister, DeleteFolderById)
    MELVANE_CALL(FolderPersister, DeleteFolderRecursiveById)
    MELVANE_CALL(FolderPersister, GetFolderById)
    MELVANE_CALL(FolderPersister, GetFolderByName)
    // "unavailable" when there is none: read it through absentWhenUnavailable, which keeps other errors failures.
    MELVANE_CALL(FolderPersister, GetFolderByPhysicalPath)
    MELVANE_CALL(FolderPersister, GetFolderCountById)
    MELVANE_CALL(FolderPersister, GetFolderIds)
    MELVANE_CALL(FolderPersister, GetFolderIdsFromFolderId)
    MELVANE_CALL(FolderPersister, GetFolderStack)
    MELVANE_CALL(FolderPersister, GetFolderTree)
    MELVANE_CALL(FolderPersister, GetFolderTreeIds)
    MELVANE_CALL(FolderPersister, GetFolders)
    MELVANE_CALL(FolderPersister, GetPhysicalPathFragmentById)
    MELVANE_CALL(FolderPersister, Save)
    MELVANE_CALL(FolderPersister, Validate)
};
