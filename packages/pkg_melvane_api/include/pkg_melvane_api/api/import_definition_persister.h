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
    MELVANE_CALL(ImportDefinitionPersister, Create, "zv.import.definition.persister.create")
    MELVANE_CALL(
        ImportDefinitionPersister, GetImportDefinitionById, "zv.import.definition.persister.get.importdefinition.by.id")
    // Fails with status "unavailable" when the customer has no import definition of that name.
    MELVANE_CALL(ImportDefinitionPersister, GetImportDefinitionByName,
        "zv.import.definition.persister.get.importdefinition.by.name")
    MELVANE_CALL(
        ImportDefinitionPersister, GetImportDefinitionIds, "zv.import.definition.persister.get.importdefinition.ids")
    MELVANE_CALL(ImportDefinitionPersister, Save, "zv.import.definition.persister.save")
    MELVANE_CALL(ImportDefinitionPersister, Validate, "zv.import.definition.persister.validate")
};
