#pragma once

#include <QFuture>

// Ends the session of this client: tells the server when the connection can carry the logout, waits for its answer
// at most timeLimitMs, and then, whatever the answer (or none), clears every store and closes the connection, which
// announces the disconnection and returns the screens to the public desktop. The future finishes after that.
namespace SessionEnd {

inline constexpr int defaultTimeLimitMs = 5000;

QFuture<void> endSession(int timeLimitMs = defaultTimeLimitMs);

} // namespace SessionEnd
