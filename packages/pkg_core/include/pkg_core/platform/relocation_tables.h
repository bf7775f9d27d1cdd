#pragma once

#include <cstddef>
#include <cstdint>

// The pages of a loaded library's relocation tables that were handed back.
struct ReleasedTables
{
    std::uintptr_t start = 0;
    std::size_t bytes = 0;
};

// Hands back the resident pages of the relocation tables of the loaded library that holds the given address. The
// loader reads those tables once, when it binds the library, and nothing reads them again; they lie in a read-only
// part of the library's file, so a later read would fetch them from the file again. Only whole pages inside the
// tables and inside a read-only segment are given back. Nothing is given back where the system has no such
// tables or the address lies in no loaded library.
ReleasedTables releaseRelocationTables(const void* addressInLibrary);
