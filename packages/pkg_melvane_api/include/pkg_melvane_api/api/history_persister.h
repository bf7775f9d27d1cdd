#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class HistoryPersisterGetCountParameters : public Parameters
{
    MELVANE_PARAMETERS(HistoryPersisterGetCountParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(id)
    MELVANE_PARAMETER(klass)
};

class HistoryPersisterGetCountResult : public Result
{
    MELVANE_RESULT(HistoryPersisterGetCountResult)
    MELVANE_RESULT_INTEGER(count)
};

class HistoryPersisterGetHistoryIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(HistoryPersisterGetHistoryIdsParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(id)
    MELVANE_PARAMETER(klass)
};

class HistoryPersisterGetHistoryIdsResult : public Result
{
    MELVANE_RESULT(HistoryPersisterGetHistoryIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class HistoryPersisterGetHistoryByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(HistoryPersisterGetHistoryByIdParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(history)
};

class HistoryPersisterGetHistoryByIdResult : public Result
{
    MELVANE_RESULT(HistoryPersisterGetHistoryByIdResult)
    MELVANE_RESULT_OBJECT(object)
    MELVANE_RESULT_TEXT(timestamp)
};

// The stored history of one record.
class _HistoryPersister
{
    MELVANE_SUB_API(_HistoryPersister)
    MELVANE_CALL(HistoryPersister, GetCount)
    MELVANE_CALL(HistoryPersister, GetHistoryIds)
    MELVANE_CALL(HistoryPersister, GetHistoryById)
};
