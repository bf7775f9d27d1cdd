// Parses, reads and re-writes a generated array of server-like records through JsonObjectV2, through QJsonDocument
// and through simdjson's DOM (with the same typed reads, each text read turned into a QString as the program needs
// it), and prints the best time of several rounds for each step.

#include "pkg_core/platform/process_heap.h"
#include "pkg_core/vo/json_object_v2.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QStringEncoder>

#include <simdjson.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <functional>
#include <malloc.h>
#include <memory>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Each step runs once per round and its smallest time counts, so a round disturbed by other load
// does not spoil the figure. Rounds must stay at least 1, since without a round the times keep
// their starting value of 1e300 and the digest stays empty.
constexpr int RecordCount = 50000;
constexpr int Rounds = 7;

class Random
{
public:
    // One step of a linear congruential generator; the multiplication wraps modulo 2^64, which is
    // well defined for unsigned types. The result lies in 0 to bound - 1, so bound must not be 0.
    quint32 next(quint32 bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        // Takes the upper 31 bits, because the low bits of a generator with a power-of-two modulus
        // repeat after short periods.
        return quint32(m_state >> 33) % bound;
    }

private:
    // The fixed seed makes each run produce the same sequence, so times from different runs of one
    // build refer to the same text.
    quint64 m_state = 42;
};

