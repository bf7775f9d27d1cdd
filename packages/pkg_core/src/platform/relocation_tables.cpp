/*
 * Gives back the memory of a loaded library's relocation tables, found through any address inside
 * that library. The link map supplies the base address and the dynamic section, the base leads to
 * the program headers, and the dynamic section locates the tables. The whole pages inside them are
 * then dropped with madvise and returned as a range; when a step fails, the result is a default
 * ReleasedTables.
 */
#include "pkg_core/platform/relocation_tables.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <dlfcn.h>
#include <elf.h>
#include <link.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>

namespace {

#ifndef DT_RELR
constexpr ElfW(Sxword) DT_RELR = 36;
constexpr ElfW(Sxword) DT_RELRSZ = 35;
#endif

// The base is set first, from the link map; the headers stay null when no loaded object has that
// base.
struct Segments
{
    std::uintptr_t base = 0;
    const ElfW(Phdr)* headers = nullptr;
    ElfW(Half) count = 0;
};

// Whether [from, to) lies inside one loaded segment of the library that is not writable.
bool insideReadOnlySegment(const Segments& segments, std::uintptr_t from, std::uintptr_t to)
{
    for (ElfW(Half) i = 0; i < segments.count; ++i) {
        const ElfW(Phdr)& header = segments.headers[i];
        // Dropped pages are read again from the file on the next access, so a writable segment,
        // whose changes would be lost, is ruled out.
        if (header.p_type != PT_LOAD || (header.p_flags & PF_W))
            continue;
        const std::uintptr_t start = segments.base + header.p_vaddr;
        // The file size is the bound, not the memory size, because only that part can be read back
        // from the file.
        if (from >= start && to <= start + header.p_filesz)
            return true;
    }
    return false;
}

} // namespace

ReleasedTables releaseRelocationTables(const void* addressInLibrary)
{
    Dl_info info {};
    link_map* map = nullptr;
    if (dladdr1(addressInLibrary, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) == 0 || !map || !map->l_ld)
        return {};
    Segments segments;
    segments.base = std::uintptr_t(map->l_addr);
    dl_iterate_phdr(
        [](dl_phdr_info* object, size_t, void* data) {
            auto* found = static_cast<Segments*>(data);
            if (std::uintptr_t(object->dlpi_addr) != found->base)
                return 0;
            found->headers = object->dlpi_phdr;
            found->count = object->dlpi_phnum;
            // A non-zero result ends the iteration.
            return 1;
        },
        &segments);
    if (!segments.headers)
        return {};

    // The loader may have turned the tables' addresses in the dynamic section into absolute ones.
    const auto address = [&segments](ElfW(Addr) value) {
        // A value below the base is still an offset: with base 0x7f0000000000, 0x1000 becomes
        // 0x7f0000001000.
        return std::uintptr_t(value) < segments.base ? segments.base + std::uintptr_t(value) : std::uintptr_t(value);
    };
    std::uintptr_t first = 0;
    std::uintptr_t last = 0;
    // Widens [first, last) to cover one more table; an absent or empty table leaves it as it is.
    const auto take = [&first, &last](std::uintptr_t start, std::uintptr_t size) {
        if (start == 0 || size == 0)
            return;
        first = first == 0 ? start : std::min(first, start);
        last = std::max(last, start + size);
    };
    std::uintptr_t rela = 0;
    std::uintptr_t relaSize = 0;
    std::uintptr_t relr = 0;
    std::uintptr_t relrSize = 0;
    for (const ElfW(Dyn)* entry = map->l_ld; entry->d_tag != DT_NULL; ++entry) {
        switch (entry->d_tag) {
        case DT_RELA:
            rela = address(entry->d_un.d_ptr);
            break;
        case DT_RELASZ:
            relaSize = entry->d_un.d_val;
            break;
        case DT_RELR:
            relr = address(entry->d_un.d_ptr);
            break;
        case DT_RELRSZ:
            relrSize = entry->d_un.d_val;
            break;
        default:
            break;
        }
    }
    // The packed table follows the other where the linker writes both; apart, the other is given back alone.
    take(rela, relaSize);
    if (relr == rela + relaSize || relr + relrSize == rela)
        take(relr, relrSize);

    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    // Rounded inwards, because the pages at the edges may hold other data. With 4096-byte pages,
    // [0x1234, 0x5678) becomes [0x2000, 0x5000).
    const std::uintptr_t from = (first + page - 1) / page * page;
    const std::uintptr_t to = last / page * page;
    // Tables that cover no whole page end here.
    if (first == 0 || to <= from || !insideReadOnlySegment(segments, first, last))
        return {};
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) != 0)
        return {};
    return { from, to - from };
}

#else

ReleasedTables releaseRelocationTables(const void*)
{
    return {};
}

#endif
