#pragma once

// How long a test waits for what the loopback server's answers bring about at the start of a session or a screen:
// the login's answer and the basic data after it, a screen's stored settings and first records. A sanitizer build
// that runs several of these tests at once takes many times as long as a normal one; a wait ends as soon as what it
// waits for holds, so only a test that fails pays the bound, and it then says which step did not end.
namespace ServerWaits {
inline constexpr int loginMs = 60000;
inline constexpr int screenMs = 60000;
} // namespace ServerWaits