QString generateRecords()
{
    // These are plain ASCII words without quotes or backslashes, so they go into the JSON text
    // unescaped. Their number must match the bound of 16 passed to next() below.
    static const char* const words[] = { "brochure", "spring", "folder", "poster", "catalogue", "summer", "flyer",
        "store", "window", "shelf", "label", "banner", "autumn", "price", "offer", "display" };
    Random random;
    const auto word = [&] { return QString::fromLatin1(words[random.next(16)]); };
    QString text;
    // Counted in UTF-16 units: 22,020,096 of them, or about 440 for each of the 50,000 records.
    // Reserving up front avoids repeated growth; a longer text would still grow as needed.
    text.reserve(21 * 1024 * 1024);
    text += QLatin1Char('[');
    for (int i = 0; i < RecordCount; ++i) {
        // The comma goes before each record but the first, so the array has no trailing comma,
        // which JSON forbids.
        if (i > 0)
            text += QLatin1Char(',');
        QString description;
        for (int w = 0; w < 2; ++w)
            description += word() + QLatin1Char(' ');
        // Each arg() call fills the lowest-numbered placeholders still left, so the order of the
        // calls must follow the numbers: the call with five words fills %10 to %14. Inserting a
        // field means renumbering those after it. The inserted values contain no percent sign and
        // so cannot be taken for placeholders. The order in which several word() arguments of one
        // call are evaluated is up to the compiler, so the text may differ between compilers, but
        // within one run each side gets the same text.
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

// Built once in main, outside the timed steps, so that no read pays for making its keys.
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
    // The path reaches the nested number in a single query; the Qt reader gets to the same value
    // through the metadata, dimensions and w keys.
    const QString path = QStringLiteral("metadata/dimensions/w");
};

// What the reads found, so that neither side can skip work and both can be checked against each other.
struct Digest
{
    qint64 textLength = 0;
    // Needs 64 bits: two times of about 1.7e12 in each of 50,000 records add up to about 1.7e17.
    qint64 integers = 0;
    // Compared exactly, bit of rounding included. Adding doubles in another order can change the
    // sum, so the readers must add the same numbers in the same order and grouping: score plus
    // width first, then the nested w.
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

// Looks up each level by hand. A missing key or a value of another type converts to an empty text,
// 0 or false, so it adds nothing here and shows up later as a digest that differs.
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
        // Adds the number of tags, not the length of their texts; the other readers must count the
        // same way.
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

// simdjson's DOM over the UTF-8 form of the text; the texts that the reads want become QStrings as they are read.
// One parser per thread keeps its buffers from parse to parse, as JsonObjectV2's does; a document is valid until
// the next parse.
struct SimdDocument
{
    simdjson::dom::element root;
};

simdjson::dom::parser& simdParser()
{
    thread_local simdjson::dom::parser parser;
    return parser;
}

// A missing key and a value that is not a string both end in an error code, which gives an empty
// text. The view points into the parser's memory, so the text is copied into a QString before it
// is returned.
QString simdText(simdjson::dom::object object, const char* key)
{
    std::string_view text;
    if (object[key].get_string().get(text) != simdjson::SUCCESS)
        return {};
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Accepts a number written with or without a fraction; an element that is neither gives 0.
double simdNumber(simdjson::dom::element element)
{
    double real = 0;
    if (element.get_double().get(real) == simdjson::SUCCESS)
        return real;
    int64_t integer = 0;
    return element.get_int64().get(integer) == simdjson::SUCCESS ? double(integer) : 0.0;
}

// The keys parameter is unused, as simdjson looks up UTF-8 names; it keeps the call the same as
// for the other readers. Failures are not reported: a root that is not an array returns the empty
// digest, and the comparison in main reveals the difference.
Digest readSimd(const SimdDocument& document, const Keys&)
{
    Digest digest;
    simdjson::dom::array records;
    if (document.root.get_array().get(records) != simdjson::SUCCESS)
        return digest;
    for (const simdjson::dom::element item : records) {
        simdjson::dom::object record;
        if (item.get_object().get(record) != simdjson::SUCCESS)
            continue;
        digest.textLength += simdText(record, "@rid").size() + simdText(record, "name").size()
            + simdText(record, "description").size();
        bool active = false;
        // The condition groups as (read succeeded and active) ? 1 : 0, so the flag counts only
        // after a successful read.
        digest.flags += record["active"].get_bool().get(active) == simdjson::SUCCESS && active ? 1 : 0;
        int64_t size = 0;
        digest.integers += record["size"].get_int64().get(size) == simdjson::SUCCESS ? size : 0;
        digest.reals += simdNumber(record["score"]) + simdNumber(record["width"]);
        simdjson::dom::element w;
        // A JSON pointer starts with a slash and is resolved from this record, unlike the path in
        // Keys, which has no leading slash.
        if (record.at_pointer("/metadata/dimensions/w").get(w) == simdjson::SUCCESS)
            digest.reals += simdNumber(w);
        QStringList tags;
        simdjson::dom::array tagList;
        simdjson::dom::array history;
        // An error from the first lookup passes through the second, so one test covers a missing
        // metadata as well as missing tags. Skipping here keeps what the record has already added
        // to the digest.
        if (record["metadata"]["tags"].get_array().get(tagList) != simdjson::SUCCESS
            || record["history"].get_array().get(history) != simdjson::SUCCESS)
            continue;
        // The tags are converted to QStrings although just their number enters the digest, so that
        // the cost of the conversion is part of the measured read.
        for (const simdjson::dom::element tag : tagList) {
            std::string_view text;
            if (tag.get_string().get(text) == simdjson::SUCCESS)
                tags.append(QString::fromUtf8(text.data(), qsizetype(text.size())));
        }
        digest.textLength += tags.size();
        for (const simdjson::dom::element entry : history) {
            simdjson::dom::object step;
            if (entry.get_object().get(step) != simdjson::SUCCESS)
                continue;
            int64_t at = 0;
            digest.integers += step["at"].get_int64().get(at) == simdjson::SUCCESS ? at : 0;
            digest.textLength += simdText(step, "user").size();
        }
    }
    return digest;
}

// CPU time of this process (one thread does the work), which a busy machine disturbs less than wall time.
double cpuMilliseconds()
{
    return double(std::clock()) * 1000.0 / CLOCKS_PER_SEC;
}

// Heap in use, in megabytes.
double heapMegabytes()
{
    // Large blocks that malloc maps directly are counted in hblkhd and not in uordblks, so both
    // are needed to see a big tree.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Best time of one step over the rounds, in milliseconds.
struct Timing
{
    // Larger than any real time, so the first measurement always replaces it.
    double best = 1e300;

    // Stores and returns what the work produced, which keeps the result's destruction out of the
    // measured time. The work must therefore return a value; a void callable does not compile.
    template <typename Work> auto measure(Work&& work)
    {
        const double start = cpuMilliseconds();
        auto result = work();
        const double elapsed = cpuMilliseconds() - start;
        best = std::min(best, elapsed);
        return result;
    }
};

// The three side types share one static interface (Document, parse, parseUtf8, read, write), which
// measureSide uses as its template parameter. A further side needs the same names. write returns
// the size of the output in bytes.
struct OurSide
{
    using Document = JsonObjectV2;
    static Document parse(const QString& text) { return JsonObjectV2::fromJsonString(text); }
    static Document parseUtf8(const QByteArray& utf8) { return JsonObjectV2::fromJsonUtf8(utf8); }
    static Digest read(const Document& document, const Keys& keys) { return readOurs(document, keys); }
    static qsizetype write(const Document& document) { return document.toUtf8().size(); }
};

struct QtSide
{
    using Document = QJsonDocument;
    // QJsonDocument takes UTF-8, so the conversion from QString is part of this step's time.
    static Document parse(const QString& text) { return QJsonDocument::fromJson(text.toUtf8()); }
    static Document parseUtf8(const QByteArray& utf8) { return QJsonDocument::fromJson(utf8); }
    static Digest read(const Document& document, const Keys& keys) { return readQt(document, keys); }
    static qsizetype write(const Document& document) { return document.toJson(QJsonDocument::Compact).size(); }
};

struct SimdSide
{
    using Document = SimdDocument;
    static Document parse(const QString& text)
    {
        // Encoded into a padded buffer, as JsonObjectV2 does.
        thread_local QByteArray utf8;
        QStringEncoder encoder(QStringEncoder::Utf8);
        // requiredSpace gives an upper bound for the encoded size. The padding comes on top,
        // because simdjson may read that many bytes past the end of the text.
        const qsizetype needed = encoder.requiredSpace(text.size()) + qsizetype(simdjson::SIMDJSON_PADDING);
        // The buffer grows but never shrinks, so later rounds with the same text allocate nothing
        // here.
        if (utf8.size() < needed)
            utf8.resize(needed);
        char* const end = encoder.appendToBuffer(utf8.data(), text);
        // Clears what an earlier, longer text may have left behind the new end.
        std::memset(end, 0, simdjson::SIMDJSON_PADDING);
        // No copy is needed, since the buffer already has its padding. The length passed on
        // excludes that padding.
        return parseUtf8(utf8.constData(), size_t(end - utf8.constData()), false);
    }
    // A plain QByteArray does not promise the padding, so the parser is told to copy the bytes
    // into a buffer of its own.
    static Document parseUtf8(const QByteArray& utf8) { return parseUtf8(utf8.constData(), size_t(utf8.size()), true); }
    static Document parseUtf8(const char* data, size_t size, bool copy)
    {
        Document document;
        // Aborting ends the child before it writes a result; the parent then reads an end of file
        // and falls back to an empty Result.
        if (simdParser().parse(data, size, copy).get(document.root) != simdjson::SUCCESS)
            std::abort();
        return document;
    }
    static Digest read(const Document& document, const Keys& keys) { return readSimd(document, keys); }
    static qsizetype write(const Document& document) { return qsizetype(simdjson::minify(document.root).size()); }
};

// What one side's process reports back.
struct Result
{
    // The struct travels through a pipe as raw bytes, so it must stay trivially copyable: no
    // QString, container or pointer may be added. It must also stay small enough for the pipe to
    // pass it in one piece, as the parent reads it with a single call.
    double parse = 0, parseUtf8 = 0, read = 0, write = 0, destroy = 0;
    double coldParseAndRead = 0;
    double heapMegabytes = 0;
    Digest digest;
    qint64 written = 0;
};

template <typename Side> Result measureSide(const QString& text, const QByteArray& utf8, const Keys& keys)
{
    Timing parse, parseUtf8, read, write, destroy;
    Result result;
    for (int round = 0; round < Rounds; ++round) {
        // Every tree is freed outside the parse that made it, and timed on its own.
        auto document = std::make_unique<typename Side::Document>(parse.measure([&] { return Side::parse(text); }));
        // Every round reads the same text, so keeping the last round's digest is enough.
        result.digest = read.measure([&] { return Side::read(*document, keys); });
        // After the first round, best still holds that round's own time; later rounds may lower
        // it, so the sum has to be taken now.
        if (round == 0)
            result.coldParseAndRead = parse.best + read.best;
        result.written = write.measure([&] { return Side::write(*document); });
        // The 0 is there because measure needs a value to return. For simdjson this frees just the
        // small handle, as the tree itself stays in the parser.
        destroy.measure([&] {
            document.reset();
            return 0;
        });
        // Starts after the first tree is gone, so two trees never exist at once. simdjson depends
        // on this order too, as a new parse invalidates the previous document.
        auto fromUtf8
            = std::make_unique<typename Side::Document>(parseUtf8.measure([&] { return Side::parseUtf8(utf8); }));
        fromUtf8.reset();
    }
    // Taken after the rounds, so buffers that a parser keeps between parses are already in the
    // starting figure and do not count towards the tree.
    const double before = heapMegabytes();
    {
        [[maybe_unused]] const typename Side::Document document = Side::parseUtf8(utf8);
        result.heapMegabytes = heapMegabytes() - before;
    }
    result.parse = parse.best;
    result.parseUtf8 = parseUtf8.best;
    result.read = read.best;
    result.write = write.best;
    result.destroy = destroy.best;
    return result;
}

// Runs one side in a child process, so that neither side's rounds leave the heap in a state that the other's
// allocations then pay for; both start from the same heap.
template <typename Side>
Result inChildProcess(const QString& text, const QByteArray& utf8, const Keys& keys, bool keepHeap)
{
    Result result;
    int channel[2];
    if (pipe(channel) != 0)
        return result;
    // The child inherits the generated text and keys through fork, so nothing has to be passed to
    // it or built again.
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        // Called in the child alone, so the heap settings reach neither the parent nor the
        // children started later.
        if (keepHeap)
            configureProcessHeap();
        const Result measured = measureSide<Side>(text, utf8, keys);
        const ssize_t written = write(channel[1], &measured, sizeof measured);
        // _exit skips flushing the inherited stdout buffer; a normal exit could print the parent's
        // pending lines a second time.
        _exit(written == sizeof measured ? 0 : 1);
    }
    // Only the child writes: with the parent's write end closed, a child that dies ends the read.
    close(channel[1]);
    // When fork fails, the first test avoids the read. A short read, an end of file or -1 all
    // differ from the full size, so a partly filled result is never returned.
    if (child < 0 || read(channel[0], &result, sizeof result) != sizeof result)
        result = Result();
    close(channel[0]);
    // Collects the finished child, so that the next side does not start while this one is still
    // running. The test matters, because waitpid with -1 would wait for any child.
    if (child > 0)
        waitpid(child, nullptr, 0);
    return result;
}

} // namespace

int main()
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    const QString text = generateRecords();
    const QByteArray utf8 = text.toUtf8();
    std::printf(
        "%d records, %.1f MB of UTF-8 JSON text, %d rounds\n", RecordCount, utf8.size() / (1024.0 * 1024.0), Rounds);
    const Keys keys;
    // Runs the whole comparison twice, first with the default heap and then with
    // configureProcessHeap(), each time in new child processes.
    for (const bool keepHeap : { false, true }) {
        const Result ours = inChildProcess<OurSide>(text, utf8, keys, keepHeap);
        const Result qt = inChildProcess<QtSide>(text, utf8, keys, keepHeap);
        const Result simd = inChildProcess<SimdSide>(text, utf8, keys, keepHeap);
        // Times are printed only if the three readers found the same values; otherwise they would
        // compare unequal work. A side whose child failed carries an empty digest and ends here
        // too, with exit code 1.
        if (!(ours.digest == qt.digest) || !(ours.digest == simd.digest)) {
            std::printf("the readers disagree\n");
            return 1;
        }

        std::printf("\n%s\n", keepHeap ? "with configureProcessHeap()" : "glibc's default heap policy");
        std::printf("%-32s %14s %14s %6s %14s %6s\n", "step (CPU time, best)", "JsonObjectV2", "QJsonDocument", "ratio",
            "simdjson DOM", "ratio");
        // Each ratio is JsonObjectV2's time divided by the other's, so below 1 means JsonObjectV2
        // was faster: 50 ms against 200 ms prints 0.25.
        const auto row = [](const char* step, double mine, double qtTime, double simdTime) {
            std::printf("%-32s %11.1f ms %11.1f ms %6.2f %11.1f ms %6.2f\n", step, mine, qtTime, mine / qtTime,
                simdTime, mine / simdTime);
        };
        row("parse QString", ours.parse, qt.parse, simd.parse);
        row("parse UTF-8", ours.parseUtf8, qt.parseUtf8, simd.parseUtf8);
        row("typed reads", ours.read, qt.read, simd.read);
        // Adds the best times of the separate steps, which may come from different rounds, whereas
        // the first-round row below adds times from one and the same round.
        row("parse QString + typed reads", ours.parse + ours.read, qt.parse + qt.read, simd.parse + simd.read);
        row("write compact UTF-8", ours.write, qt.write, simd.write);
        row("free the tree", ours.destroy, qt.destroy, simd.destroy);
        row("parse + reads + write", ours.parse + ours.read + ours.write, qt.parse + qt.read + qt.write,
            simd.parse + simd.read + simd.write);
        row("first round parse + reads", ours.coldParseAndRead, qt.coldParseAndRead, simd.coldParseAndRead);
        std::printf("heap held by the parsed tree: %.1f MB (QJsonDocument %.1f MB, simdjson %.1f MB)\n",
            ours.heapMegabytes, qt.heapMegabytes, simd.heapMegabytes);
        std::printf(
            "written: %lld UTF-8 bytes (QJsonDocument %lld; it writes 210.0 as 210)\n", ours.written, qt.written);
    }
    return 0;
}
