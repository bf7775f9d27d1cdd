// Times one structural edit cycle of a large template: the document written with its view state, copied through
// JSON text, read again and its element models rebuilt; and prints the resident memory with the document loaded.
#include "pkg_core/vo/json_object_v2.h"
#include "resident_memory.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// 20 pages of 250 elements each: every kind, groups with two members, texts with layout lists.
JsonMapPtr generatedDocument()
{
    // The fixed seed gives the same positions on each run, so timings of different runs compare
    // the same document.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, 200);
    static const QStringList kinds { "rectangle", "circle", "ellipse", "triangle", "line", "text", "image",
        "placeholder", "grid", "group" };
    auto pages = std::make_shared<JsonList>();
    int n = 0;
    for (int p = 0; p < 20; ++p) {
        auto children = std::make_shared<JsonList>();
        for (int e = 0; e < 250; e += 1) {
            const QString kind = kinds[e % kinds.size()];
            auto element = std::make_shared<JsonMap>(JsonMap {
                { "type", kind },
                { "id", QStringLiteral("e%1").arg(n++) },
                { "offset", JsonValue::map({ { "dx", position(random) }, { "dy", position(random) } }) },
                { "size", JsonValue::map({ { "width", 10.5 }, { "height", 20.25 } }) },
                { "angle", double(e % 90) },
                { "fillColors", JsonValue::list({ "FF336699" }) },
            });
            // Only texts carry these lists, so writing and reading also cover elements with a
            // layout already stored.
            if (kind == QStringLiteral("text")) {
                element->insert("text", "<span><fs value=\"5.0\">Prijs ${prijs}</fs></span>");
                element->insert("textOffsetsY", JsonValue::list({ 1.5, 3.0, 4.5 }));
                element->insert("textWidths", JsonValue::list({ 10.0, 9.5, 8.0 }));
                element->insert("usedFonts", JsonValue::list({ "Roboto" }));
            }
            if (kind == QStringLiteral("group")) {
                element->insert("children",
                    JsonValue::list({ JsonValue::map({ { "type", "rectangle" }, { "id", QStringLiteral("e%1").arg(n++) } }),
                        JsonValue::map({ { "type", "circle" }, { "id", QStringLiteral("e%1").arg(n++) } }) }));
                // The two members take the place of the next two elements: after the group at 9
                // the loop goes on at 12, an ellipse. A page thus has 202 direct children, 25 of
                // them groups, and 252 elements with the groups' members.
                e += 2;
            }
            children->append(JsonValue(element));
        }
        pages->append(JsonValue::map({ { "type", "page" }, { "id", QStringLiteral("page%1").arg(p) },
            { "size", JsonValue::map({ { "width", 210.0 }, { "height", 297.0 } }) }, { "children", JsonValue(children) } }));
    }
    return std::make_shared<JsonMap>(JsonMap { { "type", "plumetta" }, { "id", "plumetta" }, { "children", JsonValue(pages) } });
}

} // namespace

int main(int argc, char** argv)
{
    std::printf("%s\n", CARVELLE_BENCHMARK_BUILD);
    QCoreApplication app(argc, argv);
    // Info messages are switched off so that writing them does not count in the times.
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false"));
    QTextStream out(stdout);
    // Taken before the document is generated, so the difference printed below includes all that
    // loading leaves in memory.
    const long before = residentKilobytes();
    CanvasModel canvas;
    canvas.fromMap(nullptr, generatedDocument());
    // Work that was put off as microtasks is run here, so the counts and the memory describe a
    // document that has settled.
    Microtasks::drain();
    out << "elements: " << canvas.idMapSize() << " models on " << canvas.pageWidgets().size() << " pages\n";
    // The difference is taken in kilobytes and then divided; the division drops the remainder, so
    // 2047 kB prints as 1 MiB.
    out << "resident memory: " << residentKilobytes() / 1024 << " MiB with the document loaded ("
        << (residentKilobytes() - before) / 1024 << " MiB more than before loading)\n";

    std::vector<double> cycles;
    std::vector<double> writing;
    std::vector<double> copying;
    std::vector<double> reading;
    for (int i = 0; i < 15; ++i) {
        QElapsedTimer timer;
        // One timer runs through the whole cycle. The three readings are totals since its start,
        // so a phase is the difference between two of them: readings of 20, 50 and 90 ms mean 20
        // ms writing, 30 ms copying and 40 ms reading.
        timer.start();
        const JsonMapPtr map = canvas.toMap(true);
        const qint64 written = timer.nsecsElapsed();
        // Going through text gives a tree that shares nothing with the written one; the time
        // covers both writing the text and parsing it.
        const JsonMapPtr copy = JsonObjectV2::fromJsonString(JsonObjectV2(JsonValue(map)).toString()).heldMap();
        const qint64 copied = timer.nsecsElapsed();
        // The canvas takes over the copy, so the next cycle writes what this one has read. The
        // drain belongs to the timed part because loading is done only once its microtasks have
        // run.
        canvas.fromMap(nullptr, copy);
        Microtasks::drain();
        const qint64 done = timer.nsecsElapsed();
        cycles.push_back(done / 1e6);
        writing.push_back(written / 1e6);
        copying.push_back((copied - written) / 1e6);
        reading.push_back((done - copied) / 1e6);
    }
    // The values are passed by copy, so sorting leaves the caller's list alone. With 15 values the
    // middle one is at index 7, and a single slow cycle does not move it much. The phase medians
    // may come from different cycles and need not add up to the whole.
    auto median = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values[values.size() / 2];
    };
    out << "edit cycle (median of 15): " << QString::number(median(cycles), 'f', 1) << " ms: toMap with state "
        << QString::number(median(writing), 'f', 1) << " ms, JSON copy " << QString::number(median(copying), 'f', 1)
        << " ms, fromMap with models " << QString::number(median(reading), 'f', 1) << " ms\n";
    // Compared with the figure after loading, this shows how much memory stays in use after 15
    // reloads.
    out << "resident memory after the cycles: " << residentKilobytes() / 1024 << " MiB\n";
    return 0;
}
