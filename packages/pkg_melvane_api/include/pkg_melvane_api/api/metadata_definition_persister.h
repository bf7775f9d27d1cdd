#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class MetadataDefinitionPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(MetadataDefinitionPersisterCreateParameters)
    MELVANE_FROM_JSON(MetadataDefinitionPersisterCreateParameters)
    MELVANE_PARAMETER(customer)
};

class MetadataDefinitionPersisterCreateResult : public Result
{
    MELVANE_RESULT(MetadataDefinitionPersisterCreateResult)
};

class MetadataDefinitionPersisterGetMetadataDefinitionByNameParameters : public Parameters
{
    MELVANE_PARAMETERS(MetadataDefinitionPersisterGetMetadataDefinitionByNameParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(name)
};

// The definition record itself.
class MetadataDefinitionPersisterGetMetadataDefinitionByNameResult : public Result
{
    MELVANE_RESULT(MetadataDefinitionPersisterGetMetadataDefinitionByNameResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
};

class MetadataDefinitionPersisterGetMetadataDefinitionIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(MetadataDefinitionPersisterGetMetadataDefinitionIdsParameters)
    MELVANE_PARAMETER(customer)
};

class MetadataDefinitionPersisterGetMetadataDefinitionIdsResult : public Result
{
    MELVANE_RESULT(MetadataDefinitionPersisterGetMetadataDefinitionIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class MetadataDefinitionPersisterGetMetadataDefinitionsParameters : public Parameters
{
    MELVANE_PARAMETERS(MetadataDefinitionPersisterGetMetadataDefinitionsParameters)
    MELVANE_PARAMETER(customer)
};

class MetadataDefinitionPersisterGetMetadataDefinitionsResult : public Result
{
    MELVANE_RESULT(MetadataDefinitionPersisterGetMetadataDefinitionsResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class MetadataDefinitionPersisterRenameParameters : public Parameters
{
    MELVANE_PARAMETERS(MetadataDefinitionPersisterRenameParameters)
    MELVANE_FROM_JSON(MetadataDefinitionPersisterRenameParameters)
};

class MetadataDefinitionPersisterRenameResult : public Result
{
    MELVANE_RESULT(MetadataDefinitionPersisterRenameResult)
};

class MetadataDefinitionPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(MetadataDefinitionPersisterSaveParameters)
    MELVANE_FROM_JSON(MetadataDefinitionPersisterSaveParameters)
};

class MetadataDefinitionPersisterSaveResult : public Result
{
    MELVANE_RESULT(MetadataDefinitionPersisterSaveResult)
};

class MetadataDefinitionPersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(MetadataDefinitionPersisterValidateParameters, ValidationParameters)
};

class MetadataDefinitionPersisterValidateResult : public Result
{
    MELVANE_RESULT(MetadataDefinitionPersisterValidateResult)
};

// The server's metadata definitions, the per-customer field definitions.
class _MetadataDefinitionPersister
{
    MELVANE_SUB_API(_MetadataDefinitionPersister)
    MELVANE_CALL(MetadataDefinitionPersister, Create)
    // Fails with status "unavailable" when the customer has no definition of that name.
    MELVANE_CALL(MetadataDefinitionPersister, GetMetadataDefinitionByName)
    MELVANE_CALL(MetadataDefinitionPersister, GetMetadataDefinitionIds)
    MELVANE_CALL(MetadataDefinitionPersister, GetMetadataDefinitions)
    MELVANE_CALL(MetadataDefinitionPersister, Rename)
    MELVANE_CALL(MetadataDefinitionPersister, Save)
    MELVANE_CALL(MetadataDefinitionPersister, Validate)
};
