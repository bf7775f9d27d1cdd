/*
 * Holds an optional diff and notifies listeners on each set, equal values included.
 */
#include "pkg_core_vantle/models/zv_history_diff_model.h"

ZVHistoryDiffModel::ZVHistoryDiffModel(QObject* parent)
    : ZVChangeNotifier(parent)
{ }

void ZVHistoryDiffModel::setDiff(std::optional<QList<JsonObjectV2>> diff)
{
    m_diff = std::move(diff);
    notifyListeners();
}
