// Fuzz entry point of the template readers and writers: the input is the text of a record's legacy definition. It is
// imported as the legacy editor hands it over ({"fabric": text}) and, when it is a JSON object itself, read as a
// canvas document. Whatever loads must write, read back and write again to the same text; what does not load must
// fail with a format error.
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QCoreApplication>
#include <QLoggingCategory>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "fuzz_plumetta_fabric";
    static char* argv[] = { name, nullptr };
    static QCoreApplication app(argc, argv);
    return app;
}

QString written(const CanvasModel& canvas, bool withState)
{
    return JsonObjectV2(JsonValue(canvas.toMap(withState))).toString();
}

void checkRoundTrip(const CanvasModel& canvas)
{
    for (const bool withState : { false, true }) {
        const QString first = written(canvas, withState);
        CanvasModel again;
        try {
            again.fromMap(nullptr, JsonObjectV2::fromJsonString(first).heldMap());
        } catch (const PlumettaFormatError& error) {
            std::fprintf(stderr, "written:\n%s\ndoes not read back: %s\n", qPrintable(first), error.what());
            std::abort();
        }
        const QString second = written(again, withState);
        if (first != second) {
            std::fprintf(stderr, "written:\n%s\nread back and written:\n%s\n", qPrintable(first), qPrintable(second));
            std::abort();
        }
    }
}

void load(const QString& text, bool legacy)
{
    const JsonObjectV2 json = JsonObjectV2::fromJsonString(text);
    const JsonMapPtr map = json.heldMap();
    if (!map)
        return;
    CanvasModel canvas;
    try {
        if (legacy)
            canvas.fromFabric(nullptr, map);
        else
            canvas.fromMap(nullptr, map);
    } catch (const PlumettaFormatError&) {
        return;
    }
    checkRoundTrip(canvas);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    application();
    QLoggingCategory::setFilterRules(QStringLiteral("*.info=false\n*.warning=false\n*.critical=false"));
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    load(QStringLiteral("{\"fabric\":") + text + QLatin1Char('}'), true);
    load(text, false);
    Microtasks::drain();
    return 0;
}
