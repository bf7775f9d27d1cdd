#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class TempFileCreateFromFileIdParameters : public Parameters
{
    MELVANE_PARAMETERS(TempFileCreateFromFileIdParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(tempfileExtension)
};

class TempFileCreateFromFileIdResult : public Result
{
    MELVANE_RESULT(TempFileCreateFromFileIdResult)
    MELVANE_RESULT_TEXT(tempfileId)
    MELVANE_RESULT_TEXT(tempfileExtension)
    MELVANE_RESULT_TEXT(targetFilename)
    MELVANE_RESULT_INTEGER(tempfileSize)
};

class TempFileCreateFromFolderIdParameters : public Parameters
{
    MELVANE_PARAMETERS(TempFileCreateFromFolderIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(tempfileExtension)
    MELVANE_PARAMETER(withFileVersions)
    MELVANE_PARAMETER(deepZip)
    MELVANE_PARAMETER(files)
    MELVANE_PARAMETER(talkBackAddress)
};

class TempFileCreateFromFolderIdResult : public Result
{
    MELVANE_RESULT(TempFileCreateFromFolderIdResult)
    MELVANE_RESULT_TEXT(tempfileId)
    MELVANE_RESULT_TEXT(tempfileExtension)
    MELVANE_RESULT_TEXT(targetFilename)
    MELVANE_RESULT_INTEGER(tempfileSize)
};

// A file or a folder packed into a server temporary file for download.
class _TempFile
{
    MELVANE_SUB_API(_TempFile)
    MELVANE_CALL(TempFile, CreateFromFileId)
    MELVANE_CALL(TempFile, CreateFromFolderId)
};
