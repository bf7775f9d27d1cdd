#pragma once

#include <functional>

// Queues function to run in one shared microtask with every other function queued before that microtask runs,
// in the order queued: the consumers whose models notified in one piece of work update together right after it.
// A function queued while the shared microtask runs runs in a later pass; each function runs exactly once.
void futureWrapper(std::function<void()> function);
