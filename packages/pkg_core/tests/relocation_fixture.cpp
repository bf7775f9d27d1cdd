// A library whose table of pointers to another library's functions the loader fills in by relocations: a table
// long enough that its relocations take several pages, as a library of many classes has.
#include <cstdlib>

namespace {

constexpr int entryCount = 4096;

struct Table
{
    void (*entries[entryCount])(void*);
};

constexpr Table makeTable()
{
    Table table {};
    for (auto& entry : table.entries)
        entry = &std::free;
    return table;
}

const Table table = makeTable();

} // namespace

extern "C" __attribute__((visibility("default"))) int fixtureEntriesThatAreFree()
{
    int count = 0;
    for (const auto entry : table.entries)
        count += entry == &std::free ? 1 : 0;
    return count;
}
