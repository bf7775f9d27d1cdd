#pragma once

// Sets the process's heap policy for a program that builds and drops large JSON trees: freed memory stays with the
// process and large blocks keep a fixed mmap threshold, so every large reply does not fault its pages in afresh.
// Call once at start-up, before large allocations; a no-op where the C library has no such settings.
void configureProcessHeap();

// Hands the freed pages of every heap arena back to the system. The policy above keeps them for reuse, which is
// right while replies come and go; once a phase of the program has settled (start-up, a new screen) what it built
// and dropped need not stay resident. Safe from any thread; a no-op where the C library cannot do it.
void releaseFreedHeap();
