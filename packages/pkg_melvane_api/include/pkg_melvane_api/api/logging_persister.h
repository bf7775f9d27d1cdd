#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class LoggingPersisterGetLogEntryCountParameters : public Parameters
{
    MELVANE_PARAMETERS(LoggingPersisterGetLogEntryCountParameters)
    MELVANE_PARAMETER(customer)
};

class LoggingPersisterGetLogEntryCountResult : public Result
{
    MELVANE_RESULT(LoggingPersisterGetLogEntryCountResult)
    MELVANE_RESULT_INTEGER(count)
};

// The log overview lists at most maximumCount ids from `start` 0.
class LoggingPersisterGetLogEntryIdsParameters : public Parameters
{
    MELVANE_PARAMETERS(LoggingPersisterGetLogEntryIdsParameters)
    static constexpr int maximumCount = 500;
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(start)
    MELVANE_PARAMETER(count)
};

class LoggingPersisterGetLogEntryIdsResult : public Result
{
    MELVANE_RESULT(LoggingPersisterGetLogEntryIdsResult)
    MELVANE_RESULT_TEXTS(ids)
};

class LoggingPersisterGetLogEntryByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(LoggingPersisterGetLogEntryByIdParameters)
    MELVANE_PARAMETER(logentry)
};

// The log entry record itself.
class LoggingPersisterGetLogEntryByIdResult : public Result
{
    MELVANE_RESULT(LoggingPersisterGetLogEntryByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
};

// The server's log entries of a customer.
class _LoggingPersister
{
    MELVANE_SUB_API(_LoggingPersister)
    MELVANE_CALL(LoggingPersister, GetLogEntryCount)
    MELVANE_CALL(LoggingPersister, GetLogEntryIds)
    MELVANE_CALL(LoggingPersister, GetLogEntryById)
};
