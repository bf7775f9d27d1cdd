#pragma once

#include "handlers.h"

namespace TestServerHandlers {

// What a template file's validation adds to the definitions' findings: the canvas document in
// "_plumettaDefinition" must be a canvas document (an object of type "plumetta", or JSON text of one).
[[nodiscard]] QList<JsonObjectV2> templateFindings(const Call& call, const JsonObjectV2& record);
// The reply that refuses a file write changing "userGroups" (against the stored record, or to a non-empty list on a
// new one) by a user outside the groups admin, dev and manager; the maker's users may.
[[nodiscard]] std::optional<QByteArray> refuseUserGroupsChange(
    const Call& call, const std::optional<JsonObjectV2>& stored, const JsonObjectV2& incoming);

} // namespace TestServerHandlers
