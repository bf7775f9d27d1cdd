#pragma once

#include "demo_content.h"

#include "testserver/test_server.h"

#include <optional>

// The contents that the file content viewers download, as the fixtures describe them, and the page previews of
// PDF files that the server makes only when asked.
//
// Text contents ({"text"}) of any text kind (txt, xml, json, md, html, svg, csv) may name their bytes' encoding,
// "encoding": "latin1" (else UTF-8), and the Content-Type they are served with, "contentType" (else the kind's own,
// with its charset where it has one). A PDF described with "previewsPending": true has no previews (count 0) until
// an Update with "_withAllPreviews" makes them all.
namespace ContentViewerContents {

// The described content, else the demo content of DemoContent::make.
[[nodiscard]] std::optional<RecordContent> make(const QString& fileName, const JsonObjectV2& description);
// The preview count a content has when it is first made; 0 for previews not made yet.
[[nodiscard]] qint64 previewCountAtFirstUse(
    TestServer& server, const QString& recordId, const JsonObjectV2& description, qsizetype pages);
// Wraps the Update handler so that it makes the pending previews.
void install(TestServer& server);

} // namespace ContentViewerContents
