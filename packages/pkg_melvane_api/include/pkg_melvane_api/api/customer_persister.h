#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class CustomerPersisterCreateParameters : public Parameters
{
    MELVANE_PARAMETERS(CustomerPersisterCreateParameters)
    MELVANE_FROM_JSON(CustomerPersisterCreateParameters)
};

class CustomerPersisterCreateResult : public Result
{
    MELVANE_RESULT(CustomerPersisterCreateResult)
    MELVANE_RESULT_TEXT(customer)
};

class CustomerPersisterGetCustomerByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(CustomerPersisterGetCustomerByIdParameters)
    MELVANE_PARAMETER(customer)
};

// The customer record itself.
class CustomerPersisterGetCustomerByIdResult : public Result
{
    MELVANE_RESULT(CustomerPersisterGetCustomerByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
    MELVANE_RESULT_TEXT(name)
};

class CustomerPersisterGetCustomerIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(CustomerPersisterGetCustomerIdsParameters)
};

class CustomerPersisterGetCustomerIdsResult : public Result
{
    MELVANE_RESULT(CustomerPersisterGetCustomerIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class CustomerPersisterSaveParameters : public Parameters
{
    MELVANE_PARAMETERS(CustomerPersisterSaveParameters)
    MELVANE_FROM_JSON(CustomerPersisterSaveParameters)
};

class CustomerPersisterSaveResult : public Result
{
    MELVANE_RESULT(CustomerPersisterSaveResult)
};

// The query sends `customer` and `buildVersion`; the confirmation after the defaults were created adds
// `shouldLoadDefaultDefinitions` false.
class CustomerPersisterShouldLoadDefaultDefinitionsParameters : public Parameters
{
    MELVANE_PARAMETERS(CustomerPersisterShouldLoadDefaultDefinitionsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(buildVersion)
    MELVANE_PARAMETER(shouldLoadDefaultDefinitions)
};

class CustomerPersisterShouldLoadDefaultDefinitionsResult : public Result
{
    MELVANE_RESULT(CustomerPersisterShouldLoadDefaultDefinitionsResult)
    // False when missing or not a boolean.
    MELVANE_RESULT_BOOLEAN(shouldLoadDefaultDefinitions)
};

class CustomerPersisterValidateParameters : public ValidationParameters
{
    MELVANE_PARAMETERS_OF(CustomerPersisterValidateParameters, ValidationParameters)
};

class CustomerPersisterValidateResult : public Result
{
    MELVANE_RESULT(CustomerPersisterValidateResult)
};

// The server's customers.
class _CustomerPersister
{
    MELVANE_SUB_API(_CustomerPersister)
    // The client's build label, the same text the footer shows; the server decides by it whether the default
    // definitions of a customer are due.
    static constexpr const char* buildLabel = "Build 2026-05-15 - 02:08:14";

    MELVANE_CALL(CustomerPersister, Create)
    MELVANE_CALL(CustomerPersister, GetCustomerById)
    MELVANE_CALL(CustomerPersister, GetCustomerIds)
    MELVANE_CALL(CustomerPersister, Save)
    MELVANE_CALL(CustomerPersister, ShouldLoadDefaultDefinitions)
    MELVANE_CALL(CustomerPersister, Validate)
};
