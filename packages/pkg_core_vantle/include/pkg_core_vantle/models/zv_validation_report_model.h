#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <optional>

// The server's validation report of the record being edited, for the form fields that show validation results.
class ZVValidationReportModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVValidationReportModel(QObject* parent = nullptr);

    [[nodiscard]] const std::optional<JsonObjectV2>& report() const { return m_report; }
    // Stores the report as the server keyed it and notifies (also when it equals the last one).
    void setReport(std::optional<JsonObjectV2> report);

private:
    std::optional<JsonObjectV2> m_report;
};
