#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class TestSshUploadDownloadTestParameters : public Parameters
{
    MELVANE_PARAMETERS(TestSshUploadDownloadTestParameters)
    MELVANE_PARAMETER(name)
};

class TestSshUploadDownloadTestResult : public Result
{
    MELVANE_RESULT(TestSshUploadDownloadTestResult)
};

// The server side of the transfer test of the test application.
class _Test
{
    MELVANE_SUB_API(_Test)
    MELVANE_CALL(Test, SshUploadDownloadTest)
};
