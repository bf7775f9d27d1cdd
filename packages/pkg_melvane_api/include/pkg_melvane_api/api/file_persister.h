#pragma once

#include "pkg_melvane_api/api/call_classes.h"
#include "pkg_melvane_api/api/sub_api.h"
#include "pkg_melvane_api/api/user_stamp.h"

class FilePersisterCopyParameters : public Parameters
{
    MELVANE_STAMPED_PARAMETERS(FilePersisterCopyParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(folder)
};

class FilePersisterCopyResult : public Result
{
    MELVANE_RESULT(FilePersisterCopyResult)
};

class FilePersisterCreateParameters : public Parameters
{
    MELVANE_RECORD_PARAMETERS(FilePersisterCreateParameters)
};

class FilePersisterCreateResult : public Result
{
    MELVANE_RESULT(FilePersisterCreateResult)
    MELVANE_RESULT_TEXT(file)
};

class FilePersisterDeleteFileByIdParameters : public Parameters
{
    MELVANE_STAMPED_PARAMETERS(FilePersisterDeleteFileByIdParameters)
    MELVANE_PARAMETER(file)
};

class FilePersisterDeleteFileByIdResult : public Result
{
    MELVANE_RESULT(FilePersisterDeleteFileByIdResult)
};

class FilePersisterExistsParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterExistsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(version)
    MELVANE_PARAMETER_KEY(withPhysicalFile, "_withPhysicalFile")
    MELVANE_PARAMETER_KEY(withVersion, "_withVersion")
};

class FilePersisterExistsResult : public Result
{
    MELVANE_RESULT(FilePersisterExistsResult)
    MELVANE_RESULT_BOOLEAN(exists)
};

class FilePersisterExportParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterExportParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(ids)
    MELVANE_PARAMETER(headers)
    MELVANE_PARAMETER(fileExtension)
    MELVANE_PARAMETER_KEY(withSelectedFields, "_withSelectedFields")
};

class FilePersisterExportResult : public Result
{
    MELVANE_RESULT(FilePersisterExportResult)
    MELVANE_RESULT_TEXT(tempfileId)
    MELVANE_RESULT_TEXT(tempfileExtension)
    MELVANE_RESULT_INTEGER(tempfileSize)
};

class FilePersisterGetDuplicateFileNamesFromFileGroupParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetDuplicateFileNamesFromFileGroupParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(fileGroup)
    MELVANE_PARAMETER(rootFolder)
    MELVANE_PARAMETER(ids)
};

class FilePersisterGetDuplicateFileNamesFromFileGroupResult : public Result
{
    MELVANE_RESULT(FilePersisterGetDuplicateFileNamesFromFileGroupResult)
    MELVANE_RESULT_TEXTS(names)
};

class FilePersisterGetDuplicateIdsByFileNameFromFileGroupParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetDuplicateIdsByFileNameFromFileGroupParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(fileGroup)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER(rootFolder)
    MELVANE_PARAMETER(ids)
};

class FilePersisterGetDuplicateIdsByFileNameFromFileGroupResult : public Result
{
    MELVANE_RESULT(FilePersisterGetDuplicateIdsByFileNameFromFileGroupResult)
    MELVANE_RESULT_TEXTS(ids)
};

class FilePersisterGetFileByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetFileByIdParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER_KEY(withFingerprint, "_withFingerprint")
    MELVANE_PARAMETER_KEY(withSelectedFields, "_withSelectedFields")
};

class FilePersisterGetFileByIdResult : public Result
{
    MELVANE_RESULT(FilePersisterGetFileByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(name)
    MELVANE_RESULT_TEXT(customer)
    MELVANE_RESULT_TEXT(folder)
};

class FilePersisterGetFileByNameParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetFileByNameParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(name)
    MELVANE_PARAMETER_KEY(withFingerprint, "_withFingerprint")
};

class FilePersisterGetFileByNameResult : public Result
{
    MELVANE_RESULT(FilePersisterGetFileByNameResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(name)
    MELVANE_RESULT_TEXT(customer)
    MELVANE_RESULT_TEXT(folder)
};

class FilePersisterGetFileHashByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetFileHashByIdParameters)
    MELVANE_PARAMETER(file)
};

class FilePersisterGetFileHashByIdResult : public Result
{
    MELVANE_RESULT(FilePersisterGetFileHashByIdResult)
    MELVANE_RESULT_TEXT(hash)
};

class FilePersisterGetFileIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetFileIdsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(folder)
};

