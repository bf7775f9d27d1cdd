#pragma once

#include <QtGlobal>

#include <functional>
#include <iterator>

// Passes over many records spend their time waiting on memory, each record in turn: split in parts on the threads of
// the global pool, the waits of the parts overlap.

// How many parts a pass over count items is split into: one for each thread the global pool may run, none shorter
// than minimumPart items, and at least one.
[[nodiscard]] qsizetype partsFor(qsizetype count, qsizetype minimumPart = 2048);

// Calls work(part) once for each part from 0 to parts - 1 and returns when all have returned. The calling thread takes
// parts too, and the pool's threads only take parts not yet taken, so no part waits for a busy pool; one part runs on
// the calling thread alone. When parts throw, the exception of the first of them is thrown here once all are done.
void runParts(qsizetype parts, const std::function<void(qsizetype part)>& work);

// Calls take(begin, end) for parts runs of nearly equal length that together make the count items of [first, last),
// in order, on the calling thread.
template <typename Iterator, typename Take>
void splitRange(Iterator first, Iterator last, qsizetype count, qsizetype parts, Take take)
{
    for (qsizetype part = 1; part < parts; ++part) {
        Iterator begin = first;
        std::advance(first, count * part / parts - count * (part - 1) / parts);
        take(begin, first);
    }
    take(first, last);
}
