#pragma once

#include "pkg_core/vo/json_object_v2.h"

class TestServer;

// What the server's metrics answers and pushes report of the machine it runs on and of its own work.
namespace TestServerOperations {

// {"id": a number of the host, "timestamp", "machine": {"hostname", "serverBuildVersion", "contexts" (the JSON
// text of the customers with open sessions), "os.name", "os.version", "memory": {"total", "free", "allocated",
// "maximum", "totalfree"} of the process and the machine, "disks": {"root", "melvane"}: {"total", "free",
// "usable"}}}.
[[nodiscard]] JsonObjectV2 machineSample(const TestServer& server);
// {"hostname", "timestamp", "backgroundPool": {"activeCount": requests handled since the last sample,
// "pendingTasksCount": replies not given yet}, "sessionCount": open login sessions}.
[[nodiscard]] JsonObjectV2 vertxSample(TestServer& server);
// The host name the samples carry and the garbage-collect request names.
[[nodiscard]] QString hostName();

} // namespace TestServerOperations
