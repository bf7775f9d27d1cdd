#pragma once

#include "pkg_melvane_api/api/sub_api.h"
#include "pkg_melvane_api/api/user_stamp.h"

class GenericPersisterGetObjectByIdParameters : public Parameters
{
    MELVANE_PARAMETERS(GenericPersisterGetObjectByIdParameters)
    MELVANE_PARAMETER(id)
    MELVANE_PARAMETER_KEY(withFingerprint, "_withFingerprint")
};

class GenericPersisterGetObjectByIdResult : public Result
{
    MELVANE_RESULT(GenericPersisterGetObjectByIdResult)
    MELVANE_RESULT_TEXT_KEY(recordClass, "@class")
    MELVANE_RESULT_TEXT_KEY(recordId, "@rid")
};

class GenericPersisterSaveParameters : public Parameters
{
    MELVANE_RECORD_PARAMETERS(GenericPersisterSaveParameters)
    MELVANE_PARAMETER_KEY(signal, "_signal")
    MELVANE_PARAMETER_KEY(trigger, "_trigger")
};

class GenericPersisterSaveResult : public Result
{
    MELVANE_RESULT(GenericPersisterSaveResult)
};

// Any record by its id, and saving any record.
class _GenericPersister
{
    MELVANE_SUB_API(_GenericPersister)
    MELVANE_CALL(GenericPersister, GetObjectById)
    MELVANE_CALL(GenericPersister, Save)
};
