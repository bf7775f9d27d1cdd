/*
 * Reads the findings out of a failed call's error and counts them. fromError() makes the report;
 * the counts are worked out anew from its "objects" list at each call.
 */
#include "pkg_melvane_api/api/validation_report.h"

#include "pkg_melvane_api/api/result.h"

#include <algorithm>

ValidationReport ValidationReport::fromError(const ErrorResult& error)
{
    // The result may be a map or the JSON text of one; anything else gives an empty report.
    const JsonValue value = error.json()[QStringLiteral("result")];
    if (value.isMapLike())
        return ValidationReport(JsonObjectV2(value));
    if (value.isString()) {
        const QString text = value.as<QString>();
        if (text.trimmed().startsWith(QLatin1Char('{')))
            return ValidationReport(JsonObjectV2::fromJsonString(text));
    }
    return ValidationReport();
}

QList<JsonObjectV2> ValidationReport::objects() const
{
    return m_report.getObjects(QStringLiteral("objects"));
}

// Keeps each pointer once, in the order of the first finding.
QStringList ValidationReport::pointers() const
{
    QStringList pointers;
    for (const JsonObjectV2& finding : objects()) {
        const QString pointer = finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
        if (!pointers.contains(pointer))
            pointers.append(pointer);
    }
    return pointers;
}

// In JSON Pointer the empty string means the whole document; "/" is treated alike here.
bool ValidationReport::aboutWholeRecord(const QString& pointer)
{
    return pointer.isEmpty() || pointer == QLatin1String("/");
}

// Two findings at "/name" and one at "/" give 1.
qsizetype ValidationReport::invalidFieldCount() const
{
    const QStringList all = pointers();
    return std::count_if(all.cbegin(), all.cend(), [](const QString& pointer) { return !aboutWholeRecord(pointer); });
}

// Only messages are compared, so the same message at "" and at "/" counts once.
qsizetype ValidationReport::recordFindingCount() const
{
    QStringList messages;
    for (const JsonObjectV2& finding : objects()) {
        const QString pointer = finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
        const QString message = finding.getString(QStringLiteral("message")).trimmed();
        if (aboutWholeRecord(pointer) && !messages.contains(message))
            messages.append(message);
    }
    return messages.size();
}
