#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class VisselBriefingMapperParameters : public Parameters
{
    MELVANE_PARAMETERS(VisselBriefingMapperParameters)
    MELVANE_PARAMETER(tempfileId)
    MELVANE_PARAMETER(tempfileExtension)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER_CONSTANT(performClusterCheck, "performClusterCheck", false)
    MELVANE_PARAMETER(skipRows)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
};

// "value" holds "enclosingfolder", "archive" (the produced file's extension) and "tempfileId".
class VisselBriefingMapperResult : public Result
{
    MELVANE_RESULT(VisselBriefingMapperResult)
    MELVANE_RESULT_OBJECT_KEY(objectValue, "value")
    MELVANE_RESULT_TEXT(report)
};

// The order form's values; the server answers when the work is done on the ready address, not in the reply.
class VisselSimpleOrderProcessorParameters : public Parameters
{
    MELVANE_PARAMETERS(VisselSimpleOrderProcessorParameters)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(folder)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(noodpakkettenFile)
    MELVANE_PARAMETER(filiaalNaam)
    MELVANE_PARAMETER(filiaalNummer)
    MELVANE_PARAMETER(firstMediaColumn)
    MELVANE_PARAMETER(impositionTemplate)
    MELVANE_PARAMETER(lastMediaColumn)
    MELVANE_PARAMETER(ordernummer)
    MELVANE_PARAMETER(postcode)
    MELVANE_PARAMETER(rit)
    MELVANE_PARAMETER(straat)
    MELVANE_PARAMETER(volgnummer)
    MELVANE_PARAMETER(plaatsnaam)
    MELVANE_PARAMETER(noodpakkettenInSeparateOutputFiles)
    MELVANE_PARAMETER(sortByStackHeight)
    MELVANE_PARAMETER(doNotSort)
    MELVANE_PARAMETER(tightMatch)
    MELVANE_PARAMETER(dryRun)
    MELVANE_PARAMETER(filialenInSeparateOutputFiles)
};

class VisselSimpleOrderProcessorResult : public Result
{
    MELVANE_RESULT(VisselSimpleOrderProcessorResult)
};

class VisselGetSimpleOrderProcessorImpositionTemplateNamesParameters : public Parameters
{
    MELVANE_PARAMETERS(VisselGetSimpleOrderProcessorImpositionTemplateNamesParameters)
};

class VisselGetSimpleOrderProcessorImpositionTemplateNamesResult : public Result
{
    MELVANE_RESULT(VisselGetSimpleOrderProcessorImpositionTemplateNamesResult)
    MELVANE_RESULT_TEXTS(names)
};

class VisselGetSimpleOrderProcessorImpositionTemplateSlotsParameters : public Parameters
{
    MELVANE_PARAMETERS(VisselGetSimpleOrderProcessorImpositionTemplateSlotsParameters)
};

class VisselGetSimpleOrderProcessorImpositionTemplateSlotsResult : public Result
{
    MELVANE_RESULT(VisselGetSimpleOrderProcessorImpositionTemplateSlotsResult)
    // Named apart from its key: "slots" is a keyword of the toolkit.
    MELVANE_RESULT_OBJECT_KEY(templateSlots, "slots")
};

// The briefing mapper and the simple order processor of one customer edition.
class _Vissel
{
    MELVANE_SUB_API(_Vissel)
    MELVANE_CALL(Vissel, BriefingMapper)
    MELVANE_CALL(Vissel, SimpleOrderProcessor)
    MELVANE_CALL(Vissel, GetSimpleOrderProcessorImpositionTemplateNames)
    MELVANE_CALL(Vissel, GetSimpleOrderProcessorImpositionTemplateSlots)

    // Where the server announces that the simple order processor of that session has finished.
    [[nodiscard]] static QString SimpleOrderProcessorReadyAddress(const QString& sessionId)
    {
        return QStringLiteral("global.vissel.simple.order.processor.ready.") + sessionId;
    }
};
