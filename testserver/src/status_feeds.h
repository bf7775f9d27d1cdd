#pragma once

#include "pkg_core/vo/json_object_v2.h"

class TestServer;

// What the server's status pushes and answers report of its mail queue and disks.
namespace TestServerStatus {

// {"serverName", "time", "diskspace"}: the disks as JSON text of a list of {"name", "totalSpace", "freeSpace",
// "usableSpace", "percent", "status"}.
[[nodiscard]] JsonObjectV2 diskspaceReport(const TestServer& server);
// "lower" below a twentieth free, "low" below a tenth, else "ok"; "unavailable" without a size.
[[nodiscard]] QString statusOf(qint64 total, qint64 free);
// {"count": the mails waiting}.
[[nodiscard]] JsonObjectV2 mailQueueReport(const TestServer& server);

} // namespace TestServerStatus
