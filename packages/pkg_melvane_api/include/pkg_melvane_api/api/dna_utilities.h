/*
 * Requests an export by call and receives its outcome by push. The parameters carry the period,
 * the fields, the ids and the addresses for the answer, and the push payload then describes the
 * finished file.
 */
#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class DnaUtilitiesGetHistoryChangesParameters : public Parameters
{
    MELVANE_PARAMETERS(DnaUtilitiesGetHistoryChangesParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(startDate)
    MELVANE_PARAMETER(endDate)
    MELVANE_PARAMETER(fields)
    MELVANE_PARAMETER(fileExtension)
    MELVANE_PARAMETER(talkBackAddress)
    MELVANE_PARAMETER(replyAddress)
    MELVANE_PARAMETER(ids)
};

// Has no getter for the file: the call's own answer does not carry it, so a caller has to wait for
// the push.
class DnaUtilitiesGetHistoryChangesResult : public Result
{
    MELVANE_RESULT(DnaUtilitiesGetHistoryChangesResult)
};

// Describes the temporary file by id, extension and size; its content is not among the getters.
class DnaUtilitiesGetHistoryChangesMessagePayload : public Result
{
    MELVANE_RESULT(DnaUtilitiesGetHistoryChangesMessagePayload)
    MELVANE_RESULT_TEXT(tempfileId)
    MELVANE_RESULT_TEXT(tempfileExtension)
    MELVANE_RESULT_INTEGER(tempfileSize)
};

// The export of the changes of records in a period; the file comes as a push on the reply address.
class _DnaUtilities
{
    MELVANE_SUB_API(_DnaUtilities)
    MELVANE_CALL(DnaUtilities, GetHistoryChanges)
    MELVANE_CHANNEL_PUSH(
        GetHistoryChanges, DnaUtilitiesGetHistoryChangesMessagePayload, "zv.dna.utilities.get.history.changes.message.")
};
