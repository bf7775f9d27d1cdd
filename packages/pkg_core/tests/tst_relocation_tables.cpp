#include "pkg_core/platform/relocation_tables.h"

#include <QFile>
#include <QTest>

#include <dlfcn.h>
#include <unistd.h>

namespace {

// How many of the pages of [start, start + bytes) this process has resident, from its page map.
size_t residentPages(std::uintptr_t start, size_t bytes)
{
    QFile pageMap(QStringLiteral("/proc/self/pagemap"));
    if (!pageMap.open(QIODevice::ReadOnly))
        return size_t(-1);
    const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    size_t resident = 0;
    for (std::uintptr_t at = start; at < start + bytes; at += page) {
        quint64 entry = 0;
        if (!pageMap.seek(qint64(at / page * sizeof entry)) || pageMap.read(reinterpret_cast<char*>(&entry), sizeof entry) != sizeof entry)
            return size_t(-1);
        resident += (entry >> 63) & 1;
    }
    return resident;
}

} // namespace

class TestRelocationTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        m_library = dlopen(RELOCATION_FIXTURE, RTLD_NOW | RTLD_LOCAL);
        QVERIFY2(m_library, dlerror());
        m_entries = reinterpret_cast<int (*)()>(dlsym(m_library, "fixtureEntriesThatAreFree"));
        QVERIFY(m_entries);
    }

    void cleanupTestCase()
    {
        if (m_library)
            dlclose(m_library);
    }

    // The tables the loader read leave the process's resident pages, what they filled in stays, and read again they
    // come back from the file as they were.
    void tablesLeaveTheResidentPages()
    {
        QCOMPARE(m_entries(), 4096);
        const ReleasedTables released = releaseRelocationTables(reinterpret_cast<const void*>(m_entries));
        const auto page = size_t(sysconf(_SC_PAGESIZE));
        // 4096 relocations of 24 bytes each
        QVERIFY2(released.bytes >= 20 * page, qPrintable(QString::number(released.bytes)));
        QCOMPARE(residentPages(released.start, released.bytes), size_t(0));
        QCOMPARE(m_entries(), 4096);
        QFile file(QStringLiteral(RELOCATION_FIXTURE));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        const QByteArray inMemory(reinterpret_cast<const char*>(released.start), qsizetype(released.bytes));
        QVERIFY(onDisk.contains(inMemory));
        QCOMPARE(residentPages(released.start, released.bytes), released.bytes / page);
    }

    // An address outside every loaded library gives nothing back.
    void addressOutsideALibrary()
    {
        int local = 0;
        QCOMPARE(releaseRelocationTables(&local).bytes, size_t(0));
    }

private:
    void* m_library = nullptr;
    int (*m_entries)() = nullptr;
};

QTEST_GUILESS_MAIN(TestRelocationTables)
#include "tst_relocation_tables.moc"
