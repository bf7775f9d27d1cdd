#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class SpreadSheetProcessorGetColumnsParameters : public Parameters
{
    MELVANE_PARAMETERS(SpreadSheetProcessorGetColumnsParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(row)
    MELVANE_PARAMETER(customer)
};

class SpreadSheetProcessorGetColumnsResult : public Result
{
    MELVANE_RESULT(SpreadSheetProcessorGetColumnsResult)
    MELVANE_RESULT_TEXTS(columns)
};

class SpreadSheetProcessorGetRowSamplesParameters : public Parameters
{
    MELVANE_PARAMETERS(SpreadSheetProcessorGetRowSamplesParameters)
    MELVANE_PARAMETER(tempfileId)
    MELVANE_PARAMETER(tempfileExtension)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(rows)
    MELVANE_PARAMETER(customer)
};

class SpreadSheetProcessorGetRowSamplesResult : public Result
{
    MELVANE_RESULT(SpreadSheetProcessorGetRowSamplesResult)
    // Each row a list of cell texts; an empty list when absent.
    [[nodiscard]] QList<QStringList> rows() const;
};

class SpreadSheetProcessorImportParameters : public Parameters
{
    MELVANE_PARAMETERS(SpreadSheetProcessorImportParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(importDefinition)
    MELVANE_PARAMETER(targetId)
    MELVANE_PARAMETER(tempfileId)
    MELVANE_PARAMETER(tempfileExtension)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(dryRun)
    MELVANE_PARAMETER(talkBackAddress)
};

class SpreadSheetProcessorImportResult : public Result
{
    MELVANE_RESULT(SpreadSheetProcessorImportResult)
    MELVANE_RESULT_INTEGER(rows)
    MELVANE_RESULT_INTEGER(newRecords)
    MELVANE_RESULT_INTEGER(updatedRecords)
    MELVANE_RESULT_INTEGER(skippedRecords)
    MELVANE_RESULT_TEXT(message)
    MELVANE_RESULT_TEXTS(ids)
};

// Columns and sample rows of spreadsheets, and their import into records.
class _SpreadSheetProcessor
{
    MELVANE_SUB_API(_SpreadSheetProcessor)
    MELVANE_CALL(SpreadSheetProcessor, GetColumns)
    MELVANE_CALL(SpreadSheetProcessor, GetRowSamples)
    MELVANE_CALL(SpreadSheetProcessor, Import)
};
