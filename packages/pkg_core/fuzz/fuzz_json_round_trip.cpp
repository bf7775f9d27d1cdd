// Fuzz entry point of the JSON reader and writer: any bytes parse without harm, and what is written from them
// reads back to the same text, compact and indented.
#include "pkg_core/vo/json_object_v2.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void quiet(QtMsgType, const QMessageLogContext&, const QString&)
{ }

[[noreturn]] void fail(const char* what, const QByteArray& text)
{
    std::fprintf(stderr, "%s\n%.*s\n", what, int(qMin<qsizetype>(text.size(), 2000)), text.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const QtMessageHandler previous = qInstallMessageHandler(quiet);
    Q_UNUSED(previous)
    const QByteArrayView input(reinterpret_cast<const char*>(data), qsizetype(size));
    const JsonObjectV2 parsed = JsonObjectV2::fromJsonUtf8(input);
    QByteArray compact;
    QByteArray pretty;
    try {
        compact = parsed.toUtf8();
        pretty = parsed.toUtf8(2);
    } catch (const std::exception& error) {
        fail(error.what(), input.toByteArray());
    }
    if (JsonObjectV2::fromJsonUtf8(compact).toUtf8() != compact)
        fail("compact text does not read back to itself", compact);
    if (JsonObjectV2::fromJsonUtf8(pretty).toUtf8() != compact)
        fail("indented text does not read back to the compact one", pretty);
    if (JsonObjectV2::fromJsonString(QString::fromUtf8(compact)).toUtf8() != compact)
        fail("UTF-16 text does not read back to the UTF-8 one", compact);
    return 0;
}
