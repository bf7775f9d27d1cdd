// Parses, reads and re-writes a generated array of server-like records, once through JsonObjectV2 and once through
// QJsonDocument, and prints the best time of several rounds for each step.

#include "pkg_core/vo/json_object_v2.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int RecordCount = 50000;
constexpr int Rounds = 7;

class Random
{
public:
    quint32 next(quint32 bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return quint32(m_state >> 33) % bound;
    }

private:
    quint64 m_state = 42;
};

QString generateRecords()
{
    static const char* const words[] = { "brochure", "spring", "folder", "poster", "catalogue", "summer", "flyer",
        "store", "window", "shelf", "label", "banner", "autumn", "price", "offer", "display" };
    Random random;
    const auto word = [&] { return QString::fromLatin1(words[random.next(16)]); };
    QString text;
    text.reserve(21 * 1024 * 1024);
    text += QLatin1Char('[');
    for (int i = 0; i < RecordCount; ++i) {
        if (i > 0)
            text += QLatin1Char(',');
        QString description;
        for (int w = 0; w < 2; ++w)
            description += word() + QLatin1Char(' ');
        text += QStringLiteral(
            R"({"@rid":"#12:%1","@class":"File","@version":%2,"name":"%3 %4 %5.pdf",)"
            R"("description":"%6","active":%7,"size":%8,"score":%9,"width":210.0,)"
            R"("metadata":{"title":"%10 \"%11\"","language":"nl_NL","tags":["%12","%13","%14"],)"
            R"("dimensions":{"w":%15,"h":%16,"unit":"mm"},"labels":{"nl_NL":"%17","en_US":"%18"}},)"
            R"("userGroups":["#13:1","#13:%19"],"history":[{"user":"#5:%20","at":%21,"action":"create"},)"
            R"({"user":"#5:%22","at":%23,"action":"edit"}]})")
                    .arg(i)
                    .arg(random.next(20))
                    .arg(word(), word())
                    .arg(i)
                    .arg(description.trimmed())
                    .arg(random.next(2) ? QStringLiteral("true") : QStringLiteral("false"))
                    .arg(random.next(100000000))
                    .arg(JsonObjectV2::realToText(random.next(100000) / 1000.0))
                    .arg(word(), word(), word(), word(), word())
                    .arg(JsonObjectV2::realToText(100.0 + random.next(2000) / 8.0))
                    .arg(JsonObjectV2::realToText(100.0 + random.next(2000) / 8.0))
                    .arg(word(), word())
                    .arg(random.next(40))
                    .arg(random.next(500))
                    .arg(1700000000000LL + random.next(1000000000))
                    .arg(random.next(500))
                    .arg(1700000000000LL + random.next(1000000000));
    }
    text += QLatin1Char(']');
    return text;
}

struct Keys
{
    const QString rid = QStringLiteral("@rid");
    const QString name = QStringLiteral("name");
    const QString description = QStringLiteral("description");
    const QString active = QStringLiteral("active");
    const QString size = QStringLiteral("size");
    const QString score = QStringLiteral("score");
    const QString width = QStringLiteral("width");
    const QString metadata = QStringLiteral("metadata");
    const QString dimensions = QStringLiteral("dimensions");
    const QString w = QStringLiteral("w");
    const QString tags = QStringLiteral("tags");
    const QString history = QStringLiteral("history");
    const QString at = QStringLiteral("at");
    const QString user = QStringLiteral("user");
    const QString path = QStringLiteral("metadata/dimensions/w");
};

// What the reads found, so that neither side can skip work and both can be checked against each other.
struct Digest
{
    qint64 textLength = 0;
    qint64 integers = 0;
    double reals = 0;
    qint64 flags = 0;

    bool operator==(const Digest&) const = default;
};

Digest readOurs(const JsonObjectV2& document, const Keys& k)
{
    Digest digest;
    for (const JsonValue& item : *document.toList()) {
        const JsonObjectV2 record = item.toObject();
        digest.textLength += record.getString(k.rid).size() + record.getString(k.name).size()
            + record.getString(k.description).size();
        digest.flags += record.getBoolean(k.active) ? 1 : 0;
        digest.integers += record.getInteger(k.size);
        digest.reals += record.getDouble(k.score) + record.getDouble(k.width);
        digest.reals += record.doQuery(k.path)->toDouble();
        digest.textLength += record.getObject(k.metadata).getStrings(k.tags).size();
        for (const JsonObjectV2& entry : record.getObjects(k.history)) {
            digest.integers += entry.getInteger(k.at);
            digest.textLength += entry.getString(k.user).size();
        }
    }
    return digest;
}

Digest readQt(const QJsonDocument& document, const Keys& k)
{
    Digest digest;
    const QJsonArray records = document.array();
    for (const QJsonValue item : records) {
        const QJsonObject record = item.toObject();
        digest.textLength += record.value(k.rid).toString().size() + record.value(k.name).toString().size()
            + record.value(k.description).toString().size();
        digest.flags += record.value(k.active).toBool() ? 1 : 0;
        digest.integers += record.value(k.size).toInteger();
        digest.reals += record.value(k.score).toDouble() + record.value(k.width).toDouble();
        const QJsonObject metadata = record.value(k.metadata).toObject();
        digest.reals += metadata.value(k.dimensions).toObject().value(k.w).toDouble();
        digest.textLength += metadata.value(k.tags).toArray().size();
        const QJsonArray history = record.value(k.history).toArray();
        for (const QJsonValue entry : history) {
            const QJsonObject step = entry.toObject();
            digest.integers += step.value(k.at).toInteger();
            digest.textLength += step.value(k.user).toString().size();
        }
    }
    return digest;
}

