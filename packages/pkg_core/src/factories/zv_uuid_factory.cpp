#include "pkg_core/factories/zv_uuid_factory.h"

#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <array>
#include <cerrno>
#include <mutex>

#if defined(Q_OS_LINUX)
#include <sys/random.h>
#endif

namespace {

// Bytes from the system's random source, drawn from the kernel a block at a time. Qt's system generator asks the
// processor for every eight bytes, about half a microsecond each on virtual machines, and every request takes a new
// reply address; a block from the kernel costs a twentieth of that a byte.
class RandomPool
{
public:
    void take(char* out, qsizetype count)
    {
        const std::lock_guard lock(m_mutex);
        while (count > 0) {
            if (m_next == m_bytes.size())
                refill();
            const qsizetype part = qMin<qsizetype>(count, qsizetype(m_bytes.size() - m_next));
            std::copy_n(m_bytes.data() + m_next, part, out);
            m_next += size_t(part);
            out += part;
            count -= part;
        }
    }

private:
    void refill()
    {
        size_t filled = 0;
#if defined(Q_OS_LINUX)
        while (filled < m_bytes.size()) {
            const ssize_t got = getrandom(m_bytes.data() + filled, m_bytes.size() - filled, 0);
            if (got > 0)
                filled += size_t(got);
            else if (got == 0 || errno != EINTR)
                break;
        }
#endif
        if (filled < m_bytes.size()) {
            QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(m_bytes.data() + filled / 4 * 4),
                qsizetype(m_bytes.size() - filled / 4 * 4) / 4);
        }
        m_next = 0;
    }

    std::mutex m_mutex;
    alignas(4) std::array<char, 4096> m_bytes {};
    size_t m_next = m_bytes.size();
};

} // namespace

ZVUuidFactory& ZVUuidFactory::instance()
{
    static ZVUuidFactory factory;
    return factory;
}

QString ZVUuidFactory::newUuid() const
{
    static RandomPool pool;
    std::array<char, 16> bytes;
    pool.take(bytes.data(), qsizetype(bytes.size()));
    // Random (version 4), RFC 4122 variant.
    bytes[6] = char((bytes[6] & 0x0f) | 0x40);
    bytes[8] = char((bytes[8] & 0x3f) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), qsizetype(bytes.size()))).toString(QUuid::WithoutBraces);
}
