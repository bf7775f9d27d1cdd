/*
 * Holds an optional validation report and notifies listeners on each set, without comparing old
 * and new.
 */
#include "pkg_core_vantle/models/zv_validation_report_model.h"

ZVValidationReportModel::ZVValidationReportModel(QObject* parent)
    : ZVChangeNotifier(parent)
{ }

void ZVValidationReportModel::setReport(std::optional<JsonObjectV2> report)
{
    m_report = std::move(report);
    notifyListeners();
}