// CPU time of this thread, which a busy machine disturbs less than wall time.
double threadCpuMilliseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Heap in use, in megabytes.
double heapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Best time of one step over the rounds, in milliseconds.
struct Timing
{
    double best = 1e300;

    template <typename Work> auto measure(Work&& work)
    {
        const double start = threadCpuMilliseconds();
        auto result = work();
        const double elapsed = threadCpuMilliseconds() - start;
        best = std::min(best, elapsed);
        return result;
    }
};

// Runs work once in a child process, from the heap as it is now, and returns the CPU time it took: the cost of a
// first parse, before the allocator and the parser hold memory from earlier rounds.
double inFreshProcess(const std::function<void()>& work)
{
    int channel[2];
    if (pipe(channel) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const double start = threadCpuMilliseconds();
        work();
        const double elapsed = threadCpuMilliseconds() - start;
        const ssize_t written = write(channel[1], &elapsed, sizeof elapsed);
        _exit(written == sizeof elapsed ? 0 : 1);
    }
    double elapsed = -1;
    if (read(channel[0], &elapsed, sizeof elapsed) != sizeof elapsed)
        elapsed = -1;
    close(channel[0]);
    close(channel[1]);
    waitpid(child, nullptr, 0);
    return elapsed;
}

struct Side
{
    Timing parse, parseUtf8, read, write, destroy;
};

} // namespace

int main()
{
    const QString text = generateRecords();
    const QByteArray utf8 = text.toUtf8();
    std::printf(
        "%d records, %.1f MB of UTF-8 JSON text, %d rounds\n", RecordCount, utf8.size() / (1024.0 * 1024.0), Rounds);
    const Keys keys;
    Side ours;
    Side qt;
    Digest ourDigest;
    Digest qtDigest;
    qsizetype ourLength = 0;
    qsizetype qtLength = 0;

    for (int round = 0; round < Rounds; ++round) {
        // Every tree is freed outside the parse that made it, and timed on its own.
        {
            auto document = std::make_unique<JsonObjectV2>(
                ours.parse.measure([&] { return JsonObjectV2::fromJsonString(text); }));
            ourDigest = ours.read.measure([&] { return readOurs(*document, keys); });
            ourLength = ours.write.measure([&] { return document->toUtf8().size(); });
            ours.destroy.measure([&] {
                document.reset();
                return 0;
            });
        }
        {
            auto document = std::make_unique<QJsonDocument>(
                qt.parse.measure([&] { return QJsonDocument::fromJson(text.toUtf8()); }));
            qtDigest = qt.read.measure([&] { return readQt(*document, keys); });
            qtLength = qt.write.measure([&] { return document->toJson(QJsonDocument::Compact).size(); });
            qt.destroy.measure([&] {
                document.reset();
                return 0;
            });
        }
        {
            auto document = std::make_unique<JsonObjectV2>(
                ours.parseUtf8.measure([&] { return JsonObjectV2::fromJsonUtf8(utf8); }));
            document.reset();
        }
        {
            auto document
                = std::make_unique<QJsonDocument>(qt.parseUtf8.measure([&] { return QJsonDocument::fromJson(utf8); }));
            document.reset();
        }
    }

    double ourHeap = 0;
    double qtHeap = 0;
    {
        const double before = heapMegabytes();
        const JsonObjectV2 document = JsonObjectV2::fromJsonUtf8(utf8);
        ourHeap = heapMegabytes() - before;
    }
    {
        const double before = heapMegabytes();
        const QJsonDocument document = QJsonDocument::fromJson(utf8);
        qtHeap = heapMegabytes() - before;
    }

    if (!(ourDigest == qtDigest)) {
        std::printf("the two readers disagree\n");
        return 1;
    }
    std::printf("%-32s %14s %14s %6s\n", "step (thread CPU time, best)", "JsonObjectV2", "QJsonDocument", "ratio");
    const auto row = [](const char* step, double mine, double theirs) {
        std::printf("%-32s %11.1f ms %11.1f ms %6.2f\n", step, mine, theirs, mine / theirs);
    };
    row("parse QString", ours.parse.best, qt.parse.best);
    row("parse UTF-8", ours.parseUtf8.best, qt.parseUtf8.best);
    row("typed reads", ours.read.best, qt.read.best);
    row("parse QString + typed reads", ours.parse.best + ours.read.best, qt.parse.best + qt.read.best);
    row("write compact UTF-8", ours.write.best, qt.write.best);
    row("free the tree", ours.destroy.best, qt.destroy.best);
    row("parse + reads + write", ours.parse.best + ours.read.best + ours.write.best,
        qt.parse.best + qt.read.best + qt.write.best);
    const double ourCold = inFreshProcess([&] { (void)readOurs(JsonObjectV2::fromJsonString(text), keys); });
    const double qtCold = inFreshProcess([&] { (void)readQt(QJsonDocument::fromJson(text.toUtf8()), keys); });
    row("cold parse QString + reads", ourCold, qtCold);
    std::printf("heap held by the parsed tree: %.1f MB (QJsonDocument %.1f MB)\n", ourHeap, qtHeap);
    std::printf("written: %lld UTF-8 bytes (QJsonDocument %lld; it writes 210.0 as 210)\n", qint64(ourLength),
        qint64(qtLength));
    return 0;
}
