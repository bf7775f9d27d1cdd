#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QStringList>

class ErrorResult;

// The findings of a failed Validate call, read from the error's "result", which holds the report as a JSON object
// or as the JSON text of one. Each finding names its field in "instance"/"pointer"; one with an empty pointer or "/"
// is about the whole record (a required key it lacks, a change meanwhile) and names no field.
class ValidationReport
{
public:
    ValidationReport() = default;
    explicit ValidationReport(JsonObjectV2 report)
        : m_report(std::move(report))
    { }
    [[nodiscard]] static ValidationReport fromError(const ErrorResult& error);

    [[nodiscard]] const JsonObjectV2& json() const { return m_report; }
    [[nodiscard]] QList<JsonObjectV2> objects() const;
    // The distinct "pointer" texts of the findings, in the order they first occur.
    [[nodiscard]] QStringList pointers() const;
    [[nodiscard]] static bool aboutWholeRecord(const QString& pointer);
    // The distinct pointers that name a field.
    [[nodiscard]] qsizetype invalidFieldCount() const;
    // The findings about the whole record, those of the same message once.
    [[nodiscard]] qsizetype recordFindingCount() const;

private:
    JsonObjectV2 m_report;
};
