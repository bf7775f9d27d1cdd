#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class ImportDefinitionPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(ImportDefinitionPersisterCreateParameters)
    MELVANE_FROM_JSON(ImportDefinitionPersisterCreateParameters)
    MELVANE_PARAMETER(customer)
};

class ImportDefinitionPersisterCreateResult : public Result
{
    MELVANE_RESULT(ImportDefinitionPersisterCreateResult)
    MELVANE_RESULT_TEXT(importDefinition)
};

class ImportDefinitionPersisterGetImportDefinitionByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(ImportDefinitionPersisterGetImportDefinitionByIdParameters)
    MELVANE_PARAMETER(importDefinition)
};

// The definition record itself.
class ImportDefinitionPersisterGetImportDefinitionByIdResult : public Result
{
    MELVANE_RESULT(ImportDefinitionPersisterGetImportDefinitionByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(customer)
};

class ImportDefinitionPersisterGetImportDefinitionByNameParameters : public Parameters
{
    MELVANE_PARAMETERS(ImportDefinitionPersisterGetImportDefinitionByNameParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(name)
};

// The definition record itself.
class ImportDefinitionPersisterGetImportDefinitionByNameResult : public Result
{
    MELVANE_RESULT(ImportDefinitionPersisterGetImportDefinitionByNameResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
};

class ImportDefinitionPersisterGetImportDefinitionIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(ImportDefinitionPersisterGetImportDefinitionIdsParameters)
    MELVANE_PARAMETER(customer)
};

class ImportDefinitionPersisterGetImportDefinitionIdsResult : public Result
{
    MELVANE_RESULT(ImportDefinitionPersisterGetImportDefinitionIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class ImportDefinitionPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(ImportDefinitionPersisterSaveParameters)
    MELVANE_FROM_JSON(ImportDefinitionPersisterSaveParameters)
};

class ImportDefinitionPersisterSaveResult : public Result
{
    MELVANE_RESULT(ImportDefinitionPersisterSaveResult)
};

class ImportDefinitionPersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(ImportDefinitionPersisterValidateParameters, ValidationParameters)
};

class ImportDefinitionPersisterValidateResult : public Result
{
    MELVANE_RESULT(ImportDefinitionPersisterValidateResult)
};

// The server's import definitions, the recipes of the spreadsheet import.
class _ImportDefinitionPersister
{
    MELVANE_SUB_API(_ImportDefinitionPersister)
    MELVANE_CALL(ImportDefinitionPersister, Create)
    MELVANE_CALL(ImportDefinitionPersister, GetImportDefinitionById)
    // Fails with status "unavailable" when the customer has no import definition of that name.
    MELVANE_CALL(ImportDefinitionPersister, GetImportDefinitionByName)
    MELVANE_CALL(ImportDefinitionPersister, GetImportDefinitionIds)
    MELVANE_CALL(ImportDefinitionPersister, Save)
    MELVANE_CALL(ImportDefinitionPersister, Validate)
};
