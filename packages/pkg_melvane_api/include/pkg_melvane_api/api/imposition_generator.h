#pragma once

#include "pkg_melvane_api/api/sub_api.h"

class ImpositionGeneratorCreateSvgParameters : public Parameters
{
    MELVANE_PARAMETERS(ImpositionGeneratorCreateSvgParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(showPageBoxes)
    MELVANE_PARAMETER(showDimensions)
    MELVANE_PARAMETER(showDebugInfo)
    MELVANE_PARAMETER_KEY(templateDefinition, "_templateDefinition")
    MELVANE_PARAMETER(inlineStyles)
};

class ImpositionGeneratorCreateSvgResult : public Result
{
    MELVANE_RESULT(ImpositionGeneratorCreateSvgResult)
    MELVANE_RESULT_TEXT_KEY(templateSvg, "_templateSvg")
};

class ImpositionGeneratorCreatePdfParameters : public Parameters
{
    MELVANE_PARAMETERS(ImpositionGeneratorCreatePdfParameters)
    MELVANE_PARAMETER(file)
    MELVANE_PARAMETER(sessionId)
    MELVANE_PARAMETER(withLayout)
};

class ImpositionGeneratorCreatePdfResult : public Result
{
    MELVANE_RESULT(ImpositionGeneratorCreatePdfResult)
};

// The SVG preview of an imposition template and the PDF of a saved one.
class _ImpositionGenerator
{
    MELVANE_SUB_API(_ImpositionGenerator)
    MELVANE_CALL(ImpositionGenerator, CreateSvg)
    MELVANE_CALL(ImpositionGenerator, CreatePdf)
};