class FilePersisterGetFileIdsResult : public Result
{
    MELVANE_RESULT(FilePersisterGetFileIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class FilePersisterGetFileStackParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetFileStackParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(file)
};

class FilePersisterGetFileStackResult : public Result
{
    MELVANE_RESULT(FilePersisterGetFileStackResult)
    MELVANE_RESULT_OBJECTS(objects)
    MELVANE_RESULT_OBJECT(file)
};

class FilePersisterGetFilesFromFolderIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetFilesFromFolderIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER_KEY(lazy, "_lazy")
    MELVANE_PARAMETER_KEY(withFileSize, "_withFileSize")
    MELVANE_PARAMETER_KEY(withSha256hash, "_withSha256hash")
    MELVANE_PARAMETER_KEY(withSelectedFields, "_withSelectedFields")
};

class FilePersisterGetFilesFromFolderIdResult : public Result
{
    MELVANE_RESULT(FilePersisterGetFilesFromFolderIdResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class FilePersisterGetMaximumUploadContentLengthParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetMaximumUploadContentLengthParameters)
};

class FilePersisterGetMaximumUploadContentLengthResult : public Result
{
    MELVANE_RESULT(FilePersisterGetMaximumUploadContentLengthResult)
    MELVANE_RESULT_INTEGER(numericValue)
};

class FilePersisterGetPhysicalPathFragmentByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetPhysicalPathFragmentByIdParameters)
    MELVANE_PARAMETER(file)
};

class FilePersisterGetPhysicalPathFragmentByIdResult : public Result
{
    MELVANE_RESULT(FilePersisterGetPhysicalPathFragmentByIdResult)
    MELVANE_RESULT_TEXT(pathFragment)
};

class FilePersisterGetPreviewCountByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(FilePersisterGetPreviewCountByIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(file)
};

class FilePersisterGetPreviewCountByIdResult : public Result
{
    MELVANE_RESULT(FilePersisterGetPreviewCountByIdResult)
    MELVANE_RESULT_INTEGER(count)
};

class FilePersisterSaveParameters : public Parameters
{
    MELVANE_RECORD_PARAMETERS(FilePersisterSaveParameters)
};

class FilePersisterSaveResult : public Result
{
    MELVANE_RESULT(FilePersisterSaveResult)
    MELVANE_RESULT_TEXT(file)
};

class FilePersisterUpdateParameters : public Parameters
{
    MELVANE_STAMPED_PARAMETERS(FilePersisterUpdateParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER_KEY(withAllPreviews, "_withAllPreviews")
    MELVANE_PARAMETER_KEY(withFingerprint, "_withFingerprint")
    MELVANE_PARAMETER_KEY(withThumbnail, "_withThumbnail")
};

class FilePersisterUpdateResult : public Result
{
    MELVANE_RESULT(FilePersisterUpdateResult)
};

class FilePersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(FilePersisterValidateParameters, ValidationParameters)
};

class FilePersisterValidateResult : public Result
{
    MELVANE_RESULT(FilePersisterValidateResult)
};

// File records: listing, reading, checks, changes, exports and figures.
class _FilePersister
{
    MELVANE_SUB_API(_FilePersister)
    MELVANE_CALL(FilePersister, Copy)
    MELVANE_CALL(FilePersister, Create)
    MELVANE_CALL(FilePersister, DeleteFileById)
    MELVANE_CALL(FilePersister, Exists)
    MELVANE_CALL(FilePersister, Export)
    MELVANE_CALL(FilePersister, GetDuplicateFileNamesFromFileGroup)
    MELVANE_CALL(FilePersister, GetDuplicateIdsByFileNameFromFileGroup)
    MELVANE_CALL(FilePersister, GetFileById)
    // "unavailable" when there is none: read it through absentWhenUnavailable, which keeps other errors failures.
    MELVANE_CALL(FilePersister, GetFileByName)
    MELVANE_CALL(FilePersister, GetFileHashById)
    MELVANE_CALL(FilePersister, GetFileIds)
    MELVANE_CALL(FilePersister, GetFileStack)
    MELVANE_CALL(FilePersister, GetFilesFromFolderId)
    MELVANE_CALL(FilePersister, GetMaximumUploadContentLength)
    MELVANE_CALL(FilePersister, GetPhysicalPathFragmentById)
    MELVANE_CALL(FilePersister, GetPreviewCountById)
    MELVANE_CALL(FilePersister, Save)
    MELVANE_CALL(FilePersister, Update)
    MELVANE_CALL(FilePersister, Validate)
};
