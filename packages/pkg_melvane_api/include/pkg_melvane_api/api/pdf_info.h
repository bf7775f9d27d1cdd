#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class PdfInfoGetMediaboxParameters : public Parameters
{
    MELVANE_PARAMETERS(PdfInfoGetMediaboxParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(index)
};

class PdfInfoGetMediaboxResult : public Result
{
    MELVANE_RESULT(PdfInfoGetMediaboxResult)
    MELVANE_RESULT_REAL(llx)
    MELVANE_RESULT_REAL(lly)
    MELVANE_RESULT_REAL(urx)
    MELVANE_RESULT_REAL(ury)
};

class PdfInfoGetPageCountParameters : public Parameters
{
    MELVANE_PARAMETERS(PdfInfoGetPageCountParameters)
    MELVANE_PARAMETER(file)
};

class PdfInfoGetPageCountResult : public Result
{
    MELVANE_RESULT(PdfInfoGetPageCountResult)
    MELVANE_RESULT_INTEGER(count)
};

class PdfInfoGetTrimboxParameters : public Parameters
{
    MELVANE_PARAMETERS(PdfInfoGetTrimboxParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(index)
};

class PdfInfoGetTrimboxResult : public Result
{
    MELVANE_RESULT(PdfInfoGetTrimboxResult)
    MELVANE_RESULT_REAL(llx)
    MELVANE_RESULT_REAL(lly)
    MELVANE_RESULT_REAL(urx)
    MELVANE_RESULT_REAL(ury)
};

// Page count and boxes of a stored PDF file.
class _PdfInfo
{
    MELVANE_SUB_API(_PdfInfo)
    MELVANE_CALL(PdfInfo, GetMediabox)
    MELVANE_CALL(PdfInfo, GetPageCount)
    MELVANE_CALL(PdfInfo, GetTrimbox)
};
