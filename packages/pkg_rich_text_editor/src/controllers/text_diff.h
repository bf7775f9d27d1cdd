#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QString>

// A character diff of the match-and-patch kind: equal, deleted and inserted parts, found by Myers' bisection with a
// deadline and tidied by the standard merge clean-up, so that each run of changes lists its deletion first.
namespace TextDiff {

enum class Operation
{
    equal,
    remove,
    insert,
};

struct Part
{
    Operation operation;
    QString text;
    [[nodiscard]] bool operator==(const Part& other) const = default;
};

// Past the deadline the search gives up and answers a plain deletion and insertion of the middle.
[[nodiscard]] QList<Part> diff(const QString& text1, const QString& text2, qint64 deadlineMs = 1000);
void cleanupMerge(QList<Part>& parts);

} // namespace TextDiff
