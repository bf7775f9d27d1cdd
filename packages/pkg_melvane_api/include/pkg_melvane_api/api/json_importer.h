#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class JsonImporterImportParameters : public Parameters
{
    MELVANE_PARAMETERS(JsonImporterImportParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(targetId)
    MELVANE_PARAMETER(tempfileId)
    MELVANE_PARAMETER(tempfileExtension)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER_KEY(signal, "_signal")
    MELVANE_PARAMETER_KEY(trigger, "_trigger")
    MELVANE_PARAMETER(replyAddress)
};

class JsonImporterImportResult : public Result
{
    MELVANE_RESULT(JsonImporterImportResult)
};

class JsonImporterImportResultMessagePayload : public Result
{
    MELVANE_RESULT(JsonImporterImportResultMessagePayload)
    MELVANE_RESULT_TEXT(message)
    MELVANE_RESULT_TEXTS(ids)
};

// The import of an uploaded JSON file; its outcome comes as a push on the reply address.
class _JsonImporter
{
    MELVANE_SUB_API(_JsonImporter)
    MELVANE_CALL(JsonImporter, Import)
    MELVANE_CHANNEL_PUSH(
        ImportResult, JsonImporterImportResultMessagePayload, "zv.json.importer.import.result.message.")
};
