#include "pkg_core/platform/process_heap.h"

#include <QTest>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

constexpr size_t blockBytes = 4 << 20;

// How many of the pages inside [start, start + bytes) are resident; pages no longer mapped count as given back.
size_t residentPages(std::uintptr_t start, size_t bytes)
{
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (start + page - 1) / page * page;
    const std::uintptr_t to = (start + bytes) / page * page;
    size_t resident = 0;
    for (std::uintptr_t at = from; at < to; at += page) {
        unsigned char state = 0;
        if (mincore(reinterpret_cast<void*>(at), page, &state) == 0 && (state & 1))
            ++resident;
    }
    return resident;
}

// Fills a large block, frees it, hands the freed heap back and tells how many of its pages stay resident.
size_t pagesLeftAfterHandBack(std::uintptr_t& start)
{
    void* block = std::malloc(blockBytes);
    std::memset(block, 1, blockBytes);
    start = reinterpret_cast<std::uintptr_t>(block);
    std::free(block);
    releaseFreedHeap();
    return residentPages(start, blockBytes);
}

} // namespace

class TestProcessHeap : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { configureProcessHeap(); }

    // The policy keeps freed memory with the process; the hand-back returns it, from the main heap and from the
    // arena of a thread of its own, where a large block freed last lies in the arena's free top.
    void handBackReturnsAFreedBlock_data()
    {
        QTest::addColumn<bool>("ownThread");
        QTest::newRow("main thread") << false;
        QTest::newRow("a thread of its own") << true;
    }

    void handBackReturnsAFreedBlock()
    {
#if defined(__SANITIZE_ADDRESS__)
        QSKIP("the address sanitizer's allocator keeps a heap of its own");
#endif
        QFETCH(bool, ownThread);
        std::uintptr_t start = 0;
        size_t left = 0;
        if (ownThread)
            std::thread([&] { left = pagesLeftAfterHandBack(start); }).join();
        else
            left = pagesLeftAfterHandBack(start);
        const size_t pages = blockBytes / size_t(sysconf(_SC_PAGESIZE));
        QVERIFY2(left < pages / 16, qPrintable(QStringLiteral("%1 of %2 pages resident").arg(left).arg(pages)));
    }
};

QTEST_GUILESS_MAIN(TestProcessHeap)
#include "tst_process_heap.moc"
