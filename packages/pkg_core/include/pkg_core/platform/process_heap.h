#pragma once

// Sets the process's heap policy for a program that builds and drops large JSON trees: freed memory stays with the
// process and large blocks keep a fixed mmap threshold, so every large reply does not fault its pages in afresh.
// Call once at start-up, before large allocations; a no-op where the C library has no such settings.
void configureProcessHeap();
