#pragma once

#include "handlers.h"

#include "pdf_renderer/pdf_job_renderer.h"

namespace TestServerHandlers {

// Renders a template's PDF job for the customer of the call: fonts from the customer's "Fonts" folder ("Arial.ttf"
// falls back to Liberation Sans), images by record id (the customer's own files) or by the name of a file in the
// fixtures' assets folder. A name with a folder in it, or one that climbs out, is refused.
[[nodiscard]] PdfJobRenderer::Result renderPlumettaJob(const Call& call, const QString& customer, const QString& job);

// The rendered PDF as the content of its record: bytes, page count, boxes and page images.
void storeRenderedPdf(TestServer& server, const QString& pdfRid, const QString& name,
    const PdfJobRenderer::Result& rendered);

} // namespace TestServerHandlers
