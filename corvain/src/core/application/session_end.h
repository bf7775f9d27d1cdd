#pragma once

#include <QFuture>

// Ends the session of this client: tells the server when the connection can carry the logout, waits for its answer
// at most timeLimitMs, and then, whatever the answer (or none), clears every store and closes the connection, which
// announces the disconnection and returns the screens to the public desktop. The future finishes after that.
namespace SessionEnd {

inline constexpr int defaultTimeLimitMs = 5000;

QFuture<void> endSession(int timeLimitMs = defaultTimeLimitMs);

// A logout that the server could not hear is kept, in memory only, and sent again by sendUnheardLogouts: over the
// REST endpoint under the ended session's own id, so that the session's locks go even when another user logs in
// next. One the server answers, however, is forgotten: it was ended then, or had ended already.
void sendUnheardLogouts();

} // namespace SessionEnd
