#pragma once

#include "handlers.h"

namespace TestServerHandlers {

// What the server says of an import definition's document: "value" must be the JSON text of an object whose
// "fields" is a list, and each entry in use needs a "fieldname" and a known "type" ("/value/fields/1/fieldname").
[[nodiscard]] QList<JsonObjectV2> importDefinitionFindings(const JsonObjectV2& record, bool dutch);
// The validation of import definitions: the record's own findings and those of its document.
[[nodiscard]] TestServer::Handler importDefinitionValidation(TestServer& server);

} // namespace TestServerHandlers
