#pragma once

#include "handlers.h"

#include "pdf_renderer/pdf_job_renderer.h"

namespace TestServerHandlers {

// What the preview shows besides the sheet and its pages.
struct ImpositionSvgOptions
{
    bool showPageBoxes = false;
    bool showDimensions = false;
    bool showDebugInfo = false;
    bool inlineStyles = true;
    QString debugText;
};

// The sheet in its orientation with the page grid placed by gutters and anchors, crop marks, the bleed boxes and the
// texts asked for, in millimetres.
[[nodiscard]] QString impositionSvg(const JsonObjectV2& definition, const ImpositionSvgOptions& options);
// What an imposition template's validation adds: the definition must be an object whose sizes, grid and crop marks
// lie in range; each finding points under "/_templateDefinition/".
[[nodiscard]] QList<JsonObjectV2> impositionFindings(const Call& call, const JsonObjectV2& record);

// The template's PDF: one page of the sheet as its preview draws it, from the definition the file holds (every
// default without one); an error when that is not a JSON object.
[[nodiscard]] PdfJobRenderer::Result impositionPdf(const JsonObjectV2& file);

// The imposition template's preview, drawn from its definition.
void installImpositionHandlers(TestServer& server);

} // namespace TestServerHandlers
