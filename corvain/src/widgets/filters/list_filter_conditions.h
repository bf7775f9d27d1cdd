#pragma once

#include <QStringList>

// The ten condition identifiers of list filter rows, in the order of the condition menu. They are shown as they are.
namespace ListFilterConditions {

inline const QString contains = QStringLiteral("contains");
inline const QString equals = QStringLiteral("equals");
inline const QString startsWith = QStringLiteral("startsWith");
inline const QString endsWith = QStringLiteral("endsWith");
inline const QString notContains = QStringLiteral("notContains");
inline const QString notEquals = QStringLiteral("notEquals");
inline const QString notStartsWith = QStringLiteral("notStartsWith");
inline const QString notEndsWith = QStringLiteral("notEndsWith");
inline const QString lessThan = QStringLiteral("lessThan");
inline const QString greaterThan = QStringLiteral("greaterThan");

[[nodiscard]] inline QStringList toList()
{
    return { contains, equals, startsWith, endsWith, notContains, notEquals, notStartsWith, notEndsWith, lessThan,
        greaterThan };
}

} // namespace ListFilterConditions
